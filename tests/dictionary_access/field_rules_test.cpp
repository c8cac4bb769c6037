// The fields that only take a value from a list: refused values show msg::MustBeInList with the list, stop the
// record validation at their field and leave the table unwritten.

#include <string>

#include "dictionary/fields.h"
#include "runtime/values/text.h"
#include "tests/dictionary_access/access_fixture.h"

namespace access_test {
namespace {

// The cases show matching is exact in case and spacing. "Mas" and "Fem" pass, and so do the blank
// value and a value of spaces alone. Lower case, upper case, a bare initial and a leading space
// are all refused.
TEST_F(AccessTest, SexOfAnAffiliateTakesOnlyMasFemOrBlank) {
  struct Case {
    const char* value;
    bool accepted;
  };
  const Case cases[] = {{"Mas", true},  {"Fem", true},  {"", true},   {"   ", true},
                        {"mas", false}, {"MAS", false}, {"M", false}, {" Mas", false}};
  for (const Case& c : cases) {
    // A fresh recorder for each case means the counts below see only this case's boxes.
    runtime::MessageBoxRecorder recorder;
    TIT::SEXO = c.value;
    // TryValidateField gives the same verdict as ValidateField but shows no box. ValidateField
    // then shows one box for a refused value and none for an accepted one. 29 is SEXO's field
    // number in TITULAR, the same number ValidateRecord reports below.
    EXPECT_EQ(Access::TITULAR->TryValidateField(29), c.accepted ? Level::Benign : Level::Notify) << c.value;
    EXPECT_TRUE(recorder.messages().empty());
    EXPECT_EQ(Access::TITULAR->ValidateField(29), c.accepted ? Level::Benign : Level::Notify) << c.value;
    ASSERT_EQ(recorder.messages().size(), c.accepted ? 0u : 1u) << c.value;
    if (!c.accepted) {
      EXPECT_EQ(recorder.messages()[0].caption, "Error en Valor");
      EXPECT_EQ(recorder.messages()[0].text, "El valor del campo TIT:Sexo debe estar en esta lista : 'Mas','Fem',''.");
    }
  }
}

// Each row gives the manager, the field, its number in its table, a refused value, an accepted
// value and the exact message. Case counts both ways: the upper-case lists refuse "Si" and
// "Ventas", and the mixed-case list refuses "INGRESO". A blank value is refused wherever the list
// has no ''.
TEST_F(AccessTest, EachRuleShowsItsOwnList) {
  struct Case {
    data::FileManager* access;
    const dictionary::StringField* field;
    int number;
    const char* refused;
    const char* accepted;
    const char* text;
  };
  const Case cases[] = {
      {Access::TITULAR, &TIT::TIPDOC, 5, "dni", "DNI",
       "El valor del campo TIT:tipdoc debe estar en esta lista : 'DNI','LE','LC','PAS','CI','CF','PAS','OTR'."},
      {Access::FAMILIA, &FAM::SEXO, 9, "mas", "",
       "El valor del campo FAM:Sexo debe estar en esta lista : 'Fem','Mas',''."},
      {Access::SECUENCIA, &SEC::VISIBLE, 4, "Si", "NO",
       "El valor del campo SEC:Visible debe estar en esta lista : 'SI','NO'."},
      {Access::MATRIS, &MAT::TIPO, 4, "Ventas", "GENERAL",
       "El valor del campo MAT:Tipo debe estar en esta lista : 'VENTAS','COMPRAS','GENERAL'."},
      {Access::CONCEPTO, &CON::TIPO, 4, "INGRESO", "Egreso",
       "El valor del campo Con:Tipo debe estar en esta lista : 'Ingreso','Egreso'."},
      {Access::CTA_PROVEEDOR, &CTA::TRANSACCION, 4, "", "REC",
       "El valor del campo CTA:Transaccion debe estar en esta lista : 'PEN','PAG','REC'."},
      {Access::OPER_LBANCO, &OPE::COLUMNA, 4, "d", "H",
       "El valor del campo OPE:Columna debe estar en esta lista : 'D','H'."},
      {Access::LIB_BANCO, &LIB::CONCILIADO, 15, "S", "SI",
       "El valor del campo LIB:Conciliado debe estar en esta lista : 'SI','NO'."},
      {Access::CUENTAS, &CUE::RECIBEASIENTO, 5, "", "NO",
       "El valor del campo CUE:RecibeAsiento debe estar en esta lista : 'SI','NO'."},
  };
  for (const Case& c : cases) {
    runtime::MessageBoxRecorder recorder;
    *c.field = c.accepted;
    // The accepted value goes first, so the recorder holds only the refused value's box when it is
    // counted.
    EXPECT_EQ(c.access->ValidateField(c.number), Level::Benign) << c.text;
    *c.field = c.refused;
    EXPECT_EQ(c.access->ValidateField(c.number), Level::Notify) << c.text;
    ASSERT_EQ(recorder.messages().size(), 1u) << c.text;
    EXPECT_EQ(recorder.messages()[0].text, c.text);
  }
}

TEST_F(AccessTest, ARefusedFieldStopsTheRecordAndNothingIsWritten) {
  Access::TITULAR->Open();
  ASSERT_EQ(Access::TITULAR->PrimeRecord(), Level::Benign);  // numbering adds the record as primed
  TIT::NOMBRE = "PEREZ";
  TIT::TIPDOC = "DNI";
  TIT::SEXO = "mas";
  int failed = 0;
  // With only SEXO wrong, validation stops at its field, 29.
  EXPECT_EQ(Access::TITULAR->ValidateRecord(&failed), Level::Notify);
  EXPECT_EQ(failed, 29);
  TIT::TIPDOC = "";
  // With both TIPDOC and SEXO wrong, the report is 5, the earlier field, so fields are checked in
  // number order and the first failure ends the check.
  EXPECT_EQ(Access::TITULAR->ValidateRecord(&failed), Level::Notify);
  EXPECT_EQ(failed, 5);
  EXPECT_EQ(Access::TITULAR->Insert(), Level::Notify);
  TIT::TIPDOC = "DNI";
  // SEXO is still "mas" here, so the update is refused as well, with its own level.
  EXPECT_EQ(Access::TITULAR->Update(), Level::User);
  // There are four boxes, one for each refused call above: two validations, the insert and the
  // update.
  EXPECT_EQ(boxes.messages().size(), 4u);
  TIT::ID = 1;
  // Fetching ID 1 finds the record PrimeRecord stored, which shows that neither refused write put
  // PEREZ on disk.
  ASSERT_EQ(Access::TITULAR->Fetch(dictionary::tableDef(dictionary::Table::TITULAR).keys[0]), Level::Benign);
  EXPECT_EQ(TIT::NOMBRE.clipped(), "");  // only the primed record is stored
  Access::TITULAR->Close();
}

}  // namespace
}  // namespace access_test
