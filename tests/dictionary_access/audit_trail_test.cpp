// The audit trail through the relation managers, as the windows write: a business and its declaration added,
// the declaration changed, the business deleted with its affiliates and declarations (the cascade); each change
// leaves its entry with the record's values, a delete that fails halfway leaves none, and two stations writing
// at once both leave theirs. The entries say who, where and through what.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "data/audit_journal.h"
#include "data/data_store.h"
#include "runtime/process/activity.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "tests/dictionary_access/relation_fixture.h"

namespace access_test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

struct Entry {
  std::string line;    // "TABLA accion CLAVE comercio N parte P"
  std::string detail;  // the memo, UTF-8
  std::string who;     // "station|user|process"
  runtime::Date day = 0;
};

std::vector<Entry> trail() {
  const runtime::TableDef& def = dictionary::tableDef(Table::AUDITORIA);
  auto table = data::threadSession().table(def);
  std::vector<Entry> entries;
  if (table->open(runtime::storage::OpenMode::ReadOnly | runtime::storage::OpenMode::DenyNone) != 0) {
    ADD_FAILURE() << runtime::lastErrorText();
    return entries;
  }
  runtime::RecordBuffer r(def);
  const auto text = [&r, &def](const char* name) {
    return runtime::toUtf8(runtime::clip(r.getString(*runtime::findField(def, name))));
  };
  const auto number = [&r, &def](const char* name) { return r.getLong(*runtime::findField(def, name)); };
  EXPECT_EQ(table->set(0), 0);
  while (table->next(r) == 0) {
    entries.push_back({text("AUD:TABLA") + " " + text("AUD:ACCION") + " " + text("AUD:CLAVE") + " comercio " +
                           std::to_string(number("AUD:COMERCIO")) + " parte " + std::to_string(number("AUD:PARTE")),
                       runtime::toUtf8(r.memo()),
                       text("AUD:ESTACION") + "|" + text("AUD:USUARIO") + "|" + text("AUD:PROCESO"),
                       number("AUD:FECHA")});
  }
  return entries;
}

std::vector<std::string> linesOf(const std::vector<Entry>& entries) {
  std::vector<std::string> lines;
  for (const Entry& e : entries) lines.push_back(e.line);
  return lines;
}

class AuditTrailTest : public RelationTest {
 protected:
  AuditTrailTest() {
    // The program's set-up makes every table; the other tables here are made as they are first used.
    EXPECT_EQ(data::threadSession().table(dictionary::tableDef(Table::AUDITORIA))->create(), 0)
        << runtime::lastErrorText();
    data::installAuditJournal();
  }
  ~AuditTrailTest() override { runtime::storage::setChangeJournal(nullptr); }
};

