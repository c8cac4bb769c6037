#include "procedures/incrementa_secuencia.h"

#include "data/data_store.h"
#include "dictionary/fields.h"
#include "dictionary/keys.h"
#include "dictionary/records.h"
#include "dictionary_access/access.h"
#include "errors/message_ids.h"
#include "runtime/process/last_error.h"

namespace procedures {
namespace {

// As long as a cascaded change waits for another station to let go of the store.
constexpr int kLockWaitSeconds = 2;

const runtime::KeyDef& porDescripcion() { return dictionary::keys::SECUENCIA[1]; }

// Reads the counter and writes it back one higher; the number issued, or 0.
std::int32_t takeNext(dictionary::access::TableAccess& file, std::string_view name) {
  dictionary::record(dictionary::Table::SECUENCIA).clear();
  SEC::DESCRIPCION = name;  // the field keeps the first 10 characters
  if (file.TryFetch(porDescripcion()) != Level::Benign) {
    // A counter that does not exist issues nothing, silently; a store that cannot be read is said.
    if (runtime::lastErrorCode() != runtime::ErrorCode::RecordNotAvailable) file.Throw(errors::msg::ReadFailed);
    return 0;
  }
  if (SEC::NUMERO <= 0) return 0;
  const std::int32_t next = SEC::NUMERO + 1;
  SEC::NUMERO = next;
  if (file.Update() != Level::Benign) return 0;  // Update has shown why
  return next;
}

}  // namespace

std::int32_t Incrementa_Secuencia(std::string_view P_ENTRADA) {
  dictionary::access::TableAccess& file = *Access::SECUENCIA;
  runtime::storage::Session& session = data::threadSession();
  // Inside a caller's transaction the store is already held for this thread.
  if (session.inTransaction()) return takeNext(file, P_ENTRADA);
  if (file.UseFile() != Level::Benign) return 0;
  // The counter is read under the store's write lock, so no other station can read the same value before
  // this one has written the next.
  runtime::storage::Transaction transaction(session, kLockWaitSeconds);
  if (transaction.code() != runtime::ErrorCode::NoError) {
    file.Throw(errors::msg::TransactionFailed);
    return 0;
  }
  const std::int32_t issued = takeNext(file, P_ENTRADA);
  if (issued == 0) return 0;  // rolled back as the transaction ends
  // A refused commit is rolled back before the box is shown: no other station waits on the store meanwhile.
  if (transaction.commit() != runtime::ErrorCode::NoError) {
    file.Throw(errors::msg::TransactionFailed);
    return 0;
  }
  return issued;
}

}  // namespace procedures
