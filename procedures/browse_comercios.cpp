#include "procedures/browse_comercios.h"

#include <memory>
#include <string>

#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "dictionary_access/relate.h"
#include "procedures/collection_parameters.h"
#include "procedures/declaration_figures.h"
#include "procedures/imp_boleta.h"
#include "procedures/interest_slip.h"
#include "procedures/procedure_notices.h"
#include "procedures/procedure_window.h"
#include "procedures/tab_browse.h"
#include "procedures/update_comercio.h"
#include "procedures/update_titular.h"
#include "runtime/expressions/expression_bindings.h"
#include "runtime/storage/view.h"
#include "runtime/values/date.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using namespace runtime;
namespace Ctl = ComerciosCtl;

namespace {

enum UpdateProcedure { kUpdateComercio = 1, kUpdateTitular };

// The year filter of the declarations list: the chosen business's declarations dated in the year typed.
constexpr const char* kYearFilter = "l_aaa=year(CTA2:Fecha) and l_co = CTA2:Comercio";

ControlDef listButton(ControlId id, std::string text, std::string tip, int x, int y) {
  return button(id, std::move(text)).tipText(std::move(tip)).at(x, y, 44, 14);
}

// The declarations list. Its year filter names the business ("l_co") besides the year: that business is
// always the one whose declarations the range holds, taken whenever the range takes the business chosen, so
// the filter never hides the declarations of the business the user moved to.
class DeclarationBrowse : public ui::BrowseClass {
 public:
  explicit DeclarationBrowse(std::int32_t& business) : business_(business) {}

  bool ApplyRange() override {
    business_ = COM1::ID.get();
    return BrowseClass::ApplyRange();
  }

 private:
  std::int32_t& business_;
};

// The business list follows its tabs and never edits through its popup menu.
class ComercioBrowse : public TabBrowse {
 public:
  void SetAlerts() override {
    EditViaPopup = false;
    TabBrowse::SetAlerts();
  }
};

class BrowseComerciosWindow : public ProcedureWindow {
 public:
  BrowseComerciosWindow() : ProcedureWindow("BrowseComercios") {}

  Level Init() override {
    if (const Level level = initFromCaller(Ctl::BROWSE1); level != Level::Benign) return level;
    bindVariable("l_aaa", L_ANIO);
    bindVariable("l_co", L_COM);
    AddItem(Ctl::CLOSE, Request == SelectRecord ? RequestCancelled : RequestCompleted);
    if (openPrimary(*Relate::COMERCIO) != Level::Benign) return Level::Notify;
    initList(BRW1, Ctl::BROWSE1, comercios_, dictionary::Table::COMERCIO, *Relate::COMERCIO);
    initList(BRW11, Ctl::LIST4, declaraciones_, dictionary::Table::CTA_COMERCIO, *Relate::CTA_COMERCIO);
    initList(BRW6, Ctl::LIST, titulares_, dictionary::Table::TITULAR, *Relate::TITULAR);
    Open(definition());
    addBusinessOrders();
    addDeclarationOrder();
    addAffiliateOrder();
    AddItem(resizer_);
    BRW1.AskProcedure = kUpdateComercio;
    BRW6.AskProcedure = kUpdateTitular;
    for (ui::BrowseClass* list : {static_cast<ui::BrowseClass*>(&BRW1), static_cast<ui::BrowseClass*>(&BRW11), &BRW6}) {
      list->AddToolbarTarget(toolbar_);
    }
    SetAlerts();
    return Level::Benign;
  }

  using WindowManager::Run;
  std::uint8_t Run(int number, std::uint8_t request) override {
    return runCalled(number, request, {{kUpdateComercio, UpdateComercio}, {kUpdateTitular, UpdateTitular}});
  }

  // A window of this thread that stood over the browse has closed (a form, the slip's preview): what was
  // stored meanwhile, here or by another procedure, shows in the declarations list.
  Level TakeWindowEvent() override {
    if (event().code == Event::GainFocus && BRW11.Loaded) BRW11.Reset(true);
    return WindowManager::TakeWindowEvent();
  }

