#pragma once
// RelationManager: stands beside a table's FileManager and knows the table's relations. It opens and closes
// the table together with the related tables, and writes or deletes a record while carrying out each
// relation's rule for the dependent records (clear, restrict, cascade) to any depth, all in one transaction.
// Each thread has its own managers; the relations are added the first time an operation needs them.
//
// Before a change or delete begins, every table it may write is enlisted in the thread's transaction
// (Session::enlist): a store without transactions answers 80, which is the programming error "Driver does not
// support transaction framing." and ends the program before anything is written, so no change of several tables
// ever runs unframed; any other refusal, a transaction that does not start, and a commit the store refuses
// (rolled back at once by commitOrRollBack) are message 24. Any failure inside rolls the whole change back and
// is shown once, where it happened; only a parent record that cannot itself be deleted asks question 36, whose
// Yes starts the whole delete again.
//
// Dependents are walked through their key. After a dependent's linking field changes, the walk starts again
// from the old values, since the record has left that part of the key. In a key that ignores letter case the
// old values' dependents are those equal to them but for the case, and a dependent already holding its new link
// (carried earlier in the walk, or an empty link under a clear rule) is not written again, so a rename that
// changes only the case reaches every dependent and a clear walk ends.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/file_manager.h"
#include "runtime/process/level.h"
#include "runtime/values/record_layout.h"
#include "util/field_pairs.h"

namespace runtime::storage {
class RollbackGuard;
}  // namespace runtime::storage

namespace data {

// The rule codes of a relation; any other code does nothing.
namespace RIMode {
constexpr std::uint8_t None = 0;
constexpr std::uint8_t Clear = 1;
constexpr std::uint8_t Restrict = 2;
constexpr std::uint8_t Cascade = 3;
}  // namespace RIMode

class RelationManager : public CascadeDelete {
 public:
  struct Relation {
    RelationManager* File = nullptr;
    std::unique_ptr<util::BufferedPairsClass> Fields;  // only where this table is the parent
    const runtime::KeyDef* HisKey = nullptr;
    std::uint8_t UpdateMode = 0;
    std::uint8_t DeleteMode = 0;
    int Opened = 0;
  };

  RelationManager() = default;
  virtual ~RelationManager() = default;
  RelationManager(const RelationManager&) = delete;
  RelationManager& operator=(const RelationManager&) = delete;

  void Init(FileManager& me, bool useLogout);
  virtual void Kill();

  // A table this one looks up (or whose dependent it is): opened and closed with it, no rules.
  void AddRelation(RelationManager& other);
  // A dependent table, found through hisKey; its linking fields follow with AddRelationLink.
  void AddRelation(RelationManager& other, std::uint8_t updateMode, std::uint8_t deleteMode,
                   const runtime::KeyDef& hisKey);
  void AddRelationLink(const util::FieldRef& left, const util::FieldRef& right);
  void DeferedRelations();

  virtual Level Open(bool recursing = false);
  virtual Level Close(bool recursing = false);
  Level ForceOpen(bool recursing = false);
  // Snapshot of this table's linking fields: an Update compares against it.
  virtual void Save();
  virtual Level Update(bool fromForm = false);
  Level Delete(bool query = true) override;
  virtual Level CancelAutoInc();
  // Deletes the table's leftover reservations that nothing depends on (FileManager::RemoveLeftovers).
  Level RemoveLeftovers();
  // Whether a dependent table holds a record linked to the current record; not benign (the error set, not
  // shown) when one could not be read.
  Level FindDependents(bool& found) override;
  // Tells the driver of this table, when it is open, to scan quickly (on) or not. propagate 0 stops here;
  // QuickScanLookups passes it on to the tables this one looks up, QuickScanDependents to its dependents, any
  // other value to every related table, each reached once per call.
  static constexpr std::uint8_t QuickScanLookups = 1;
  static constexpr std::uint8_t QuickScanDependents = 2;
  virtual void SetQuickScan(bool on, std::uint8_t propagate = 0);
  // Fills pairs with (field of other, field of this table) for the relation between the two.
  void ListLinkingFields(RelationManager& other, util::FieldPairsClass& pairs, bool recursed = false);

  FileManager& GetMe() const { return *Me; }
  const std::vector<Relation>& GetRelations() const { return *Relations; }
  bool GetUseLogout() const { return UseLogout; }
  bool GetRelationsAdded() const { return DeferedRelationsDone; }

  std::uint8_t LogoutTimeout = 2;

 protected:
  virtual void DeferedAddRelations() {}
  virtual Level UpdateSecondary(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs, std::uint8_t mode);
  virtual Level DeleteSecondary(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs, std::uint8_t mode,
                                bool query);
  Level CascadeUpdates();
  Level LogoutPrime();
  Level LogoutUpdate();
  Level LogoutDelete();

 private:
  Level OpenCloseServer(bool recursing, bool opening);
  Level DeleteDependents(bool query);
  // Whether this (dependent) table holds a record linked through pairs to its parent's current record.
  Level FindLinked(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs, bool& found);
  // Update and Delete with the file open, in one transaction (when the table uses them): a way out other than
  // the commit rolls it back when the guard's scope ends, or at once where the user is told why. askAgain: the
  // record could not be deleted, and the user may try again.
  Level UpdateInTransaction(bool fromForm);
  Level DeleteInTransaction(const std::string& position, bool& askAgain);
  Level StartTransaction();
  // A dependent refuses the change: its transaction is rolled back at once, before the box says why (the
  // file's last error), so that no other station waits on the store while the box is open.
  Level RollBackAndThrow();
  // Commits the change's transaction; a refused commit is rolled back and said (errors::msg::TransactionFailed).
  Level Commit(runtime::storage::RollbackGuard& transaction);
  // Reads the next dependent record whose linking fields still equal their expected values (by the old values:
  // with letter case counting when exact).
  Level NextDependent(util::BufferedPairsClass& pairs, bool byOldValues, bool& found, bool exact = true);
  // Reads in turn into this table's buffer each dependent record linked through pairs, from the start of their
  // range of hisKey (NextDependent's byOldValues and exact), and hands it to visit: Benign goes on with the
  // next one (from the start of the range again when visit sets fromStart: the record left it), anything else
  // stops the walk with that level. A failed read is rolled back and said. The file's position comes back.
  Level WalkDependents(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs, bool byOldValues, bool exact,
                       const std::function<Level(bool& fromStart)>& visit);
  void PositionOn(const runtime::KeyDef& hisKey, util::BufferedPairsClass& pairs, bool byOldValues);

  FileManager* Me = nullptr;
  std::unique_ptr<std::vector<Relation>> Relations;
  bool UseLogout = false;
  long LastTouched = 0;
  bool ForcingOpen = false;
  bool DeferedRelationsDone = false;
};

}  // namespace data
