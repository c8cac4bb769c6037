#include "procedures/win_declaracion_jurada.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "dictionary_access/relate.h"
#include "procedures/declaration_checks.h"
#include "procedures/declaration_figures.h"
#include "procedures/declaration_store.h"
#include "procedures/imp_boleta.h"
#include "procedures/procedure_notices.h"
#include "procedures/procedure_window.h"
#include "procedures/select_comercio.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"
#include "util/program_settings.h"

namespace procedures {

using namespace runtime;
namespace Ctl = DeclaracionCtl;

namespace {

constexpr int kBusinessLookup = 1;

// A line's deposit, which follows its remuneration while the window computed it; one the clerk typed stays
// until "Modificar".
struct DepositLine {
  const app::SharedValue<Money>& remuneration;
  app::SharedValue<Money>& deposit;
  bool computed = false;

  void compute() {
    deposit = depositFor(remuneration.get().value());
    computed = true;
  }
  // A remuneration entered: the deposit is computed when there is none or when the window computed it.
  void remunerationChanged() {
    if (computed || deposit.get().value().isZero()) compute();
  }
  // The business's last figures: a deposit that is 2 % of its remuneration is taken as computed.
  void loaded() { computed = deposit.get().value() == depositFor(remuneration.get().value()); }
};

WindowDef declaracionWindow() {
  WindowDef w("Genera la Declaracion Jurada");
  w.font("Verdana", 8).at(0, 0, 330, 184);
  w.add(prompt("Empresa:").at(8, 10, 36, 10));
  w.add(button(Ctl::CALLLOOKUP, "...").at(46, 8, 14, 12));
  w.add(entry(Ctl::G_EMPRESA, bind(::G_EMPRESA), "n6").at(62, 8, 34, 12));
  w.add(display(Ctl::COM1_RAZONSOCIAL, bind(COM1::RAZONSOCIAL), "s50").at(100, 10, 220, 10));
  w.add(prompt("Mes:").at(8, 26, 36, 10));
  w.add(entry(Ctl::G_MES, bind(::G_MES), "n2").at(62, 24, 18, 12));
  w.add(panel()
            .at(4, 40, 322, 102)
            .with({
                prompt(std::string("Año:"_cp)).at(8, 46, 36, 10),
                entry(Ctl::G_ANO, bind(::G_ANO), "n4").at(62, 44, 26, 12),
                prompt(std::string("Remuneración Total"_cp)).at(84, 62, 80, 10),
                prompt("Cantidad de Personas").at(168, 62, 70, 10),
                prompt("Total a Depositar").at(242, 62, 78, 10),
                prompt(std::string("Artículo 100:"_cp)).at(8, 78, 74, 10),
                entry(Ctl::G_REMUNART100, bind(::G_REMUNART100), "n-17.2").at(84, 76, 78, 12),
                entry(Ctl::G_PERART100, bind(::G_PERART100), "n5").at(168, 76, 40, 12),
                entry(Ctl::G_DEPOSART100, bind(::G_DEPOSART100), "n-17.2").at(242, 76, 78, 12),
                prompt("Cuota Sindical:").at(8, 94, 74, 10),
                entry(Ctl::G_REMUNCS, bind(::G_REMUNCS), "n-17.2").at(84, 92, 78, 12),
                entry(Ctl::G_PERCS, bind(::G_PERCS), "n5").at(168, 92, 40, 12),
                entry(Ctl::G_DEPOSCS, bind(::G_DEPOSCS), "n-17.2").at(242, 92, 78, 12),
                prompt("Actas:").at(8, 110, 74, 10),
                display(Ctl::G_ACTAS, bind(::G_ACTAS), "s40").at(84, 110, 154, 10),
                display(Ctl::G_IMPACTA, bind(::G_IMPACTA), "n-17.2").at(242, 110, 78, 10),
                line().at(8, 124, 312, 1),
                prompt("Total a Depositar:").at(168, 128, 70, 10),
                entry(Ctl::G_TOTAL, bind(::G_TOTAL), "n-17.2").at(242, 126, 78, 12),
            }));
  w.add(button(Ctl::BUTTON4, "Aceptar").at(152, 154, 50, 14));
  w.add(button(Ctl::CANCEL, "&Cancelar").tipText("Cancela Operacion").at(208, 154, 50, 14));
  w.add(button(Ctl::BUTTON5, "Modificar").at(264, 154, 50, 14));
  return w;
}

// Everything the window works on back to zero and blanks, as a new declaration starts.
void clearDeclaration() {
  G_EMPRESA = 0;
  G_MES = 0;
  G_ANO = 0;
  clearFigures();
}

class WinDeclaracionJuradaWindow : public ProcedureWindow {
 public:
  WinDeclaracionJuradaWindow() : ProcedureWindow("win_declaracionJurada") {}

  Level Init() override {
    if (const Level level = initFromCaller(Ctl::CALLLOOKUP); level != Level::Benign) return level;
    startDeclaration();
    AddItem(Ctl::CANCEL, RequestCancelled);
    Relate::COMERCIO->Open();
    Relate::SECUENCIA->Open();
    Access::CTA_COMERCIO->UseFile();
    FilesOpened = true;
    Open(declaracionWindow());
    AddItem(resizer_);
    SetAlerts();
    return Level::Benign;
  }

  Level Kill() override {
    const Level level = ProcedureWindow::Kill();
    if (level != Level::Benign) return level;
    if (FilesOpened) {
      Relate::COMERCIO->Close();
      Relate::SECUENCIA->Close();
      FilesOpened = false;
    }
    return Level::Benign;
  }

