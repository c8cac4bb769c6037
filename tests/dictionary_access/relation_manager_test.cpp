// The relation managers of the dictionary's tables on a real data store: deletes that cascade, refuse or leave
// dependents alone, all in one transaction; changes carried into dependents or refused; open and close passes
// over relations declared from both sides; quick scan; the fields that link two tables.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "data/data_store.h"
#include "data/files_manager.h"
#include "data/relation_manager.h"
#include "dictionary/relations.h"
#include "runtime/process/message_box.h"
#include "tests/dictionary_access/proxy_store.h"
#include "tests/dictionary_access/relation_fixture.h"
#include "tests/support/programming_error.h"

namespace access_test {
namespace {

// The fields linking an affiliate and a declaration to their business, taken once for the counts
// below.
const runtime::FieldDef* TitComercio = &TIT::COMERCIO.def();
const runtime::FieldDef* CtaComercio = &CTA2::COMERCIO.def();

// A second business shows the cascade reaches only the deleted business's records: its 1 affiliate
// and 2 declarations survive. SUCURSAL is related but not cascaded, so the branch stays, still
// holding the deleted id. A successful cascade shows no box.
TEST_F(RelationTest, DeletingABusinessDeletesItsAffiliatesAndDeclarationsButNotItsBranches) {
  const std::int32_t id = businessWithDependents(3, 12).id;
  const std::int32_t other = businessWithDependents(1, 2).id;
  add(*Access::SUCURSAL, [&] { SUC::COMERCIO = id; });

  Access::COMERCIO->Open();
  fetch(*Access::COMERCIO, id);
  // Delete(false) goes ahead without the confirmation question;
  // ADeleteAskedFirstGoesOnlyWhenTheUserConfirms shows the asking form.
  EXPECT_EQ(Relate::COMERCIO->Delete(false), Level::Benign) << runtime::lastErrorText();
  Access::COMERCIO->Close();

  EXPECT_EQ(count(*Access::COMERCIO), 1);
  EXPECT_EQ(count(*Access::TITULAR, TitComercio, id), 0);
  EXPECT_EQ(count(*Access::CTA_COMERCIO, CtaComercio, id), 0);
  EXPECT_EQ(count(*Access::TITULAR, TitComercio, other), 1);
  EXPECT_EQ(count(*Access::CTA_COMERCIO, CtaComercio, other), 2);
  EXPECT_EQ(count(*Access::SUCURSAL, &SUC::COMERCIO.def(), id), 1);
  EXPECT_TRUE(boxes.messages().empty());
}

// A town a business refers to is refused with Notify and one box naming the dependent table. A
// town nothing refers to deletes normally, so of the two towns only the used one is left.
TEST_F(RelationTest, ATownUsedByABusinessCannotBeDeletedAndAnUnusedOneCan) {
  const std::int32_t used = add(*Access::LOCALIDAD, [] { LOC::DESCRIPCION = "Rosario"; });
  const std::int32_t unused = add(*Access::LOCALIDAD, [] { LOC::DESCRIPCION = "Funes"; });
  add(*Access::COMERCIO, [&] {
    COM1::RAZONSOCIAL = "Kiosco";
    COM1::LOCALIDAD = used;
  });

  Access::LOCALIDAD->Open();
  fetch(*Access::LOCALIDAD, used);
  EXPECT_EQ(Relate::LOCALIDAD->Delete(false), Level::Notify);
  ASSERT_EQ(boxes.messages().size(), 1u) << "msg::DeleteRestricted alone, no question to try again";
  EXPECT_NE(boxes.messages()[0].text.find("Comercio"), std::string::npos) << boxes.messages()[0].text;
  EXPECT_NE(boxes.messages()[0].text.find("no puede ser eliminado"), std::string::npos);
  fetch(*Access::LOCALIDAD, unused);
  EXPECT_EQ(Relate::LOCALIDAD->Delete(false), Level::Benign);
  Access::LOCALIDAD->Close();
  EXPECT_EQ(count(*Access::LOCALIDAD), 1);
  EXPECT_EQ(count(*Access::LOCALIDAD, &LOC::ID.def(), used), 1);
}

// This relation leaves dependents alone on delete: the reason goes, and the business keeps its
// MOTIVOBAJA number with no record behind it.
TEST_F(RelationTest, AReasonForLeavingUsedOnlyByABusinessCanBeDeleted) {
  const std::int32_t reason = add(*Access::TIPOBAJAS, [] { TIP1::DESCRIPCION = "Cierre"; });
  const std::int32_t business = add(*Access::COMERCIO, [&] {
    COM1::RAZONSOCIAL = "Kiosco";
    COM1::MOTIVOBAJA = reason;
  });
  Access::TIPOBAJAS->Open();
  fetch(*Access::TIPOBAJAS, reason);
  EXPECT_EQ(Relate::TIPOBAJAS->Delete(false), Level::Benign);
  Access::TIPOBAJAS->Close();
  EXPECT_EQ(count(*Access::TIPOBAJAS), 0);
  EXPECT_EQ(count(*Access::COMERCIO, &COM1::MOTIVOBAJA.def(), reason), 1) << "left pointing at the gone code";
  EXPECT_EQ(count(*Access::COMERCIO, &COM1::ID.def(), business), 1);
}

// Orders link to their supplier by the name text, not by a number. Renaming the supplier rewrites
// the three orders holding the old name and leaves the "Otro" order untouched.
TEST_F(RelationTest, ASuppliersNewNameIsCarriedIntoItsPaymentOrders) {
  const std::int32_t supplier = add(*Access::PROVEEDORES, [] { PRO::RAZONSOCIAL = "Papelera Sur"; });
  for (int number = 1; number <= 3; ++number) {
    add(*Access::ORDENPAGO, [&] {
      ORD::PROVEEDOR = "Papelera Sur";
      ORD::NUMERO = number;
    });
  }
  add(*Access::ORDENPAGO, [] {
    ORD::PROVEEDOR = "Otro";
    ORD::NUMERO = 9;
  });
  ASSERT_EQ(count(*Access::ORDENPAGO), 4);
  Access::PROVEEDORES->Open();
  fetch(*Access::PROVEEDORES, supplier);
  // Save is called while the buffer still holds the stored record, before the name is changed on
  // the next line.
  Relate::PROVEEDORES->Save();
  PRO::RAZONSOCIAL = "Papelera del Sur";
  EXPECT_EQ(Relate::PROVEEDORES->Update(), Level::Benign) << runtime::lastErrorText();
  Access::PROVEEDORES->Close();

  int carried = 0;
  int others = 0;
  Access::ORDENPAGO->Open();
  Access::ORDENPAGO->GetBuffer().clear();
  Access::ORDENPAGO->SetKeyPosition(primaryKey(Table::ORDENPAGO));
  while (Access::ORDENPAGO->TryNext() == Level::Benign) {
    if (ORD::PROVEEDOR == "Papelera del Sur") ++carried;
    if (ORD::PROVEEDOR == "Otro") ++others;
  }
  Access::ORDENPAGO->Close();
  EXPECT_EQ(carried, 3);
  EXPECT_EQ(others, 1);
  EXPECT_TRUE(boxes.messages().empty());
}

// The suppliers of the payment orders, in record order.
std::vector<std::string> orderSuppliers() {
  // The names come back in primary-key order, clipped of trailing padding so they compare with
  // plain strings.
  std::vector<std::string> names;
  Access::ORDENPAGO->Open();
  Access::ORDENPAGO->GetBuffer().clear();
  Access::ORDENPAGO->SetKeyPosition(primaryKey(Table::ORDENPAGO));
  while (Access::ORDENPAGO->TryNext() == Level::Benign) names.emplace_back(ORD::PROVEEDOR.clipped());
  Access::ORDENPAGO->Close();
  return names;
}

// NUMERO is set to 1, 2, ... in list order, one order per name.
void addOrders(const std::vector<std::string>& suppliers) {
  int number = 0;
  for (const std::string& supplier : suppliers) {
    add(*Access::ORDENPAGO, [&] {
      ORD::PROVEEDOR = supplier;
      ORD::NUMERO = ++number;
    });
  }
}

// The six names test the match: "papelera sur" differs only in case and is carried, while
// "Papelera Surte" merely starts with the name and is not. That makes 4 of the 6 become "PAPELERA
// SUR".
TEST_F(RelationTest, ASuppliersNameChangedOnlyInLetterCaseReachesEveryPaymentOrderOfIt) {
  // The link is a text looked up whatever its case: an order written "papelera sur" is the supplier's too.
  const std::int32_t supplier = add(*Access::PROVEEDORES, [] { PRO::RAZONSOCIAL = "Papelera Sur"; });
  addOrders({"Papelera Sur", "Otro", "Papelera Sur", "papelera sur", "Papelera Surte", "Papelera Sur"});
  Access::PROVEEDORES->Open();
  fetch(*Access::PROVEEDORES, supplier);
  Relate::PROVEEDORES->Save();
  PRO::RAZONSOCIAL = "PAPELERA SUR";
  EXPECT_EQ(Relate::PROVEEDORES->Update(), Level::Benign) << runtime::lastErrorText();
  Access::PROVEEDORES->Close();
  EXPECT_EQ(orderSuppliers(), (std::vector<std::string>{"PAPELERA SUR", "Otro", "PAPELERA SUR", "PAPELERA SUR",
                                                        "Papelera Surte", "PAPELERA SUR"}));
  EXPECT_TRUE(boxes.messages().empty());
}

// A contributor type in use refuses a change of its ID, returning Notify with one box that says
// the fields are set back. The buffer's ID returns to the stored value, no record with ID 50
// appears, and the business still holds the old type after the refused update.
TEST_F(RelationTest, ATaxPayerTypeUsedByASupplierCannotChangeItsId) {
  const std::int32_t type = add(*Access::TIPO_CONTRIBUYENTE, [] { TIP::DESCRIPCION = "Monotributo"; });
  add(*Access::COMERCIO, [&] {
    COM1::RAZONSOCIAL = "Kiosco";
    COM1::CONDICIONIVA = type;
  });
  add(*Access::PROVEEDORES, [&] {
    PRO::RAZONSOCIAL = "Papelera";
    PRO::TIPOCONTRIBUYENTE = type;
  });
  Access::TIPO_CONTRIBUYENTE->Open();
  fetch(*Access::TIPO_CONTRIBUYENTE, type);
  Relate::TIPO_CONTRIBUYENTE->Save();
  TIP::ID = 50;
  EXPECT_EQ(Relate::TIPO_CONTRIBUYENTE->Update(), Level::Notify);
  Access::TIPO_CONTRIBUYENTE->Close();
  EXPECT_EQ(TIP::ID.get(), type) << "the field is set back";
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_NE(boxes.messages()[0].text.find("vueltos a su valor original"), std::string::npos);
  EXPECT_EQ(count(*Access::TIPO_CONTRIBUYENTE, &TIP::ID.def(), type), 1);
  EXPECT_EQ(count(*Access::COMERCIO, &COM1::CONDICIONIVA.def(), type), 1) << "the business's change rolled back";
}

// The first update changes only the name while every write to TITULAR is made to fail in the
// store. Benign shows that no affiliate is written when the linking field is unchanged. The second
// update, with failures stopped, carries ID 77 into 2 affiliates and 3 declarations.
TEST_F(RelationTest, AChangeOfABusinessIdIsCarriedIntoItsDependentsAndOtherChangesTouchNoDependent) {
  const std::int32_t id = businessWithDependents(2, 3).id;
  Access::COMERCIO->Open();
  fetch(*Access::COMERCIO, id);
  Relate::COMERCIO->Save();
  failOn("UPDATE", Table::TITULAR);
  COM1::RAZONSOCIAL = "Otro nombre";
  EXPECT_EQ(Relate::COMERCIO->Update(), Level::Benign) << "no affiliate is written";
  stopFailing();

  // Save is called again so the next comparison starts from the record as the first update left
  // it.
  Relate::COMERCIO->Save();
  COM1::ID = 77;
  EXPECT_EQ(Relate::COMERCIO->Update(), Level::Benign) << runtime::lastErrorText();
  Access::COMERCIO->Close();
  EXPECT_EQ(count(*Access::TITULAR, TitComercio, 77), 2);
  EXPECT_EQ(count(*Access::CTA_COMERCIO, CtaComercio, 77), 3);
  EXPECT_EQ(count(*Access::TITULAR, TitComercio, id), 0);
  EXPECT_TRUE(boxes.messages().empty());
}

// Open opens COMERCIO and its direct neighbours only in the counting sense: GetOpened is 1 but
// IsUsed is false. Tables two steps away, such as CUENTAS, are not reached. Close brings every
// count back to 0.
TEST_F(RelationTest, OpenAndClosePassesVisitEachTableOnceAndCloseOnlyWhatTheyOpened) {
  EXPECT_EQ(Relate::COMERCIO->Open(), Level::Benign);
  EXPECT_EQ(Access::COMERCIO->GetOpened(), 1);
  EXPECT_EQ(Access::TITULAR->GetOpened(), 1) << "a related table is opened in the counting sense";
  EXPECT_EQ(Access::TIPOBAJAS->GetOpened(), 1);
  EXPECT_FALSE(Access::TITULAR->IsUsed());
  EXPECT_EQ(Access::CUENTAS->GetOpened(), 0) << "the lazy pass stops at the tables next to this one";
  EXPECT_EQ(Relate::COMERCIO->Close(), Level::Benign);
  EXPECT_EQ(Access::COMERCIO->GetOpened(), 0);
  EXPECT_EQ(Access::TITULAR->GetOpened(), 0);

  // Forced, the pass reaches every table linked to this one however far, each once, along cycles.
  EXPECT_EQ(Relate::COMERCIO->ForceOpen(), Level::Benign);
  // After ForceOpen, each linked table, however far away, has a count of exactly 1, even though
  // the two-sided relations make cycles.
  for (Table table : {Table::COMERCIO, Table::TITULAR, Table::PROVINCIA, Table::PROVEEDORES, Table::CUENTAS,
                      Table::ORDENPAGO, Table::FAMILIA}) {
    EXPECT_EQ(dictionary::access::accessPointer(table)->GetOpened(), 1) << dictionary::tableDef(table).name;
  }
  EXPECT_EQ(Access::BANCODEP->GetOpened(), 0) << "a table without relations is not reached";
  Access::PROVINCIA->Open();  // a window's own open stays when the pass closes
  EXPECT_EQ(Relate::COMERCIO->Close(), Level::Benign);
  // CUENTAS drops back to 0 while PROVINCIA stays at 1: Close removes only the counts the pass
  // itself added.
  EXPECT_EQ(Access::CUENTAS->GetOpened(), 0);
  EXPECT_EQ(Access::PROVINCIA->GetOpened(), 1);
  Access::PROVINCIA->Close();
}

// Every table's managers exist from DctInit on, but an unused table's access is never initialised
// and its relations are never added. DctKill nulls every Access and Relate pointer. DctInit is
// called again at the end because the fixture's destructor calls DctKill once more.
TEST_F(RelationTest, ATableNeverUsedIsNeverOpenedAndItsManagersGoAtDctKill) {
  EXPECT_NE(Relate::BANCODEP, nullptr);
  EXPECT_FALSE(Access::BANCODEP->IsInitialized());
  EXPECT_FALSE(Relate::BANCODEP->GetRelationsAdded());
  dictionary::access::DctKill();
  EXPECT_EQ(Relate::BANCODEP, nullptr);
  EXPECT_EQ(Access::BANCODEP, nullptr);
  EXPECT_EQ(Relate::COMERCIO, nullptr);
  dictionary::access::DctInit();
  EXPECT_NE(Relate::COMERCIO, nullptr);
}

// A relation manager of a table with the relations a test gives; while it lives it stands in for the
// dictionary's manager of the table.
class TestRelations final : public data::RelationManager {
 public:
  // The dictionary's manager is unmapped first, so this manager can take its place for the table.
  TestRelations(Table table, std::function<void(TestRelations&)> relations)
      : table_(table), relations_(std::move(relations)) {
    data::threadFilesManager().RemoveRelationFileMapping(&dictionary::tableDef(table_));
    Init(accessOf(table_), true);
  }
  // The manager is killed first, and then the dictionary's manager is mapped back, so later steps
  // and DctKill find it again.
  ~TestRelations() override {
    Kill();
    data::threadFilesManager().AddRelationFileMapping(&dictionary::tableDef(table_),
                                                      *dictionary::access::relatePointer(table_));
  }

