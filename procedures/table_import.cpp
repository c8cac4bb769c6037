/*
 * Imports the lines of a CSV file into one store table inside one transaction of the session.
 * Importer::run reads the header into the list of columns, then opens the table, one FieldSearch
 * for each relation the table takes part in, its unique keys and, for an auto-numbered ID, the
 * largest ID already stored. Each line then goes through importLine (cells into record_),
 * checkRecord (value lists and CUIT or CUIL) and linkAndStore (parents, ID, unique keys, add or
 * rewrite). A refused line is counted and reported, and the import goes on; a store failure stops
 * it. The commit happens only at the end, and is skipped when a line was refused without
 * `partial`.
 */
#include "procedures/table_import.h"

#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "data/csv.h"
#include "dictionary/relations.h"
#include "dictionary/tables.h"
#include "dictionary_access/field_rules.h"
#include "procedures/valida_cuit.h"
#include "runtime/process/last_error.h"
#include "runtime/values/text.h"

namespace procedures {
namespace {

using runtime::FieldDef;
using runtime::FieldType;
using runtime::RecordBuffer;
namespace OpenMode = runtime::storage::OpenMode;

// How long the import waits for other stations writing to the store.
constexpr int kImportWaitSeconds = 10;

std::string labelOf(const runtime::TableDef& def) { return runtime::toUtf8(def.label); }
std::string shortName(const FieldDef& field) { return runtime::toUtf8(field.shortName()); }

// A field's value as keys compare it: text without trailing blanks and in capitals, numbers as numbers.
void appendKeyValue(const RecordBuffer& record, const FieldDef& field, std::string& out) {
  switch (field.type) {
    // No separator is added here; keyText puts one after each component.
    case FieldType::String: out += runtime::upper(runtime::clip(record.getString(field))); break;
    case FieldType::Long: out += std::to_string(record.getLong(field)); break;
    case FieldType::Byte: out += std::to_string(record.getByte(field)); break;
    case FieldType::Decimal: out += record.getDecimal(field).toString(); break;
  }
}

// Blank text and zero numbers count as empty, as the ID and relation checks use it.
bool emptyValue(const RecordBuffer& record, const FieldDef& field) {
  switch (field.type) {
    case FieldType::String: return runtime::clip(record.getString(field)).empty();
    case FieldType::Long: return record.getLong(field) == 0;
    case FieldType::Byte: return record.getByte(field) == 0;
    case FieldType::Decimal: return record.getDecimal(field).isZero();
  }
  // Reached only for a type outside the four cases above.
  return true;
}

// The value as a message shows it (UTF-8).
std::string shownValue(const RecordBuffer& record, const FieldDef& field) {
  // Text keeps the file's own case here, unlike the key form; numbers use the key form.
  if (field.type == FieldType::String) return runtime::toUtf8(runtime::clip(record.getString(field)));
  std::string value;
  appendKeyValue(record, field, value);
  return value;
}

// The key's values in record, as one text; empty when every component is empty (the record is not in the key).
std::string keyText(const RecordBuffer& record, const runtime::KeyDef& key) {
  // A record is left out of a key only when all its components are empty; one filled component is
  // enough to give a key text.
  bool empty = true;
  for (const runtime::KeyComponent& part : key.components()) empty = empty && emptyValue(record, *part.field);
  if (empty) return {};
  std::string text;
  for (const runtime::KeyComponent& part : key.components()) {
    appendKeyValue(record, *part.field, text);
    // The separator after each component keeps ("AB","C") and ("A","BC") apart: "AB\x1fC\x1f"
    // against "A\x1fBC\x1f".
    text += '\x1f';
  }
  return text;
}

// For messages: each component as its short name and value, joined by ", ", for example "CUIT
// 20123456786, NOMBRE X".
std::string keyShown(const RecordBuffer& record, const runtime::KeyDef& key) {
  std::string text;
  for (const runtime::KeyComponent& part : key.components()) {
    text += (text.empty() ? "" : ", ") + shortName(*part.field) + " " + shownValue(record, *part.field);
  }
  return text;
}

// The cell (UTF-8) in Windows-1252; false with why when a character has no place there.
bool toCp1252(std::string_view utf8, std::string& out, std::string& why) {
  // The leading ASCII bytes are the same in both encodings and are copied at once; from the first
  // other byte on, nextCp1252 converts one character at a time and advances i.
  out.clear();
  std::size_t i = 0;
  while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
  out.assign(utf8.substr(0, i));
  while (i < utf8.size()) {
    const std::size_t start = i;
    char c = 0;
    if (!runtime::nextCp1252(utf8, i, c)) {
      const auto lead = static_cast<unsigned char>(utf8[start]);
      // The length comes from the lead byte, only to quote the bad sequence: 0xE2 gives 3 bytes,
      // while ASCII or a continuation byte (below 0xC0) gives 1. isUtf8 then tells a real
      // character with no Windows-1252 place apart from broken text.
      const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
      const std::string_view sequence = utf8.substr(start, length);
      why = runtime::isUtf8(sequence) ? "el carácter «" + std::string(sequence) + "» no existe en Windows-1252"
                                      : "el texto no es UTF-8";
      return false;
    }
    out += c;
  }
  return true;
}

// A check of one table's records beyond their fields' kinds, as its window makes it: why the record cannot be
// stored, empty when it can.
using RecordCheck = std::string (*)(const RecordBuffer& record);

// With elevenDigits, an empty value is reported as missing before the digits are counted, and only
// '0' to '9' count, so "20-12345678-6" has 11 digits. The value passes only when Valida_CUIT gives
// back the same text.
std::string cuitProblem(std::string_view label, std::string_view value, bool elevenDigits) {
  const std::string shown = std::string(label) + " " + runtime::toUtf8(value) + ": ";
  if (elevenDigits) {
    int digits = 0;
    for (const char c : value) digits += c >= '0' && c <= '9' ? 1 : 0;
    if (value.empty()) return std::string(label) + ": falta (debe tener 11 dígitos)";
    if (digits != 11) return shown + "debe tener 11 dígitos";
  }
  if (Valida_CUIT(value) != value) return shown + "el dígito verificador no es válido";
  return {};
}

// A business must hold an 11-digit CUIT, even when the field is blank.
std::string comercioCheck(const RecordBuffer& record) {
  const FieldDef& cuit = *runtime::findField(record.table(), "COM1:CUIT");
  return cuitProblem("CUIT", runtime::clip(record.getString(cuit)), true);
}

std::string titularCheck(const RecordBuffer& record) {
  const std::string_view cuil = runtime::clip(record.getString(*runtime::findField(record.table(), "TIT:CUIL")));
  // An affiliate's CUIL may be blank; when it is given, only its check digit is tested.
  return cuil.empty() ? std::string{} : cuitProblem("CUIL", cuil, false);
}

// A table with no check of its own gets nullptr, and checkRecord then skips this step.
RecordCheck recordCheck(dictionary::Table table) {
  switch (table) {
    case dictionary::Table::COMERCIO: return comercioCheck;
    case dictionary::Table::TITULAR: return titularCheck;
    default: return nullptr;
  }
}

// The number (1-based) of a key of def whose first component is field; 0 when none.
int keyLeadBy(const runtime::TableDef& def, const FieldDef& field) {
  // The first key led by field wins; the number is 1-based, as the store's key numbers are.
  for (std::size_t i = 0; i < def.keys.size(); ++i) {
    if (def.keys[i].parts[0].field == &field) return static_cast<int>(i) + 1;
  }
  return 0;
}

void copyValue(const RecordBuffer& from, const FieldDef& fromField, RecordBuffer& to, const FieldDef& toField) {
  // The switch follows the destination's type and reads the source with the same getter, so both
  // fields are read as one type.
  switch (toField.type) {
    case FieldType::String: to.setString(toField, from.getString(fromField)); break;
    case FieldType::Long: to.setLong(toField, from.getLong(fromField)); break;
    case FieldType::Byte: to.setByte(toField, from.getByte(fromField)); break;
    case FieldType::Decimal: to.setDecimal(toField, from.getDecimal(fromField)); break;
  }
}

// Finds records of a table by the value of one field, through a key that field leads.
class FieldSearch {
 public:
  // Each search has its own table object from the session, so its reads do not move the importer's
  // position in table_.
  FieldSearch(runtime::storage::Session& session, const runtime::TableDef& def, const FieldDef& field)
      : table_(session.table(def)), key_(keyLeadBy(def, field)), field_(field), probe_(def), read_(def) {}

