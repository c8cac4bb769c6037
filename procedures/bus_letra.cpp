#include "procedures/bus_letra.h"

#include <cstdint>
#include <string_view>

#include "runtime/values/text.h"
#include "runtime/values/value_error.h"

namespace procedures {
namespace {

// Word tables: fixed-width slots, each word padded with blanks to the slot's width.
constexpr std::size_t kUnidadWidth = 10;
constexpr std::string_view D_UNIDADES_G =
    "CERO      UNO       DOS       TRES      CUATRO    CINCO     SEIS      "
    "SIETE     OCHO      NUEVE     DIEZ      ONCE      DOCE      TRECE     "
    "CATORCE   QUINCE    DIECISEIS DIECISIETEDIECIOCHO DIECINUEVEVEINTE    ";
static_assert(D_UNIDADES_G.size() == 21 * kUnidadWidth);

// Tens digits 2 to 9; the 2 is the prefix joined to a unit word (VEINTIUNO).
constexpr std::size_t kDecenaWidth = 9;
constexpr std::string_view D_DECENAS_G = "VEINTI   TREINTA  CUARENTA CINCUENTASESENTA  SETENTA  OCHENTA  NOVENTA  ";
static_assert(D_DECENAS_G.size() == 8 * kDecenaWidth);

// Hundreds digits 1 to 9.
constexpr std::size_t kCentenaWidth = 13;
constexpr std::string_view D_CENTENAS_G =
    "CIENTO       DOSCIENTOS   TRESCIENTOS  CUATROCIENTOSQUINIENTOS   "
    "SEISCIENTOS  SETECIENTOS  OCHOCIENTOS  NOVECIENTOS  ";
static_assert(D_CENTENAS_G.size() == 9 * kCentenaWidth);

constexpr std::int64_t kLargestPesos = kLargestPesosInWords;

std::string slot(std::string_view table, std::size_t width, int index) {
  return std::string(runtime::clip(table.substr(static_cast<std::size_t>(index) * width, width)));
}
std::string unidad(int n) { return slot(D_UNIDADES_G, kUnidadWidth, n); }
std::string decena(int d) { return slot(D_DECENAS_G, kDecenaWidth, d - 2); }
std::string centena(int h) { return slot(D_CENTENAS_G, kCentenaWidth, h - 1); }

// Words for VALOR modulo 100 (VALOR is 0 to 999).
std::string Calc_Parcial(int VALOR) {
  const int CENTENAS = VALOR / 100;
  const int DECENAS = VALOR / 10 - 10 * CENTENAS;
  const int u = VALOR - 10 * DECENAS - 100 * CENTENAS;
  const int SINCIENTOS = 10 * DECENAS + u;
  if (SINCIENTOS <= 20) return unidad(SINCIENTOS);
  if (u == 0) return decena(DECENAS);
  if (DECENAS == 2) return decena(DECENAS) + unidad(u);
  return decena(DECENAS) + " Y " + unidad(u);
}

// Words for a group of 1 to 999.
std::string Calc_Modulo(int VALOR) {
  if (VALOR == 100) return "CIEN";
  const std::string PARCIAL = Calc_Parcial(VALOR);
  if (VALOR < 100) return PARCIAL;
  const int SINCIENTOS = VALOR % 100;
  return SINCIENTOS == 0 ? centena(VALOR / 100) : centena(VALOR / 100) + " " + PARCIAL;
}

[[noreturn]] void outOfRange() {
  throw runtime::ValueError("El importe no se puede escribir en letras: debe estar entre 0,00 y 999.999.999,99");
}

}  // namespace

std::string Bus_Letra(double NUMERO) {
  if (!(NUMERO >= 0.0 && NUMERO < static_cast<double>(kLargestPesos + 1))) outOfRange();
  auto pesos = static_cast<std::int64_t>(NUMERO);
  int c = static_cast<int>((NUMERO - static_cast<double>(pesos)) * 100 + 0.01);
  // A fraction within 0.0001 of the next peso is that peso, just as one that close to the next cent is that cent;
  // otherwise it would be spelled as "CON CERO CENTAVOS".
  if (c == 100) {
    ++pesos;
    c = 0;
  }
  if (pesos > kLargestPesos) outOfRange();

  std::string RESPUESTA;
  const auto prepend = [&RESPUESTA](const std::string& front) {
    RESPUESTA = front + std::string(runtime::clip(RESPUESTA));
  };

  if (c == 1) {
    prepend("CON UN CENTAVO");
  } else if (c != 0) {
    prepend("CON " + Calc_Parcial(c) + " CENTAVOS");
  }

  const int unidades = static_cast<int>(pesos % 1000);
  if (unidades != 0) prepend(Calc_Modulo(unidades) + " ");

  const int miles = static_cast<int>(pesos / 1000 % 1000);
  if (miles == 1) {
    prepend("UN MIL ");
  } else if (miles != 0) {
    prepend(Calc_Modulo(miles) + " MIL ");
  }

  const int millones = static_cast<int>(pesos / 1'000'000);
  if (millones == 1) {
    prepend("UN MILLON ");
  } else if (millones != 0) {
    prepend(Calc_Modulo(millones) + " MILLONES ");
  }

  return std::string(runtime::clip(RESPUESTA));
}

}  // namespace procedures
