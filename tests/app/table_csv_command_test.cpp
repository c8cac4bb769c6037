// varnobc exportar and importar, run as the built program on a store of the driver the test runs on: every table
// exported and imported into a fresh store reads back the same, record by record; files written as a spreadsheet
// writes them import; bad lines are refused with their line and reason and nothing half stored.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/data_store.h"
#include "data/store_copy.h"
#include "dictionary/field_kinds.h"
#include "dictionary/relations.h"
#include "dictionary/tables.h"
#include "dictionary_access/field_rules.h"
#include "procedures/valida_cuit.h"
#include "runtime/process/last_error.h"
#include "runtime/values/date.h"
#include "runtime/values/decimal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"
#include "tests/app/varnobc_process.h"
#include "tests/support/pg_cluster.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/store_driver.h"

namespace {

using runtime::operator""_cp;
using ::testing::HasSubstr;
using ::testing::Not;
using testing_support::runVarnobc;
using dictionary::Table;
namespace OpenMode = runtime::storage::OpenMode;

bool onServer() { return testing_support::testDriver() == testing_support::Driver::Postgres; }

// A store varnobc init prepared: a folder, or on the PostgreSQL driver a new database of the test server.
std::string preparedStore(const std::filesystem::path& folder) {
  const std::string store = onServer() ? testing_support::PgCluster::shared().createDatabase() : folder.string();
  EXPECT_EQ(runVarnobc({"init", "--data", store}).status, 0);
  return store;
}

void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Each table's fingerprint (count and hash of its records in stored order), read through the driver.
std::map<std::string, data::TableFingerprint> fingerprints(const std::string& store) {
  std::map<std::string, data::TableFingerprint> result;
  const auto session = data::openSession(store);
  for (const auto& def : dictionary::kTables) {
    auto table = session->table(def);
    EXPECT_EQ(table->open(OpenMode::ReadOnly | OpenMode::DenyNone), 0) << runtime::lastErrorText();
    EXPECT_EQ(data::fingerprint(*table, result[std::string(def.name)]), 0) << runtime::lastErrorText();
  }
  return result;
}

// The records of a table in stored order, each as its fields' values, for a failure that says what differs.
std::vector<std::string> records(const std::string& store, Table which) {
  const auto session = data::openSession(store);
  auto table = session->table(dictionary::tableDef(which));
  EXPECT_EQ(table->open(OpenMode::ReadOnly | OpenMode::DenyNone), 0);
  std::vector<std::string> rows;
  runtime::RecordBuffer record(table->def());
  table->set(0);
  while (table->next(record) == 0) {
    std::string row;
    for (const auto& field : table->def().fields) {
      switch (field.type) {
        case runtime::FieldType::String: row += runtime::toUtf8(runtime::clip(record.getString(field))); break;
        case runtime::FieldType::Long: row += std::to_string(record.getLong(field)); break;
        case runtime::FieldType::Byte: row += std::to_string(record.getByte(field)); break;
        case runtime::FieldType::Decimal: row += record.getDecimal(field).toString(2); break;
      }
      row += '|';
    }
    rows.push_back(row + runtime::toUtf8(record.memo()));
  }
  return rows;
}

// Parents before the tables that point at them.
std::vector<Table> parentsFirst() {
  std::vector<Table> order;
  std::set<Table> placed;
  while (order.size() < dictionary::kTableCount) {
    for (std::size_t i = 0; i < dictionary::kTableCount; ++i) {
      const auto table = static_cast<Table>(i);
      if (placed.count(table)) continue;
      bool ready = true;
      for (const auto& relation : dictionary::relations()) {
        if (relation.dependent == table && relation.parent != table && !placed.count(relation.parent)) ready = false;
      }
      if (ready) {
        order.push_back(table);
        placed.insert(table);
      }
    }
  }
  return order;
}

// A valid CUIT built from ten digits.
std::string cuitOf(const std::string& tenDigits) {
  const std::string withDigit = procedures::Valida_CUIT(tenDigits + "0");
  return withDigit.substr(0, 2) + "-" + withDigit.substr(2, 8) + "-" + withDigit.substr(10);
}

enum class Extreme { Largest, Smallest, Empty };

// Text of width characters with accents, ñ, the separator, quotes (Windows-1252).
std::string textOf(std::size_t width, Extreme extreme) {
  if (extreme == Extreme::Empty) return {};
  const std::string pattern(extreme == Extreme::Largest ? "Ñandú; \"Güemes\" áéíóú "_cp : " ñ"_cp);
  std::string text;
  while (text.size() < width) text += pattern;
  return text.substr(0, extreme == Extreme::Largest ? width : std::min<std::size_t>(width, 2));
}

// One record of each extreme for every table: every field at the largest or smallest value it holds (dates at the
// ends of the years offices use, times at the ends of the day), or empty; then what the import checks made right:
// a value of its list for a field with one, a valid CUIT, the links pointing at the parents' largest record.
runtime::RecordBuffer extremeRecord(Table which, Extreme extreme, const std::map<const runtime::FieldDef*, runtime::RecordBuffer*>& parents) {
  const auto& def = dictionary::tableDef(which);
  runtime::RecordBuffer record(def);
  for (const auto& field : def.fields) {
    const auto kind = dictionary::fieldKind(field);
    const bool largest = extreme == Extreme::Largest;
    if (extreme == Extreme::Empty) continue;
    switch (field.type) {
      case runtime::FieldType::String: record.setString(field, textOf(field.size, extreme)); break;
      case runtime::FieldType::Byte: record.setByte(field, largest ? 255 : 1); break;
      case runtime::FieldType::Decimal: {
        std::int64_t cents = 1;
        for (int i = 0; i < field.digits(); ++i) cents *= 10;
        record.setDecimal(field, runtime::Decimal::cents(largest ? cents - 1 : 1 - cents));
        break;
      }
      case runtime::FieldType::Long:
        if (kind == dictionary::FieldKind::Date) {
          record.setLong(field, largest ? runtime::makeDate(31, 12, 2099) : runtime::makeDate(1, 1, 1900));
        } else if (kind == dictionary::FieldKind::Time) {
          record.setLong(field, largest ? runtime::kHundredthsPerDay : 1);
        } else {
          record.setLong(field, largest ? INT_MAX : INT_MIN);
        }
        break;
    }
  }
  if (def.hasMemo() && extreme != Extreme::Empty) {
    record.setMemo(extreme == Extreme::Largest ? std::string("Línea uno; \"dos\"\r\nLínea tres\n"_cp) + std::string(960, 'x')
                                               : std::string("ñ\n;"_cp));
  }
  // The ID: the smallest first, as they are added, so that stored order is the primary key's.
  if (const auto primary = runtime::primaryKeyIndex(def)) {
    const runtime::FieldDef& id = *def.keys[*primary].parts[0].field;
    record.setLong(id, extreme == Extreme::Smallest ? INT_MIN : extreme == Extreme::Empty ? 500 : INT_MAX);
  }
  for (const auto& rule : dictionary::access::fieldRules(which)) {
    const auto& field = def.fields[static_cast<std::size_t>(rule.number - 1)];
    const std::string_view accepted = rule.accepted;
    const std::size_t end = accepted.find('[', 1);
    const std::string_view first = accepted.substr(1, end - 1);
    if (extreme != Extreme::Empty || accepted.find("][") == std::string_view::npos) record.setString(field, first);
  }
  if (which == Table::COMERCIO) {
    record.setString(*runtime::findField(def, "COM1:CUIT"), cuitOf(extreme == Extreme::Smallest ? "2000000000" : "3071234567"));
  }
  if (which == Table::TITULAR) {
    record.setString(*runtime::findField(def, "TIT:CUIL"), extreme == Extreme::Empty ? "" : cuitOf("2712345678"));
  }
  // A text others point at by its value fits their field.
  for (const auto& relation : dictionary::relations()) {
    if (relation.parent == which && relation.parentField->type == runtime::FieldType::String) {
      const std::string text(runtime::clip(record.getString(*relation.parentField)));
      record.setString(*relation.parentField, text.substr(0, relation.dependentField->size));
    }
  }
  for (const auto& relation : dictionary::relations()) {
    if (relation.dependent != which) continue;
    const bool owned = relation.deleteRule == dictionary::RuleCascade;
    if (extreme == Extreme::Empty && !owned) continue;
    const runtime::RecordBuffer& parent = *parents.at(relation.parentField);
    const auto& from = *relation.parentField;
    const auto& to = *relation.dependentField;
    if (to.type == runtime::FieldType::String) {
      record.setString(to, runtime::clip(parent.getString(from)).substr(0, to.size));
    } else {
      record.setLong(to, parent.getLong(from));
    }
  }
  return record;
}

class TableCsvCommand : public ::testing::Test {
 protected:
  testing_support::ScratchFolder folder_;
  std::string file_ = folder_.file("tabla.csv");
};

TEST_F(TableCsvCommand, EveryTableExportedAndImportedIntoAFreshStoreReadsTheSame) {
  const std::string source = preparedStore(folder_.path() / "origen");
  // Each table's largest record, which the dependents' links point at.
  std::map<Table, runtime::RecordBuffer> largest;
  std::map<const runtime::FieldDef*, runtime::RecordBuffer*> parents;
  {
    const auto session = data::openSession(source);
    for (const Table which : parentsFirst()) {
      auto table = session->table(dictionary::tableDef(which));
      ASSERT_EQ(table->open(OpenMode::Default), 0) << runtime::lastErrorText();
      for (const Extreme extreme : {Extreme::Smallest, Extreme::Empty, Extreme::Largest}) {
        const runtime::RecordBuffer record = extremeRecord(which, extreme, parents);
        ASSERT_EQ(table->add(record), 0) << dictionary::tableDef(which).name << ": " << runtime::lastErrorText();
        if (extreme == Extreme::Largest) largest.emplace(which, record);
      }
      for (const auto& relation : dictionary::relations()) {
        if (relation.parent == which) parents[relation.parentField] = &largest.at(which);
      }
    }
  }
  const std::string target = preparedStore(folder_.path() / "destino");
  for (const Table which : parentsFirst()) {
    const std::string name(dictionary::tableDef(which).name);
    SCOPED_TRACE(name);
    // A table without a unique key has nothing a line could rewrite: the record set-up put there goes first.
    if (!runtime::primaryKeyIndex(dictionary::tableDef(which))) {
      const auto session = data::openSession(target);
      auto table = session->table(dictionary::tableDef(which));
      ASSERT_EQ(table->open(OpenMode::Default), 0);
      ASSERT_EQ(data::eraseRecords(*table), 0);
    }
    const auto exported = runVarnobc({"exportar", name, "--csv", file_, "--data", source});
    ASSERT_EQ(exported.status, 0) << exported.err;
    // The audit trail goes out like any table but never comes in: the program alone writes it.
    if (which == Table::AUDITORIA) {
      const auto refused = runVarnobc({"importar", name, "--csv", file_, "--data", target});
      EXPECT_EQ(refused.status, 1);
      EXPECT_THAT(refused.err, HasSubstr("la escribe sólo el programa"));
      continue;
    }
    // The records set-up puts in every store are in the file too: the fresh store's are rewritten with them.
    const auto imported = runVarnobc({"importar", name, "--csv", file_, "--actualizar", "--data", target});
    ASSERT_EQ(imported.status, 0) << imported.err << readFile(file_);
    EXPECT_THAT(imported.out, HasSubstr(" 0 rehusados"));
    EXPECT_EQ(records(target, which), records(source, which));
  }
  // Every table reads the same but the trail, which holds what the imports changed instead.
  auto expected = fingerprints(source);
  auto read = fingerprints(target);
  expected.erase("AUDITORIA");
  read.erase("AUDITORIA");
  EXPECT_EQ(read, expected);
  EXPECT_THAT(records(target, Table::AUDITORIA), ::testing::Contains(HasSubstr("|COMERCIO|alta|")));
}

TEST_F(TableCsvCommand, WritesWhatASpreadsheetInArgentinaReads) {
  const std::string store = preparedStore(folder_.path() / "datos");
  writeFile(file_, "RAZONSOCIAL;CUIT;PROVINCIA;ACTAS;FECHABAJA;Observaciones\n"
                   "\"Almacén \"\"Don José\"\"\";" + cuitOf("2012345678") + ";6;-1234,5;07/03/2024;\"uno; dos\ntres\"\n");
  ASSERT_EQ(runVarnobc({"importar", "COMERCIO", "--csv", file_, "--data", store}).status, 0);
  const auto exported = runVarnobc({"exportar", "comercio", "--data", store});
  ASSERT_EQ(exported.status, 0) << exported.err;
  const std::string& csv = exported.out;
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_THAT(csv, HasSubstr("\xEF\xBB\xBFID;RAZONSOCIAL;NROEMPRESA;CUIT;"));
  EXPECT_THAT(csv, HasSubstr(";Observaciones\r\n1;\"Almacén \"\"Don José\"\"\";;20-12345678-6;6;"));
  EXPECT_THAT(csv, HasSubstr(";07/03/2024;"));
  EXPECT_THAT(csv, HasSubstr(";-1234,50;"));
  EXPECT_THAT(csv, HasSubstr(";\"uno; dos\ntres\"\r\n"));
  EXPECT_THAT(csv, Not(HasSubstr("-1234.50")));

  const auto otherTools = runVarnobc({"exportar", "COMERCIO", "--separador", ",", "--decimal", ".", "--data", store});
  ASSERT_EQ(otherTools.status, 0) << otherTools.err;
  EXPECT_THAT(otherTools.out, HasSubstr(",-1234.50,"));
  EXPECT_THAT(otherTools.out, HasSubstr(",\"Almacén \"\"Don José\"\"\","));
}

TEST_F(TableCsvCommand, ReadsFilesAsASpreadsheetWritesThem) {
  const std::string cuit = cuitOf("2012345678");
  const std::string body = "PROVINCIA;Observaciones;cuit;RazonSocial\r\n"
                           "6;\"dice \"\"hola\"\"; y\r\nsigue\";" + cuit + ";Panadería Ñandú\r\n"
                           "2;;" + cuitOf("3071234567") + ";\"Kiosco; 24 hs\"\r\n";
  for (const bool mark : {true, false}) {
    SCOPED_TRACE(mark ? "with a byte-order mark" : "without a byte-order mark");
    const std::string store = preparedStore(folder_.path() / (mark ? "con" : "sin"));
    writeFile(file_, (mark ? "\xEF\xBB\xBF" : "") + body);
    const auto imported = runVarnobc({"importar", "COMERCIO", "--csv", file_, "--data", store});
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_EQ(imported.out, "2 registros agregados, 0 actualizados, 0 rehusados\n");
    const auto rows = records(store, Table::COMERCIO);
    ASSERT_EQ(rows.size(), 2u);
    // Numbered as a window numbers them, each column in its field whatever the order, the missing ones empty.
    EXPECT_EQ(rows[0].substr(0, rows[0].find('|', rows[0].find('|') + 1)), "1|Panadería Ñandú");
    EXPECT_THAT(rows[0], HasSubstr("|" + cuit + "|6|0|"));
    EXPECT_THAT(rows[0], HasSubstr("dice \"hola\"; y\r\nsigue"));
    EXPECT_THAT(rows[1], HasSubstr("2|Kiosco; 24 hs|"));
  }
}

struct BadLine {
  const char* what;
  std::string line;    // of COMERCIO, after ID;RAZONSOCIAL;CUIT;PROVINCIA;LOCALIDAD;FECHABAJA;ACTAS
  std::string reason;  // what stderr says of it
};

class TableCsvRefusals : public TableCsvCommand {
 protected:
  void SetUp() override {
    store_ = preparedStore(folder_.path() / "datos");
    writeFile(file_, "ID;DESCRIPCION\n7;San Martín\n");
    ASSERT_EQ(runVarnobc({"importar", "LOCALIDAD", "--csv", file_, "--data", store_}).status, 0);
    writeFile(file_, std::string(kHeader) + "1;Guardado;" + cuitOf("2000000001") + ";6;7;;\n");
    ASSERT_EQ(runVarnobc({"importar", "COMERCIO", "--csv", file_, "--data", store_}).status, 0);
    before_ = records(store_, Table::COMERCIO);
  }

