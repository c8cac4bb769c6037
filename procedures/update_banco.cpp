#include "procedures/update_banco.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary_access/access.h"
#include "procedures/deposit_account.h"
#include "procedures/form_controls.h"
#include "procedures/update_form.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using namespace runtime;
namespace Ctl = BancoCtl;

namespace {

WindowDef bancoWindow() {
  WindowDef w(std::string("Cuenta para Depósito"_cp));
  w.font("Arial", 8).at(0, 0, 220, 110);
  w.add(formSheet(Ctl::CurrentTab, Ctl::Tab1,
                  {
                      prompt("Banco:").at(10, 22, 40, 10),
                      entry(Ctl::BAN1_NOMBRE, bind(BAN1::NOMBRE), "s40").at(56, 20, 150, 12),
                      prompt("Cuenta:").at(10, 40, 40, 10),
                      entry(Ctl::BAN1_CUENTA, bind(BAN1::CUENTA), "s15").at(56, 38, 70, 12),
                      // The bank's code, with which each bar code of the slips begins.
                      prompt(std::string("Código:"_cp)).at(10, 58, 40, 10),
                      entry(Ctl::BAN1_CODIGO, bind(BAN1::CODIGO), "s5").at(56, 56, 30, 12),
                  })
            .at(4, 4, 212, 80));
  w.add(formOkButton(Ctl::OK).at(110, 90, 50, 14));
  w.add(formCancelButton(Ctl::CANCEL).at(164, 90, 50, 14));
  return w;
}

class UpdateBancoWindow : public UpdateForm {
 public:
  UpdateBancoWindow() : UpdateForm("UpdateBanco", dictionary::Table::BANCODEP, Ctl::OK, Ctl::CANCEL) {}

  Level Init() override {
    // The form always edits the deposit account, whatever its caller asked.
    GlobalRequest = ChangeRecord;
    return openForm({Ctl::BAN1_NOMBRE, {{Ctl::BAN1_NOMBRE, 2}, {Ctl::BAN1_CUENTA, 3}, {Ctl::BAN1_CODIGO, 4}}, {}},
                    bancoWindow);
  }

 protected:
  Level primeRecord() override { return primeOneRow([this] { return readFirstRow(); }); }

  // The bank's code goes into every bar code of the slips: its letters are kept in capitals, and a character
  // the bar codes cannot carry is refused here rather than when the first slip is printed.
  Level check(ControlId control) override {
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
                        "el banco no podría leer \""_cp) +
                typed + std::string("\" en los códigos de barras."_cp),
            std::string("Cuenta para Depósito"_cp), Icon::Exclamation);
    MyWindow->select(Ctl::BAN1_CODIGO);
    return Level::Notify;
  }

 private:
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
};

}  // namespace

void UpdateBanco() {
  UpdateBancoWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
