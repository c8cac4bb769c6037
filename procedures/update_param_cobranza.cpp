/*
 * Edits the one row of PARAM_COBRANZA, the collection parameters, and always opens it as a change.
 * readRow fetches that row by kCollectionParametersId. When the fetch reports the record as not
 * available, the form switches to inserting it with kDefaultDueDay. The due day is checked when
 * its entry is left and again on save. The "Tasas" button runs the TasasInteres list over this
 * form with the request cleared, then restores it.
 */
#include "procedures/update_param_cobranza.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "errors/message_ids.h"
#include "procedures/collection_parameters.h"
#include "procedures/form_controls.h"
#include "procedures/tasas_interes.h"
#include "procedures/update_form.h"
#include "runtime/process/last_error.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using namespace runtime;
namespace Ctl = ParamCobranzaCtl;

namespace {

// Used both as the window's title and as the title of the due-day message.
constexpr std::string_view kCaption = "Parámetros de Cobranza"_cp;

WindowDef paramWindow() {
  WindowDef w{std::string(kCaption)};
  w.font("Arial", 8).at(0, 0, 240, 100);
  w.add(formSheet(Ctl::CurrentTab, Ctl::Tab1,
                  {
                      prompt(std::string("Vencimiento: día"_cp)).at(10, 22, 64, 10),
                      entry(Ctl::PCO_DIAVENCIMIENTO, bind(PCO::DIAVENCIMIENTO), "n2").at(76, 20, 20, 12),
                      prompt(std::string("del mes siguiente al período"_cp)).at(100, 22, 120, 10),
                      button(Ctl::RATES, std::string("&Tasas de interés..."_cp)).at(10, 42, 90, 14),
                  })
            .at(4, 4, 232, 70));
  w.add(formOkButton(Ctl::OK).at(130, 80, 50, 14));
  w.add(formCancelButton(Ctl::CANCEL).at(184, 80, 50, 14));
  return w;
}

class UpdateParamCobranzaWindow : public UpdateForm {
 public:
  UpdateParamCobranzaWindow()
      : UpdateForm("UpdateParamCobranza", dictionary::Table::PARAM_COBRANZA, Ctl::OK, Ctl::CANCEL) {}

  Level Init() override {
    // The form always edits the one row, whatever its caller asked.
    GlobalRequest = ChangeRecord;
    // Focus starts on the due day, which the history key restores as field 2.
    return openForm({Ctl::PCO_DIAVENCIMIENTO, {{Ctl::PCO_DIAVENCIMIENTO, 2}}, {}}, paramWindow);
  }

 protected:
  // readRow runs before the baseline is taken, so a newly primed row with its default day does not
  // count as a change.
  Level primeRecord() override { return primeOneRow([this] { return readRow(); }); }

  Level save() override {
    // Takes the entries into the fields, so the day is checked even if it was never edited.
    MyWindow->update();
    if (checks_.check(Ctl::PCO_DIAVENCIMIENTO) != Level::Benign) return Level::Notify;
    return UpdateForm::save();
  }

  Level takeControl(ControlId control) override {
    if (control != Ctl::RATES) return UpdateForm::takeControl(control);
    // The list of rates stands over the form, on the same thread, and keeps its own records.
    const std::uint8_t request = GlobalRequest;
    GlobalRequest = 0;
    TasasInteres();
    GlobalRequest = request;
    return Level::Benign;
  }

  Level check(ControlId control) override {
    if (control != Ctl::PCO_DIAVENCIMIENTO) return Level::Benign;
    const std::int32_t day = PCO::DIAVENCIMIENTO.get();
    // For example, 0 and 32 are refused, while 1 passes.
    if (day >= 1 && day <= kLastDueDay) return Level::Benign;
    message(std::string("El día de vencimiento va de 1 a 31 (en un mes más corto, vence su último día)."_cp),
            std::string(kCaption), Icon::Exclamation);
    MyWindow->select(control);
    return Level::Notify;
  }

 private:
  // The one row. A store without it gets it: the form inserts it under its number, with the usual due day.
  Level readRow() {
    dictionary::access::TableAccess& file = *Access::PARAM_COBRANZA;
    if (file.UseFile() != Level::Benign) return Level::Notify;
    // Clears the buffer first, so nothing left in it from before survives when no row is found.
    dictionary::record(dictionary::Table::PARAM_COBRANZA).clear();
    PCO::ID = kCollectionParametersId;
    // Looks the row up by the first key of PARAM_COBRANZA, using the ID just set.
    if (file.TryFetch(dictionary::keys::PARAM_COBRANZA[0]) == Level::Benign) return Level::Benign;
    // Only a missing record leads to inserting one; any other error is reported as a failed read
    // and the form does not open.
    if (runtime::lastErrorCode() != runtime::ErrorCode::RecordNotAvailable) {
      file.Throw(errors::msg::ReadFailed);
      return Level::Notify;
    }
    // From here the form inserts, and InsertAction is set to 2 for this record.
    Request = InsertRecord;
    OriginalRequest = InsertRecord;
    InsertAction = 2;
    const Level primed = file.PrimeRecord();  // numbered 1 in the empty table
    // The default day is set after PrimeRecord and only when priming succeeded, so it is the value
    // the form starts from.
    if (primed == Level::Benign) PCO::DIAVENCIMIENTO = kDefaultDueDay;
    return primed;
  }
};

}  // namespace

void UpdateParamCobranza() {
  UpdateParamCobranzaWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
