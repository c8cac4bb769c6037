/*
 * Keeps, for each thread, a stack of scopes mapping upper-cased names to bindings that read either
 * a table field from a record buffer or a bound variable. Lookups search from the innermost scope
 * outwards, so a name bound in a pushed scope hides the same name below it until the scope is
 * popped. The bottom scope, created with the stack, cannot be popped.
 */
#include "runtime/expressions/expression_bindings.h"

#include <unordered_map>
#include <vector>

#include "runtime/process/assertion.h"

namespace runtime {
namespace {

using Scope = std::unordered_map<std::string, NameBinding>;

std::vector<Scope>& scopes() {
  thread_local std::vector<Scope> stack(1);
  return stack;
}

RecordBuffer& bufferOf(const NameBinding& b) { return b.buffer(*b.table); }

// Picks the buffer getter matching the field type. A type the switch does not list gives a null
// reader.
NameBinding::Reader fieldReader(FieldType type) {
  switch (type) {
    case FieldType::Long:
      return [](const NameBinding& b) { return ExpressionValue::number(bufferOf(b).getLong(*b.field)); };
    case FieldType::Byte:
      return [](const NameBinding& b) { return ExpressionValue::number(bufferOf(b).getByte(*b.field)); };
    case FieldType::String:
      return [](const NameBinding& b) { return ExpressionValue::text(bufferOf(b).getString(*b.field)); };
    case FieldType::Decimal:
      return [](const NameBinding& b) { return ExpressionValue::number(bufferOf(b).getDecimal(*b.field)); };
  }
  return nullptr;
}

}  // namespace

void pushBindingScope() { scopes().emplace_back(); }

void popBindingScope() {
  // Only windows push scopes, so a pop without a push is a window's fault.
  frameworkAssert(scopes().size() > 1, Module::WINDOWMGR,
                  "Se cerró un ámbito de nombres de expresiones que no se había abierto."_cp);
  scopes().pop_back();
}

// Keys are upper-cased, so "cta2:fecha" and "CTA2:Fecha" are one name. Binding it again in the
// same scope replaces the earlier binding.
void bindName(std::string_view name, const NameBinding& binding) { scopes().back()[upper(name)] = binding; }

const NameBinding* findBinding(std::string_view name) {
  const std::string key = upper(name);
  const std::vector<Scope>& stack = scopes();
  for (auto scope = stack.rbegin(); scope != stack.rend(); ++scope) {
    if (const auto found = scope->find(key); found != scope->end()) return &found->second;
  }
  return nullptr;
}

// One binding object is reused and copied into the scope for each field. The memo is bound under
// the table's memo name with a null field, since it is read whole from the buffer.
void bindFields(const TableDef& table, NameBinding::BufferSource buffer) {
  NameBinding binding;
  binding.buffer = buffer;
  binding.table = &table;
  for (const FieldDef& field : table.fields) {
    binding.read = fieldReader(field.type);
    binding.field = &field;
    bindName(field.name, binding);
  }
  if (table.hasMemo()) {
    binding.read = [](const NameBinding& b) { return ExpressionValue::text(bufferOf(b).memo()); };
    binding.field = nullptr;
    bindName(table.memo, binding);
  }
}

// The reader reads the number through the binding's variable pointer each time it runs, so an
// evaluation sees the variable's value at that moment.
void bindVariable(std::string_view name, const std::int32_t& variable) {
  bindReader(name, variable, [](const NameBinding& b) {
    return ExpressionValue::number(*static_cast<const std::int32_t*>(b.variable));
  });
}

void bindVariable(std::string_view name, const Decimal& variable) {
  bindReader(name, variable,
             [](const NameBinding& b) { return ExpressionValue::number(*static_cast<const Decimal*>(b.variable)); });
}

void bindVariable(std::string_view name, const std::string& variable) {
  bindReader(name, variable,
             [](const NameBinding& b) { return ExpressionValue::text(*static_cast<const std::string*>(b.variable)); });
}

}  // namespace runtime