  // Another procedure stored a declaration: the list shows it at once.
  Level TakeNotify(int code, int thread, int parameter) override {
    if (code == Notice::DeclarationStored && BRW11.Loaded) {
      BRW11.Reset(true);
      Reset();
    }
    return WindowManager::TakeNotify(code, thread, parameter);
  }

  Level TakeAccepted() override {
    const Level level = WindowManager::TakeAccepted();
    if (level != Level::Benign) return level;
    switch (accepted()) {
      case Ctl::BUTTON12: MyWindow->update(); break;
      case Ctl::BUTTON7: reprintSlip(); break;
      case Ctl::BUTTON11: filterByYear(); break;
      default: break;
    }
    return Level::Benign;
  }

 private:
  // Each list reads its table through a view of its own; the update buttons are the list's unless the
  // window only shows.
  void initList(ui::BrowseClass& list, ControlId control, std::unique_ptr<storage::View>& view, dictionary::Table table,
                data::RelationManager& relation) {
    view = std::make_unique<storage::View>(data::threadSession(), dictionary::tableDef(table), dictionary::recordOf);
    list.UsePopup = true;
    list.EditViaPopup = true;
    if (&list == &BRW1) {
      list.ViewControl = Ctl::VIEW2;
      if (!viewing()) setUpdateButtons(list, Ctl::INSERT3, Ctl::CHANGE3, Ctl::DELETE3);
    } else if (&list == &BRW6 && !viewing()) {
      setUpdateButtons(list, Ctl::INSERT, Ctl::CHANGE, Ctl::DELETE);
    }
    list.Init(control, *view, relation, *this);
  }

  static void setUpdateButtons(ui::BrowseClass& list, ControlId insert, ControlId change, ControlId remove) {
    list.InsertControl = insert;
    list.ChangeControl = change;
    list.DeleteControl = remove;
  }

  void addBusinessOrders() {
    const TableDef& table = dictionary::tableDef(dictionary::Table::COMERCIO);
    BRW1.Sheet = Ctl::CURRENTTAB;
    BRW1.AddSortOrder(cuitThumb_, findKey(table, "COM1:Por_Cuit"), byCuit_, Ctl::COM1_CUIT, COM1::CUIT);
    BRW1.AddSortOrder(nameThumb_, findKey(table, "COM1:Por_RazonSocial"), byName_, Ctl::COM1_RAZONSOCIAL,
                      COM1::RAZONSOCIAL);
    for (const util::FieldRef& field :
         {util::FieldRef(COM1::RAZONSOCIAL), util::FieldRef(COM1::CUIT), util::FieldRef(COM1::TELEFONO),
          util::FieldRef(COM1::EMAIL), util::FieldRef(COM1::ID)}) {
      BRW1.AddField(field);
    }
  }

  void addDeclarationOrder() {
    BRW11.AddSortOrder(findKey(dictionary::tableDef(dictionary::Table::CTA_COMERCIO), "CTA2:Por_Com_fecha"));
    BRW11.AddRange(CTA2::COMERCIO, *Relate::CTA_COMERCIO, *Relate::COMERCIO);
    byDate_.Init(0, CTA2::FECHA, true, BRW11);
    BRW11.AddLocator(byDate_);
    for (const util::FieldRef& field :
         {util::FieldRef(CTA2::FECHA), util::FieldRef(CTA2::REMUNART100), util::FieldRef(CTA2::EMPLEAART100),
          util::FieldRef(CTA2::DEPOSIART100), util::FieldRef(CTA2::REMUNART101), util::FieldRef(CTA2::EMPLEAART101),
          util::FieldRef(CTA2::DEPOSIART101), util::FieldRef(CTA2::BOLETA), util::FieldRef(CTA2::COMERCIO),
          util::FieldRef(CTA2::ID)}) {
      BRW11.AddField(field);
    }
  }

