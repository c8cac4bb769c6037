#pragma once
// "&Archivo" > "Exportar tabla..." and "Importar tabla...": a table of the store written as a CSV file, and a CSV
// file checked into a table, from the window, by the code `varnobc exportar` and `varnobc importar` run
// (procedures/table_csv_file.h, procedures/table_import.h). Each runs on a thread of its own.
//
// A first window asks for the table (the dictionary's tables by name, with their label), the separator and the
// decimal mark (; and , unless the user changes them), and for an import whether a line with the unique key of
// a stored record rewrites it ("Actualizar registros existentes") and whether the good lines are stored when
// others are refused ("Guardar las líneas correctas aunque haya rechazadas"). Then the program's file prompt
// asks for the file. Cancelling either changes nothing. A file the program must not write (the database or
// another file of the data folder: runtime::refusedOutputFile) is refused with its reason.
//
// The work shows its progress in a window of its own (the records written of the table's count, the lines
// read and how far into the file), which at the end says what was done: the records written, or the records
// added and rewritten and the lines refused, each with its line number and reason in a list (the first
// kShownRefusals of them, and a last row saying how many more). An import that stores all or nothing and
// refuses a line stores nothing, and says so.

#include <cstddef>

#include "runtime/window/window_def.h"

namespace procedures {

// The window that asks what to export or import.
namespace TablaCsvCtl {
enum : runtime::ControlId { TABLAS = 1, SEPARADOR, DECIMAL, ACTUALIZAR, PARCIAL, ACEPTAR, CANCELAR };
}  // namespace TablaCsvCtl

// The window that shows the work and then its outcome.
namespace TablaCsvWorkCtl {
enum : runtime::ControlId { ESTADO = 1, PROGRESO, RECHAZADAS, CERRAR };
}  // namespace TablaCsvWorkCtl

// Refused lines listed one a row; beyond them the list's last row counts the rest.
inline constexpr std::size_t kShownRefusals = 1000;

// Each leaves its response in GlobalResponse: completed when the work ran (whatever its outcome), cancelled
// when the user cancelled or the file was refused.
void ExportarTabla();
void ImportarTabla();

}  // namespace procedures
