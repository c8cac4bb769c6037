// The relation managers of the dictionary's tables on a real data store: deletes that cascade, refuse or leave
// dependents alone, all in one transaction; changes carried into dependents or refused; open and close passes
// over relations declared from both sides.

#include "tests/dictionary/relation_fixture.h"

namespace access_test {
namespace {

// Field definitions passed to count to count only rows whose business field equals a given id.
const runtime::FieldDef* TitComercio = &TIT::COMERCIO.def();
const runtime::FieldDef* CtaComercio = &CTA2::COMERCIO.def();

TEST_F(RelationTest, DeletingABusinessDeletesItsAffiliatesAndDeclarationsButNotItsBranches) {
  // The fixture's two counts are affiliates and declarations: the other business's one affiliate
  // and two declarations are counted that way below.
  const std::int32_t id = businessWithDependents(3, 12).id;
  const std::int32_t other = businessWithDependents(1, 2).id;
  // A branch of the business being deleted, to show that branches are not part of the cascade.
  add(*Access::SUCURSAL, [&] { SUC::COMERCIO = id; });

  Access::COMERCIO->Open();
  fetch(*Access::COMERCIO, id);
  // The business must be fetched into the buffer first, since Delete acts on the current record.
  EXPECT_EQ(Relate::COMERCIO->Delete(false), Level::Benign) << runtime::lastErrorText();
  Access::COMERCIO->Close();

  // Only the other business is left; its dependents are untouched, and the branch still points at
  // the deleted id.
  EXPECT_EQ(count(*Access::COMERCIO), 1);
  EXPECT_EQ(count(*Access::TITULAR, TitComercio, id), 0);
  EXPECT_EQ(count(*Access::CTA_COMERCIO, CtaComercio, id), 0);
  EXPECT_EQ(count(*Access::TITULAR, TitComercio, other), 1);
  EXPECT_EQ(count(*Access::CTA_COMERCIO, CtaComercio, other), 2);
  EXPECT_EQ(count(*Access::SUCURSAL, &SUC::COMERCIO.def(), id), 1);
  EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(RelationTest, ATownUsedByABusinessCannotBeDeletedAndAnUnusedOneCan) {
  const std::int32_t used = add(*Access::LOCALIDAD, [] { LOC::DESCRIPCION = "Rosario"; });
  const std::int32_t unused = add(*Access::LOCALIDAD, [] { LOC::DESCRIPCION = "Funes"; });
  add(*Access::COMERCIO, [&] {
    COM1::RAZONSOCIAL = "Kiosco";
    COM1::LOCALIDAD = used;
  });

  Access::LOCALIDAD->Open();
  fetch(*Access::LOCALIDAD, used);
  // The delete is refused with Notify and exactly one message that names the dependent table. The
  // used town is still there afterwards.
  EXPECT_EQ(Relate::LOCALIDAD->Delete(false), Level::Notify);
  ASSERT_EQ(boxes.messages().size(), 1u) << "message 33 alone, no question to try again";
  EXPECT_NE(boxes.messages()[0].text.find("Comercio"), std::string::npos) << boxes.messages()[0].text;
  EXPECT_NE(boxes.messages()[0].text.find("no puede ser eliminado"), std::string::npos);
  fetch(*Access::LOCALIDAD, unused);
  EXPECT_EQ(Relate::LOCALIDAD->Delete(false), Level::Benign);
  Access::LOCALIDAD->Close();
  // One town remains, and it is the used one.
  EXPECT_EQ(count(*Access::LOCALIDAD), 1);
  EXPECT_EQ(count(*Access::LOCALIDAD, &LOC::ID.def(), used), 1);
}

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
  // No cascade or refusal here: the business keeps its now dangling code.
  EXPECT_EQ(count(*Access::COMERCIO, &COM1::MOTIVOBAJA.def(), reason), 1) << "left pointing at the gone code";
  EXPECT_EQ(count(*Access::COMERCIO, &COM1::ID.def(), business), 1);
}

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
  // Save records the current values so that Update can tell the old name from the new one. Orders
  // are linked by the name text, so each order holding the old name is rewritten.
  Relate::PROVEEDORES->Save();
  PRO::RAZONSOCIAL = "Papelera del Sur";
  EXPECT_EQ(Relate::PROVEEDORES->Update(), Level::Benign) << runtime::lastErrorText();
  Access::PROVEEDORES->Close();

