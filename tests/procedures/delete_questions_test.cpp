// What the user reads before a delete that reaches other records: the question before a business goes with
// its declarations and affiliates, and the refusal of a town still in use, each in the singular or the plural
// as the numbers have it. (Over real tables: update_comercio_test, browse_comercios_test, localidades_test.)

#include <gtest/gtest.h>

#include <string>

#include "procedures/business_delete.h"
#include "procedures/locality_in_use.h"
#include "runtime/values/text.h"

namespace {

using runtime::toUtf8;

TEST(DeleteQuestions, TheBusinessQuestionCountsWhatGoesWithItAndSuggestsTheDateOfLeaving) {
  const std::string suggestion =
      " Si el comercio dejó de aportar, conviene cargar su Fecha Baja en lugar de borrarlo. ¿Borra el comercio?";
  const struct {
    long declarations, affiliates;
    std::string first;  // the sentence that counts
  } cases[] = {
      {1, 0, "Se borrará también 1 declaración jurada de este comercio."},
      {0, 1, "Se borrará también 1 afiliado de este comercio."},
      {2, 0, "Se borrarán también 2 declaraciones juradas de este comercio."},
      {1, 1, "Se borrarán también 1 declaración jurada y 1 afiliado de este comercio."},
      {14, 3, "Se borrarán también 14 declaraciones juradas y 3 afiliados de este comercio."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(toUtf8(procedures::businessDeleteQuestion(c.declarations, c.affiliates)), c.first + suggestion)
        << c.declarations << " " << c.affiliates;
  }
  EXPECT_EQ(procedures::businessDeleteQuestion(0, 0), "") << "nothing goes with it: the usual question stays";
}

TEST(DeleteQuestions, TheRefusalOfATownInUseNamesWhatUsesIt) {
  const struct {
    long businesses, branches, affiliates;
    std::string uses;
  } cases[] = {
      {1, 0, 0, "la usa 1 comercio."},
      {0, 0, 2, "la usan 2 afiliados."},
      {0, 1, 1, "la usan 1 sucursal y 1 afiliado."},
      {2, 1, 3, "la usan 2 comercios, 1 sucursal y 3 afiliados."},
      {3, 2, 0, "la usan 3 comercios y 2 sucursales."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(
        toUtf8(procedures::localityInUseReason(c.businesses, c.branches, c.affiliates)),
        "No se puede borrar esta localidad: " + c.uses + " Para borrarla, cambie primero la localidad de cada uno.")
        << c.uses;
  }
  EXPECT_EQ(procedures::localityInUseReason(0, 0, 0), "");
}

}  // namespace
