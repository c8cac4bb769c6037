// varnobc: with no sub-command, the program on its data directory; otherwise the chosen tool.

#include "app/cli.h"
#include "app/startup.h"

int main(int argc, char** argv) {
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
