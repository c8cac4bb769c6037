// varnobc declarar: a business's monthly sworn declaration stored without a screen, as "Aceptar" of the
// declaration window stores it, by the same code: the business's "Actas" amount counted in the total, each
// deposit not given computed (2 % of its remuneration, half up to the cent), the window's checks and messages,
// the month looked for, numbered and written in one transaction, and the figures copied back into the business.
//   declarar --comercio N --mes M --ano AAAA --rem100 IMPORTE --per100 N --remcs IMPORTE --percs N
//            [--dep100 IMPORTE] [--depcs IMPORTE] [--reemplazar] [--pdf ARCHIVO]
// Amounts as the screens show them (1.234.567,89) or plain (1234567.89); what could be read two ways is refused
// (runtime/values/amount_text.h). On success standard output says "Boleta Nro: 00000042", the slip's number as
// the slip prints it, and with --pdf the slip is written as `varnobc boleta` writes it. Exit statuses: 0
// stored; 1 refused or failed, with the window's message (or the store's) on standard error, nothing stored;
// 2 a usage error or a value that cannot be read; 3 the month is declared already and --reemplazar was not
// given: the window's question on standard error, nothing written; 4 the program stopped (a programming error,
// a message that ends the program, its text on standard error), which everywhere else leaves with the halt's
// own 3, so that a script never takes a crash for a month already declared. With --reemplazar the month is
// overwritten as when the user answers yes, and keeps its slip number.

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "app/cli.h"
#include "app/headless.h"
#include "app/slip_output.h"
#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary_access/access.h"
#include "dictionary_access/relate.h"
#include "procedures/declaration_checks.h"
#include "procedures/declaration_figures.h"
#include "procedures/declaration_store.h"
#include "procedures/slip_texts.h"
#include "runtime/process/halt.h"
#include "runtime/values/amount_text.h"
#include "runtime/values/text.h"

