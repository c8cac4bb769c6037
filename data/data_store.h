#pragma once
// The calling thread's session on the data store of the working directory (the data directory), where
// every FileManager of the thread finds its table. A thread that changes directory gets the store there.

#include "runtime/storage/session.h"

namespace data {

runtime::storage::Session& threadSession();

}  // namespace data