  using WindowManager::Run;
  // Every procedure it calls is the business look-up.
  std::uint8_t Run(int number, std::uint8_t request) override {
    return runCalled(number, request, {{number, SelectComercio}});
  }

  Level TakeAccepted() override {
    const Level level = WindowManager::TakeAccepted();
    if (level != Level::Benign) return level;
    switch (accepted()) {
      case Ctl::CALLLOOKUP: return lookUpBusiness();
      case Ctl::G_EMPRESA: return businessLeft();
      case Ctl::G_MES: return G_MES < 0 || G_MES > 12 ? refuse("Mes Incorrecto", Ctl::G_MES) : Level::Benign;
      case Ctl::G_ANO: return G_ANO < 2011 ? refuse(std::string("Año Incorrecto"_cp), Ctl::G_ANO) : Level::Benign;
      case Ctl::G_REMUNART100: return remunerationChanged(art100_);
      case Ctl::G_REMUNCS: return remunerationChanged(cs_);
      case Ctl::G_DEPOSART100: return depositTyped(art100_);
      case Ctl::G_DEPOSCS: return depositTyped(cs_);
      case Ctl::BUTTON5: return clearDeposits();
      case Ctl::BUTTON4: return acceptDeclaration();
      default: return Level::Benign;
    }
  }

 private:
  // Everything back to zero and blanks, no deposit computed yet.
  void startDeclaration() {
    clearDeclaration();
    art100_.computed = cs_.computed = false;
  }

  void businessLoaded() {
    loadBusinessFigures();
    art100_.loaded();
    cs_.loaded();
  }

  // Shows what is wrong and keeps the user on the entry.
  Level refuse(const std::string& text, ControlId control) {
    message(text);
    MyWindow->select(control);
    return Level::Notify;
  }

  // The chosen business with its figures; false when the user left the list without one.
  bool pickBusiness() {
    if (Run(kBusinessLookup, SelectRecord) != RequestCompleted) return false;
    G_EMPRESA = COM1::ID.get();
    businessLoaded();
    return true;
  }

  Level lookUpBusiness() {
    MyWindow->update();
    COM1::ID = G_EMPRESA.get();
    pickBusiness();
    Reset(true);
    return Level::Benign;
  }

  Level businessLeft() {
    if (G_EMPRESA == 0) return refuse("Ingrese el Comercio", Ctl::G_EMPRESA);
    Level level = Level::Benign;
    if (fetchBusiness()) {
      businessLoaded();
    } else if (!pickBusiness()) {
      clearFigures();
      art100_.computed = cs_.computed = false;
      MyWindow->select(Ctl::G_EMPRESA);
      level = Level::Notify;
    }
    Reset(true);
    return level;
  }

  static bool fetchBusiness() {
    COM1::ID = G_EMPRESA.get();
    return Access::COMERCIO->TryFetch(dictionary::keys::COMERCIO[0]) == Level::Benign;
  }

  Level remunerationChanged(DepositLine& line) {
    line.remunerationChanged();
    recomputeTotal();
    MyWindow->display();
    return Level::Benign;
  }

  Level depositTyped(DepositLine& line) {
    line.computed = false;
    recomputeTotal();
    MyWindow->display();
    return Level::Benign;
  }

  // "Modificar": both deposits are computed again from their remunerations as these are entered; until then
  // the total is the "Actas" amount alone.
  Level clearDeposits() {
    MyWindow->update();
    G_DEPOSART100 = Money();
    G_DEPOSCS = Money();
    art100_.computed = cs_.computed = false;
    recomputeTotal();
    MyWindow->select(Ctl::G_REMUNART100);
    MyWindow->display();
    return Level::Benign;
  }

  // What keeps the entries from being stored, said with the user on the entry to fix; Benign when none.
  Level checkEntries() {
    if (const auto refusal = declarationRefusal()) return refuse(refusal->message, refusal->entry);
    return Level::Benign;
  }

  static bool confirm(std::string_view text, std::string_view caption) {
    return message(text, caption, Icon::Question, "&SI|&No", 2) == 1;
  }

  Level acceptDeclaration() {
    MyWindow->update();
    // A remuneration changed without leaving its entry still moves the deposit the window computed.
    for (DepositLine* line : {&art100_, &cs_}) {
      if (line->computed) line->compute();
    }
    recomputeTotal();
    MyWindow->display();
    if (const Level level = checkEntries(); level != Level::Benign) return level;
    if (!confirm("Confirma la Operación...?"_cp, "Confirma Declaración Jurada"_cp)) return Level::Benign;
    if (declareMonth(askToOverwrite) != StoreOutcome::Stored) {
      // The entries stay on screen to be stored again or changed.
      Reset(true);
      return Level::Benign;
    }
    if (confirm("Imprime la Boleta.?", "Impresion de la Boleta")) {
      // The slip of the row just stored, read back as a reprint reads it: the same number, the same total.
      loadStoredDeclaration();
      Imp_Boleta();
    }
    startDeclaration();
    G_BOLETA = FixedString<13>();
    COM1::RAZONSOCIAL = "";
    Reset(true);
    return Level::Benign;
  }

  DepositLine art100_{G_REMUNART100, G_DEPOSART100};
  DepositLine cs_{G_REMUNCS, G_DEPOSCS};
};

}  // namespace

void Win_DeclaracionJurada() {
  WinDeclaracionJuradaWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
