#include "procedures/imp_boleta.h"

#include <string>
#include <utility>

#include "app_state/globals.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "dictionary_access/relate.h"
#include "procedures/bus_letra.h"
#include "procedures/collection_parameters.h"
#include "procedures/deposit_account.h"
#include "procedures/report_procedure.h"
#include "procedures/slip_layout.h"
#include "procedures/slip_texts.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"
#include "runtime/window/window_runtime.h"
#include "util/program_settings.h"

namespace procedures {
namespace {

using dictionary::Table;

constexpr std::size_t kWordLineWidth = 50;

class ImpBoletaWindow : public ReportProcedure {
 public:
  ImpBoletaWindow(PrintWithoutBankCode withoutBankCode, std::optional<SlipInterest> interest)
      : ReportProcedure("imp_boleta", "Reporte de Listado"),
        withoutBankCode_(std::move(withoutBankCode)),
        report_(slipReport()) {
    values_.interest = std::move(interest);
  }

  Level Init() override {
    if (const Level level = initProcedure(); level != Level::Benign) return level;
    Relate::BANCODEP->Open();
    Relate::COMERCIO->Open();
    Relate::LISTADO->Open();
    Access::LOCALIDAD->UseFile();
    FilesOpened = true;
    readDepositAccount();
    readBusiness();
    if (!prepareValues()) return Level::Notify;
    // Asked once the slip can be printed at all, so that a slip refused anyway asks nothing.
    if (const auto missing = missingForSlip(); missing && !withoutBankCode_(*missing)) return Level::Notify;
    report_.jobTitle = slipTitle(G_BOLETA.get().view(), COM1::RAZONSOCIAL.get(), G_MES, G_ANO);
    band_ = slipBand(values_);
    return startReport(Table::LISTADO, {}, report_);
  }

  Level Kill() override {
    const Level level = ReportProcedure::Kill();
    if (FilesOpened) {
      Relate::BANCODEP->Close();
      Relate::COMERCIO->Close();
      Relate::LISTADO->Close();
      FilesOpened = false;
    }
    return level;
  }

 protected:
  Level printRow() override {
    Job().print(band_);
    return Level::Benign;
  }

 private:
  // The declaration's business; a blank record when it is not found.
  static void readBusiness() {
    dictionary::record(Table::COMERCIO).clear();
    COM1::ID = G_EMPRESA.get();
    if (Access::COMERCIO->TryFetch(dictionary::keys::COMERCIO[0]) != Level::Benign) {
      dictionary::record(Table::COMERCIO).clear();
    }
  }

  // The town of the business in COM1's buffer (COM1:LOCALIDAD by LOC:POR_ID); blank when it has none or the
  // town is not found. The thread's LOCALIDAD record stays as its caller had it.
  static std::string businessTown() {
    const std::int32_t town = COM1::LOCALIDAD.get();
    if (town == 0) return {};
    dictionary::access::TableAccess& towns = *Access::LOCALIDAD;
    data::SnapshotHandle callers = towns.SaveBuffer();
    LOC::ID = town;
    std::string name;
    if (towns.TryFetch(dictionary::keys::LOCALIDAD[0]) == Level::Benign) name = LOC::DESCRIPCION.clipped();
    towns.RestoreBuffer(callers, true);
    return name;
  }

  // Everything the slip computes from the declaration; false (the user told why) when its figures cannot
  // be printed in the bank's codes or in words.
  bool prepareValues() {
    values_.organisation = util::organisationName();
    values_.town = businessTown();
    values_.MES = slipMonthName(G_MES);
    values_.year = G_ANO;
    values_.art100 = {G_PERART100, G_REMUNART100.get(), G_DEPOSART100.get()};
    values_.membership = {G_PERCS, G_REMUNCS.get(), G_DEPOSCS.get()};
    values_.total = G_TOTAL.get();
    values_.L_BOLETA = slipNumberCaption(G_BOLETA.get().view());
    const auto due = storedDueDate(G_MES, G_ANO);
    if (!due) return false;  // the user was shown why
    values_.due = std::string("Vencimiento: ") + runtime::formatDate(*due, "d6");
    // The bank collects what the codes carry: with interest, each line's deposit plus its interest.
    SlipLine art100 = values_.art100;
    SlipLine membership = values_.membership;
    if (values_.interest) {
      art100.deposit = art100.deposit + values_.interest->art100;
      membership.deposit = membership.deposit + values_.interest->membership;
    }
    try {
      values_.codes = slipCodes(BAN1::CODIGO.get(), COM1::CUIT.get().substr(0, 11), G_MES, G_ANO, art100,
                                membership, util::slipAmountDigits());
      // Every word is printed: the lines take what the words need rather than cutting the amount short.
      values_.words = slipWordLines(Bus_Letra(amountToPay(values_).toDouble()), kWordLineWidth);
    } catch (const runtime::ValueError& e) {
      runtime::message(e.what(), "Boleta", Icon::Exclamation);
      return false;
    }
    return true;
  }

  PrintWithoutBankCode withoutBankCode_;
  runtime::report::ReportDef report_;
  runtime::report::Band band_;
  SlipValues values_;
};

}  // namespace

void Imp_Boleta(const std::filesystem::path& pdf, const PrintWithoutBankCode& withoutBankCode,
                const std::optional<SlipInterest>& interest) {
  ImpBoletaWindow ThisWindow(withoutBankCode, interest);
  ThisWindow.writeTo(pdf);
  GlobalResponse = ThisWindow.Run();
}

}  // namespace procedures
