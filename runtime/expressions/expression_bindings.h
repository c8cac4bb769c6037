#pragma once
// The names that expressions may use: the fields of a table (read from the calling thread's record buffer)
// and variables of the running procedure. Names are case-insensitive ("CTA2:Fecha" is CTA2:FECHA).
//
// Bindings live in scopes kept per thread: a window pushes a scope when it starts and pops it when it ends,
// so that its names (its l_aaa) are not another window's; a name bound in an inner scope hides the same name
// of the scopes below it, and binding a name again in the same scope replaces it. Each thread starts with
// one scope of its own that is never popped.
//
// An expression looks its names up when it is compiled and keeps what they were bound to: a variable must
// outlive the expressions compiled while it was bound (a window's expressions end with the window).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/expressions/expression_value.h"
#include "runtime/values/decimal.h"
#include "runtime/values/record_buffer.h"
#include "runtime/values/record_layout.h"
#include "runtime/values/text.h"

namespace runtime {

// How a bound name is read each time an expression is evaluated.
struct NameBinding {
  using Reader = ExpressionValue (*)(const NameBinding&);
  // The calling thread's record buffer of a table (record buffers are per thread).
  using BufferSource = RecordBuffer& (*)(const TableDef&);

  Reader read = nullptr;
  const void* variable = nullptr;
  BufferSource buffer = nullptr;
  const TableDef* table = nullptr;
  const FieldDef* field = nullptr;  // nullptr with a table: the table's memo
};

void pushBindingScope();
// Popping the thread's own first scope is a programming error (windows push and pop in pairs).
void popBindingScope();

// Binds every field of the table under its name ("COM1:RAZONSOCIAL") and its memo, if any, under the memo's
// name ("COM1:Observaciones"), in the current scope.
void bindFields(const TableDef& table, NameBinding::BufferSource buffer);

// Variables: numbers and dates (day numbers), decimals, fixed-width and free texts.
void bindVariable(std::string_view name, const std::int32_t& variable);
void bindVariable(std::string_view name, const Decimal& variable);
void bindVariable(std::string_view name, const std::string& variable);
template <int Bytes>
void bindVariable(std::string_view name, const PackedDecimal<Bytes>& variable);
template <std::size_t N>
void bindVariable(std::string_view name, const FixedString<N>& variable);
// A temporary would be gone before the expression reads it.
template <class T>
void bindVariable(std::string_view name, const T&& temporary) = delete;
void bindVariable(std::string_view name, const char* temporary) = delete;

// The two steps every binding above takes: a binding made by hand, and one that reads a variable.
void bindName(std::string_view name, const NameBinding& binding);
template <class Variable>
void bindReader(std::string_view name, const Variable& variable, NameBinding::Reader read) {
  NameBinding binding;
  binding.read = read;
  binding.variable = &variable;
  bindName(name, binding);
}
// The binding a name has on the calling thread, innermost scope first; nullptr when it has none.
const NameBinding* findBinding(std::string_view name);

template <int Bytes>
void bindVariable(std::string_view name, const PackedDecimal<Bytes>& variable) {
  bindReader(name, variable, [](const NameBinding& b) {
    return ExpressionValue::number(static_cast<const PackedDecimal<Bytes>*>(b.variable)->value());
  });
}

template <std::size_t N>
void bindVariable(std::string_view name, const FixedString<N>& variable) {
  bindReader(name, variable, [](const NameBinding& b) {
    return ExpressionValue::text(static_cast<const FixedString<N>*>(b.variable)->view());
  });
}

}  // namespace runtime
