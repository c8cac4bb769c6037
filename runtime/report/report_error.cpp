/*
 * Builds file ReportErrors: the failure text, a space, the path converted from UTF-8, then a
 * period.
 */
#include "runtime/report/report_error.h"

#include <string>

#include "runtime/values/text.h"

namespace runtime::report {

ReportError fileError(std::string_view whatFailed, const std::filesystem::path& file) {
  return ReportError(std::string(whatFailed).append(" ").append(fromUtf8(file.string())).append("."));
}

}  // namespace runtime::report