  // Read-only and deny-none, so the search does not keep other stations from the table.
  int open() { return table_->open(OpenMode::ReadOnly | OpenMode::DenyNone); }
  const runtime::TableDef& def() const { return table_->def(); }

  // Whether a record's field holds the value of valueField in record; the answers are kept, for a table the
  // import does not write.
  int find(const RecordBuffer& record, const FieldDef& valueField, bool& found, bool keep) {
    std::string wanted;
    appendKeyValue(record, valueField, wanted);
    // Only parent searches pass keep, since the import never writes a parent table and an answer
    // cannot change. Dependent searches look up values of stored records, which rewrites can
    // change.
    if (keep) {
      if (const auto known = known_.find(wanted); known != known_.end()) {
        found = known->second;
        return 0;
      }
    }
    found = false;
    probe_.clear();
    copyValue(record, valueField, probe_, field_);
    // The probe holds only the wanted value in the search field. The record next reads there is
    // found only when its field's key text equals the wanted one exactly, so a neighbouring value
    // read instead counts as not found.
    int code = table_->set(key_, probe_, 1);
    if (code == 0) code = table_->next(read_);
    if (code == 0) {
      std::string value;
      appendKeyValue(read_, field_, value);
      found = value == wanted;
    } else if (code != runtime::ErrorCode::RecordNotAvailable) {
      return code;
    }
    if (keep) known_.emplace(std::move(wanted), found);
    return 0;
  }