  void addAffiliateOrder() {
    BRW6.AddSortOrder(findKey(dictionary::tableDef(dictionary::Table::TITULAR), "TIT:Por_Comercio"));
    BRW6.AddRange(TIT::COMERCIO, *Relate::TITULAR, *Relate::COMERCIO);
    byAffiliate_.Init(0, TIT::NOMBRE, true, BRW6);
    BRW6.AddLocator(byAffiliate_);
    for (const util::FieldRef& field :
         {util::FieldRef(TIT::NOMBRE), util::FieldRef(TIT::CUIL), util::FieldRef(TIT::FECHA_ALTA),
          util::FieldRef(TIT::FECHA_BAJA), util::FieldRef(TIT::ID), util::FieldRef(TIT::COMERCIO)}) {
      BRW6.AddField(field);
    }
  }

  // "Reimprimir Boleta": the chosen declaration goes to the business variables, as the sworn declaration
  // leaves it, and its slip is made again with the total it was declared with (its "Actas" included).
  void reprintSlip() {
    MyWindow->update();
    Update();
    // With no declaration listed there is nothing to reprint: a slip of blank figures would pass for one.
    if (BRW11.Records() == 0) {
      message(
          "No hay una declaración jurada elegida para reimprimir su boleta.|Elija la declaración en la "
          "lista de pagos de la empresa."_cp,
          "Reimprimir Boleta", Icon::Exclamation);
      return;
    }
    // The row as it is stored, whole: the list holds only the fields it shows, not the "Actas" of its total.
    if (Access::CTA_COMERCIO->TryFetch(dictionary::keys::CTA_COMERCIO[0]) != Level::Benign) {
      message("La declaración jurada elegida ya no está guardada: no hay boleta que reimprimir."_cp,
              "Reimprimir Boleta", Icon::Exclamation);
      Reset(true);
      return;
    }
    loadStoredDeclaration();
    // Past its due date and unpaid, once the office has interest rates, the slip is offered with the interest
    // up to today, as a slip of its own; the declaration's own slip stays what it was.
    const runtime::Date today = runtime::today();
    const auto lateness = latenessOfStoredDeclaration(today);
    if (!lateness) return;  // the user was shown why
    if (lateness->late) {
      const auto rates = storedRates();
      if (!rates) return;
      if (!rates->empty()) {
        const std::string question = std::string("La boleta venció el "_cp) + runtime::formatDate(lateness->due, "d6") +
                                     std::string(".|¿Reimprime la boleta con intereses al "_cp) +
                                     runtime::formatDate(today, "d6") + "?";
        switch (message(question, "Reimprimir Boleta", Icon::Question, "&Con intereses|&Sin intereses|&Cancelar", 1)) {
          case 1: {
            const auto slip = issueInterestSlip(today);
            if (!slip) return;  // the user was told why
            G_BOLETA = runtime::FixedString<13>(slip->number);
            Imp_Boleta({}, askToPrintWithoutBankCode, slip->interest);
            return;
          }
          case 2: break;
          default: return;
        }
      }
    }
    Imp_Boleta();
  }

  // "Buscar": with a year, the chosen business's declarations of that year; without one, all of them. The
  // filter stays until "Buscar" is pressed again, following the business chosen (L_COM: DeclarationBrowse).
  void filterByYear() {
    MyWindow->update();
    BRW11.SetFilter("");
    Reset(true);
    if (L_ANIO > 0) {
      BRW11.SetFilter(kYearFilter);
      Reset(true);
    }
  }

