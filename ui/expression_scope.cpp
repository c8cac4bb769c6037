/*
 * Ties a binding scope's push and pop to this object's lifetime.
 */
#include "ui/expression_scope.h"

#include "runtime/expressions/expression_bindings.h"

namespace ui {

ExpressionScope::ExpressionScope() { runtime::pushBindingScope(); }

ExpressionScope::~ExpressionScope() { runtime::popBindingScope(); }

}  // namespace ui
