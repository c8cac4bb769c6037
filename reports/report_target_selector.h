#pragma once
// ReportTargetSelectorClass: chooses where a report's pages go. The program registers no alternative output,
// so the printer is the only target: it is chosen whenever the printer is allowed, and nothing is when not.

namespace reports {

class ReportTargetSelectorClass {
 public:
  enum class Target { None, Printer };

  Target Ask() const { return AllowPrinter ? Target::Printer : Target::None; }

  bool AllowPrinter = true;
};

}  // namespace reports