  int carried = 0;
  int others = 0;
  Access::ORDENPAGO->Open();
  // Clearing the buffer and setting the primary key position scans every order from the start
  // until TryNext stops.
  Access::ORDENPAGO->GetBuffer().clear();
  Access::ORDENPAGO->SetKeyPosition(primaryKey(Table::ORDENPAGO));
  while (Access::ORDENPAGO->TryNext() == Level::Benign) {
    if (ORD::PROVEEDOR == "Papelera del Sur") ++carried;
    if (ORD::PROVEEDOR == "Otro") ++others;
  }
  Access::ORDENPAGO->Close();
  // The three orders under the old name now carry the new one, and the order under another name is
  // left as it was.
  EXPECT_EQ(carried, 3);
  EXPECT_EQ(others, 1);
  EXPECT_TRUE(boxes.messages().empty());
}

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
  // Changing the id would orphan the supplier and the business, so Update refuses it with Notify
  // and puts the field back.
  TIP::ID = 50;
  EXPECT_EQ(Relate::TIPO_CONTRIBUYENTE->Update(), Level::Notify);
  Access::TIPO_CONTRIBUYENTE->Close();
  EXPECT_EQ(TIP::ID.get(), type) << "the field is set back";
  ASSERT_EQ(boxes.messages().size(), 1u);
  EXPECT_NE(boxes.messages()[0].text.find("vueltos a su valor original"), std::string::npos);
  EXPECT_EQ(count(*Access::TIPO_CONTRIBUYENTE, &TIP::ID.def(), type), 1);
  // The refusal undoes the whole update in its transaction, so the business still points at the
  // old id.
  EXPECT_EQ(count(*Access::COMERCIO, &COM1::CONDICIONIVA.def(), type), 1) << "the business's change rolled back";
}

TEST_F(RelationTest, AChangeOfABusinessIdIsCarriedIntoItsDependentsAndOtherChangesTouchNoDependent) {
  const std::int32_t id = businessWithDependents(2, 3).id;
  Access::COMERCIO->Open();
  fetch(*Access::COMERCIO, id);
  Relate::COMERCIO->Save();
  // Any UPDATE on TITULAR now fails, so a Benign result proves a name change writes no affiliate.
  failOn("UPDATE", Table::TITULAR);
  COM1::RAZONSOCIAL = "Otro nombre";
  EXPECT_EQ(Relate::COMERCIO->Update(), Level::Benign) << "no affiliate is written";
  // Failing stops before the id change, which must rewrite the affiliates.
  stopFailing();

  Relate::COMERCIO->Save();
  COM1::ID = 77;
  EXPECT_EQ(Relate::COMERCIO->Update(), Level::Benign) << runtime::lastErrorText();
  Access::COMERCIO->Close();
  // New id 77 is carried into both affiliates and all three declarations; none point at the old
  // id.
  EXPECT_EQ(count(*Access::TITULAR, TitComercio, 77), 2);
  EXPECT_EQ(count(*Access::CTA_COMERCIO, CtaComercio, 77), 3);
  EXPECT_EQ(count(*Access::TITULAR, TitComercio, id), 0);
  EXPECT_TRUE(boxes.messages().empty());
}

TEST_F(RelationTest, OpenAndClosePassesVisitEachTableOnceAndCloseOnlyWhatTheyOpened) {
  // The ordinary pass bumps the open counts of COMERCIO and its direct neighbours without marking
  // them used. CUENTAS, further away, stays at 0.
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
  for (Table table : {Table::COMERCIO, Table::TITULAR, Table::PROVINCIA, Table::PROVEEDORES, Table::CUENTAS,
                      Table::ORDENPAGO, Table::FAMILIA}) {
    EXPECT_EQ(dictionary::access::accessPointer(table)->GetOpened(), 1) << dictionary::tableDef(table).name;
  }
  EXPECT_EQ(Access::BANCODEP->GetOpened(), 0) << "a table without relations is not reached";
  // The extra open raises PROVINCIA's count, so the pass's Close leaves it at 1 and the test
  // closes it itself.
  Access::PROVINCIA->Open();  // a window's own open stays when the pass closes
  EXPECT_EQ(Relate::COMERCIO->Close(), Level::Benign);
  EXPECT_EQ(Access::CUENTAS->GetOpened(), 0);
  EXPECT_EQ(Access::PROVINCIA->GetOpened(), 1);
  Access::PROVINCIA->Close();
}

TEST_F(RelationTest, ATableNeverUsedIsNeverOpenedAndItsManagersGoAtDctKill) {
  // The manager object exists, yet the table was never initialized and no relations were added.
  EXPECT_NE(Relate::BANCODEP, nullptr);
  EXPECT_FALSE(Access::BANCODEP->IsInitialized());
  EXPECT_FALSE(Relate::BANCODEP->GetRelationsAdded());
  // DctKill clears every access and relation pointer. DctInit recreates them so that later tests
  // find managers again.
  dictionary::access::DctKill();
  EXPECT_EQ(Relate::BANCODEP, nullptr);
  EXPECT_EQ(Access::BANCODEP, nullptr);
  EXPECT_EQ(Relate::COMERCIO, nullptr);
  dictionary::access::DctInit();
  EXPECT_NE(Relate::COMERCIO, nullptr);
}

}  // namespace
}  // namespace access_test
