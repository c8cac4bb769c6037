#pragma once
// The slip of a stored declaration written to a PDF, as `varnobc boleta` writes it; `varnobc declarar --pdf`
// writes the slip of the declaration it has just stored through the same code.

#include <cstdint>
#include <optional>
#include <string>

#include "runtime/values/date.h"

namespace app {

// False, after saying why on standard error, when the PDF must not be written to file (refusedPdfFile).
bool pdfFileAccepted(const std::string& file);

// The slip of the declaration of business for month/year, read back from the store, written to pdf: 0 when
// written, 1 when not (why, on standard error). A deposit account without its bank code is warned of on
// standard error and the slip is written. Runs with the program up without a screen (app::Headless, printing).
// With interestUntil, the slip with the late interest up to that day (procedures/interest_slip.h), which is
// kept under a number of its own; 1 when it cannot be issued (why, on standard error).
int writeSlipPdf(std::int32_t business, std::int32_t month, std::int32_t year, const std::string& pdf,
                 std::optional<runtime::Date> interestUntil = std::nullopt);

}  // namespace app