  WindowDef definition() {
    WindowDef w("Consulta de Empresas");
    w.font("Arial", 8).at(0, 0, 470, 340);
    w.add(list(Ctl::BROWSE1, ui::browseList(BRW1.ListQueue),
               {column("Razon Social", 166, Align::Left, "s40"), column("Cuit", 61, Align::Center, "P##-########-#P"),
                column("Telefono", 83, Align::Left, "s20"), column("E-mail", 160, Align::Left, "s40"),
                column("", 0, Align::Right, "n-14")})
              .pages()
              .tipText("Administador de Comercio")
              .at(8, 36, 404, 112));
    w.add(listButton(Ctl::VIEW2, "&Ver", "Visualizar", 418, 36));
    w.add(listButton(Ctl::INSERT3, "&Agregar", "Agrega Registro", 418, 54));
    w.add(listButton(Ctl::CHANGE3, "&Cambiar", "Cambia Registro", 418, 72));
    w.add(listButton(Ctl::DELETE3, "&Borrar", "Borra Registro", 418, 90));
    w.add(
        sheet(Ctl::CURRENTTAB)
            .with({tab(Ctl::TAB_4, "Por Razon Social")
                       .with({prompt("Busqueda:").at(10, 20, 40, 10),
                              entry(Ctl::COM1_RAZONSOCIAL, bind(byName_.Shadow), "s50").at(52, 18, 200, 12).immediate(),
                              button(Ctl::BUTTON12, "Importar Datos").at(350, 17, 60, 14)}),
                   tab(Ctl::TAB_5, "Por Cuit")
                       .with({prompt("Busqueda:").at(10, 20, 40, 10),
                              entry(Ctl::COM1_CUIT, bind(byCuit_.Shadow), "s20").at(52, 18, 90, 12).immediate()})})
            .at(4, 4, 462, 150));
    w.add(button(Ctl::CLOSE, "&Salir").tipText("Salir").cancelButton().at(418, 130, 44, 14));
    w.add(sheet(Ctl::SHEET2)
              .with({tab(Ctl::TAB4, "Pagos")
                         .with({prompt(std::string("AÑO:"_cp)).at(10, 176, 24, 10),
                                entry(Ctl::L_ANIO, bind(L_ANIO), "n4B").at(36, 174, 30, 12),
                                button(Ctl::BUTTON7, "Reimprimir Boleta").at(300, 173, 70, 14),
                                button(Ctl::BUTTON11, "Buscar").at(72, 173, 44, 14),
                                list(Ctl::LIST4, ui::browseList(BRW11.ListQueue), declarationColumns())
                                    .pages()
                                    .tipText("Browsing Records")
                                    .at(8, 192, 454, 120)}),
                     tab(Ctl::TAB5, "Beneficiarios")
                         .with({list(Ctl::LIST, ui::browseList(BRW6.ListQueue),
                                     {column("Nombre", 128, Align::Left, "s30"),
                                      column("Cuil", 69, Align::Center, "P##-########-#P"),
                                      column("Fecha Alta", 57, Align::Center, "d6"),
                                      column("Fecha Baja", 40, Align::Center, "d6")})
                                    .pages()
                                    .tipText("Browsing Records")
                                    .at(8, 176, 400, 136),
                                listButton(Ctl::INSERT, "&Agregar", "", 414, 176),
                                listButton(Ctl::CHANGE, "&Cambiar", "", 414, 194),
                                listButton(Ctl::DELETE, "&Borrar", "", 414, 212)})})
              .at(4, 158, 462, 160));
    return w;
  }

  static std::vector<ColumnDef> declarationColumns() {
    return {column("Fecha", 35, Align::Center, "d14"),
            column("Remuneracion", 51, Align::Decimal, "n-14.2").inGroup("Articulo 100"),
            column("Cant.Pers.", 39, Align::Right, "n5").inGroup("Articulo 100"),
            column("Deposito", 68, Align::Decimal, "n-14.2").inGroup("Articulo 100"),
            column("Remuneracion", 55, Align::Decimal, "n-14.2").inGroup("Cuota Societaria"),
            column("Cant.Pers.", 42, Align::Center, "n6").inGroup("Cuota Societaria"),
            column("Deposito", 32, Align::Right, "n12.2").inGroup("Cuota Societaria"),
            column("Boleta", 52, Align::Left, "s13"),
            column("Comercio", 0, Align::Right, "n6")};
  }

  ComercioBrowse BRW1;
  std::int32_t L_ANIO = 0;
  std::int32_t L_COM = 0;
  DeclarationBrowse BRW11{L_COM};
  ui::BrowseClass BRW6;
  std::unique_ptr<storage::View> comercios_, declaraciones_, titulares_;
  ui::EntryLocatorClass byCuit_;
  ui::IncrementalLocatorClass byName_;
  ui::StepStringClass cuitThumb_, nameThumb_;
  ui::StepLocatorClass byDate_;
  ui::StepLocatorClass byAffiliate_;
};

}  // namespace

void BrowseComercios() {
  BrowseComerciosWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
