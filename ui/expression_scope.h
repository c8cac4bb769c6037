#pragma once
// While a window procedure runs, the names its expressions use (its variables, its tables' fields) live in a
// scope of its own on its thread, so that they hide, and never replace, those of the window that called it.

namespace ui {

class ExpressionScope {
 public:
  ExpressionScope();
  ~ExpressionScope();
  ExpressionScope(const ExpressionScope&) = delete;
  ExpressionScope& operator=(const ExpressionScope&) = delete;
};

}  // namespace ui
