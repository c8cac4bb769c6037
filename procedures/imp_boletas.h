#pragma once
// Imp_Boletas: the list of the payment slips issued between two dates ("Boletas Emitidas"): one line per
// sworn declaration recorded in the range, with its slip number, deposits, business and period, and the
// totals of both deposits and the count of slips at the end.
//
// The rows are CTA_COMERCIO's joined to their business, filtered on CTA2:FECHADECJUR within
// GLO_FECINI..GLO_FECFIN (Win_Fecha asks for them; a cancelled dialog lists nothing, an empty range is message
// 25). The job title names the dates ("Boletas emitidas 01-11-2026 a 30-11-2026"); the progress window opens
// where it was last closed (section "imp_boletas"); the business name, the last column, is cut at the frame's
// edge.

#include <filesystem>

namespace procedures {

// Asks for the range with Win_Fecha (GLO_FECINI, GLO_FECFIN); a cancelled dialog lists nothing. With pdf,
// the range already in the globals is used without asking and the list is written to that file instead of
// the preview and printer. Takes its request from GlobalRequest and leaves its response in GlobalResponse.
void Imp_Boletas(const std::filesystem::path& pdf = {});

}  // namespace procedures
