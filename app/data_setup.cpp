#include "app/data_setup.h"

#include <memory>
#include <set>

#include "app/initial_data.h"
#include "dictionary/tables.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/change_journal.h"
#include "runtime/storage/sqlite/sqlite_session.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/text.h"

namespace app {
namespace {

namespace OpenMode = runtime::storage::OpenMode;
using runtime::storage::SchemaProblem;
using runtime::storage::Session;
using runtime::storage::Table;

// How long setting up waits for another station that is writing.
constexpr int kSetupWaitSeconds = 10;

// Said of the problems set-up leaves as they are.
constexpr const char* kNotRepaired = " No se cambia: se perderían los datos que guarda.";
constexpr const char* kReadOnly = " No se puede reparar: la base de datos es de sólo lectura.";
constexpr const char* kInitAdds = " \"varnobc init\" la agrega, vacía en los registros guardados.";

struct Setup {
  Session& session;
  SetupReport& report;
  bool addMissingColumns;
  std::set<const runtime::TableDef*> leftAlone;  // tables with a problem set-up cannot repair

  bool fail() {
    report.code = runtime::lastErrorCode();
    report.error = runtime::toUtf8(runtime::lastErrorText());
    return false;
  }

  // Opens the table, first adding what it lacks (the table, its columns, its keys) and building its keys
  // again when one is altered. A column of another type is left as it is and reported: false, with no
  // failure of the store (report.code 0), and the table stays unopened.
  bool openTable(Table& table) {
    if (leftAlone.contains(&table.def())) return false;
    const std::string label = runtime::toUtf8(table.def().label);
    std::vector<SchemaProblem> problems;
    if (table.verify(problems) != 0) return fail();
    std::string columns;
    int columnCount = 0;
    bool missingTable = false;
    bool keys = false;
    for (const SchemaProblem& problem : problems) {
      switch (problem.kind) {
        case SchemaProblem::Kind::MissingTable: missingTable = true; break;
        case SchemaProblem::Kind::MissingColumn:
          columns += (columns.empty() ? "" : ", ") + problem.name;
          ++columnCount;
          break;
        case SchemaProblem::Kind::ColumnType: break;
        default: keys = true; break;
      }
    }
    const std::size_t before = report.problems.size();
    for (const SchemaProblem& problem : problems) {
      if (problem.kind == SchemaProblem::Kind::ColumnType) report.problems.push_back(problem.text + kNotRepaired);
      if (problem.kind == SchemaProblem::Kind::MissingColumn && !addMissingColumns) {
        report.problems.push_back(problem.text + kInitAdds);
      }
    }
    if (report.problems.size() > before) {
      leftAlone.insert(&table.def());
      return false;
    }
    if (missingTable || !columns.empty()) {
      if (table.create() != 0) return fail();
      report.changes.push_back(
          missingTable
              ? "Tabla " + label + " creada con " + std::to_string(table.def().keys.size()) + " claves."
              : (columnCount == 1 ? "Columna " + columns + " agregada a " : "Columnas " + columns + " agregadas a ") +
                    label + " (vacías en los registros guardados).");
    }
    if (keys && !missingTable) {
      if (table.buildKeys() != 0) return fail();
      report.changes.push_back("Claves de " + label + " reconstruidas.");
    }
    return table.open(OpenMode::Default) == 0 || fail();
  }

