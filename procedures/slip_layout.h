#pragma once
// The page of a payment slip: the same slip twice, "ORIGINAL: Para el Cliente" and "DUPLICADO: Para el
// Organismo Gremial", each with the deposit account, the business, the period, the figures of both lines,
// the total in figures and in words, the due date and the depositor's signature; under them the three bar codes the bank
// reads, each over its plain text, as wide as its characters need with bars of the same width. One detail
// band fills the page, so each row printed is one page.

#include <cstdint>
#include <string>
#include <vector>

#include "procedures/slip_codes.h"
#include "runtime/report/report_def.h"
#include "runtime/values/decimal.h"

namespace procedures {

// What the slip prints beside the records in the thread's buffers (BANCODEP, COMERCIO).
struct SlipValues {
  std::string organisation;  // the union's name
  std::string town;          // the business's town ("Localidad:"), blank when it has none
  std::string L_BOLETA;      // "Boleta Nro: 00000042" or blank
  std::string MES;           // month name
  std::int32_t year = 0;
  std::string due;  // "Vencimiento: 15/04/2012", blank when the slip has no due date
  SlipLine art100;
  SlipLine membership;
  runtime::Decimal total;
  std::vector<std::string> words;  // the total in words, one entry per line
  SlipCodes codes;
};

// The report (job title "Listado Report", A4) and its detail band; values must outlive both.
runtime::report::ReportDef slipReport();
runtime::report::Band slipBand(const SlipValues& values);

}  // namespace procedures
