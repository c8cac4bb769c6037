#include "app/cli.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include "app/startup.h"

namespace app {
namespace {

// Data files ("radezo.db", "radezo.INI", "AppError.Log") live in the working directory; --data moves there.
// Why it cannot (UTF-8), empty once the program is there.
std::string enterDataDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) return ec.message();
  if (chdir(dir.c_str()) != 0) return "acceso denegado";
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
  throw CLI::RuntimeError(startupFailed("No se puede usar la carpeta de datos " + (ec ? dir : folder.string()) +
                                        ": " + why +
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

}  // namespace

CLI::Option* addPdfOption(CLI::App& command, std::string& file) {
  return command.add_option("--pdf", file, "Escribe el reporte en este archivo PDF, sin vista previa ni impresora")
      ->type_name("ARCHIVO");
}

int runCommandLine(CommandLine& cli, int argc, char** argv, const std::function<int()>& runDefault) {
  cli.app.set_help_flag("-h,--help", "Muestra esta ayuda y termina");
  // Sub-commands registered earlier took CLI11's English help flag.
  for (auto* sub : cli.app.get_subcommands([](const CLI::App*) { return true; })) {
    sub->set_help_flag("-h,--help", "Muestra esta ayuda y termina");
    sub->fallthrough();  // --data may come after the sub-command too ("varnobc init --data DIR")
  }
  cli.app.set_version_flag("--version", std::string("varnobc ") + VARNOBC_VERSION, "Muestra la versión y termina");
  cli.app.add_option("--data", cli.dataDirectory, "Directorio de datos (por defecto, el directorio de trabajo)");
  cli.app.require_subcommand(0, 1);
  cli.app.parse_complete_callback([&cli] {
    if (cli.dataDirectory == ".") return;
    if (const std::string why = enterDataDirectory(cli.dataDirectory); !why.empty()) {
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

}  // namespace app
