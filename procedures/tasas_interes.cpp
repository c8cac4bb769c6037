/*
 * Keeps the interest-rate table TASA_INTERES through two windows: a list in the order of the
 * "TAS:Por_Desde" key, whose record buttons run UpdateTasaInteres, and a form for one rate. The
 * form saves through UpdateForm::save only after its own check passes for both the day and the
 * monthly percentage. TasasInteres and UpdateTasaInteres each build their window on the stack, run
 * it and leave its response in GlobalResponse.
 */
#include "procedures/tasas_interes.h"

#include <string>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary_access/relate.h"
#include "procedures/form_controls.h"
#include "procedures/update_form.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {

using namespace runtime;

namespace {

constexpr std::string_view kRateCaption = "Tasa de Interés"_cp;

class TasasInteresWindow : public LookupWindow {
 public:
  TasasInteresWindow() : LookupWindow("TasasInteres", dictionary::Table::TASA_INTERES, *Relate::TASA_INTERES) {
    // Names UpdateTasaInteres as the procedure the list runs to insert, change or delete a rate.
    keptThrough(UpdateTasaInteres);
  }

 protected:
  WindowDef Definition() override {
    return lookupWindow(std::string("Tasas de Interés por Mora"_cp), "Tasas mensuales por fecha de vigencia",
                        {column("Desde", 60, Align::Left, "d6"), column("Tasa mensual %", 70, Align::Right, "n7.2")},
                        {{"Por Fecha", {}}});
  }

  void AddOrders() override {
    // The only sort order, so the list always runs by the day each rate applies from; the two
    // fields added next feed its two columns.
    BRW1.AddSortOrder(dateThumb_, key("TAS:Por_Desde"));
    BRW1.AddField(TAS::DESDE);
    BRW1.AddField(TAS::TASAMENSUAL);
  }

 private:
  ui::StepClass dateThumb_;
};

WindowDef tasaWindow() {
  namespace Ctl = TasaCtl;
  WindowDef w{std::string(kRateCaption)};
  w.font("Arial", 8).at(0, 0, 200, 84);
  w.add(formSheet(Ctl::CurrentTab, Ctl::Tab1,
                  {
                      prompt("Desde:").at(10, 22, 60, 10),
                      entry(Ctl::TAS_DESDE, bind(TAS::DESDE), "d6").at(76, 20, 50, 12),
                      prompt("Tasa mensual %:").at(10, 38, 60, 10),
                      entry(Ctl::TAS_TASAMENSUAL, bind(TAS::TASAMENSUAL), "n7.2").at(76, 36, 40, 12),
                  })
            .at(4, 4, 192, 56));
  w.add(formOkButton(Ctl::OK).at(92, 66, 50, 14));
  w.add(formCancelButton(Ctl::CANCEL).at(146, 66, 50, 14));
  return w;
}

class UpdateTasaInteresWindow : public UpdateForm {
 public:
  UpdateTasaInteresWindow()
      : UpdateForm("UpdateTasaInteres", dictionary::Table::TASA_INTERES, TasaCtl::OK, TasaCtl::CANCEL) {}

  Level Init() override {
    // Focus starts on the day; the history key restores the day as field 2 and the rate as field
    // 3; no entry turns read-only when viewing.
    return openForm({TasaCtl::TAS_DESDE, {{TasaCtl::TAS_DESDE, 2}, {TasaCtl::TAS_TASAMENSUAL, 3}}, {}}, tasaWindow);
  }

 protected:
  // A rate without its day or with a percentage out of range is refused even when its entry was never touched.
  Level save() override {
    // Takes the entries into the fields first, so the checks below read what the user sees.
    MyWindow->update();
    for (const ControlId control : {TasaCtl::TAS_DESDE, TasaCtl::TAS_TASAMENSUAL}) {
      // Stops at the first refusal: check has already shown its message and put the user on that
      // entry, so a second failure waits for the next "&Aceptar".
      if (checks_.check(control) != Level::Benign) return Level::Notify;
    }
    return UpdateForm::save();
  }

  Level check(ControlId control) override {
    std::string refusal;
    // kNoDate means no day was entered.
    if (control == TasaCtl::TAS_DESDE && TAS::DESDE.get() == kNoDate) {
      refusal = "Ingrese la fecha desde la que rige la tasa.";
    } else if (control == TasaCtl::TAS_TASAMENSUAL &&
               (TAS::TASAMENSUAL.get().isNegative() || TAS::TASAMENSUAL.get() > Decimal(100))) {
      // Zero passes because only negatives are refused, and 100 passes because only values above
      // it are. For example -0.5 and 100.01 are both refused.
      refusal = "La tasa mensual va de 0 a 100 %.";
    }
    // Only a refusal message makes this entry fail; every other control reaches this point and
    // passes.
    if (refusal.empty()) return Level::Benign;
    message(refusal, std::string(kRateCaption), Icon::Exclamation);
    MyWindow->select(control);
    return Level::Notify;
  }
};

}  // namespace

void TasasInteres() {
  TasasInteresWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

void UpdateTasaInteres() {
  UpdateTasaInteresWindow ThisWindow;
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
