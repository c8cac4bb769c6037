#include "app/cli.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/startup.h"
#include "data/data_store.h"
#include "runtime/files/data_folder.h"
#include "runtime/process/activity.h"

namespace app {
namespace {

// Whether the command may create a missing data folder: "init", and the program itself at its first start.
// Any other sub-command given a folder that does not exist would only make an empty database there.
bool mayCreateDataFolder(const CLI::App& app) {
  const auto commands = app.get_subcommands();
  return commands.empty() || commands.front()->get_name() == "init";
}

// Data files ("radezo.db", "radezo.INI", "AppError.Log") live in the data folder, reached by its absolute
// name: the working directory stays the caller's. Why the folder cannot be used (UTF-8), empty when it can.
std::string chooseDataFolder(const CLI::App& app, const std::string& dir) {
  namespace fs = std::filesystem;
  if (dir.empty()) return "falta el nombre de la carpeta";
  // A database server: the settings file and the error log stay in the working directory.
  if (data::isServerLocation(dir)) {
    data::setStoreLocation(dir);
    return {};
  }
  std::error_code ec;
  const fs::file_status status = fs::status(dir, ec);
  if (status.type() == fs::file_type::not_found) {
    if (!mayCreateDataFolder(app)) return "no existe (varnobc init la crea)";
    fs::create_directories(dir, ec);
    if (ec) return ec.message();
  } else if (ec) {
    return ec.message();
  } else if (!fs::is_directory(status)) {
    return "no es una carpeta";
  }
  runtime::setDataFolder(dir);
  return {};
}

// The data directory cannot be used: a sub-command says so on standard error; the program itself, which may
// have been started from the desktop, shows it to the user as well (startupFailed). The exit status is 1.
[[noreturn]] void dataDirectoryUnusable(const CLI::App& app, const std::string& dir, const std::string& why) {
  if (!app.get_subcommands().empty()) {
    std::cerr << "varnobc: no se puede usar el directorio de datos \"" << dir << "\": " << why << "\n";
    throw CLI::RuntimeError(1);
  }
  std::error_code ec;
  const std::filesystem::path folder = std::filesystem::absolute(dir, ec);
  throw CLI::RuntimeError(startupFailed("No se puede usar la carpeta de datos " + (ec ? dir : folder.string()) + ": " +
                                        why +
                                        ".|Verifique que la carpeta exista o pueda crearse y que tenga permiso de "
                                        "escritura."));
}

// What the command line left unread, the program's own and its sub-command's.
std::string joinRemaining(const CLI::App& app) {
  std::string out;
  for (const auto& arg : app.remaining()) out += (out.empty() ? "" : " ") + arg;
  for (const CLI::App* sub : app.get_subcommands()) {
    const std::string more = joinRemaining(*sub);
    if (!more.empty()) out += (out.empty() ? "" : " ") + more;
  }
  return out;
}

// The exit status once what went to standard output is out: a write error there (a full disk, a closed
// pipe, /dev/full) fails the command even when the error surfaces only at the last flush.
int afterOutput(int status) {
  std::cout.flush();
  const bool written = std::cout.good() && std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (written) return status;
  std::cerr << "varnobc: no se pudo escribir la salida estándar: " << std::strerror(errno) << "\n";
  return status == 0 ? 1 : status;
}

}  // namespace

CLI::Option* addPdfOption(CLI::App& command, std::string& file) {
  return command.add_option("--pdf", file, "Escribe el reporte en este archivo PDF, sin vista previa ni impresora")
      ->type_name("ARCHIVO");
}

std::string refusedPdfFile(const std::string& file) { return runtime::refusedOutputFile(file); }

namespace {

// The command line parsed and its command run: the exit status, before the output is flushed.
int parseAndRun(CommandLine& cli, int argc, char** argv, const std::function<int()>& runDefault) {
  cli.app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
  // Sub-commands registered earlier took CLI11's English help flag.
  for (auto* sub : cli.app.get_subcommands([](const CLI::App*) { return true; })) {
    sub->set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    sub->fallthrough();  // --data may come after the sub-command too ("varnobc init --data DIR")
  }
  cli.app.set_version_flag("--version", std::string("varnobc ") + VARNOBC_VERSION, "Muestra la versión y termina");
  cli.app.add_option(
      "--data", cli.dataDirectory,
      "Carpeta de datos (por defecto, el directorio de trabajo; sólo init y el programa la crean si falta), o la "
      "base de datos de un servidor PostgreSQL que comparten varias estaciones: postgresql://usuario@equipo:puerto/base");
  cli.app.require_subcommand(0, 1);
  cli.app.parse_complete_callback([&cli] {
    // What the audit trail says made a change: the command given.
    for (const CLI::App* chosen : cli.app.get_subcommands()) runtime::setActivity("varnobc " + chosen->get_name());
    if (const std::string why = chooseDataFolder(cli.app, cli.dataDirectory); !why.empty()) {
      dataDirectoryUnusable(cli.app, cli.dataDirectory, why);
    }
  });
  try {
    cli.app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << cli.app.help();
    return 0;
  } catch (const CLI::CallForAllHelp&) {
    std::cout << cli.app.help("", CLI::AppFormatMode::All);
    return 0;
  } catch (const CLI::CallForVersion&) {
    std::cout << cli.app.version() << "\n";
    return 0;
  } catch (const CLI::RuntimeError& e) {
    return e.get_exit_code();
  } catch (const CLI::ExtrasError&) {
    std::cerr << "varnobc: orden o argumento desconocido: " << joinRemaining(cli.app) << "\n\n" << cli.app.help();
    return 2;
  } catch (const CLI::ParseError& e) {
    std::cerr << "varnobc: " << e.what() << "\n\n" << cli.app.help();  // CLI11 texts are UTF-8
    return 2;
  }
  if (cli.app.get_subcommands().empty()) return runDefault();
  return cli.exitCode;
}

}  // namespace

int runCommandLine(CommandLine& cli, int argc, char** argv, const std::function<int()>& runDefault) {
  return afterOutput(parseAndRun(cli, argc, argv, runDefault));
}

}  // namespace app
