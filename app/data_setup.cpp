#include "app/data_setup.h"

#include "app/initial_data.h"
#include "dictionary/tables.h"
#include "runtime/last_error.h"
#include "runtime/record_buffer.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/text.h"

namespace app {
namespace {

namespace OpenMode = runtime::storage::OpenMode;
using runtime::storage::Session;
using runtime::storage::Table;

// How long setting up waits for another station that is writing.
constexpr int kSetupWaitSeconds = 10;

struct Setup {
  Session& session;
  SetupReport& report;

  bool fail() {
    report.code = runtime::lastErrorCode();
    report.error = runtime::toUtf8(runtime::lastErrorText());
    return false;
  }

  // Opens the table, creating it or building its keys again first when needed.
  bool openTable(Table& table) {
    const std::string label = runtime::toUtf8(table.def().label);
    int code = table.open(OpenMode::Default);
    if (code == runtime::ErrorCode::NoFile) {
      if (table.create() != 0) return fail();
      report.changes.push_back("Tabla " + label + " creada con " + std::to_string(table.def().keys.size()) +
                               " claves.");
      code = table.open(OpenMode::Default);
    } else if (code == runtime::ErrorCode::RebuildKeys) {
      if (table.buildKeys() != 0) return fail();
      report.changes.push_back("Claves de " + label + " reconstruidas.");
      code = table.open(OpenMode::Default);
    }
    return code == 0 || fail();
  }

  // Adds the record unless one with the same value of key 1.. already exists; a record equal on key is left
  // as it is, even when its other fields differ (the office may have edited it).
  bool addMissing(Table& table, int key, const runtime::RecordBuffer& record, const std::string& what) {
    runtime::RecordBuffer found(table.def());
    const int code = table.get(key, record, found);
    if (code == 0) return true;
    if (code != runtime::ErrorCode::RecordNotAvailable) return fail();
    if (table.add(record) != 0) return fail();
    report.changes.push_back(what);
    return true;
  }

  bool seedCodedNames(dictionary::Table which, std::span<const CodedName> rows, const char* idField,
                      const char* nameField, const std::string& what) {
    const auto& def = dictionary::tableDef(which);
    auto table = session.table(def);
    if (!openTable(*table)) return false;
    runtime::RecordBuffer record(def);
    for (const CodedName& row : rows) {
      record.clear();
      record.setLong(*runtime::findField(def, idField), row.id);
      record.setString(*runtime::findField(def, nameField), row.name);
      if (!addMissing(*table, 1, record, what + " " + std::to_string(row.id) + " " + runtime::toUtf8(row.name) + ".")) {
        return false;
      }
    }
    return true;
  }

  bool seedSlipCounter() {
    const auto& def = dictionary::tableDef(dictionary::Table::SECUENCIA);
    auto table = session.table(def);
    if (!openTable(*table)) return false;
    runtime::RecordBuffer record(def);
    record.setLong(*runtime::findField(def, "SEC:ID"), 1);
    record.setString(*runtime::findField(def, "SEC:DESCRIPCION"), kSlipCounter);
    record.setLong(*runtime::findField(def, "SEC:NUMERO"), kFirstSlipSeed);
    record.setString(*runtime::findField(def, "SEC:VISIBLE"), "SI");
    const int byName = static_cast<int>(runtime::findKey(def, "SEC:Por_Descripcion") - def.keys.data()) + 1;
    return addMissing(*table, byName, record,
                      "Contador " + std::string(kSlipCounter) + " iniciado en " + std::to_string(kFirstSlipSeed) + ".");
  }

  // The payment slip prints one copy per row of LISTADO: without its row no slip could be printed.
  bool seedSlipDriver() {
    const auto& def = dictionary::tableDef(dictionary::Table::LISTADO);
    auto table = session.table(def);
    if (!openTable(*table)) return false;
    runtime::RecordBuffer record(def);
    record.setLong(*runtime::findField(def, "LIS:CODIGO"), kSlipDriverCode);
    return addMissing(*table, 1, record, "Listado de la boleta: fila " + std::to_string(kSlipDriverCode) + ".");
  }
};

}  // namespace

SetupReport prepareDataDirectory(const std::filesystem::path& directory) {
  SetupReport report;
  runtime::storage::sqlite::SqliteSession session(directory);
  Setup setup{session, report};
  // One transaction: a failure half-way leaves the directory as it was.
  runtime::storage::Transaction transaction(session, kSetupWaitSeconds);
  if (transaction.code() != 0) {
    setup.fail();
    return report;
  }
  bool done = true;
  for (const auto& def : dictionary::kTables) {
    auto table = session.table(def);
    done = done && setup.openTable(*table);
  }
  done = done && setup.seedSlipCounter() && setup.seedSlipDriver() &&
         setup.seedCodedNames(dictionary::Table::PROVINCIA, provinces(), "PR1:ID", "PR1:DESCRIPCION", "Provincia") &&
         setup.seedCodedNames(dictionary::Table::TIPO_CONTRIBUYENTE, vatConditions(), "TIP:ID", "TIP:DESCRIPCION",
                              "Condición de IVA");
  if (done && transaction.commit() != 0) done = setup.fail();
  if (!done) report.changes.clear();
  return report;
}

}  // namespace app