 protected:
  // The relations are added only when the manager first needs them, by running the function the
  // test gave.
  void DeferedAddRelations() override { relations_(*this); }

 private:
  Table table_;
  std::function<void(TestRelations&)> relations_;
};

// Deleting "Cierre" clears MOTIVOBAJA to 0 on its two businesses and keeps them. Renumbering
// "Mudanza" to 90 clears its one business instead of carrying 90, so all three end at 0.
TEST_F(RelationTest, AClearRuleEmptiesTheDependentsLinkOnDeleteAndOnChange) {
  // No relation of the dictionary clears: reasons for leaving stand in for one that would.
  TestRelations reasons(Table::TIPOBAJAS, [](TestRelations& self) {
    // Clear is given for both rules, so it does not matter here which argument governs delete and
    // which governs change.
    self.AddRelation(*Relate::COMERCIO, data::RIMode::Clear, data::RIMode::Clear,
                     keyNamed(Table::COMERCIO, "COM1:Por_MotivoBaja"));
    self.AddRelationLink(TIP1::ID, COM1::MOTIVOBAJA);
  });
  const std::int32_t closed = add(*Access::TIPOBAJAS, [] { TIP1::DESCRIPCION = "Cierre"; });
  const std::int32_t moved = add(*Access::TIPOBAJAS, [] { TIP1::DESCRIPCION = "Mudanza"; });
  for (std::int32_t reason : {closed, closed, moved}) {
    add(*Access::COMERCIO, [&] {
      COM1::RAZONSOCIAL = "Kiosco " + std::to_string(++n);
      COM1::MOTIVOBAJA = reason;
    });
  }
  const runtime::FieldDef* reasonOf = &COM1::MOTIVOBAJA.def();

  Access::TIPOBAJAS->Open();
  fetch(*Access::TIPOBAJAS, closed);
  EXPECT_EQ(reasons.Delete(false), Level::Benign) << runtime::lastErrorText();
  EXPECT_EQ(count(*Access::TIPOBAJAS, &TIP1::ID.def(), closed), 0);
  EXPECT_EQ(count(*Access::COMERCIO, reasonOf, closed), 0);
  EXPECT_EQ(count(*Access::COMERCIO, reasonOf, 0), 2) << "both businesses kept, their reason cleared";
  EXPECT_EQ(count(*Access::COMERCIO, reasonOf, moved), 1);

  fetch(*Access::TIPOBAJAS, moved);
  reasons.Save();
  TIP1::ID = 90;
  EXPECT_EQ(reasons.Update(), Level::Benign) << runtime::lastErrorText();
  Access::TIPOBAJAS->Close();
  EXPECT_EQ(count(*Access::TIPOBAJAS, &TIP1::ID.def(), 90), 1);
  EXPECT_EQ(count(*Access::COMERCIO, reasonOf, 90), 0) << "cleared, not carried";
  EXPECT_EQ(count(*Access::COMERCIO, reasonOf, 0), 3);
  EXPECT_EQ(count(*Access::COMERCIO), 3);
  EXPECT_TRUE(boxes.messages().empty());
}

// Ends the test program when a step runs far longer than it can: a pass that loops would otherwise never end.
class Watchdog {
 public:
  // thread_ is declared last, so the watcher starts only after mutex_, woken_ and done_ are built.
  explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { watch(); }) {}
  // done_ is set under the lock before the notify, so the watcher sees it whether it is already
  // waiting or about to wait. The join happens before any member is destroyed.
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    woken_.notify_one();
    thread_.join();
  }

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    // The predicate form returns true as soon as done_ is set, and false only after 30 seconds
    // with done_ still false.
    if (woken_.wait_for(lock, std::chrono::seconds(30), [this] { return done_; })) return;
    std::fprintf(stderr, "%s: still running after 30 seconds, it loops\n", what_.c_str());
    // _Exit ends the process at once, without destructors or exit handlers, because the step that
    // loops still holds the main thread.
    std::_Exit(1);
  }

  std::string what_;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::thread thread_;
};