namespace app {
namespace {

using runtime::AmountRules;
using runtime::Decimal;

// What each entry of the declaration window takes: its digits, its decimals, its sign.
constexpr AmountRules kBusinessRule{0, 6, false};
constexpr AmountRules kMonthRule{0, 2, false};
constexpr AmountRules kYearRule{0, 4, false};
constexpr AmountRules kStaffRule{0, 5, false};
constexpr AmountRules kMoneyRule{2, Money::kDigits - Money::kPlaces, true};

struct DeclareArgs {
  std::string business, month, year;
  std::string art100Remuneration, art100Staff, csRemuneration, csStaff;
  std::optional<std::string> art100Deposit, csDeposit;
  bool replace = false;
  std::string pdf;
  bool pdfGiven = false;
};

// The command line's values read by the rules of their entries.
struct Declaration {
  std::int32_t business = 0, month = 0, year = 0;
  Decimal art100Remuneration, csRemuneration;
  std::int32_t art100Staff = 0, csStaff = 0;
  std::optional<Decimal> art100Deposit, csDeposit;
};

// The value of option, or nothing after saying on standard error why its text cannot be read.
std::optional<Decimal> read(const char* option, const std::string& text, const AmountRules& rules) {
  const runtime::AmountEntry entry = runtime::readAmount(runtime::fromUtf8(text), rules);
  if (const auto* value = std::get_if<Decimal>(&entry)) return *value;
  std::cerr << "varnobc: " << option << " \"" << text << "\": " << runtime::toUtf8(std::get<std::string>(entry))
            << "\n";
  return std::nullopt;
}

std::optional<Declaration> readDeclaration(const DeclareArgs& args) {
  Declaration d;
  bool ok = true;
  const auto count = [&ok](const char* option, const std::string& text, const AmountRules& rules, std::int32_t& to) {
    const auto value = read(option, text, rules);
    ok = ok && value.has_value();
    if (value) to = static_cast<std::int32_t>(value->truncated());
  };
  const auto money = [&ok](const char* option, const std::string& text, auto& to) {
    const auto value = read(option, text, kMoneyRule);
    ok = ok && value.has_value();
    if (value) to = *value;
  };
  count("--comercio", args.business, kBusinessRule, d.business);
  count("--mes", args.month, kMonthRule, d.month);
  count("--ano", args.year, kYearRule, d.year);
  money("--rem100", args.art100Remuneration, d.art100Remuneration);
  count("--per100", args.art100Staff, kStaffRule, d.art100Staff);
  if (args.art100Deposit) money("--dep100", *args.art100Deposit, d.art100Deposit);
  money("--remcs", args.csRemuneration, d.csRemuneration);
  count("--percs", args.csStaff, kStaffRule, d.csStaff);
  if (args.csDeposit) money("--depcs", *args.csDeposit, d.csDeposit);
  if (!ok) return std::nullopt;
  return d;
}

// The declaration into the business variables as the window leaves them when "Aceptar" is pressed: the
// business's figures and "Actas" as choosing it loads them, then the figures given, each deposit not given
// computed from its remuneration, and the total.
void enterDeclaration(const Declaration& d) {
  G_EMPRESA = d.business;
  G_MES = d.month;
  G_ANO = d.year;
  COM1::ID = d.business;
  if (Access::COMERCIO->TryFetch(dictionary::keys::COMERCIO[0]) == Level::Benign) {
    procedures::loadBusinessFigures();
  } else {
    procedures::clearFigures();  // refused below: no business has that code
  }
  G_REMUNART100 = d.art100Remuneration;
  G_PERART100 = d.art100Staff;
  G_DEPOSART100 = d.art100Deposit.value_or(procedures::depositFor(d.art100Remuneration));
  G_REMUNCS = d.csRemuneration;
  G_PERCS = d.csStaff;
  G_DEPOSCS = d.csDeposit.value_or(procedures::depositFor(d.csRemuneration));
  procedures::recomputeTotal();
}

// The tables the declaration window works on, in use while the object lives.
class DeclarationTables {
 public:
  DeclarationTables() {
    Relate::COMERCIO->Open();
    Relate::SECUENCIA->Open();
    Access::CTA_COMERCIO->UseFile();
  }
  ~DeclarationTables() {
    Relate::COMERCIO->Close();
    Relate::SECUENCIA->Close();
  }
  DeclarationTables(const DeclarationTables&) = delete;
  DeclarationTables& operator=(const DeclarationTables&) = delete;
};

// declarar's statuses that are not the common ones of app/cli.h.
constexpr int kAlreadyDeclared = 3;
constexpr int kHalted = 4;

// While it lives, a halt leaves with kHalted instead of the halt's usual status.
class HaltStatus {
 public:
  HaltStatus() : previous_(runtime::setHaltHandler(haltWithOwnStatus)) { replaced() = previous_; }
  ~HaltStatus() { runtime::setHaltHandler(previous_); }
  HaltStatus(const HaltStatus&) = delete;
  HaltStatus& operator=(const HaltStatus&) = delete;

 private:
  static runtime::HaltHandler& replaced() {
    static runtime::HaltHandler handler = nullptr;
    return handler;
  }
  // The handler in place before (or the default ending) ends the program, with the status changed.
  static void haltWithOwnStatus(std::string_view text, int exitCode) {
    runtime::setHaltHandler(replaced());
    runtime::halt(text, exitCode == runtime::kHaltExitCode ? kHalted : exitCode);
  }

