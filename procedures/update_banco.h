#pragma once
// UpdateBanco: the form of the bank account into which the union's dues are deposited, the first row of
// BANCODEP: the bank, the account and the bank's code with which the slips' bar codes begin. It always edits
// that row; while the table has none, the account entered becomes its first row.

#include "runtime/window/window_def.h"

namespace procedures {

namespace BancoCtl {
enum : runtime::ControlId { CurrentTab = 1, Tab1, BAN1_NOMBRE, BAN1_CUENTA, BAN1_CODIGO, OK, CANCEL };
}  // namespace BancoCtl

// Runs on a thread with its dictionary up; leaves its response in GlobalResponse.
void UpdateBanco();

}  // namespace procedures
