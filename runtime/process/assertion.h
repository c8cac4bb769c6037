#pragma once
// Programming errors: misuse of a framework class (a missing initialisation, a key the table lacks, a
// corrupt snapshot...). The report names the framework module and the source line, is shown in a
// message box and ends the program; it is never an answer a caller could go on with.

#include <source_location>
#include <string_view>

namespace runtime {

enum class Module { FILEMGR, ERRORMGR, WINDOWMGR, BROWSEMGR, TOOLBARMGR, REPORTMGR, BREAKMGR, UTILMGR };

std::string_view moduleName(Module module);

// Shows "Error de programación en MODULE, línea N:" and the message (Windows-1252), then halts.
[[noreturn]] void programmingError(Module module, std::string_view message,
                                   std::source_location where = std::source_location::current());

// A programming error unless condition holds.
inline void frameworkAssert(bool condition, Module module, std::string_view message,
                            std::source_location where = std::source_location::current()) {
  if (!condition) programmingError(module, message, where);
}

}  // namespace runtime