// Reason "Sin motivo" is renumbered to 0, which matches the two businesses with no reason, so
// clearing them would write 0 over 0. Every COMERCIO update fails in the store meanwhile, so a
// Benign delete within 30 seconds shows they are neither rewritten nor revisited without end.
// "Cierre" then still clears its one business.
TEST_F(RelationTest, AClearRuleOverLinksAlreadyEmptyEndsAndLeavesThemAlone) {
  // A reason numbered 0, the empty link: every business without a reason for leaving links to it, already clear.
  TestRelations reasons(Table::TIPOBAJAS, [](TestRelations& self) {
    self.AddRelation(*Relate::COMERCIO, data::RIMode::Clear, data::RIMode::Clear,
                     keyNamed(Table::COMERCIO, "COM1:Por_MotivoBaja"));
    self.AddRelationLink(TIP1::ID, COM1::MOTIVOBAJA);
  });
  const std::int32_t closed = add(*Access::TIPOBAJAS, [] { TIP1::DESCRIPCION = "Cierre"; });
  const std::int32_t numbered = add(*Access::TIPOBAJAS, [] { TIP1::DESCRIPCION = "Sin motivo"; });
  for (std::int32_t reason : {0, closed, 0}) {
    add(*Access::COMERCIO, [&] {
      COM1::RAZONSOCIAL = "Kiosco " + std::to_string(++n);
      COM1::MOTIVOBAJA = reason;
    });
  }
  const runtime::FieldDef* reasonOf = &COM1::MOTIVOBAJA.def();
  Access::TIPOBAJAS->Open();
  fetch(*Access::TIPOBAJAS, numbered);
  TIP1::ID = 0;
  // The renumbering goes through the access, not the test manager, so no clear rule runs on this
  // change.
  ASSERT_EQ(Access::TIPOBAJAS->Update(), Level::Benign) << runtime::lastErrorText();

  failOn("UPDATE", Table::COMERCIO);  // a business already clear is not written again
  {
    Watchdog watchdog("the delete of the reason numbered 0");
    EXPECT_EQ(reasons.Delete(false), Level::Benign) << runtime::lastErrorText();
  }
  stopFailing();
  EXPECT_EQ(count(*Access::TIPOBAJAS, &TIP1::ID.def(), 0), 0);
  EXPECT_EQ(count(*Access::COMERCIO, reasonOf, 0), 2);
  EXPECT_EQ(count(*Access::COMERCIO, reasonOf, closed), 1);

  // A reason with a number still clears its businesses.
  fetch(*Access::TIPOBAJAS, closed);
  EXPECT_EQ(reasons.Delete(false), Level::Benign) << runtime::lastErrorText();
  Access::TIPOBAJAS->Close();
  EXPECT_EQ(count(*Access::COMERCIO, reasonOf, 0), 3);
  EXPECT_EQ(count(*Access::COMERCIO), 3);
  EXPECT_TRUE(boxes.messages().empty());
}

