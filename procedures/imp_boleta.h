#pragma once
// Imp_Boleta: the payment slip of the sworn declaration its caller left in the business variables (G_EMPRESA,
// G_MES, G_ANO, the figures of both lines, G_TOTAL, G_BOLETA), for the deposit account's bank, one page per
// row of LISTADO, shown in the print preview before it is printed.

#include <filesystem>

namespace procedures {

// Takes its request from GlobalRequest and leaves its response in GlobalResponse. With pdf, the slip is
// written to that file instead of the preview and printer.
void Imp_Boleta(const std::filesystem::path& pdf = {});

}  // namespace procedures
