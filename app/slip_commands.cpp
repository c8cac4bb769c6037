// varnobc boleta | boletas: the payment slip of a stored declaration and the list of the slips issued between
// two dates, written to a PDF without a screen.
//   boleta --comercio N --mes M --ano A --pdf FILE   the slip of business N for that month; status 1 when the
//                                                    declaration does not exist or the slip could not be made;
//                                                    a deposit account without its bank code is warned of
//                                                    on standard error and the slip is written
//     [--intereses-al DD/MM/AAAA]                    the slip with the late interest up to that day, under a
//                                                    number of its own (kept in BOLETA_INTERES); status 1 when
//                                                    the declaration is not late on that day or is paid
//   boletas --desde DD/MM/AAAA --hasta DD/MM/AAAA --pdf FILE

#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "app/cli.h"
#include "app/headless.h"
#include "app/slip_output.h"
#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "procedures/declaration_figures.h"
#include "procedures/imp_boleta.h"
#include "procedures/imp_boletas.h"
#include "procedures/interest_slip.h"
#include "runtime/process/last_error.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "ui/requests.h"

namespace app {
namespace {

using dictionary::Table;

enum class Lookup { Found, Missing, Unreadable };

// Reads the declaration of business for month/year into the business variables, as the business browse
// leaves them for a reprint. Unreadable: the table could not be read (why, in reason: UTF-8), which says
// nothing about whether the declaration exists.
Lookup loadDeclaration(std::int32_t business, std::int32_t month, std::int32_t year, std::string& reason) {
  dictionary::access::TableAccess& file = *Access::CTA_COMERCIO;
  file.Open();
  dictionary::record(Table::CTA_COMERCIO).clear();
  CTA2::COMERCIO = business;
  CTA2::FECHA = runtime::makeDate(1, month, year);
  Lookup lookup = Lookup::Unreadable;
  if (file.SetKeyPosition(dictionary::keys::CTA_COMERCIO[1]) == Level::Benign) {
    const Level read = file.TryNext();
    if (read == Level::Benign && CTA2::COMERCIO == business && runtime::monthOf(CTA2::FECHA) == month &&
        runtime::yearOf(CTA2::FECHA) == year) {
      lookup = Lookup::Found;
    } else if (read == Level::Benign || (read == Level::Notify && file.GetEOF())) {
      lookup = Lookup::Missing;
    }
  }
  if (lookup == Lookup::Found) procedures::loadStoredDeclaration();
  if (lookup == Lookup::Unreadable) {
    reason = runtime::toUtf8(runtime::lastErrorText()) + " (error " + std::to_string(runtime::lastErrorCode()) + ")";
  }
  file.Close();
  return lookup;
}

// A date written DD/MM/AAAA; nullopt when it is not one.
std::optional<runtime::Date> parseDate(const std::string& text) {
  const auto picture = runtime::Picture::parse("d6");
  if (!picture) return std::nullopt;
  const runtime::PictureEntry entry = picture->read(runtime::fromUtf8(text));
  if (entry.index() != 0) return std::nullopt;
  const auto* day = std::get_if<std::int64_t>(&std::get<0>(entry));
  if (!day || *day == 0) return std::nullopt;
  return static_cast<runtime::Date>(*day);
}

int printSlip(std::int32_t business, std::int32_t month, std::int32_t year, const std::string& pdf,
              const std::string& interestUntil) {
  std::optional<runtime::Date> until;
  if (!interestUntil.empty()) {
    until = parseDate(interestUntil);
    if (!until) {
      std::cerr << "varnobc: las fechas se escriben DD/MM/AAAA (\"" << interestUntil << "\" no es una fecha)\n";
      return 2;
    }
  }
  if (!pdfFileAccepted(pdf)) return 2;
  Headless program(true);
  if (!program.ready()) return 1;
  if (until && program.readOnly()) {
    std::cerr << "varnobc: el almacén solo se puede leer: la boleta con intereses no se puede registrar\n";
    return 1;
  }
  return writeSlipPdf(business, month, year, pdf, until);
}

int printList(const std::string& from, const std::string& to, const std::string& pdf) {
  const auto first = parseDate(from);
  const auto last = parseDate(to);
  if (!first || !last) {
    std::cerr << "varnobc: las fechas se escriben DD/MM/AAAA (\"" << (first ? to : from) << "\" no es una fecha)\n";
    return 2;
  }
  if (!pdfFileAccepted(pdf)) return 2;
  Headless program(true);
  if (!program.ready()) return 1;
  GLO_FECINI = *first;
  GLO_FECFIN = *last;
  procedures::Imp_Boletas(pdf);
  return GlobalResponse == RequestCompleted ? 0 : 1;
}

}  // namespace

bool pdfFileAccepted(const std::string& file) {
  const std::string why = refusedPdfFile(file);
  if (!why.empty()) std::cerr << "varnobc: no se escribe el PDF en \"" << file << "\": " << why << "\n";
  return why.empty();
}

int writeSlipPdf(std::int32_t business, std::int32_t month, std::int32_t year, const std::string& pdf,
                 std::optional<runtime::Date> interestUntil) {
  std::string reason;
  switch (loadDeclaration(business, month, year, reason)) {
    case Lookup::Found: break;
    case Lookup::Missing:
      std::cerr << "varnobc: no hay declaración jurada del comercio " << business << " para " << month << "/" << year
                << "\n";
      return 1;
    case Lookup::Unreadable:
      std::cerr << "varnobc: no se pudo leer la declaración jurada del comercio " << business << " para " << month
                << "/" << year << ": " << reason << "\n";
      return 1;
  }
  std::optional<procedures::SlipInterest> interest;
  if (interestUntil) {
    // The reasons it cannot be issued have been said on standard error.
    const auto slip = procedures::issueInterestSlip(*interestUntil);
    if (!slip) return 1;
    G_BOLETA = runtime::FixedString<13>(slip->number);
    interest = slip->interest;
  }
  // Nobody is there to answer whether a slip without the bank's code should be printed: it is written, as a
  // reprint of a stored declaration, and the warning on standard error says what it lacks.
  procedures::Imp_Boleta(
      pdf,
      [](std::string_view missing) {
        std::cerr << "varnobc: aviso: " << runtime::toUtf8(missing) << "\n";
        return true;
      },
      interest);
  return GlobalResponse == RequestCompleted ? 0 : 1;
}

void registerSlipCommands(CommandLine& cli) {
  struct SlipArgs {
    std::int32_t business = 0, month = 0, year = 0;
    std::string pdf, interestUntil;
  };
  auto slip = std::make_shared<SlipArgs>();
  auto* boleta = cli.app.add_subcommand("boleta", "Escribe la boleta de depósito de una declaración jurada guardada");
  boleta->add_option("--comercio", slip->business, "Número (ID) del comercio")->required();
  boleta->add_option("--mes", slip->month, "Mes de la declaración (1 a 12)")->required()->check(CLI::Range(1, 12));
  boleta->add_option("--ano", slip->year, "Año de la declaración (cuatro cifras)")
      ->required()
      ->check(CLI::Range(1801, 9999));
  addPdfOption(*boleta, slip->pdf)->required();
  boleta->add_option("--intereses-al", slip->interestUntil,
                     "Con los intereses por mora hasta esa fecha (DD/MM/AAAA), bajo un número de boleta propio");
  boleta->callback([&cli, slip] {
    cli.exitCode = printSlip(slip->business, slip->month, slip->year, slip->pdf, slip->interestUntil);
  });

  struct ListArgs {
    std::string from, to, pdf;
  };
  auto list = std::make_shared<ListArgs>();
  auto* boletas = cli.app.add_subcommand("boletas", "Escribe el listado de las boletas emitidas entre dos fechas");
  boletas->add_option("--desde", list->from, "Primera fecha (DD/MM/AAAA)")->required();
  boletas->add_option("--hasta", list->to, "Última fecha (DD/MM/AAAA)")->required();
  addPdfOption(*boletas, list->pdf)->required();
  boletas->callback([&cli, list] { cli.exitCode = printList(list->from, list->to, list->pdf); });
}

}  // namespace app
