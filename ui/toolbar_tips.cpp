#include "ui/toolbar_tips.h"

#include "runtime/values/text.h"
#include "runtime/window/window.h"

namespace ui {
namespace {

using runtime::operator""_cp;

// Next record appears twice; setting the same tip again does no harm.
constexpr ToolbarTip kListBox[] = {
    {3009, "Próximo Registro"_cp}, {3005, "Ultima Página"_cp},   {3006, "Primera Página"_cp},
    {3007, "Próxima Página"_cp},   {3008, "Página Anterior"_cp}, {3009, "Próximo Registro"_cp},
    {3010, "Registro Anterior"},   {3001, "Nuevo Registro"},
};

// Tips for the moves in a form under a change, where each move saves the record first.
constexpr ToolbarTip kUpdateChange[] = {
    {3005, "Grabar cambios e ir al Ultimo Registro"},     {3006, "Grabar cambios e ir al Primer Registro"},
    {3007, "Grabar cambios e ir a la Próxima Página"_cp}, {3008, "Grabar cambios e ir a la Página Anterior"_cp},
    {3009, "Grabar cambios e ir al Próximo Registro"_cp}, {3010, "Grabar cambios e ir al Registro Anterior"},
    {3001, "Grabar este registro y Agregar uno Nuevo"},
};

// Under an insert, both of the available buttons get the same save-and-add text.
constexpr ToolbarTip kUpdateInsert[] = {
    {3001, "Guardar Registro y agregar otro registro"},
    {3009, "Guardar Registro y agregar otro registro"},
};

}  // namespace

// The spans refer to the static tables, so they stay valid for the whole run.
const std::span<const ToolbarTip> ListBoxTips{kListBox};
const std::span<const ToolbarTip> UpdateChangeTips{kUpdateChange};
const std::span<const ToolbarTip> UpdateInsertTips{kUpdateInsert};

// Sets a tip on each control listed in a table, in table order; a control listed twice gets the
// later text. ListBoxTips, UpdateChangeTips and UpdateInsertTips each expose one fixed table
// through a span, and the toolbar targets pass them to SetTips when they take the toolbar.
void SetTips(runtime::Window& window, std::span<const ToolbarTip> tips) {
  // The window receives the tip text as stored in the table.
  for (const ToolbarTip& tip : tips) window.setTip(tip.Control, tip.Tip);
}

}  // namespace ui
