#include "procedures/update_banco.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary_access/access.h"
#include "dictionary_access/relate.h"
#include "dictionary/fields.h"
#include "dictionary/records.h"
#include "procedures/deposit_account.h"
#include "procedures/form_controls.h"
#include "procedures/procedure_window.h"
#include "procedures/refused_entries.h"
#include "runtime/window/window_runtime.h"
#include "ui/toolbar_update_class.h"

namespace procedures {

using namespace runtime;
namespace Ctl = BancoCtl;

namespace {

WindowDef bancoWindow() {
  WindowDef w(std::string("Cuenta para Depósito"_cp));
  w.font("Arial", 8).at(0, 0, 220, 110);
  w.add(formSheet(Ctl::CurrentTab, Ctl::Tab1, {
      prompt("Banco:").at(10, 22, 40, 10),
      entry(Ctl::BAN1_NOMBRE, bind(BAN1::NOMBRE), "s40").at(56, 20, 150, 12),
      prompt("Cuenta:").at(10, 40, 40, 10),
      entry(Ctl::BAN1_CUENTA, bind(BAN1::CUENTA), "s15").at(56, 38, 70, 12),
      // The bank's code, with which each bar code of the slips begins.
      prompt(std::string("Código:"_cp)).at(10, 58, 40, 10),
      entry(Ctl::BAN1_CODIGO, bind(BAN1::CODIGO), "s5").at(56, 56, 30, 12),
  }).at(4, 4, 212, 80));
  w.add(formOkButton(Ctl::OK).at(110, 90, 50, 14));
  w.add(formCancelButton(Ctl::CANCEL).at(164, 90, 50, 14));
  return w;
}

class UpdateBancoWindow : public ProcedureWindow {
 public:
  UpdateBancoWindow()
      : ProcedureWindow("UpdateBanco"),
        history_(dictionary::tableDef(dictionary::Table::BANCODEP)),
        checks_([this](ControlId control) { return check(control); }) {}

  Level Init() override {
    // The form always edits the deposit account, whatever its caller asked.
    GlobalRequest = ChangeRecord;
    if (const Level level = initFromCaller(Ctl::BAN1_NOMBRE); level != Level::Benign) return level;
    historyFields(dictionary::record(dictionary::Table::BANCODEP), history_,
                  {{Ctl::BAN1_NOMBRE, 2}, {Ctl::BAN1_CUENTA, 3}, {Ctl::BAN1_CODIGO, 4}});
    AddItem(Ctl::CANCEL, RequestCancelled);
    openPrimary(*Relate::BANCODEP);
    InsertAction = 1;
    DeleteAction = 1;
    ChangeAction = 2;
    CancelAction = 2;
    OKControl = Ctl::OK;
    // The row is read before the form takes its baseline, so that only the user's changes count as changes.
    if (readFirstRow() != Level::Benign) return Level::Notify;
    if (PrimeUpdate() != Level::Benign) return Level::Notify;
    Open(bancoWindow());
    AddItem(resizer_);
    captionByRequest();
    AddItem(toolbarForm_);
    SetAlerts();
    return Level::Benign;
  }

  Level TakeAccepted() override {
    const ControlId control = accepted();
    if (control == Ctl::OK) return acceptForm(checks_);
    const Level level = WindowManager::TakeAccepted();
    if (level != Level::Benign) return level;
    return checks_.check(control);
  }

 private:
  // The bank's code goes into every bar code of the slips: its letters are kept in capitals, and a character
  // the bar codes cannot carry is refused here rather than when the first slip is printed.
  Level check(ControlId control) {
    if (control != Ctl::BAN1_CODIGO) return Level::Benign;
    const std::string typed(BAN1::CODIGO.clipped());
    if (const auto code = slipBankCode(typed)) {
      if (*code != typed) {
        BAN1::CODIGO = *code;
        MyWindow->display(Ctl::BAN1_CODIGO);
      }
      return Level::Benign;
    }
    message(std::string("El código del banco sólo puede tener letras, números, blancos y los signos - . $ / + %: "
                        "el banco no podría leer \""_cp) + typed + std::string("\" en los códigos de barras."_cp),
            std::string("Cuenta para Depósito"_cp), Icon::Exclamation);
    MyWindow->select(Ctl::BAN1_CODIGO);
    return Level::Notify;
  }

  // The first row in record order. An empty table gets its first row instead: the form inserts a record
  // numbered now, and closes once it is saved.
  Level readFirstRow() {
    dictionary::access::TableAccess& file = *Access::BANCODEP;
    if (file.UseFile() != Level::Benign) return Level::Notify;
    file.GetFile()->set(0);
    if (file.Next() == Level::Benign) return Level::Benign;
    if (!file.GetEOF()) return Level::Notify;  // the read failed and said why
    Request = InsertRecord;
    OriginalRequest = InsertRecord;
    InsertAction = 2;
    return file.PrimeRecord();
  }

  RecordBuffer history_;
  ui::ToolbarUpdateClass toolbarForm_;
  RefusedEntries checks_;
};

}  // namespace

void UpdateBanco() {
  UpdateBancoWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
