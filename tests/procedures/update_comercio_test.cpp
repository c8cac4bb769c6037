// The business form driven as a user would, called as the business list calls it, over a real data store: a
// new business and its starting province, the CUIT check, the three codes with their look-up lists and
// descriptions, the view request, and a delete that says what goes with the business.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dictionary/fields.h"
#include "dictionary_access/relate.h"
#include "procedures/lookup_window.h"
#include "procedures/update_comercio.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "tests/procedures/table_procedure_fixture.h"

namespace {

using namespace runtime;
using dictionary::Table;
namespace Ctl = procedures::ComercioCtl;

// Drives the business form through the test framework over a fresh data store seeded with tax
// conditions, provinces, towns and one business, opening it as the business list does: a primed
// record for an insert, the stored row fetched by its first key otherwise. Tests type into the
// form, answer its message boxes and look-up windows through the driver, then read COMERCIO,
// CTA_COMERCIO and TITULAR back in record order. kValidCuit is typed with dashes and stored as its
// eleven digits; kCuitRefused is the text each refused CUIT must produce.
const std::string kValidCuit = "30-71234567-1";
const std::string kCuitRefused = "Cuit no Válido";

// A COMERCIO row as read back, text fields clipped of trailing blanks, compared whole by the
// defaulted equality.
struct Business {
  std::string name, cuit;
  std::int32_t condition, province, town;
  Date joined;
  std::string notes;
  friend bool operator==(const Business&, const Business&) = default;
};

void PrintTo(const Business& b, std::ostream* os) {
  *os << b.name << " " << b.cuit << " " << b.condition << " " << b.province << " " << b.town << " " << b.joined << " "
      << b.notes;
}

class UpdateComercioTest : public testing_support::TableProcedureTest {
 protected:
  // Business 1 is stored in province 14 (Córdoba), with town 999, which names no row, and Actas of
  // 12.50; later tests read these back.
  UpdateComercioTest() {
    // Codes are given in order: tax conditions 1 and 2, provinces 1 to 22 (14 and 22 named), towns 1 and 2.
    store(Table::TIPO_CONTRIBUYENTE, [] { TIP::DESCRIPCION = "Responsable Inscripto"; });
    store(Table::TIPO_CONTRIBUYENTE, [] { TIP::DESCRIPCION = "Monotributo"; });
    for (int province = 1; province <= 22; ++province) {
      store(Table::PROVINCIA, [province] {
        // Provinces other than 14 and 22 get numbered names, enough to fill the list.
        PR1::DESCRIPCION = province == 14   ? fromUtf8("Córdoba")
                           : province == 22 ? std::string("Santa Fe")
                                            : "Provincia " + std::to_string(province);
      });
    }
    store(Table::LOCALIDAD, [] { LOC::DESCRIPCION = "Rosario"; });
    store(Table::LOCALIDAD, [] { LOC::DESCRIPCION = "Rafaela"; });
    store(Table::COMERCIO, [] {
      COM1::RAZONSOCIAL = "Almacen Sur";
      COM1::CUIT = "30712345671";
      COM1::CONDICIONIVA = 1;
      COM1::PROVINCIA = 14;
      COM1::LOCALIDAD = 999;  // no such town
      COM1::ACTAS = Decimal::cents(1250);
    });
  }

  // Every COMERCIO row in record order; the notes come whole through get(), the other texts
  // clipped.
  static std::vector<Business> businesses() {
    return rowsOf<Business>(Table::COMERCIO, [] {
      return Business{std::string(COM1::RAZONSOCIAL.clipped()),
                      std::string(COM1::CUIT.clipped()),
                      COM1::CONDICIONIVA,
                      COM1::PROVINCIA,
                      COM1::LOCALIDAD,
                      COM1::INICIOACTIVIDAD,
                      COM1::Observaciones.get()};
    });
  }

