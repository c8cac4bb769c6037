// varnobc: with no sub-command, the program on its data directory; otherwise the chosen tool.

#include "app/cli.h"
#include "app/startup.h"
#include "data/audit_journal.h"

int main(int argc, char** argv) {
  // Every change of the office's money records, from any window or command, leaves its entry in the trail.
  data::installAuditJournal();
  app::CommandLine cli;
  app::registerDictionaryCommand(cli);
  app::registerInitCommand(cli);
  app::registerCheckCommand(cli);
  app::registerCopyCommand(cli);
  app::registerBackupCommands(cli);
  app::registerTableCsvCommands(cli);
  app::registerSlipToolsCommands(cli);
  app::registerSlipCommands(cli);
  app::registerDeclareCommand(cli);
  return app::runCommandLine(cli, argc, argv, [] { return app::runProgram(); });
}