  // A store that cannot be written: what it lacks is only reported, and the initial data is not looked at
  // (the program reads what there is).
  void checkOnly() {
    for (const auto& def : dictionary::kTables) {
      std::vector<SchemaProblem> problems;
      if (session.table(def)->verify(problems) != 0) {
        fail();
        return;
      }
      for (const SchemaProblem& problem : problems) report.problems.push_back(problem.text + kReadOnly);
    }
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

  // Adds the initial records that are missing, table by table, in the order initialRecords() gives them; a
  // table left alone gets none.
  bool seedInitialRecords() {
    std::unique_ptr<Table> table;
    bool usable = false;
    for (const InitialRecord& initial : initialRecords()) {
      if (!table || &table->def() != &initial.record.table()) {
        table = session.table(initial.record.table());
        usable = openTable(*table);
        if (!usable && report.code != 0) return false;
      }
      if (usable && !addMissing(*table, initial.key, initial.record, initial.what)) return false;
    }
    return true;
  }
};

}  // namespace

std::vector<InitialRecord> initialRecords() {
  std::vector<InitialRecord> records;
  const auto add = [&records](dictionary::Table which, int key, std::string what) {
    records.push_back({key, runtime::RecordBuffer(dictionary::tableDef(which)), std::move(what)});
    return &records.back().record;
  };
  {
    const auto& def = dictionary::tableDef(dictionary::Table::SECUENCIA);
    const int byName = static_cast<int>(runtime::findKey(def, "SEC:Por_Descripcion") - def.keys.data()) + 1;
    runtime::RecordBuffer* record =
        add(dictionary::Table::SECUENCIA, byName,
            "Contador " + std::string(kSlipCounter) + " iniciado en " + std::to_string(kFirstSlipSeed) + ".");
    record->setLong(*runtime::findField(def, "SEC:ID"), 1);
    record->setString(*runtime::findField(def, "SEC:DESCRIPCION"), kSlipCounter);
    record->setLong(*runtime::findField(def, "SEC:NUMERO"), kFirstSlipSeed);
    record->setString(*runtime::findField(def, "SEC:VISIBLE"), "SI");
  }
  // The payment slip prints one copy per row of LISTADO: without its row no slip could be printed.
  add(dictionary::Table::LISTADO, 1, "Listado de la boleta: fila " + std::to_string(kSlipDriverCode) + ".")
      ->setLong(*runtime::findField(dictionary::tableDef(dictionary::Table::LISTADO), "LIS:CODIGO"), kSlipDriverCode);
  {
    const auto& def = dictionary::tableDef(dictionary::Table::PARAM_COBRANZA);
    runtime::RecordBuffer* record =
        add(dictionary::Table::PARAM_COBRANZA, 1,
            "Parámetros de cobranza: las boletas vencen el día " + std::to_string(kDefaultDueDay) +
                " del mes siguiente.");
    record->setLong(*runtime::findField(def, "PCO:ID"), kCollectionParametersId);
    record->setLong(*runtime::findField(def, "PCO:DIAVENCIMIENTO"), kDefaultDueDay);
  }
  const auto codedNames = [&add](dictionary::Table which, std::span<const CodedName> rows, const char* idField,
                                 const char* nameField, const std::string& what) {
    const auto& def = dictionary::tableDef(which);
    for (const CodedName& row : rows) {
      runtime::RecordBuffer* record =
          add(which, 1, what + " " + std::to_string(row.id) + " " + runtime::toUtf8(row.name) + ".");
      record->setLong(*runtime::findField(def, idField), row.id);
      record->setString(*runtime::findField(def, nameField), row.name);
    }
  };
  codedNames(dictionary::Table::PROVINCIA, provinces(), "PR1:ID", "PR1:DESCRIPCION", "Provincia");
  codedNames(dictionary::Table::TIPO_CONTRIBUYENTE, vatConditions(), "TIP:ID", "TIP:DESCRIPCION",
             "Condición de IVA");
  return records;
}

std::string SetupReport::failure() const {
  if (code != 0) return error + " (error " + std::to_string(code) + ")";
  std::string text;
  for (const std::string& problem : problems) text += (text.empty() ? "" : " ") + problem;
  return text;
}

SetupReport prepareDataDirectory(const std::filesystem::path& directory, bool addMissingColumns) {
  runtime::storage::sqlite::SqliteSession session(directory);
  return prepareStore(session, addMissingColumns);
}

SetupReport prepareStore(runtime::storage::Session& session, bool addMissingColumns) {
  SetupReport report;
  Setup setup{session, report, addMissingColumns, {}};
  // The initial data is the program's own, not a change anyone made: the audit trail starts empty.
  const runtime::storage::UnjournaledWrites seeding;
  // One transaction: a failure of the store half-way leaves the directory as it was. What cannot be repaired
  // does not undo what was: the tables are independent of each other.
  runtime::storage::Transaction transaction(session, kSetupWaitSeconds);
  if (transaction.code() == runtime::ErrorCode::AccessDenied) {
    report.readOnly = true;
    setup.checkOnly();
    return report;
  }
  if (transaction.code() != 0) {
    setup.fail();
    return report;
  }
  bool done = true;
  for (const auto& def : dictionary::kTables) {
    auto table = session.table(def);
    done = done && (setup.openTable(*table) || report.code == 0);
  }
  done = done && setup.seedInitialRecords();
  if (done && transaction.commit() != 0) done = setup.fail();
  if (!done) report.changes.clear();
  return report;
}

}  // namespace app
