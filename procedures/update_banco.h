#pragma once
// UpdateBanco: the form of the bank account into which the union's dues are deposited, the first row of
// BANCODEP: the bank, the account and the bank's code with which the slips' bar codes begin. It always edits
// that row; while the table has none, the account entered becomes its first row.
//
// The row is read before the form takes its baseline, so closing an untouched form asks nothing and only the
// user's changes are written. While the table is empty the form inserts a record numbered at open (the number
// given back when it closes unsaved) and closes once it is saved. The bank's code is kept in capitals, and a
// character the bar codes cannot carry is refused as it is typed.

#include "runtime/window/window_def.h"

namespace procedures {

namespace BancoCtl {
enum : runtime::ControlId { CurrentTab = 1, Tab1, BAN1_NOMBRE, BAN1_CUENTA, BAN1_CODIGO, OK, CANCEL };
}  // namespace BancoCtl

// Runs on a thread with its dictionary up; leaves its response in GlobalResponse.
void UpdateBanco();

}  // namespace procedures
