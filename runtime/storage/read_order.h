#pragma once
// How a table's sequence reads in an order: its direction, how the first query is bounded by the row id of the
// point it reads on from, and what each read brings from the store.

namespace runtime::storage {

enum class Direction { Forward, Backward };
enum class RowIdBound { None, Inclusive, Exclusive };

// Whole records; the row id and the key's columns only, which the key's index holds; or records passed through
// the table's screen, which is judged on the screen's fields before records are read whole.
enum class Reading { Whole, KeyOnly, Screened };

}  // namespace runtime::storage
