#pragma once
// What the tests of varnobc boleta and boletas share: the built program run on the test's store (a data
// directory, or a database of the test server on the PostgreSQL driver) that holds a stored declaration, its
// bank account and its business, and the text of the PDFs it writes.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "dictionary_access/dictionary_init.h"
#include "errors/error_status.h"
#include "errors/global_errors.h"
#include "runtime/process/last_error.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/text.h"
#include "tests/support/command.h"
#include "tests/support/scratch_store.h"
#include "tests/support/stored_record.h"

namespace slip_test {

namespace fs = std::filesystem;
using dictionary::Table;
using runtime::Decimal;
using runtime::operator""_cp;
using testing_support::quoted;
using testing_support::runCommand;

class SlipCommands : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(runCommand(varnobc("init") + " >/dev/null 2>&1").status, 0);
    GlobalErrors.Init(errors::threadErrorStatus);
    dictionary::access::DctInit();
    store(Table::BANCODEP, [] {
      BAN1::NOMBRE = "Banco de la Nación Argentina"_cp;
      BAN1::CUENTA = "3-456/78";
      BAN1::CODIGO = "00123";
    });
    store(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Almacén Don Ñoño S.R.L."_cp;
      COM1::CUIT = "20123456786";
    });
    store(Table::CTA_COMERCIO, [] {
      CTA2::COMERCIO = 1;
      CTA2::FECHA = runtime::makeDate(1, 3, 2012);
      CTA2::REMUNART100 = Decimal::cents(123450);
      CTA2::EMPLEAART100 = 7;
      CTA2::DEPOSIART100 = Decimal::cents(2469);
      CTA2::REMUNART101 = Decimal::cents(50000);
      CTA2::EMPLEAART101 = 3;
      CTA2::DEPOSIART101 = Decimal::cents(1000);
      CTA2::IMPORTEACTAS = Decimal::cents(4500);
      CTA2::FECHADECJUR = runtime::makeDate(10, 4, 2012);
      CTA2::BOLETA = "42";
    });
    dictionary::access::DctKill();
    GlobalErrors.Kill();
  }

  static void store(Table table, void (*fill)()) { testing_support::storeRecord(table, fill); }

  std::string varnobc(const std::string& arguments) const {
    return std::string(VARNOBC_BINARY) + " --data " + quoted(fs::path(directory.location())) + " " + arguments;
  }

  // SQL on the store as another program of the office would run it.
  void alter(const std::string& sql) const { EXPECT_NO_THROW(directory.sql(sql)) << sql; }

  static std::string textOf(const fs::path& pdf) {
    return runCommand("pdftotext -layout -enc UTF-8 " + quoted(pdf) + " -").out;
  }

  testing_support::ScratchStore directory;
};

}  // namespace slip_test