  runtime::HaltHandler previous_;
};

int declare(const DeclareArgs& args) {
  const HaltStatus haltStatus;
  const std::optional<Declaration> declaration = readDeclaration(args);
  if (!declaration) return 2;
  const bool printing = args.pdfGiven;
  if (printing && !pdfFileAccepted(args.pdf)) return 2;
  Headless program(printing);
  if (!program.ready()) return 1;
  if (program.readOnly()) {
    std::cerr << "varnobc: la base de datos sólo se puede leer: la declaración no fue grabada\n";
    return 1;
  }
  {
    DeclarationTables tables;
    enterDeclaration(*declaration);
    if (const auto refusal = procedures::declarationRefusal()) {
      std::cerr << "varnobc: " << runtime::toUtf8(refusal->message) << "\n";
      return 1;
    }
    const bool replace = args.replace;
    switch (procedures::declareMonth([replace] { return replace; })) {
      case procedures::StoreOutcome::Stored: break;
      case procedures::StoreOutcome::Declined:
        std::cerr << "varnobc: " << runtime::toUtf8(procedures::overwriteQuestion()) << "\n"
                  << "varnobc: la declaración no fue grabada; con --reemplazar se graba sobre la de ese mes\n";
        return kAlreadyDeclared;
      case procedures::StoreOutcome::Failed:
        // The store's reason is on standard error already.
        std::cerr << "varnobc: la declaración no fue grabada\n";
        return 1;
    }
    procedures::loadStoredDeclaration();
    std::cout << procedures::slipNumberCaption(G_BOLETA.get().view()) << std::endl;
  }
  if (!printing) return 0;
  if (writeSlipPdf(declaration->business, declaration->month, declaration->year, args.pdf) == 0) return 0;
  std::cerr << "varnobc: la declaración quedó grabada, pero su boleta no se escribió en \"" << args.pdf << "\"\n";
  return 1;
}

}  // namespace

void registerDeclareCommand(CommandLine& cli) {
  auto args = std::make_shared<DeclareArgs>();
  auto* declarar = cli.app.add_subcommand(
      "declarar",
      "Graba la declaración jurada de un mes de un comercio, con las reglas de la pantalla de declaraciones, y "
      "escribe su número de boleta. Termina con 0 si la grabó, 1 si la pantalla la rechazaría (el motivo en la "
      "salida de errores), 2 si un valor no se puede leer, 3 si el mes ya estaba declarado (con --reemplazar se "
      "graba sobre él) y 4 si el programa se detuvo por un error interno. Los importes se escriben como en la "
      "pantalla (1.234.567,89) o sin separador de miles (1234567.89).");
  declarar->add_option("--comercio", args->business, "Número (ID) del comercio")->required()->type_name("N");
  declarar->add_option("--mes", args->month, "Mes de la declaración (1 a 12)")->required()->type_name("M");
  declarar->add_option("--ano", args->year, "Año de la declaración (desde 2011)")->required()->type_name("AAAA");
  declarar->add_option("--rem100", args->art100Remuneration, "Remuneración total del Artículo 100")
      ->required()
      ->type_name("IMPORTE");
  declarar->add_option("--per100", args->art100Staff, "Cantidad de personas del Artículo 100")
      ->required()
      ->type_name("N");
  declarar->add_option("--remcs", args->csRemuneration, "Remuneración total de la Cuota Sindical")
      ->required()
      ->type_name("IMPORTE");
  declarar->add_option("--percs", args->csStaff, "Cantidad de personas de la Cuota Sindical")
      ->required()
      ->type_name("N");
  declarar->add_option("--dep100", args->art100Deposit, "Total a depositar del Artículo 100 (si falta: el 2 % de "
                                                        "la remuneración, redondeado al centavo)")
      ->type_name("IMPORTE");
  declarar->add_option("--depcs", args->csDeposit, "Total a depositar de la Cuota Sindical (si falta: el 2 % de la "
                                                   "remuneración, redondeado al centavo)")
      ->type_name("IMPORTE");
  declarar->add_flag("--reemplazar", args->replace, "Graba sobre la declaración del mes si ya existe (conserva su boleta)");
  CLI::Option* pdf = addPdfOption(*declarar, args->pdf);
  declarar->callback([&cli, args, pdf] {
    args->pdfGiven = pdf->count() > 0;
    cli.exitCode = declare(*args);
  });
}

}  // namespace app