 private:
  std::unique_ptr<runtime::storage::Table> table_;
  int key_;
  const FieldDef& field_;
  RecordBuffer probe_;
  RecordBuffer read_;
  std::unordered_map<std::string, bool> known_;
};

// A relation the imported table is the dependent of: its code must name a record of the parent.
struct ParentLink {
  const dictionary::RelationDef* relation;
  std::unique_ptr<FieldSearch> parent;
  // A delete of the parent takes the dependent with it: the dependent belongs to a parent and needs one.
  bool owned() const { return relation->deleteRule == dictionary::RuleCascade; }
};

// A relation the imported table is the parent of: a rewrite must not change a value its dependents point by.
struct DependentLink {
  const dictionary::RelationDef* relation;
  std::unique_ptr<FieldSearch> dependents;
};

struct UniqueKey {
  int number;  // 1-based
  const runtime::KeyDef* def;
  // The line number is kept so a repeat can name the line that stored the key first.
  std::unordered_map<std::string, std::int64_t> inFile;  // key text -> the line that stored it
};

class Importer {
 public:
  // options and refused are kept by reference and must outlive the importer; importTable keeps
  // them alive for the whole run.
  Importer(runtime::storage::Session& session, const runtime::TableDef& def, const ImportOptions& options,
           const std::function<void(const ImportRefusal&)>& refused)
      : session_(session),
        def_(def),
        options_(options),
        refused_(refused),
        check_(recordCheck(dictionary::tableOf(def))),
        record_(def),
        stored_(def) {}

  TableImport run(std::istream& in) {
    // The audit trail is written by the program as it changes records, never brought in from a file.
    if (dictionary::tableOf(def_) == dictionary::Table::AUDITORIA) {
      return failed("la tabla " + labelOf(def_) + " la escribe sólo el programa, con cada cambio: no se importa");
    }
    data::csv::Reader reader(in, options_.format.separator);
    data::csv::Record line;
    // The first CSV record is the header; with none, a read failure is told apart from an empty
    // file.
    if (!reader.next(line)) {
      return failed(reader.failed() ? "no se pudo leer el archivo" : "el archivo está vacío: falta el encabezado");
    }
    if (!line.problem.empty()) return failed("el encabezado está mal formado: " + line.problem);
    if (std::string why = readHeader(line.fields); !why.empty()) return failed(why);
    // The transaction starts only after the header is valid, so a bad header never touches the
    // store; it waits up to kImportWaitSeconds for other stations.
    runtime::storage::Transaction transaction(session_, kImportWaitSeconds);
    if (transaction.code() != 0) return storeFailed("no se pudo empezar la transacción");
    if (std::string why = openTables(); !why.empty()) return storeFailed(why);
    std::int64_t count = 0;
    while (reader.next(line)) {
      // A blank line is skipped only when the header has more than one column; with a single
      // column it is a record whose value is empty. Skipped lines do not count for progress.
      if (line.fields.size() == 1 && line.fields[0].empty() && columns_.size() > 1 && line.problem.empty()) continue;
      // With every at 10000, progress is called after the 10000th, 20000th... line counted.
      if (++count % options_.every == 0 && options_.progress) options_.progress(count);
      // importLine gives false only when the store failed, and result_ already holds why.
      if (!importLine(line)) return result_;
    }
    if (reader.failed()) return failed("no se pudo leer el archivo hasta el final");
    // A refusal without partial leaves the transaction uncommitted, so the counts go back to 0.
    if (result_.refused > 0 && !options_.partial) {
      result_.added = result_.updated = 0;
      return result_;
    }
    if (transaction.commit() != 0) {
      result_.added = result_.updated = 0;
      return storeFailed("el almacén no aceptó los registros");
    }
    result_.stored = true;
    return result_;
  }

