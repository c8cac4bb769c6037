// varnobc check-cuit | check-digit | amount-words: the checks and the amount in words of the payment slip, for the
// office and for scripts. Each tool takes its values as arguments or, with none, one per line from standard input,
// and writes one line per value.
//   check-cuit ID...        <input> TAB <identifier with the computed check digit> TAB ok|invalid; status 1 if any
//                           is invalid
//   check-digit BODY...     the check character of each bar-code body
//   amount-words AMOUNT...  the amount in words; an amount that is not one, or is out of range, stops with status 2

#include <cstdio>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/cli.h"
#include "procedures/bus_letra.h"
#include "procedures/valida_cuit.h"
#include "procedures/valida_digito.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace app {
namespace {

using runtime::fromUtf8;
using runtime::toUtf8;

// Calls handle with each value (the arguments, or else each line of standard input) until it returns false.
// Returns false when standard input could not be read.
bool forEachValue(const std::vector<std::string>& arguments, const std::function<bool(const std::string&)>& handle) {
  if (!arguments.empty()) {
    for (const auto& argument : arguments) {
      if (!handle(argument)) break;
    }
    return true;
  }
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();  // files written on Windows
    if (!handle(line)) break;
  }
  if (std::cin.bad() || std::ferror(stdin)) {  // a read error ends getline as the end of input does
    std::cerr << "varnobc: no se pudo leer la entrada estándar\n";
    return false;
  }
  return true;
}

std::string_view trimBlanks(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

int checkCuit(const std::vector<std::string>& ids) {
  bool allValid = true;
  const bool read = forEachValue(ids, [&allValid](const std::string& id) {
    const std::string entered = fromUtf8(id);
    const std::string computed = procedures::Valida_CUIT(entered);
    const bool valid = runtime::equalText(computed, entered);
    allValid = allValid && valid;
    std::cout << id << '\t' << toUtf8(computed) << '\t' << (valid ? "ok" : "invalid") << '\n';
    return true;
  });
  return !read ? 2 : allValid ? 0 : 1;
}

int checkDigit(const std::vector<std::string>& bodies) {
  const bool read = forEachValue(bodies, [](const std::string& body) {
    std::cout << toUtf8(procedures::Valida_Digito(fromUtf8(body))) << '\n';
    return true;
  });
  return read ? 0 : 2;
}

// The amount written in text, to the cent; a Spanish reason on standard error when it is not one.
std::optional<runtime::Decimal> parseAmount(const std::string& text) {
  const auto amount = runtime::Decimal::parse(trimBlanks(text));
  if (!amount) {
    std::cerr << "varnobc: \"" << text
              << "\" no es un importe (se escribe con punto decimal, por ejemplo 1234567.89)\n";
    return std::nullopt;
  }
  if (amount->rounded(2) != *amount) {
    std::cerr << "varnobc: el importe \"" << text << "\" tiene más de dos decimales\n";
    return std::nullopt;
  }
  return amount;
}

int amountWords(const std::vector<std::string>& amounts) {
  int status = 0;
  const bool read = forEachValue(amounts, [&status](const std::string& text) {
    const auto amount = parseAmount(text);
    if (!amount) {
      status = 2;
      return false;
    }
    try {
      std::cout << toUtf8(procedures::Bus_Letra(amount->toDouble())) << '\n';
      return true;
    } catch (const runtime::ValueError& e) {
      std::cerr << "varnobc: \"" << text << "\": " << toUtf8(e.what()) << '\n';
      status = 2;
      return false;
    }
  });
  return read ? status : 2;
}

// Registers one tool whose positional arguments are its values.
void addTool(CommandLine& cli, const std::string& name, const std::string& description, const std::string& valuesName,
             const std::string& valuesNoun, const std::function<int(const std::vector<std::string>&)>& run) {
  auto* cmd = cli.app.add_subcommand(name, description);
  auto values = std::make_shared<std::vector<std::string>>();
  cmd->add_option(valuesName, *values, valuesNoun + " (sin ellos, uno por línea de la entrada estándar)");
  cmd->callback([&cli, values, run] { cli.exitCode = run(*values); });
}

}  // namespace

void registerSlipToolsCommands(CommandLine& cli) {
  addTool(cli, "check-cuit",
          "Verifica el dígito de cada CUIT/CUIL; escribe el identificador, el identificador con el dígito calculado "
          "y ok o invalid",
          "IDENTIFICADOR", "Identificadores", checkCuit);
  addTool(cli, "check-digit", "Calcula el dígito verificador de cada cuerpo de código de barras de la boleta", "CUERPO",
          "Cuerpos, entre comillas si tienen blancos", checkDigit);
  addTool(cli, "amount-words", "Escribe en letras cada importe", "IMPORTE", "Importes con punto decimal (1234567.89)",
          amountWords);
}

}  // namespace app
