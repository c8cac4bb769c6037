#pragma once
// The audit trail of the office's money records: the change journal of the process (see
// runtime/storage/change_journal.h) whose entries are records of AUDITORIA. It covers the businesses, their
// declarations, the deposit account, the holders, the counters, the towns and the collection's tables; each
// change of one of their records, whichever window, command or cascade made it, leaves in the same transaction
// an entry with the day and time, the station, the operating-system user, what the thread was doing (the menu
// item or the command), the table, the record's key, the business it belongs to, what was done ("alta",
// "cambio", "baja") and, in the memo, the fields: every field with a value for an added or erased record, and
// for a rewritten one each field that changed with its value before and after. Details longer than a memo go
// on in further entries of the same change (PARTE 2, 3...).

#include "runtime/storage/change_journal.h"

namespace data {

class AuditJournal final : public runtime::storage::ChangeJournal {
 public:
  const runtime::TableDef& entryTable() const override;
  bool covers(const runtime::TableDef& table) const override;
  void entriesOf(const runtime::storage::RecordChange& change, std::vector<runtime::RecordBuffer>& entries) const override;
};

// Makes the audit trail the process's change journal (at start, before any store is written).
void installAuditJournal();

}  // namespace data
