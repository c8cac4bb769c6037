#include "procedures/declaration_store.h"

#include <string>

#include "app_state/globals.h"
#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "errors/message_ids.h"
#include "procedures/declaration_figures.h"
#include "procedures/incrementa_secuencia.h"
#include "procedures/procedure_notices.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/session.h"
#include "runtime/values/date.h"
#include "runtime/values/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {
namespace {

using dictionary::Table;
using runtime::operator""_cp;

// As long as a station waits for another to let go of the store.
constexpr int kLockWaitSeconds = 2;

const runtime::KeyDef& porComFecha() { return dictionary::keys::CTA_COMERCIO[1]; }
const runtime::KeyDef& porId() { return dictionary::keys::COMERCIO[0]; }

enum class Month { Declared, NotDeclared, Unreadable };

// Looks for the month's row of the business; when declared, with it in CTA2's buffer. A row that cannot be read
// is not a month not declared yet: taking it for one would add a second row for the month.
Month fetchMonth() {
  dictionary::record(Table::CTA_COMERCIO).clear();
  CTA2::FECHA = runtime::makeDate(1, G_MES, G_ANO);
  CTA2::COMERCIO = G_EMPRESA.get();
  if (Access::CTA_COMERCIO->TryFetch(porComFecha()) == Level::Benign) return Month::Declared;
  return runtime::lastErrorCode() == runtime::ErrorCode::RecordNotAvailable ? Month::NotDeclared : Month::Unreadable;
}

// The figures both a new row and an overwrite take from the declaration.
void fillDeclaredFigures() {
  CTA2::REMUNART100 = G_REMUNART100.get().value();
  CTA2::EMPLEAART100 = G_PERART100.get();
  CTA2::DEPOSIART100 = G_DEPOSART100.get().value();
  CTA2::REMUNART101 = G_REMUNCS.get().value();
  CTA2::EMPLEAART101 = G_PERCS.get();
  CTA2::DEPOSIART101 = G_DEPOSCS.get().value();
  CTA2::IMPORTEACTAS = G_IMPACTA.get().value();
  CTA2::DETALLE = G_ACTAS.get().view();
  CTA2::FECHADECJUR = runtime::today();
}

// A new row for the month under the next slip number. A slip without a number would be one the bank cannot
// tell from others, so no row is added without one.
bool insertMonth() {
  const std::int32_t slip = Incrementa_Secuencia("BOLETA");
  if (slip <= 0) {
    runtime::message("No se pudo obtener el número de boleta: la declaración no fue grabada."_cp, "Boleta",
                     Icon::Exclamation);
    return false;
  }
  dictionary::record(Table::CTA_COMERCIO).clear();
  CTA2::FECHA = runtime::makeDate(1, G_MES, G_ANO);
  CTA2::COMERCIO = G_EMPRESA.get();
  fillDeclaredFigures();
  CTA2::BOLETA = std::to_string(slip);
  return Access::CTA_COMERCIO->Insert() == Level::Benign;  // Insert shows why it failed
}

bool overwriteMonth() {
  fillDeclaredFigures();
  return Access::CTA_COMERCIO->Update() == Level::Benign;  // Update shows why it failed
}

enum class Attempt { Stored, Failed, AlreadyDeclared };

// The month looked for, then added or (once confirmed) overwritten, under the store's write lock. A failure of
// the lock, the read or the commit is set as CTA_COMERCIO's error (the store's reason captured) and failed is
// set: it is shown once the transaction has ended, so that no station waits on the store while the box is open.
Attempt attemptMonth(bool overwriteConfirmed, bool& failed) {
  runtime::storage::Transaction transaction(data::threadSession(), kLockWaitSeconds);
  if (transaction.code() != runtime::ErrorCode::NoError) {
    Access::CTA_COMERCIO->SetError(errors::msg::TransactionFailed);
    failed = true;
    return Attempt::Failed;
  }
  const Month month = fetchMonth();
  if (month == Month::Unreadable) {
    Access::CTA_COMERCIO->SetError(errors::msg::ReadFailed);
    failed = true;
    return Attempt::Failed;
  }
  const bool declared = month == Month::Declared;
  if (declared && !overwriteConfirmed) return Attempt::AlreadyDeclared;
  if (!(declared ? overwriteMonth() : insertMonth())) return Attempt::Failed;
  // A refused commit is rolled back by the transaction: nothing of the month is stored and its slip number
  // is not spent.
  if (transaction.commit() != runtime::ErrorCode::NoError) {
    Access::CTA_COMERCIO->SetError(errors::msg::TransactionFailed);
    failed = true;
    return Attempt::Failed;
  }
  return Attempt::Stored;
}

Attempt writeMonth(bool overwriteConfirmed) {
  bool failed = false;
  const Attempt attempt = attemptMonth(overwriteConfirmed, failed);
  if (failed) Access::CTA_COMERCIO->Throw();
  return attempt;
}

}  // namespace

std::string_view overwriteQuestion() { return "Este mes ya fue generado. Confirma..?"; }

bool askToOverwrite() {
  return runtime::message(overwriteQuestion(), "Confirma Declaración Jurada"_cp, Icon::Question, "&SI|&No", 2) == 1;
}

StoreOutcome storeDeclaration(const OverwriteAnswer& overwrite) {
  // The overwrite question is asked with the store let go; should another station add the month meanwhile,
  // the next pass finds it and asks.
  bool overwriteConfirmed = false;
  for (;;) {
    switch (writeMonth(overwriteConfirmed)) {
      case Attempt::Stored: return StoreOutcome::Stored;
      case Attempt::Failed: return StoreOutcome::Failed;
      case Attempt::AlreadyDeclared:
        if (!overwrite()) return StoreOutcome::Declined;
        overwriteConfirmed = true;
        break;
    }
  }
}

void copyFiguresToBusiness() {
  bool failed = false;
  {
    // Read and written under the store's write lock: another station storing a month of the same business
    // meanwhile waits, instead of changing the business between this read and this write.
    runtime::storage::Transaction transaction(data::threadSession(), kLockWaitSeconds);
    if (transaction.code() != runtime::ErrorCode::NoError) {
      Access::COMERCIO->SetError(errors::msg::TransactionFailed);
      failed = true;
    } else {
      dictionary::record(Table::COMERCIO).clear();
      COM1::ID = G_EMPRESA.get();
      if (Access::COMERCIO->TryFetch(porId()) != Level::Benign) return;
      writeFiguresToBusiness();
      if (Access::COMERCIO->TryUpdate() != Level::Benign) {
        failed = true;
      } else if (transaction.commit() != runtime::ErrorCode::NoError) {
        Access::COMERCIO->SetError(errors::msg::TransactionFailed);
        failed = true;
      }
    }
  }
  // Shown once the transaction has ended, as the month's failures are.
  if (failed) Access::COMERCIO->Throw();
}

StoreOutcome declareMonth(const OverwriteAnswer& overwrite) {
  const StoreOutcome outcome = storeDeclaration(overwrite);
  if (outcome != StoreOutcome::Stored) return outcome;
  copyFiguresToBusiness();
  // A business browse open meanwhile lists the new declaration without being asked.
  runtime::notifyOtherThreads(Notice::DeclarationStored, G_EMPRESA.get());
  return outcome;
}

}  // namespace procedures
