#pragma once
// The page of a payment slip: the same slip twice, "ORIGINAL: Para el Cliente" and "DUPLICADO: Para el
// Organismo Gremial", each with the deposit account, the business, the period, the figures of both lines,
// the total in figures and in words, the due date and the depositor's signature; under them the three bar codes the bank
// reads, each over its plain text, as wide as its characters need with bars of the same width. One detail
// band fills the page, so each row printed is one page. A slip with interest lays its figures out with two
// more columns (the interest and the amount to pay of each line), says the days late beside the total, which
// is then the total to pay; everything else keeps its place.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "procedures/slip_codes.h"
#include "runtime/report/report_def.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"

namespace procedures {

// What a slip reprinted after its due date adds: the interest each line owes on the day it is computed to.
// Its codes carry the amounts to pay (each deposit plus its interest); the slip shows the deposits, the
// interest and the amounts to pay.
struct SlipInterest {
  std::int32_t days = 0;                // days late
  runtime::Date until = runtime::kNoDate;  // the day the interest is computed to
  runtime::Decimal art100;              // the interest of each line
  runtime::Decimal membership;
};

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
  runtime::Decimal total;           // the declaration's total
  std::vector<std::string> words;  // the total to pay in words, one entry per line
  SlipCodes codes;
  std::optional<SlipInterest> interest;  // a slip with interest; the others print as they always have
};

// The total a slip asks for: its declaration's total, plus the interest of both lines when it has any.
runtime::Decimal amountToPay(const SlipValues& values);

// The report (job title "Listado Report", A4) and its detail band; values must outlive both.
runtime::report::ReportDef slipReport();
runtime::report::Band slipBand(const SlipValues& values);

}  // namespace procedures
