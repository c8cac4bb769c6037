#include "app/cli.h"

#include <unistd.h>

#include <filesystem>
#include <iostream>

namespace app {
namespace {

// Data files ("radezo.db", "radezo.INI", "AppError.Log") live in the working directory; --data moves there.
bool enterDataDirectory(const std::string& dir) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec || chdir(dir.c_str()) != 0) {
    std::cerr << "varnobc: no se puede usar el directorio de datos \"" << dir << "\": "
              << (ec ? ec.message() : std::string("acceso denegado")) << "\n";
    return false;
  }
  return true;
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
    if (cli.dataDirectory != "." && !enterDataDirectory(cli.dataDirectory)) throw CLI::RuntimeError(1);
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
