/*
 * Default lookUpEach: a driver that does not answer look-ups together refuses with NotSupported
 * and a Spanish reason.
 */
#include "runtime/storage/table.h"

#include "runtime/storage/status.h"

namespace runtime::storage {

int Table::lookUpEach(int, int, const std::vector<std::vector<char>>&, std::vector<std::optional<RecordBuffer>>&) {
  return report(Status::failure(ErrorCode::NotSupported, "Esta base de datos no busca varios registros a la vez."));
}

}  // namespace runtime::storage