// Delete() with no argument asks first. No gives Cancel and keeps the town; Yes deletes it, and
// the second box is that same question asked again.
TEST_F(RelationTest, ADeleteAskedFirstGoesOnlyWhenTheUserConfirms) {
  const std::int32_t town = add(*Access::LOCALIDAD, [] { LOC::DESCRIPCION = "Funes"; });
  Access::LOCALIDAD->Open();
  fetch(*Access::LOCALIDAD, town);
  boxes.answerNext(Button::No);
  EXPECT_EQ(Relate::LOCALIDAD->Delete(), Level::Cancel);
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_NE(boxes.messages()[0].text.find("desea eliminar el registro seleccionado"_cp), std::string::npos)
      << boxes.messages()[0].text;
  EXPECT_EQ(count(*Access::LOCALIDAD), 1);

  boxes.answerNext(Button::Yes);
  EXPECT_EQ(Relate::LOCALIDAD->Delete(), Level::Benign);
  Access::LOCALIDAD->Close();
  EXPECT_EQ(boxes.messages().size(), 2u);
  EXPECT_EQ(count(*Access::LOCALIDAD), 0);
}

TEST_F(RelationTest, AProvincesNewIdIsCarriedIntoBusinessesButNotIntoAffiliates) {
  const std::int32_t province = add(*Access::PROVINCIA, [] { PR1::DESCRIPCION = "Santa Fe"; });
  add(*Access::COMERCIO, [&] {
    COM1::RAZONSOCIAL = "Kiosco";
    COM1::PROVINCIA = province;
  });
  add(*Access::TITULAR, [&] {
    TIT::NOMBRE = "Afiliado";
    TIT::TIPDOC = "DNI";
    TIT::PROVINCIA = province;
  });
  Access::PROVINCIA->Open();
  fetch(*Access::PROVINCIA, province);
  Relate::PROVINCIA->Save();
  PR1::ID = 70;
  EXPECT_EQ(Relate::PROVINCIA->Update(), Level::Benign) << runtime::lastErrorText();
  Access::PROVINCIA->Close();
  // Both a business and an affiliate hold the province, but only the business follows the new ID
  // 70.
  EXPECT_EQ(count(*Access::COMERCIO, &COM1::PROVINCIA.def(), 70), 1);
  EXPECT_EQ(count(*Access::TITULAR, &TIT::PROVINCIA.def(), province), 1) << "an update code outside 1..3 does nothing";
}

