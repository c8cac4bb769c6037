#pragma once
// What keeps the sworn declaration held in the business variables from being stored, as "Aceptar" of the
// declaration window checks it, and as `varnobc declarar` checks the declaration given on its command line:
// the business (given, and one that exists: a code no business has would store a declaration of nobody), the
// month and the year, a deposit for each remuneration declared, and figures the slip can carry
// (slip_limits.h), all before anything is asked or numbered.

#include <optional>
#include <string>

#include "runtime/window/window_def.h"

namespace procedures {

struct DeclarationRefusal {
  runtime::ControlId entry;  // the declaration window's entry to fix (DeclaracionCtl)
  std::string message;       // the window's message (Spanish, Windows-1252)
};

// The first refusal, in the order the window checks them; nothing when the declaration may be stored. Reads
// the business G_EMPRESA into COM1's buffer; COMERCIO must be in use on the calling thread.
std::optional<DeclarationRefusal> declarationRefusal();

}  // namespace procedures