 private:
  // A failure always reports nothing added or updated, since nothing is committed.
  TableImport failed(const std::string& why) {
    result_.added = result_.updated = 0;
    result_.failure = why;
    return result_;
  }

  // The store failed: the import stops (false), with why.
  bool stop(const std::string& what) {
    storeFailed(what);
    return false;
  }

  TableImport storeFailed(const std::string& what) {
    // The runtime's last error is read at once, before another call can replace it. The message
    // ends like ": <text> (error 12)".
    result_.code = runtime::lastErrorCode();
    return failed(what + ": " + runtime::toUtf8(runtime::lastErrorText()) + " (error " + std::to_string(result_.code) +
                  ")");
  }

  std::string readHeader(const std::vector<std::string>& names) {
    const std::vector<data::csv::Column> all = data::csv::columnsOf(def_);
    std::vector<bool> taken(all.size(), false);
    for (const std::string& raw : names) {
      std::string name;
      std::string why;
      if (!toCp1252(raw, name, why)) return "el encabezado tiene un nombre de columna que no es texto válido: " + why;
      // Leading and trailing blanks are dropped and the name is put in capitals, so " cuit "
      // matches the column CUIT.
      const std::string wanted = runtime::upper(runtime::clip(name.substr(std::min(name.find_first_not_of(' '), name.size()))));
      std::size_t found = all.size();
      for (std::size_t i = 0; i < all.size(); ++i) {
        // The last matching column is kept.
        if (runtime::upper(all[i].name(def_)) == wanted) found = i;
      }
      if (found == all.size()) {
        std::string known;
        for (const auto& column : all) known += (known.empty() ? "" : ", ") + runtime::toUtf8(column.name(def_));
        return "la columna \"" + raw + "\" no es un campo de la tabla " + labelOf(def_) + " (sus campos: " + known + ")";
      }
      if (taken[found]) return "la columna \"" + raw + "\" está dos veces en el encabezado";
      taken[found] = true;
      // Columns the header does not name stay out of columns_, so the cleared record gives them
      // their empty value.
      columns_.push_back(all[found]);
    }
    return {};
  }

  std::string openTables() {
    table_ = session_.table(def_);
    if (table_->open(OpenMode::Default) != 0) return "no se pudo abrir la tabla " + labelOf(def_);
    const dictionary::Table self = dictionary::tableOf(def_);
    // A relation that names this table on both sides gets both a parent and a dependent search.
    for (const dictionary::RelationDef& relation : dictionary::relations()) {
      if (relation.dependent == self) {
        const runtime::TableDef& parent = dictionary::tableDef(relation.parent);
        auto search = std::make_unique<FieldSearch>(session_, parent, *relation.parentField);
        if (search->open() != 0) return "no se pudo abrir la tabla " + labelOf(parent);
        parents_.push_back({&relation, std::move(search)});
      }
      if (relation.parent == self) {
        const runtime::TableDef& dependent = dictionary::tableDef(relation.dependent);
        auto search = std::make_unique<FieldSearch>(session_, dependent, *relation.dependentField);
        if (search->open() != 0) return "no se pudo abrir la tabla " + labelOf(dependent);
        dependents_.push_back({&relation, std::move(search)});
      }
    }
    for (std::size_t i = 0; i < def_.keys.size(); ++i) {
      // Keys are kept with their 1-based number, the number get and set take.
      if (def_.keys[i].unique) keys_.push_back({static_cast<int>(i) + 1, &def_.keys[i], {}});
    }
    if (!keys_.empty()) {
      std::int64_t stored = 0;
      // Whether the table was empty is read only when there are unique keys, the only users of
      // emptyBefore_.
      if (table_->records(stored) != 0) return storeProblem();
      emptyBefore_ = stored == 0;
    }
    if (const auto primary = runtime::primaryKeyIndex(def_); primary && def_.keys[*primary].autoNumbered > 0) {
      const runtime::KeyDef& key = def_.keys[*primary];
      const FieldDef* field = key.parts[key.autoNumbered - 1].field;
      // Numbering is used only for a primary key of one Long component; autoNumbered is a 1-based
      // component index.
      if (key.componentCount == 1 && field->type == FieldType::Long) {
        numbered_ = field;
        numberKey_ = static_cast<int>(*primary) + 1;
        if (!readStoredHighest()) return storeProblem();
      }
    }
    return {};
  }