TEST_F(RelationTest, QuickScanReachesEachOpenTableOnceInTheDirectionAsked) {
  // The scope routes this thread's tables through the proxy, so each QUICKSCAN command is recorded
  // with its table.
  ProxyStore store(dir.location());
  data::ThreadSessionScope scope(store);
  // The command goes to the tables in use; the pass opens related tables only in the counting sense.
  ASSERT_EQ(Relate::COMERCIO->ForceOpen(), Level::Benign);
  for (Table related : dictionary::relatedTables(Table::COMERCIO)) {
    // UseFile marks each directly related table as in use; only tables in use are sent the
    // command.
    ASSERT_EQ(accessOf(related).UseFile(), Level::Benign);
  }
  const auto told = [&](const std::function<void()>& action) {
    store.commands.clear();
    action();
    std::vector<std::string> lines;
    for (const ProxyStore::Command& command : store.commands) lines.push_back(command.table + " " + command.text);
    // The lines are sorted so the order in which the pass visits tables does not matter to the
    // comparison.
    std::sort(lines.begin(), lines.end());
    return lines;
  };
  using Lines = std::vector<std::string>;
  // Without a direction only COMERCIO itself is told. Dependents adds TITULAR and CTA_COMERCIO,
  // and lookups adds the tables COMERCIO refers to.
  EXPECT_EQ(told([] { Relate::COMERCIO->SetQuickScan(true); }), Lines{"COMERCIO QUICKSCAN=on"});
  EXPECT_EQ(told([] { Relate::COMERCIO->SetQuickScan(true, data::RelationManager::QuickScanDependents); }),
            (Lines{"COMERCIO QUICKSCAN=on", "CTA_COMERCIO QUICKSCAN=on", "TITULAR QUICKSCAN=on"}));
  EXPECT_EQ(told([] { Relate::COMERCIO->SetQuickScan(false, data::RelationManager::QuickScanLookups); }),
            (Lines{"BARRIO QUICKSCAN=off", "COMERCIO QUICKSCAN=off", "LOCALIDAD QUICKSCAN=off",
                   "PROVINCIA QUICKSCAN=off", "TIPOBAJAS QUICKSCAN=off", "TIPO_CONTRIBUYENTE QUICKSCAN=off"}));

  // Every way the pass goes on through tables not in use (CUENTAS, two steps away, is opened by the forced
  // pass but not used) and along the cycles the two-sided relations make, telling each table in use once.
  EXPECT_GT(Access::CUENTAS->GetOpened(), 0);
  // With 3 the result is exactly the union of the two lists above: 8 tables, each told once.
  EXPECT_EQ(told([] { Relate::COMERCIO->SetQuickScan(true, 3); }),
            (Lines{"BARRIO QUICKSCAN=on", "COMERCIO QUICKSCAN=on", "CTA_COMERCIO QUICKSCAN=on",
                   "LOCALIDAD QUICKSCAN=on", "PROVINCIA QUICKSCAN=on", "TIPOBAJAS QUICKSCAN=on",
                   "TIPO_CONTRIBUYENTE QUICKSCAN=on", "TITULAR QUICKSCAN=on"}));
  accessOf(Table::CUENTAS).UseFile();
  // Once CUENTAS, two steps away, is in use it is told as well, giving 9 lines.
  EXPECT_EQ(told([] { Relate::COMERCIO->SetQuickScan(true, 3); }).size(), 9u) << "a table in use further on";
  EXPECT_EQ(runtime::lastErrorCode(), 0) << "the store takes the command";
  Relate::COMERCIO->Close();
}

