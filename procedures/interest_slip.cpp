#include "procedures/interest_slip.h"

#include <string>

#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "errors/message_ids.h"
#include "procedures/collection_parameters.h"
#include "procedures/declaration_figures.h"
#include "procedures/incrementa_secuencia.h"
#include "runtime/process/last_error.h"
#include "runtime/storage/session.h"
#include "runtime/values/picture.h"
#include "runtime/values/text.h"
#include "runtime/values/value_error.h"
#include "runtime/window/window_runtime.h"

namespace procedures {
namespace {

using dictionary::Table;
using runtime::Date;
using runtime::Decimal;
using runtime::operator""_cp;

// As long as a station waits for another to let go of the store.
constexpr int kLockWaitSeconds = 2;

constexpr std::string_view kCaption = "Boleta con intereses";

const runtime::KeyDef& porDeclaracion() { return dictionary::keys::BOLETA_INTERES[1]; }

std::string shown(Date date) { return runtime::formatDate(date, "d6"); }

void tell(const std::string& text) { runtime::message(text, kCaption, Icon::Exclamation); }

// What the new slip is computed from: the declaration in CTA2's buffer.
struct Basis {
  std::int32_t declaration = 0;
  Decimal deposit100;
  Decimal depositCs;
};

// The slip of basis to `until` kept before, into BOI's buffer: true when found. Not found and unreadable are
// told apart by the thread's last error.
bool findKept(const Basis& basis, Date until, bool& unreadable) {
  dictionary::access::TableAccess& file = *Access::BOLETA_INTERES;
  dictionary::record(Table::BOLETA_INTERES).clear();
  BOI::DECLARACION = basis.declaration;
  BOI::FECHAINTERES = until;
  unreadable = file.SetKeyPosition(porDeclaracion()) != Level::Benign;
  while (!unreadable) {
    const Level read = file.TryNext();
    if (read != Level::Benign) {
      unreadable = !(read == Level::Notify && file.GetEOF());
      return false;
    }
    if (BOI::DECLARACION.get() != basis.declaration || BOI::FECHAINTERES.get() != until) return false;
    if (BOI::DEPOSIART100.get() == basis.deposit100 && BOI::DEPOSIART101.get() == basis.depositCs) return true;
  }
  return false;
}

InterestSlip fromKept() {
  InterestSlip slip;
  slip.number = std::string(BOI::BOLETA.clipped());
  slip.due = BOI::VENCIMIENTO.get();
  slip.interest = {BOI::DIAS.get(), BOI::FECHAINTERES.get(), BOI::INTERESART100.get(), BOI::INTERESART101.get()};
  return slip;
}

enum class Attempt { Issued, Failed, FailedShown, NoNumber };

// Looks for the slip kept before, else takes the next number and keeps the new one, all under the store's write
// lock; a failure of the lock, the read or the commit is set as BOLETA_INTERES's error, shown by the caller once
// the transaction has ended.
Attempt keep(const Basis& basis, InterestSlip& slip) {
  runtime::storage::Transaction transaction(data::threadSession(), kLockWaitSeconds);
  if (transaction.code() != runtime::ErrorCode::NoError) {
    Access::BOLETA_INTERES->SetError(errors::msg::TransactionFailed);
    return Attempt::Failed;
  }
  bool unreadable = false;
  if (findKept(basis, slip.interest.until, unreadable)) {
    slip = fromKept();
    return Attempt::Issued;
  }
  if (unreadable) {
    Access::BOLETA_INTERES->SetError(errors::msg::ReadFailed);
    return Attempt::Failed;
  }
  const std::int32_t number = Incrementa_Secuencia("BOLETA");
  if (number <= 0) return Attempt::NoNumber;  // rolled back as the transaction ends; told after it
  dictionary::record(Table::BOLETA_INTERES).clear();
  BOI::DECLARACION = basis.declaration;
  BOI::BOLETA = std::to_string(number);
  BOI::FECHAEMISION = runtime::today();
  BOI::VENCIMIENTO = slip.due;
  BOI::FECHAINTERES = slip.interest.until;
  BOI::DIAS = slip.interest.days;
  BOI::DEPOSIART100 = basis.deposit100;
  BOI::INTERESART100 = slip.interest.art100;
  BOI::DEPOSIART101 = basis.depositCs;
  BOI::INTERESART101 = slip.interest.membership;
  if (Access::BOLETA_INTERES->Insert() != Level::Benign) return Attempt::FailedShown;  // Insert showed why
  if (transaction.commit() != runtime::ErrorCode::NoError) {
    Access::BOLETA_INTERES->SetError(errors::msg::TransactionFailed);
    return Attempt::Failed;
  }
  slip.number = std::to_string(number);
  return Attempt::Issued;
}

}  // namespace

std::optional<Lateness> latenessOfStoredDeclaration(Date until) {
  const auto due = storedDueDate(runtime::monthOf(CTA2::FECHA.get()), runtime::yearOf(CTA2::FECHA.get()));
  if (!due) return std::nullopt;
  return Lateness{*due, CTA2::FECHAPAGO.get() == runtime::kNoDate && lateDays(*due, until) > 0};
}

std::optional<InterestSlip> issueInterestSlip(Date until) {
  const auto lateness = latenessOfStoredDeclaration(until);
  if (!lateness) return std::nullopt;
  if (CTA2::FECHAPAGO.get() != runtime::kNoDate) {
    tell(std::string("La declaración fue pagada el "_cp) + shown(CTA2::FECHAPAGO.get()) +
         std::string(": no debe intereses."_cp));
    return std::nullopt;
  }
  if (!lateness->late) {
    tell("La boleta vence el " + shown(lateness->due) + ": al " + shown(until) + " no debe intereses.");
    return std::nullopt;
  }
  const DeclarationLines lines = storedLines();
  const Basis basis{CTA2::ID.get(), lines.art100.deposit, lines.membership.deposit};
  const auto rates = storedRates();
  if (!rates) return std::nullopt;
  InterestSlip slip;
  slip.due = lateness->due;
  try {
    slip.interest = {lateDays(slip.due, until), until, lateInterest(basis.deposit100, slip.due, until, *rates),
                     lateInterest(basis.depositCs, slip.due, until, *rates)};
  } catch (const runtime::ValueError& e) {
    tell(e.what());
    return std::nullopt;
  }
  if (Access::SECUENCIA->UseFile() != Level::Benign || Access::BOLETA_INTERES->UseFile() != Level::Benign) {
    return std::nullopt;  // UseFile has shown why
  }
  switch (keep(basis, slip)) {
    case Attempt::Issued: return slip;
    case Attempt::FailedShown: return std::nullopt;
    case Attempt::NoNumber:
      tell(std::string("No se pudo obtener el número de boleta: la boleta con intereses no fue emitida."_cp));
      return std::nullopt;
    case Attempt::Failed: Access::BOLETA_INTERES->Throw(); return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace procedures