  std::string storeProblem() const { return "no se pudo leer la tabla " + labelOf(def_); }

  void refuse(const data::csv::Record& line, const std::string& reason) {
    ++result_.refused;
    if (refused_) refused_({line.line, reason});
  }

  // False when the store failed: the import stops.
  bool importLine(const data::csv::Record& line) {
    // A line the reader could not parse is refused before any cell is read.
    if (!line.problem.empty()) {
      refuse(line, line.problem);
      return true;
    }
    if (line.fields.size() != columns_.size()) {
      refuse(line, "tiene " + std::to_string(line.fields.size()) + " campos y el encabezado " +
                       std::to_string(columns_.size()));
      return true;
    }
    // The record is cleared first, so columns the header leaves out and cells that fail keep the
    // empty value.
    record_.clear();
    std::string problems;
    const auto problem = [&problems](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    for (std::size_t i = 0; i < columns_.size(); ++i) {
      std::string why;
      // A cell that does not convert is not read. Every cell's problem is gathered and joined with
      // "; ", so one refusal lists them all.
      if (!toCp1252(line.fields[i], cell_, why)) {
        problem(runtime::toUtf8(columns_[i].name(def_)) + ": " + why);
        continue;
      }
      if (why = data::csv::readCell(cell_, columns_[i], options_.format.decimal, record_); !why.empty()) {
        problem(runtime::toUtf8(columns_[i].name(def_)) + ": " + why);
      }
    }
    // Record checks run only when every cell was read, so they never judge a partly read record.
    if (problems.empty()) checkRecord(problem);
    if (!problems.empty()) {
      refuse(line, problems);
      return true;
    }
    return linkAndStore(line);
  }

  template <class Problem>
  void checkRecord(const Problem& problem) {
    for (const dictionary::access::FieldRule& rule : dictionary::access::fieldRules(dictionary::tableOf(def_))) {
      const FieldDef& field = def_.fields[static_cast<std::size_t>(rule.number - 1)];
      // The clipped value is sought as "]value[" in the accepted list, so "A" matches only a whole
      // entry and never part of "AB".
      const std::string enclosed = "]" + std::string(runtime::clip(record_.getString(field))) + "[";
      if (rule.accepted.find(enclosed) == std::string_view::npos) {
        problem(shortName(field) + ": \"" + shownValue(record_, field) + "\" no es ninguno de " +
                runtime::toUtf8(rule.shown));
      }
    }
    if (check_) {
      if (std::string why = check_(record_); !why.empty()) problem(why);
    }
  }

  bool linkAndStore(const data::csv::Record& line) {
    // Reset for each line, so rewrite knows whether this line's ID was given or assigned.
    assignedNumber_ = false;
    for (ParentLink& link : parents_) {
      const FieldDef& field = *link.relation->dependentField;
      const std::string parent = labelOf(link.parent->def());
      // An empty code is allowed unless the relation cascades deletes, where the record needs its
      // parent.
      if (emptyValue(record_, field)) {
        if (link.owned()) {
          refuse(line, shortName(field) + ": falta; cada registro de " + labelOf(def_) + " es de un registro de " +
                           parent);
          return true;
        }
        continue;
      }
      bool found = false;
      if (link.parent->find(record_, field, found, true) != 0) return stop("no se pudo leer la tabla " + parent);
      if (!found) {
        refuse(line, shortName(field) + " " + shownValue(record_, field) + ": no existe en " + parent);
        return true;
      }
    }
    // ID 0 is an empty ID. numberAssigned always gives true, so a refusal there (no numbers left)
    // shows only in the refused count.
    if (numbered_ && record_.getLong(*numbered_) == 0) {
      const std::int64_t refusedBefore = result_.refused;
      if (!numberAssigned(line)) return false;
      if (result_.refused != refusedBefore) return true;
    }
    // The stored record the line's unique keys name, if any.
    std::optional<runtime::storage::Position> match;
    std::vector<std::string> texts(keys_.size());
    // For each unique key with a value: a repeat in the file is refused naming the first line,
    // then the store is asked only when storedBefore allows it. get reads the stored record
    // holding the key into stored_.
    for (std::size_t k = 0; k < keys_.size(); ++k) {
      UniqueKey& key = keys_[k];
      texts[k] = keyText(record_, *key.def);
      if (texts[k].empty()) continue;
      if (const auto seen = key.inFile.find(texts[k]); seen != key.inFile.end()) {
        refuse(line, keyShown(record_, *key.def) + ": repetido en la línea " + std::to_string(seen->second));
        return true;
      }
      if (!storedBefore(key)) continue;
      const int code = table_->get(key.number, record_, stored_);
      if (code == runtime::ErrorCode::RecordNotAvailable) continue;
      if (code != 0) return stop("no se pudo leer la tabla " + labelOf(def_));
      if (!options_.update) {
        refuse(line, keyShown(record_, *key.def) + ": ya existe (con --actualizar se reemplaza)");
        return true;
      }
      // Each key's match must be the same stored record; two keys leading to different records
      // make the line ambiguous and it is refused.
      const runtime::storage::Position at = table_->position(0);
      if (match && *match != at) {
        refuse(line, keyShown(record_, *key.def) + ": es de otro registro que el resto de la línea");
        return true;
      }
      match = at;
    }
    if (match) {
      if (!rewrite(line, *match)) return false;
    } else if (writing()) {
      if (table_->add(record_) != 0) return stop("no se pudo agregar el registro de la línea " + std::to_string(line.line));
      ++result_.added;
    }
    // What the line stored (a rewrite keeps the stored record's ID) is in the file's lists now.
    for (UniqueKey& key : keys_) {
      // The keys are listed even when the line was not added, so later repeats in the file are
      // still caught.
      if (std::string text = keyText(record_, *key.def); !text.empty()) key.inFile.emplace(std::move(text), line.line);
    }
    // Given IDs raise highest_ too, so a later assigned number lies past them.
    if (numbered_) highest_ = std::max<std::int64_t>(highest_, record_.getLong(*numbered_));
    return true;
  }

  // Whether a record stored before the import may hold the line's value of key; what the import stored is in
  // the key's list of the file. An empty table holds none, and the stored IDs all lie at or below the largest.
  bool storedBefore(const UniqueKey& key) const {
    // For example, with the stored highest at 500, a line with ID 650 cannot match a record stored
    // before the import; a record the import stored with it is caught by the file's list.
    if (emptyBefore_) return false;
    if (key.number == numberKey_ && storedHighest_) return record_.getLong(*numbered_) <= *storedHighest_;
    return true;
  }

  // Records are written until a line is refused, unless the good lines are stored anyway.
  bool writing() const { return options_.partial || result_.refused == 0; }

  bool rewrite(const data::csv::Record& line, const runtime::storage::Position& at) {
    // stored_ is read again at the matched position, since the unique key reads may have left
    // another record there.
    if (table_->getAt(0, at, stored_) != 0) return stop("no se pudo leer la tabla " + labelOf(def_));
    if (numbered_) {
      const std::int32_t id = stored_.getLong(*numbered_);
      // A given ID that differs from the stored one is refused; an ID assigned to this line (the
      // file gave none) just takes the stored ID.
      if (record_.getLong(*numbered_) != id && !assignedNumber_) {
        refuse(line, shortName(*numbered_) + " " + shownValue(record_, *numbered_) + ": el registro que reemplaza tiene " +
                         shortName(*numbered_) + " " + std::to_string(id) + ", que no cambia");
        return true;
      }
      record_.setLong(*numbered_, id);
    }
    for (DependentLink& link : dependents_) {
      const FieldDef& field = *link.relation->parentField;
      std::string before;
      std::string after;
      appendKeyValue(stored_, field, before);
      appendKeyValue(record_, field, after);
      // Only a change of a non-empty parent value is searched for. find does not keep answers
      // here, because stored values change as lines rewrite them.
      if (before == after || emptyValue(stored_, field)) continue;
      bool found = false;
      if (link.dependents->find(stored_, field, found, false) != 0) {
        return stop("no se pudo leer la tabla " + labelOf(link.dependents->def()));
      }
      if (found) {
        refuse(line, shortName(field) + ": cambiaría de " + shownValue(stored_, field) + " a " +
                         shownValue(record_, field) + ", y hay registros de " + labelOf(link.dependents->def()) +
                         " que lo usan");
        return true;
      }
    }
    // put is given the record freshly read again at the matched position, after the dependent
    // searches.
    if (table_->getAt(0, at, stored_) != 0) return stop("no se pudo leer la tabla " + labelOf(def_));
    if (table_->put(record_) != 0) {
      return stop("no se pudo reemplazar el registro de la línea " + std::to_string(line.line));
    }
    ++result_.updated;
    return true;
  }

  // The largest ID stored before the import (0 when the table is empty); false when the store failed.
  bool readStoredHighest() {
    RecordBuffer last(def_);
    // The probe holds the largest int32 ID, and previous reads the record before it in key order:
    // the highest stored ID. For IDs 1 to 500 it reads 500; RecordNotAvailable means the table is
    // empty, and the highest is 0.
    last.setLong(*numbered_, std::numeric_limits<std::int32_t>::max());
    int code = table_->set(numberKey_, last);
    if (code == 0) code = table_->previous(last);
    if (code != 0 && code != runtime::ErrorCode::RecordNotAvailable) return false;
    storedHighest_ = code == 0 ? last.getLong(*numbered_) : 0;
    return true;
  }

  // An empty ID takes the next number: one past the largest stored before the import or stored by it.
  bool numberAssigned(const data::csv::Record& line) {
    // For example, with 500 stored and 700 given by an earlier line, the next ID is 701.
    // storedHighest_ is always set when numbered_ is, by openTables.
    const std::int64_t next = std::max(*storedHighest_, highest_) + 1;
    if (next > std::numeric_limits<std::int32_t>::max()) {
      refuse(line, shortName(*numbered_) + ": no quedan números para un registro nuevo");
      return true;
    }
    record_.setLong(*numbered_, static_cast<std::int32_t>(next));
    highest_ = next;
    assignedNumber_ = true;
    return true;
  }

  runtime::storage::Session& session_;
  const runtime::TableDef& def_;
  const ImportOptions& options_;
  const std::function<void(const ImportRefusal&)>& refused_;
  RecordCheck check_;
  std::vector<data::csv::Column> columns_;
  std::unique_ptr<runtime::storage::Table> table_;
  std::vector<ParentLink> parents_;
  std::vector<DependentLink> dependents_;
  std::vector<UniqueKey> keys_;
  const FieldDef* numbered_ = nullptr;
  int numberKey_ = 0;
  std::optional<std::int64_t> storedHighest_;  // for a numbered table: the largest ID stored before the import
  std::int64_t highest_ = 0;  // the largest ID of the lines stored
  bool emptyBefore_ = false;  // the table held no record when the import began
  // True when the current line's ID came from numberAssigned and not from the file.
  bool assignedNumber_ = false;
  // record_ holds the line being imported; stored_ holds the stored record read for a key match or
  // rewrite; cell_ is reused for each cell's Windows-1252 text.
  RecordBuffer record_;
  RecordBuffer stored_;
  std::string cell_;
  TableImport result_;
};

}  // namespace

TableImport importTable(runtime::storage::Session& session, const runtime::TableDef& def, std::istream& in,
                        const ImportOptions& options, const std::function<void(const ImportRefusal&)>& refused) {
  // A new Importer for each call, since the file's key lists and the highest ID must start empty.
  Importer importer(session, def, options, refused);
  return importer.run(in);
}

}  // namespace procedures
