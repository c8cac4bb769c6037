/*
 * Turns each storage record change into one or more AUDITORIA entries. coveredOf looks the changed
 * table up in kCovered to decide whether it is audited and which field names its business.
 * entriesOf rebuilds the before and after records from the change's bytes and memos and fills one
 * header entry with the context, table, action, key and business. detailLines then lists the field
 * values or differences, memosOf packs those lines into memo-sized texts, and the header is
 * appended once per memo with PARTE counting from 1. installAuditJournal registers one shared
 * instance as the process's change journal.
 */
#include "data/audit_journal.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "data/csv_values.h"
#include "dictionary/tables.h"
#include "runtime/process/activity.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"

namespace data {
namespace {

using dictionary::Table;
using runtime::FieldDef;
using runtime::RecordBuffer;
using runtime::storage::ChangeKind;

// A covered table and the field that names the business its records belong to (null when none does).
struct Covered {
  Table table;
  // Looked up with findField in the changed table and read with getLong; when null, AUD:COMERCIO
  // is left as the new entry has it.
  const char* business;
};

// Searched linearly; a table absent here gets no entries at all and covers answers false for it.
constexpr std::array kCovered{
    Covered{Table::COMERCIO, "COM1:ID"},         Covered{Table::CTA_COMERCIO, "CTA2:COMERCIO"},
    Covered{Table::TITULAR, "TIT:COMERCIO"},     Covered{Table::BANCODEP, nullptr},
    Covered{Table::SECUENCIA, nullptr},          Covered{Table::LOCALIDAD, nullptr},
    Covered{Table::PARAM_COBRANZA, nullptr},     Covered{Table::TASA_INTERES, nullptr},
    Covered{Table::BOLETA_INTERES, nullptr},
};

// Maps the definition to its dictionary enum and returns the matching kCovered element, or null
// when none matches.
const Covered* coveredOf(const runtime::TableDef& table) {
  const dictionary::Table which = dictionary::tableOf(table);
  const auto found = std::find_if(kCovered.begin(), kCovered.end(), [which](const Covered& c) { return c.table == which; });
  return found == kCovered.end() ? nullptr : &*found;
}

const runtime::TableDef& auditDef() { return dictionary::tableDef(Table::AUDITORIA); }
// Each name passed here must be a field of AUDITORIA, since findField's result is used directly.
const FieldDef& auditField(const char* name) { return *runtime::findField(auditDef(), name); }

// An unlisted kind falls through to an empty action text.
std::string_view actionOf(ChangeKind kind) {
  switch (kind) {
    case ChangeKind::Added: return "alta";
    case ChangeKind::Rewritten: return "cambio";
    case ChangeKind::Erased: return "baja";
  }
  return {};
}

// Starts from a buffer of the table's layout; non-empty bytes replace its contents, while the memo
// is set in every case, even when empty.
RecordBuffer recordOf(const runtime::TableDef& table, std::span<const char> bytes, std::string_view memo) {
  RecordBuffer record(table);
  if (!bytes.empty()) record.bytes().assign(bytes.begin(), bytes.end());
  record.setMemo(std::string(memo));
  return record;
}

// A value as the trail shows it (Windows-1252); a value with no text of its kind shows as stored bytes would
// not help anyone: it says so.
std::string cellOf(const RecordBuffer& record, const csv::Column& column) {
  std::string text;
  std::string why;
  // A value formatCell cannot render becomes a fixed placeholder instead of failing the entry, and
  // the reason is discarded.
  if (!csv::formatCell(record, column, ',', text, why)) return "(ilegible)";
  return text;
}

// The record's key as the trail names it: its primary key's fields ("ID 17"), else every field of its first key.
std::string keyOf(const RecordBuffer& record) {
  const runtime::TableDef& table = record.table();
  // A table without keys gives an empty key text.
  if (table.keys.empty()) return {};
  const auto primary = runtime::primaryKeyIndex(table);
  // Parts are joined with a comma and a space, each as the field's short name, a space and its
  // formatted value, so a two-part key reads like "A 1, B 2".
  const runtime::KeyDef& key = table.keys[primary.value_or(0)];
  std::string text;
  for (const runtime::KeyComponent& part : key.components()) {
    if (!text.empty()) text += ", ";
    text += std::string(part.field->shortName()) + " " + cellOf(record, {part.field, dictionary::fieldKind(*part.field)});
  }
  return text;
}

// Whether the record holds a value in column: text, a number other than zero, a date.
bool hasValue(const RecordBuffer& record, const csv::Column& column) {
  // A column with no field stands for the memo, which counts when it is non-empty.
  if (column.field == nullptr) return !record.memo().empty();
  switch (column.field->type) {
    case runtime::FieldType::String: return !runtime::clip(record.getString(*column.field)).empty();
    case runtime::FieldType::Long: return record.getLong(*column.field) != 0;
    case runtime::FieldType::Byte: return record.getByte(*column.field) != 0;
    case runtime::FieldType::Decimal: return !record.getDecimal(*column.field).isZero();
  }
  // A field type not listed above counts as having a value, so it is always shown.
  return true;
}

// The lines of the details: "CAMPO: «valor»" for an added or erased record (fields with a value), and
// "CAMPO: «antes» por «después»" for each field a rewrite changed.
std::vector<std::string> detailLines(const runtime::storage::RecordChange& change, const RecordBuffer* before,
                                     const RecordBuffer* after) {
  std::vector<std::string> lines;
  // Each column is formatted from whichever sides exist; a missing side gives an empty text.
  for (const csv::Column& column : csv::columnsOf(change.table)) {
    const std::string name(column.name(change.table));
    const std::string old = before != nullptr ? cellOf(*before, column) : std::string();
    const std::string now = after != nullptr ? cellOf(*after, column) : std::string();
    // A rewrite compares formatted texts, so stored bytes that differ but format alike give no
    // line.
    if (change.kind == ChangeKind::Rewritten) {
      if (old != now) lines.push_back(name + ": \xAB" + old + "\xBB por \xAB" + now + "\xBB");
    } else if (hasValue(before != nullptr ? *before : *after, column)) {
      lines.push_back(name + ": \xAB" + (before != nullptr ? old : now) + "\xBB");
    }
  }
  return lines;
}

// The details cut into memos: whole lines while they fit, a line longer than a memo in pieces.
std::vector<std::string> memosOf(const std::vector<std::string>& lines) {
  constexpr std::size_t room = runtime::TableDef::kMemoSize;
  // Starts with one empty memo, so a change with no lines still yields one entry.
  std::vector<std::string> memos(1);
  for (const std::string& line : lines) {
    std::string_view rest = line;
    while (!rest.empty()) {
      std::string& memo = memos.back();
      // Two extra bytes for the CRLF when the memo already has text. With room 10 and memo "abcd",
      // a 3-byte line needs 5, 9 fits; a 6-byte line needs 8, 12 does not, so a new memo opens and
      // the line goes there whole.
      const std::size_t needed = (memo.empty() ? 0 : 2) + rest.size();
      if (memo.size() + needed <= room) {
        if (!memo.empty()) memo += "\r\n";
        memo += rest;
        rest = {};
      } else if (memo.empty()) {
        memo.assign(rest.substr(0, room));
        rest.remove_prefix(room);
        memos.emplace_back();
      } else {
        memos.emplace_back();
      }
    }
  }
  if (memos.size() > 1 && memos.back().empty()) memos.pop_back();
  return memos;
}

// The cut is in bytes of the field's declared size: a 30-byte text into a 20-byte field keeps its
// first 20.
void clippedInto(RecordBuffer& entry, const char* field, std::string_view text) {
  const FieldDef& def = auditField(field);
  entry.setString(def, text.substr(0, def.size));
}

}  // namespace

const runtime::TableDef& AuditJournal::entryTable() const { return auditDef(); }

// A table is covered exactly when kCovered lists it.
bool AuditJournal::covers(const runtime::TableDef& table) const { return coveredOf(table) != nullptr; }

void AuditJournal::entriesOf(const runtime::storage::RecordChange& change, std::vector<RecordBuffer>& entries) const {
  const Covered* covered = coveredOf(change.table);
  // Changes to other tables append nothing.
  if (covered == nullptr) return;
  std::optional<RecordBuffer> before;
  std::optional<RecordBuffer> after;
  if (change.kind != ChangeKind::Added) before = recordOf(change.table, change.before, change.beforeMemo);
  if (change.kind != ChangeKind::Erased) after = recordOf(change.table, change.after, change.afterMemo);
  // Key and business come from the new image when there is one, else from the erased record.
  const RecordBuffer& record = after ? *after : *before;

  RecordBuffer entry(auditDef());
  entry.setLong(auditField("AUD:FECHA"), runtime::today());
  entry.setLong(auditField("AUD:HORA"), runtime::clockNow());
  // The context texts are converted by fromUtf8 before clipping, so the cut counts converted
  // bytes.
  clippedInto(entry, "AUD:ESTACION", runtime::fromUtf8(runtime::stationName()));
  clippedInto(entry, "AUD:USUARIO", runtime::fromUtf8(runtime::systemUser()));
  clippedInto(entry, "AUD:PROCESO", runtime::fromUtf8(runtime::activity()));
  clippedInto(entry, "AUD:TABLA", change.table.name);
  clippedInto(entry, "AUD:ACCION", actionOf(change.kind));
  clippedInto(entry, "AUD:CLAVE", keyOf(record));
  if (covered->business != nullptr) {
    // The business value is read as a long from the changed table's own field.
    entry.setLong(auditField("AUD:COMERCIO"), record.getLong(*runtime::findField(change.table, covered->business)));
  }
  const std::vector<std::string> memos =
      memosOf(detailLines(change, before ? &*before : nullptr, after ? &*after : nullptr));
  // Every entry shares the header and differs only in PARTE and memo; three memos give PARTE 1, 2
  // and 3. push_back copies entry, so the next iteration's changes leave earlier entries as they
  // were.
  for (std::size_t part = 0; part < memos.size(); ++part) {
    entry.setLong(auditField("AUD:PARTE"), static_cast<std::int32_t>(part + 1));
    entry.setMemo(memos[part]);
    entries.push_back(entry);
  }
}

// The journal has no state of its own, so one const shared instance serves every store.
void installAuditJournal() { runtime::storage::setChangeJournal(std::make_shared<const AuditJournal>()); }

}  // namespace data