  static constexpr const char* kHeader = "ID;RAZONSOCIAL;CUIT;PROVINCIA;LOCALIDAD;FECHABAJA;ACTAS\n";
  std::string store_;
  std::vector<std::string> before_;
};

TEST_F(TableCsvRefusals, EachBadLineIsNamedWithItsLineAndReasonAndNothingIsStored) {
  const std::string good = cuitOf("2012345678");
  const std::vector<BadLine> bad = {
      {"a wrong check digit", "20;A;20-12345678-9;6;7;;", "CUIT 20-12345678-9: el dígito verificador no es válido"},
      {"a CUIT of ten digits", "21;B;2012345678;6;7;;", "CUIT 2012345678: debe tener 11 dígitos"},
      {"an unknown province", "22;C;" + good + ";99;7;;", "PROVINCIA 99: no existe en Provincia"},
      {"an unknown town", "23;D;" + good + ";6;8;;", "LOCALIDAD 8: no existe en Localidad"},
      {"a key stored before", "1;E;" + good + ";6;7;;", "ID 1: ya existe (con --actualizar se reemplaza)"},
      {"a unique name stored before", "24;guardado;" + good + ";6;7;;", "RAZONSOCIAL guardado: ya existe"},
      {"text too long", "25;" + std::string(51, 'x') + ";" + good + ";6;7;;", "RAZONSOCIAL: tiene 51 caracteres y entran 50"},
      {"a bad number", "26;F;" + good + ";seis;7;;", "PROVINCIA: \"seis\" no es un número entero"},
      {"thousands marks", "27;G;" + good + ";6;7;;1.234,50", "ACTAS: \"1.234,50\" no es un importe"},
      {"a bad date", "28;H;" + good + ";6;7;31/02/2024;", "FECHABAJA: \"31/02/2024\" no es una fecha del calendario"},
      {"a two-digit year", "29;I;" + good + ";6;7;01/02/24;", "FECHABAJA: \"01/02/24\": el año va con cuatro cifras"},
      {"a character Windows-1252 lacks", "30;J \xE2\x82\xBF;" + good + ";6;7;;", "RAZONSOCIAL: el carácter «\xE2\x82\xBF» no existe en Windows-1252"},
      {"a field too many", "31;K;" + good + ";6;7;;;", "tiene 8 campos y el encabezado 7"},
      {"an unclosed quote", "32;\"L;" + good + ";6;7;;", "las comillas de un campo no se cierran"},
  };
  std::string file = kHeader;
  file += "10;Bueno uno;" + good + ";6;7;;\n";  // line 2
  for (const BadLine& line : bad) file += line.line + "\n";
  // Repeated within the file: the first stands.
  file += "40;Bueno dos;" + good + ";6;7;;\n";
  file += "40;Repetido;" + good + ";6;7;;\n";
  writeFile(file_, file);

  const auto refused = runVarnobc({"importar", "COMERCIO", "--csv", file_, "--data", store_});
  EXPECT_EQ(refused.status, 1);
  for (std::size_t i = 0; i + 1 < bad.size(); ++i) {
    EXPECT_THAT(refused.err, HasSubstr("línea " + std::to_string(i + 3) + ": " + bad[i].reason)) << bad[i].what;
  }
  const std::size_t afterBad = bad.size() + 3;
  EXPECT_THAT(refused.err, HasSubstr("línea " + std::to_string(afterBad - 1) + ": " + bad.back().reason));
  EXPECT_EQ(records(store_, Table::COMERCIO), before_);
  EXPECT_THAT(refused.out, HasSubstr("0 registros agregados, 0 actualizados, "));

  // The unclosed quote took the rest of the file: without it, the good lines and the repetition.
  std::string partialFile = kHeader;
  partialFile += "10;Bueno uno;" + good + ";6;7;;\n";
  for (std::size_t i = 0; i + 1 < bad.size(); ++i) partialFile += bad[i].line + "\n";
  partialFile += "40;Bueno dos;" + good + ";6;7;;\n";
  partialFile += "40;Repetido;" + good + ";6;7;;\n";
  writeFile(file_, partialFile);
  const auto all = runVarnobc({"importar", "COMERCIO", "--csv", file_, "--data", store_});
  EXPECT_EQ(all.status, 1);
  EXPECT_THAT(all.err, HasSubstr("línea " + std::to_string(bad.size() + 3) + ": ID 40: repetido en la línea " +
                                 std::to_string(bad.size() + 2)));
  EXPECT_EQ(records(store_, Table::COMERCIO), before_);

  const auto partial = runVarnobc({"importar", "COMERCIO", "--csv", file_, "--parcial", "--data", store_});
  EXPECT_EQ(partial.status, 1);
  EXPECT_EQ(partial.out, "2 registros agregados, 0 actualizados, " + std::to_string(bad.size()) + " rehusados\n");
  const auto rows = records(store_, Table::COMERCIO);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_THAT(rows[1], HasSubstr("10|Bueno uno|"));
  EXPECT_THAT(rows[2], HasSubstr("40|Bueno dos|"));
}

TEST_F(TableCsvRefusals, AnUpdateRewritesTheStoredRecordOnlyWhenAsked) {
  writeFile(file_, std::string(kHeader) + "1;Guardado y cambiado;" + cuitOf("2000000001") + ";2;7;;10,00\n");
  const auto refused = runVarnobc({"importar", "COMERCIO", "--csv", file_, "--data", store_});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(records(store_, Table::COMERCIO), before_);
  const auto updated = runVarnobc({"importar", "COMERCIO", "--csv", file_, "--actualizar", "--data", store_});
  ASSERT_EQ(updated.status, 0) << updated.err;
  EXPECT_EQ(updated.out, "0 registros agregados, 1 actualizados, 0 rehusados\n");
  const auto rows = records(store_, Table::COMERCIO);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_THAT(rows[0], HasSubstr("1|Guardado y cambiado|"));
  EXPECT_THAT(rows[0], HasSubstr("|10.00|"));

  // A declaration needs its business; a town in use keeps its ID.
  writeFile(file_, "COMERCIO;FECHA\n1;01/03/2024\n;01/04/2024\n5;01/05/2024\n");
  const auto declarations = runVarnobc({"importar", "CTA_COMERCIO", "--csv", file_, "--data", store_});
  EXPECT_EQ(declarations.status, 1);
  EXPECT_THAT(declarations.err, HasSubstr("línea 3: COMERCIO: falta; cada registro de Cta_Comercio es de un registro de Comercio"));
  EXPECT_THAT(declarations.err, HasSubstr("línea 4: COMERCIO 5: no existe en Comercio"));
  EXPECT_TRUE(records(store_, Table::CTA_COMERCIO).empty());
}

TEST_F(TableCsvRefusals, ExitStatusesSayWhatHappened) {
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* says;
  };
  writeFile(file_, "ID;NOMBRE_QUE_NO_ESTA\n1;x\n");
  const std::string data = store_;
  const std::vector<Case> cases = {
      {{"exportar", "NINGUNA", "--data", data}, 2, "no hay una tabla \"NINGUNA\""},
      {{"importar", "NINGUNA", "--csv", file_, "--data", data}, 2, "no hay una tabla \"NINGUNA\""},
      {{"exportar", "COMERCIO", "--separador", ",", "--data", data}, 2, "con --separador , use --decimal ."},
      {{"exportar", "COMERCIO", "--decimal", "x", "--data", data}, 2, "--decimal \"x\" no sirve"},
      {{"importar", "COMERCIO", "--data", data}, 2, "--csv"},
      {{"importar", "LOCALIDAD", "--csv", file_, "--data", data}, 1,
       "la columna \"NOMBRE_QUE_NO_ESTA\" no es un campo de la tabla Localidad"},
      {{"importar", "LOCALIDAD", "--csv", folder_.file("no-existe.csv"), "--data", data}, 1, "no se puede leer"},
  };
  for (const Case& c : cases) {
    const auto result = runVarnobc(c.arguments);
    EXPECT_EQ(result.status, c.status) << c.arguments[0] << " " << c.arguments[1] << ": " << result.err;
    EXPECT_THAT(result.err, HasSubstr(c.says));
  }
  EXPECT_EQ(records(store_, Table::COMERCIO), before_);
}