TEST_F(AuditTrailTest, EveryChangeOfABusinessAndItsRecordsIsEnteredWithItsValues) {
  const runtime::ActivityScope doing("Carga de Empresas");
  const std::int32_t business = add(*Access::COMERCIO, [] {
    COM1::RAZONSOCIAL = std::string("Almacén Ñandú"_cp);
    COM1::CUIT = "20123456786";
  });
  const std::int32_t affiliate = add(*Access::TITULAR, [business] {
    TIT::COMERCIO = business;
    TIT::NOMBRE = "Pérez"_cp;
    TIT::TIPDOC = "DNI";
  });
  const std::int32_t declaration = add(*Access::CTA_COMERCIO, [business] {
    CTA2::COMERCIO = business;
    CTA2::FECHA = runtime::makeDate(1, 3, 2024);
    CTA2::DEPOSIART100 = runtime::Decimal::cents(123456);
  });
  Access::CTA_COMERCIO->Open();
  fetch(*Access::CTA_COMERCIO, declaration);
  CTA2::DEPOSIART100 = runtime::Decimal::cents(200000);
  ASSERT_EQ(Relate::CTA_COMERCIO->Update(), Level::Benign) << runtime::lastErrorText();
  Access::CTA_COMERCIO->Close();
  ASSERT_EQ(deleteBusiness(business), Level::Benign) << runtime::lastErrorText();

  const std::vector<Entry> entries = trail();
  const std::string b = std::to_string(business);
  const std::string d = std::to_string(declaration);
  const std::string a = std::to_string(affiliate);
  // The cascade's dependents first, each with its own entry, then the business.
  ASSERT_THAT(linesOf(entries),
              ElementsAre("COMERCIO alta ID " + b + " comercio " + b + " parte 1",
                          "TITULAR alta ID " + a + " comercio " + b + " parte 1",
                          "CTA_COMERCIO alta ID " + d + " comercio " + b + " parte 1",
                          "CTA_COMERCIO cambio ID " + d + " comercio " + b + " parte 1",
                          ::testing::StartsWith("TITULAR baja ID " + a),
                          ::testing::StartsWith("CTA_COMERCIO baja ID " + d),
                          "COMERCIO baja ID " + b + " comercio " + b + " parte 1"));
  EXPECT_THAT(entries[0].detail, HasSubstr("RAZONSOCIAL: «Almacén Ñandú»"));
  EXPECT_THAT(entries[0].detail, HasSubstr("CUIT: «20123456786»"));
  EXPECT_THAT(entries[0].detail, ::testing::Not(HasSubstr("LOCALIDAD")));  // an added record: fields with a value
  EXPECT_THAT(entries[2].detail, HasSubstr("FECHA: «01/03/2024»"));
  // A change: only what changed, before and after.
  EXPECT_EQ(entries[3].detail, "DEPOSIART100: «1234,56» por «2000,00»");
  // A delete: the whole record as it was stored.
  EXPECT_THAT(entries[5].detail, HasSubstr("DEPOSIART100: «2000,00»"));
  EXPECT_THAT(entries[6].detail, HasSubstr("RAZONSOCIAL: «Almacén Ñandú»"));
  for (const Entry& e : entries) {
    EXPECT_EQ(e.who, runtime::stationName() + "|" + runtime::systemUser() + "|Carga de Empresas") << e.line;
    EXPECT_EQ(e.day, runtime::today()) << e.line;
  }
}

TEST_F(AuditTrailTest, ADeleteRolledBackLeavesNoEntryAndWhatIsNotCoveredLeavesNone) {
  const BusinessWithDependents business = businessWithDependents(2, 3);
  const std::size_t before = trail().size();
  ASSERT_EQ(before, 6u);
  failOn("DELETE", Table::CTA_COMERCIO, business.declarations.back());
  EXPECT_EQ(deleteBusiness(business.id), Level::Notify);
  stopFailing();
  EXPECT_EQ(trail().size(), before) << "the affiliates deleted before the failure were rolled back with their entries";
  // A province is not one of the records the trail covers.
  add(*Access::PROVINCIA, [] {
    PR1::ID = 99;
    PR1::DESCRIPCION = "Provincia de prueba";
  });
  EXPECT_EQ(trail().size(), before);
}

TEST_F(AuditTrailTest, TwoStationsWritingAtOnceBothLeaveTheirEntries) {
  constexpr int kEach = 20;
  const auto station = [](const char* what) {
    const runtime::ActivityScope doing(what);
    for (int i = 0; i < kEach; ++i) {
      add(*Access::LOCALIDAD, [&] { LOC::DESCRIPCION = std::string(what) + " " + std::to_string(i); });
    }
  };
  // The table is there before the stations start, as the program's set-up leaves every table.
  ASSERT_EQ(data::threadSession().table(dictionary::tableDef(Table::LOCALIDAD))->create(), 0)
      << runtime::lastErrorText();
  std::string otherHalted;
  std::thread other([&] {
    dictionary::access::DctInit();
    try {
      station("otra estación");
    } catch (const runtime::ProgramHalted& halted) {
      otherHalted = halted.what();
    }
    dictionary::access::DctKill();
  });
  station("esta estación");
  other.join();
  std::string shown;
  for (const runtime::MessageBoxRequest& box : boxes.messages()) shown += box.text + "\n";
  ASSERT_EQ(otherHalted, "") << shown;
  int mine = 0;
  int theirs = 0;
  for (const Entry& e : trail()) {
    mine += e.who.ends_with("|esta estación") ? 1 : 0;
    theirs += e.who.ends_with("|otra estación") ? 1 : 0;
    EXPECT_THAT(e.line, ::testing::StartsWith("LOCALIDAD alta ID "));
  }
  EXPECT_EQ(mine, kEach);
  EXPECT_EQ(theirs, kEach);
}

}  // namespace
}  // namespace access_test