// The other manager's table's field comes first, on the Left. Asked from COMERCIO toward TITULAR,
// Left is TIT::COMERCIO (9) and Right is COM1::ID (5); asked from TITULAR, the two swap. An
// unrelated table yields no pairs.
TEST_F(RelationTest, TheLinkingFieldsOfTwoTablesComeOtherTableFirstFromEitherSide) {
  COM1::ID = 5;
  TIT::COMERCIO = 9;
  util::FieldPairsClass fromParent;
  fromParent.Init();
  Relate::COMERCIO->ListLinkingFields(*Relate::TITULAR, fromParent);
  ASSERT_EQ(fromParent.Count(), 1u);
  EXPECT_EQ(fromParent.GetPairs()[0].Left.get().asNumber(), runtime::Decimal(9)) << "the affiliate's field";
  EXPECT_EQ(fromParent.GetPairs()[0].Right.get().asNumber(), runtime::Decimal(5));

  util::FieldPairsClass fromDependent;
  fromDependent.Init();
  Relate::TITULAR->ListLinkingFields(*Relate::COMERCIO, fromDependent);
  ASSERT_EQ(fromDependent.Count(), 1u);
  EXPECT_EQ(fromDependent.GetPairs()[0].Left.get().asNumber(), runtime::Decimal(5)) << "the business's field";
  EXPECT_EQ(fromDependent.GetPairs()[0].Right.get().asNumber(), runtime::Decimal(9));

  util::FieldPairsClass unrelated;
  unrelated.Init();
  Relate::COMERCIO->ListLinkingFields(*Relate::BANCOS, unrelated);
  EXPECT_EQ(unrelated.Count(), 0u);

  // Two managers that each take the other for the parent would send the question back and forth forever.
  TestRelations* otherSide = nullptr;
  // first's relation function runs only when its relations are first needed, by which time
  // otherSide points at second. That is what lets the two managers name each other as parent.
  TestRelations first(Table::BANCOS, [&otherSide](TestRelations& self) { self.AddRelation(*otherSide); });
  TestRelations second(Table::BANCODEP, [&first](TestRelations& self) { self.AddRelation(first); });
  otherSide = &second;
  util::FieldPairsClass pairs;
  pairs.Init();
  // The call ends in a FILEMGR programming error with this text rather than going on forever.
  EXPECT_EQ(
      testing_support::programmingErrorOf(runtime::Module::FILEMGR, [&] { first.ListLinkingFields(second, pairs); }),
      "Coding error, linking fields not found, recursing indefinately.");
}

}  // namespace
}  // namespace access_test