TEST_F(TableCsvRefusals, AnExportNeverWritesOverTheDataFolderNorLeavesHalfAFile) {
  if (onServer()) GTEST_SKIP() << "the data folder's own files are those of the SQLite file";
  const std::string database = (std::filesystem::path(store_) / "radezo.db").string();
  const std::string before = readFile(database);
  const auto refused = runVarnobc({"exportar", "COMERCIO", "--csv", database, "--data", store_});
  EXPECT_EQ(refused.status, 2);
  EXPECT_THAT(refused.err, HasSubstr("es un archivo de la carpeta de datos"));
  EXPECT_EQ(readFile(database), before);
  // Nor reads them: closing a file of its own store would drop the store's locks.
  const auto read = runVarnobc({"importar", "COMERCIO", "--csv", database, "--data", store_});
  EXPECT_EQ(read.status, 2);
  EXPECT_THAT(read.err, HasSubstr("no se lee el CSV de \"" + database + "\": es un archivo de la carpeta de datos"));

  writeFile(file_, "lo que había");
  const auto done = runVarnobc({"exportar", "COMERCIO", "--csv", file_, "--data", store_});
  ASSERT_EQ(done.status, 0) << done.err;
  EXPECT_EQ(done.out, "COMERCIO: 1 registro en " + file_ + "\n");
  EXPECT_THAT(readFile(file_), HasSubstr("1;Guardado;"));
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    EXPECT_THAT(entry.path().filename().string(), Not(HasSubstr("parcial"))) << "a temporary file left behind";
  }
}

}  // namespace
