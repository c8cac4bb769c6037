#include "procedures/valida_digito.h"

#include "runtime/values/text.h"

namespace procedures {
namespace {

int valueOf(char c) { return c >= '0' && c <= '9' ? c - '0' : 0; }

}  // namespace

std::string Valida_Digito(std::string_view NUMERO) {
  const std::string_view NUM = runtime::clip(NUMERO);
  int SUMA1 = 0;
  int SUMA2 = 0;
  for (std::size_t i = 0; i < NUM.size(); i += 2) SUMA1 += valueOf(NUM[i]);
  SUMA1 *= 3;
  for (std::size_t i = 1; i < NUM.size(); i += 2) SUMA2 += valueOf(NUM[i]);
  const int SUMA = SUMA1 + SUMA2;
  const int r = SUMA % 10;
  // 10 - r would be the two characters "10" when r is 0; the slip's field holds one digit, and that digit is 0.
  return std::string(1, static_cast<char>('0' + (10 - r) % 10));
}

}  // namespace procedures
