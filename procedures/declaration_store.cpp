#include "procedures/declaration_store.h"

#include <string>

#include "app/globals.h"
#include "data/data_store.h"
#include "dictionary/access/access.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "procedures/declaration_figures.h"
#include "procedures/incrementa_secuencia.h"
#include "runtime/date.h"
#include "runtime/storage/session.h"
#include "runtime/text.h"
#include "runtime/window/window_runtime.h"

namespace procedures {
namespace {

using dictionary::Table;
using runtime::operator""_cp;

// As long as a station waits for another to let go of the store.
constexpr int kLockWaitSeconds = 2;
// Message "Transacción Cancelada".
constexpr int kTransactionFailed = 24;

const runtime::KeyDef& porComFecha() { return dictionary::keys::CTA_COMERCIO[1]; }
const runtime::KeyDef& porId() { return dictionary::keys::COMERCIO[0]; }

bool confirmOverwrite() {
  return runtime::message("Este mes ya fue generado. Confirma..?", "Confirma Declaración Jurada"_cp,
                          Icon::Question, "&SI|&No", 2) == 1;
}

// Looks for the month's row of the business; true with it in CTA2's buffer.
bool fetchMonth() {
  dictionary::record(Table::CTA_COMERCIO).clear();
  CTA2::FECHA = runtime::makeDate(1, G_MES, G_ANO);
  CTA2::COMERCIO = G_EMPRESA.get();
  return Access::CTA_COMERCIO->TryFetch(porComFecha()) == Level::Benign;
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

// One pass under the store's write lock: the month looked for, then added or (once confirmed) overwritten.
Attempt writeMonth(bool overwriteConfirmed) {
  runtime::storage::Transaction transaction(data::threadSession(), kLockWaitSeconds);
  if (transaction.code() != 0) {
    Access::CTA_COMERCIO->Throw(kTransactionFailed);
    return Attempt::Failed;
  }
  const bool declared = fetchMonth();
  if (declared && !overwriteConfirmed) return Attempt::AlreadyDeclared;
  if (!(declared ? overwriteMonth() : insertMonth())) return Attempt::Failed;
  if (transaction.commit() != 0) {
    Access::CTA_COMERCIO->Throw(kTransactionFailed);
    return Attempt::Failed;
  }
  return Attempt::Stored;
}

}  // namespace

StoreOutcome storeDeclaration() {
  // The overwrite question is asked with the store let go; should another station add the month meanwhile,
  // the next pass finds it and asks.
  bool overwriteConfirmed = false;
  for (;;) {
    switch (writeMonth(overwriteConfirmed)) {
      case Attempt::Stored: return StoreOutcome::Stored;
      case Attempt::Failed: return StoreOutcome::Failed;
      case Attempt::AlreadyDeclared:
        if (!confirmOverwrite()) return StoreOutcome::Declined;
        overwriteConfirmed = true;
        break;
    }
  }
}

void copyFiguresToBusiness() {
  dictionary::record(Table::COMERCIO).clear();
  COM1::ID = G_EMPRESA.get();
  if (Access::COMERCIO->TryFetch(porId()) != Level::Benign) return;
  writeFiguresToBusiness();
  Access::COMERCIO->Update();  // Update shows why it failed
}

}  // namespace procedures