  // Calls the form as the business list does: a new business comes primed with its number, a stored one
  // (the first) is read into the buffer.
  void openForm(std::uint8_t request, std::int32_t business = 1) {
    runProcedure([request, business] {
      // The relation stays open from before the record is primed or fetched until the form
      // returns, around everything the form does.
      Relate::COMERCIO->Open();
      if (request == InsertRecord) {
        // An insert starts from a primed record, which carries the new business's number.
        Access::COMERCIO->PrimeRecord();
      } else {
        // Otherwise the wanted ID goes into the buffer and is fetched by the table's first key,
        // leaving that row in the buffer as the list would.
        COM1::ID = business;
        Access::COMERCIO->Fetch(dictionary::tableDef(Table::COMERCIO).keys[0]);
      }
      GlobalRequest = request;
      procedures::UpdateComercio();
      Relate::COMERCIO->Close();
    });
  }

  // A control's text with trailing blanks clipped, in UTF-8 so it compares with plain literals.
  std::string shown(ControlId control) const { return toUtf8(clip(driver.text(control))); }
};

TEST_F(UpdateComercioTest, ANewBusinessStartsInTheProvinceOfTheOfficeAndIsSavedWithWhatWasTyped) {
  // A new business opens with province 22, Santa Fe, filled in and described; each other
  // description follows as its code is typed.
  openForm(InsertRecord);
  ASSERT_EQ(driver.caption(), "Insertando Registro");
  EXPECT_EQ(driver.text(Ctl::COM1_PROVINCIA), "22");
  EXPECT_EQ(shown(Ctl::PR1_DESCRIPCION), "Santa Fe");
  EXPECT_EQ(shown(Ctl::TIP_DESCRIPCION), "");
  driver.type(Ctl::COM1_RAZONSOCIAL, fromUtf8("Ferretería Norte"));
  driver.type(Ctl::COM1_CUIT, kValidCuit);
  driver.type(Ctl::COM1_CONDICIONIVA, "2");
  EXPECT_EQ(shown(Ctl::TIP_DESCRIPCION), "Monotributo");
  driver.type(Ctl::COM1_LOCALIDAD, "2");
  EXPECT_EQ(shown(Ctl::LOC_DESCRIPCION), "Rafaela");
  // Dates are typed day/month/year.
  driver.type(Ctl::COM1_INICIOACTIVIDAD, "15/3/2019");
  driver.selectTab(Ctl::CurrentTab, 2);
  driver.type(Ctl::COM1_OBSERVACIONES, fromUtf8("Paga en término"));
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  const std::vector<Business> rows = businesses();
  ASSERT_EQ(rows.size(), 2u);
  // The new row is the second, its CUIT stored as eleven digits without dashes.
  EXPECT_EQ(rows[1], (Business{fromUtf8("Ferretería Norte"), "30712345671", 2, 22, 2, makeDate(15, 3, 2019),
                               fromUtf8("Paga en término")}));
  EXPECT_TRUE(driver.messages().empty());
}

// The business number and the "Actas" of a stored business.
struct Stored {
  std::string number, actas, detail;
  friend bool operator==(const Stored&, const Stored&) = default;
};

void PrintTo(const Stored& s, std::ostream* os) { *os << s.number << " " << s.actas << " '" << s.detail << "'"; }

TEST_F(UpdateComercioTest, TheBusinessNumberAndTheActasAreEnteredOnTheFormAndSaved) {
  // Actas is typed with '.' for thousands and ',' for decimals and read back through toString(2)
  // with a '.' point, so "1.500,5" comes back as "1500.50".
  const auto stored = [] {
    return rowsOf<Stored>(Table::COMERCIO, [] {
      return Stored{std::string(COM1::NROEMPRESA.clipped()), COM1::ACTAS.get().toString(2),
                    std::string(COM1::DETACTAS.clipped())};
    });
  };
  // A business already stored shows its "Actas" amount, and takes the new figures on "&Aceptar".
  openForm(ChangeRecord);
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  driver.type(Ctl::COM1_NROEMPRESA, "E-0042");
  driver.selectTab(Ctl::CurrentTab, 3);
  // The amount is shown right-aligned, so its leading blanks are cut before comparing.
  EXPECT_EQ(shown(Ctl::COM1_ACTAS).substr(shown(Ctl::COM1_ACTAS).find_first_not_of(' ')), "12,50");
  driver.type(Ctl::COM1_ACTAS, "1.500,5");
  driver.type(Ctl::COM1_DETACTAS, "Acta 7/2024 en cuotas");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(stored(), std::vector<Stored>{(Stored{"E-0042", "1500.50", "Acta 7/2024 en cuotas"})});

  // A new one, with an amount that cannot be negative: the entry refuses it and keeps what was there.
  openForm(InsertRecord);
  driver.type(Ctl::COM1_RAZONSOCIAL, "Kiosco Norte");
  driver.type(Ctl::COM1_CUIT, kValidCuit);
  driver.type(Ctl::COM1_NROEMPRESA, "E-0043");
  driver.selectTab(Ctl::CurrentTab, 3);
  // The Ok for the refused negative is queued first; after it the field takes 80 and the new row
  // saves as usual.
  driver.answerNext(Button::Ok);
  driver.type(Ctl::COM1_ACTAS, "-10");
  ASSERT_EQ(driver.messages().size(), 1u) << "a negative amount is refused as it is typed";
  driver.type(Ctl::COM1_ACTAS, "80");
  driver.type(Ctl::COM1_DETACTAS, "Acta 3/2024");
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  EXPECT_EQ(stored(),
            (std::vector<Stored>{{"E-0042", "1500.50", "Acta 7/2024 en cuotas"}, {"E-0043", "80.00", "Acta 3/2024"}}));
}

TEST_F(UpdateComercioTest, ACuitThatIsEmptyOrHasAWrongCheckDigitIsRefusedAndNeverSaved) {
  // An empty CUIT and two with wrong check digits must each give kCuitRefused and leave the focus
  // on the CUIT field.
  for (const std::string& cuit : {std::string(), std::string("20-12345678-0"), std::string("30-71234567-2")}) {
    SCOPED_TRACE(cuit);
    // Messages pile up across iterations, so counts are taken against those already seen.
    const std::size_t before = driver.messages().size();
    openForm(ChangeRecord);
    ASSERT_EQ(driver.caption(), "Cambiando Registro");
    EXPECT_EQ(driver.text(Ctl::COM1_CUIT), kValidCuit);
    driver.answerNext(Button::Ok);
    driver.type(Ctl::COM1_CUIT, cuit);
    ASSERT_EQ(driver.messages().size(), before + 1);
    EXPECT_EQ(toUtf8(driver.messages().back().text), kCuitRefused);
    EXPECT_EQ(driver.focus(), Ctl::COM1_CUIT);
    // "&Aceptar" right after the refusal checks it again instead of saving it.
    driver.answerNext(Button::Ok);
    driver.press(Ctl::OK);
    EXPECT_EQ(driver.messages().size(), before + 2);
    EXPECT_EQ(driver.focus(), Ctl::COM1_CUIT);
    driver.type(Ctl::COM1_CUIT, kValidCuit);
    // A name that differs each time (0, 2 and 4 messages seen) shows that this save, not an
    // earlier one, reached the row.
    driver.type(Ctl::COM1_RAZONSOCIAL, "Almacen Sur " + std::to_string(before));
    driver.press(Ctl::OK);
    ASSERT_TRUE(driver.finished());
    EXPECT_EQ(response, RequestCompleted);
    EXPECT_EQ(businesses().at(0).cuit, "30712345671");
    EXPECT_EQ(businesses().at(0).name, "Almacen Sur " + std::to_string(before));
  }
}

TEST_F(UpdateComercioTest, ACodeThatNamesNoRowOpensItsListWhichChoosesOrKeepsTheUserOnTheCode) {
  openForm(ChangeRecord);
  // The stored town does not exist: its description is blank.
  EXPECT_EQ(driver.text(Ctl::COM1_LOCALIDAD), "999");
  EXPECT_EQ(shown(Ctl::LOC_DESCRIPCION), "");
  EXPECT_EQ(shown(Ctl::PR1_DESCRIPCION), "Córdoba");
  // A code of 0 needs no row.
  driver.type(Ctl::COM1_CONDICIONIVA, "0");
  // Only the form's caption is up: code 0 opened no list.
  EXPECT_EQ(driver.captions().size(), 1u);
  EXPECT_EQ(shown(Ctl::TIP_DESCRIPCION), "");

  // None of the 22 provinces stored is 40, so its list opens.
  driver.type(Ctl::COM1_PROVINCIA, "40");
  ASSERT_EQ(driver.caption(), "Selecciona Provincia");
  driver.press(procedures::LookupCtl::CLOSE);
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  EXPECT_EQ(driver.focus(), Ctl::COM1_PROVINCIA);

  driver.type(Ctl::COM1_LOCALIDAD, "7");
  ASSERT_EQ(driver.caption(), "Selecciona Localidad ");
  driver.doubleClick(procedures::LookupCtl::BROWSE, 2);  // by code: Rafaela is the second
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  EXPECT_EQ(driver.text(Ctl::COM1_LOCALIDAD), "2");
  EXPECT_EQ(shown(Ctl::LOC_DESCRIPCION), "Rafaela");

  // The "..." button opens the list whatever the code, and its choice replaces the code.
  driver.press(Ctl::CALLLOOKUP3);
  ASSERT_EQ(driver.caption(), "Selecciona  Tipo Contribuyentente");
  driver.doubleClick(procedures::LookupCtl::BROWSE, 1);
  ASSERT_EQ(driver.caption(), "Cambiando Registro");
  EXPECT_FALSE(driver.text(Ctl::COM1_CONDICIONIVA).empty());
  // The test does not assume which code the list's first row holds; it checks the description
  // against whichever code came back.
  const std::string condition = driver.text(Ctl::COM1_CONDICIONIVA);
  EXPECT_EQ(shown(Ctl::TIP_DESCRIPCION), condition == "2" ? "Monotributo" : "Responsable Inscripto");

  // The province refused a moment ago is asked for again before saving; choosing one lets the save go on.
  driver.press(Ctl::OK);
  ASSERT_EQ(driver.caption(), "Selecciona Provincia");
  // The rows vector counts from 0 and the double-click from 1, so row 2 is element 1, whose first
  // column is the province code that gets saved.
  const std::string province = driver.rows(procedures::LookupCtl::BROWSE).at(1).at(0);
  driver.doubleClick(procedures::LookupCtl::BROWSE, 2);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  const Business saved = businesses().at(0);
  EXPECT_EQ(std::to_string(saved.province), province);
  EXPECT_EQ(saved.town, 2);
  EXPECT_EQ(std::to_string(saved.condition), condition);
}

TEST_F(UpdateComercioTest, UnderViewEveryEntryIsReadOnlyTheListsCannotOpenAndAceptarOnlyCloses) {
  // In view mode every entry is read-only, the three "..." buttons are disabled, and OK closes
  // with RequestCancelled, leaving every row as it was.
  openForm(ViewRecord);
  ASSERT_EQ(driver.caption(), "Visualizando Registro");
  for (const ControlId entry :
       {Ctl::COM1_RAZONSOCIAL, Ctl::COM1_CUIT, Ctl::COM1_CONDICIONIVA, Ctl::COM1_DOMICILIO, Ctl::COM1_PROVINCIA,
        Ctl::COM1_LOCALIDAD, Ctl::COM1_TELEFONO, Ctl::COM1_EMAIL, Ctl::COM1_INICIOACTIVIDAD, Ctl::COM1_FECHABAJA,
        Ctl::COM1_NROEMPRESA, Ctl::COM1_ACTAS, Ctl::COM1_DETACTAS}) {
    EXPECT_TRUE(driver.readOnly(entry)) << entry;
  }
  for (const ControlId button : {Ctl::CALLLOOKUP, Ctl::CALLLOOKUP2, Ctl::CALLLOOKUP3}) {
    EXPECT_FALSE(driver.enabled(button)) << button;
  }
  EXPECT_EQ(shown(Ctl::TIP_DESCRIPCION), "Responsable Inscripto");
  const std::vector<Business> before = businesses();
  driver.press(Ctl::OK);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  EXPECT_EQ(businesses(), before);
}

TEST_F(UpdateComercioTest, DeletingABusinessSaysHowManyDeclarationsAndAffiliatesGoWithItAndNoKeepsThemAll) {
  // Business 1 has 14 declarations and 3 affiliates; business 2 nothing; business 3 an affiliate of its own.
  for (int month = 0; month < 14; ++month) {
    store(Table::CTA_COMERCIO, [month] {
      CTA2::COMERCIO = 1;
      // Month runs 0 to 13, so the last date is February 2013: 13 % 12 + 1 = 2 and 2012 + 13 / 12
      // = 2013.
      CTA2::FECHA = makeDate(1, month % 12 + 1, 2012 + month / 12);
    });
  }
  const auto affiliate = [](std::int32_t business, const char* name) {
    store(Table::TITULAR, [=] {
      TIT::COMERCIO = business;
      TIT::NOMBRE = name;
      TIT::TIPDOC = "DNI";
      TIT::SEXO = "Mas";
    });
  };
  for (const char* name : {"Perez Juan", "Gomez Ana", "Ruiz Luis"}) affiliate(1, name);
  // Business 3's affiliate must survive both deletes.
  affiliate(3, "De otro comercio");
  // These become businesses 2 and 3, after the one the constructor stored.
  for (const char* name : {"Kiosco Norte", "Bazar Este"}) {
    store(Table::COMERCIO, [name] {
      COM1::RAZONSOCIAL = name;
      COM1::CUIT = "20123456786";
    });
  }
  const auto declarations = [] { return rowsOf<int>(Table::CTA_COMERCIO, [] { return int(CTA2::COMERCIO); }); };
  const auto affiliates = [] { return rowsOf<int>(Table::TITULAR, [] { return int(TIT::COMERCIO); }); };

  // The question's buttons count from 1, so 2 is "&No" and 1 is "&SI".
  driver.answerNext(2);  // "&No"
  openForm(DeleteRecord);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCancelled);
  ASSERT_EQ(driver.messages().size(), 1u);
  EXPECT_EQ(toUtf8(driver.messages().back().text),
            "Se borrarán también 14 declaraciones juradas y 3 afiliados de este comercio. Si el comercio dejó de "
            "aportar, conviene cargar su Fecha Baja en lugar de borrarlo. ¿Borra el comercio?");
  // No leaves all three businesses, 14 declarations and four affiliates in place.
  EXPECT_EQ(driver.messages().back().buttons, (std::vector<std::string>{"&SI", "&No"}));
  EXPECT_EQ(businesses().size(), 3u);
  EXPECT_EQ(declarations().size(), 14u);
  EXPECT_EQ(affiliates(), (std::vector<int>{1, 1, 1, 3}));

  driver.answerNext(1);  // "&SI"
  openForm(DeleteRecord);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  // One confirmation removes business 1, its 14 declarations and its 3 affiliates without a second
  // question.
  EXPECT_EQ(driver.messages().size(), 2u) << "confirmed once: not asked again";
  EXPECT_EQ(businesses().size(), 2u);
  EXPECT_TRUE(declarations().empty());
  EXPECT_EQ(affiliates(), std::vector<int>{3});

  // With nothing going with it, the usual question.
  driver.answerNext(Button::Yes);
  // Business 2 has neither declarations nor affiliates, so it gets the ordinary question and Bazar
  // Este, business 3, remains with its affiliate.
  openForm(DeleteRecord, 2);
  ASSERT_TRUE(driver.finished());
  EXPECT_EQ(response, RequestCompleted);
  ASSERT_EQ(driver.messages().size(), 3u);
  EXPECT_EQ(toUtf8(driver.messages().back().text), "¿ Está seguro que desea eliminar el registro seleccionado?");
  ASSERT_EQ(businesses().size(), 1u);
  EXPECT_EQ(businesses().at(0).name, "Bazar Este");
  EXPECT_EQ(affiliates(), std::vector<int>{3});
}

}  // namespace
