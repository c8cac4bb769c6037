#pragma once
// The command line of varnobc: global options and one registration function per sub-command.
// A sub-command's callback leaves its exit status in CommandLine::exitCode.
//
// Each sub-command is one file (app/*_command.cpp, app/slip_commands.cpp) with its registration function here,
// and its file's first comment says what it does. With no sub-command the program itself runs. Exit statuses: 0
// done, 1 failed (the reason on stderr), 2 a usage error or a malformed value (the reason, or the usage, on
// stderr); a halt of the program (runtime/process/halt.h) leaves with 3, except in declarar, which gives 3 to a
// month already declared and leaves a halt with 4. Only init and the program itself create a missing data folder; any other sub-command given one that
// does not exist says so and fails, since it would only make an empty database there. A write error on standard
// output (a full disk, a closed pipe) fails the command even when it surfaces only at the last flush.

#include <CLI/CLI.hpp>
#include <string>

namespace app {

struct CommandLine {
  CLI::App app{"VARNOBC: registro de comercios, declaraciones juradas y boletas de depósito.", "varnobc"};
  std::string dataDirectory = ".";
  int exitCode = 0;
};

void registerDictionaryCommand(CommandLine& cli);
// check-cuit, check-digit and amount-words: the payment slip's checks and amount in words.
void registerSlipToolsCommands(CommandLine& cli);
// boleta and boletas: the payment slip of a stored declaration and the issued slips list, to a PDF.
void registerSlipCommands(CommandLine& cli);
void registerInitCommand(CommandLine& cli);
void registerCheckCommand(CommandLine& cli);
// copiar: every table of one store (data folder or server) copied to another, verified table by table.
void registerCopyCommand(CommandLine& cli);
// respaldo and restaurar: a verified backup of the store in one file, and putting one back.
void registerBackupCommands(CommandLine& cli);
// exportar and importar: a table to a CSV file a spreadsheet opens, and a CSV file checked into a table.
void registerTableCsvCommands(CommandLine& cli);
// declarar: a month's sworn declaration stored as the declaration window stores it, its slip number printed.
void registerDeclareCommand(CommandLine& cli);

// --pdf FILE on a report's sub-command: the report is written to FILE, without preview or printer. The
// sub-command hands the file to its report procedure, which sets ReportManager::PdfFile before Run.
CLI::Option* addPdfOption(CLI::App& command, std::string& file);
// Why a report's sub-command must not write its PDF to file (UTF-8), empty when it may: the refusals of any
// file the program writes (runtime::refusedOutputFile). A relative name is the caller's, relative to the working
// directory the command was started in.
std::string refusedPdfFile(const std::string& file);

// Parses argv and runs the chosen sub-command; returns the process exit status. With no sub-command,
// runDefault runs (the program itself). Usage errors print the usage on stderr and give 2.
int runCommandLine(CommandLine& cli, int argc, char** argv, const std::function<int()>& runDefault);

}  // namespace app
