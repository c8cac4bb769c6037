// varnobc exportar and varnobc importar: a table of the store as a CSV file the office's spreadsheet opens
// (data/table_export.h), and a CSV file, from a spreadsheet or another program, checked line by line as the
// windows check what the user types and stored in the table (procedures/table_import.h). exportar writes to a
// file beside it and renames it at the end, so a failed export leaves no half file; importar stores all or
// nothing in one transaction unless --parcial, and lists each refused line on standard error with its reason.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/cli.h"
#include "runtime/files/data_folder.h"
#include "data/data_store.h"
#include "data/table_export.h"
#include "procedures/table_csv_file.h"
#include "dictionary/tables.h"
#include "procedures/table_import.h"
#include "runtime/values/text.h"

namespace app {
namespace {

// Holds one subcommand's parsed options. Each subcommand gets its own instance through a
// shared_ptr that its callback keeps alive after registration returns. The defaults, ; between
// fields and , as the decimal mark, pass chosenFormat when neither option is given.
struct CsvOptions {
  std::string table;
  std::string file;
  std::string separator = ";";
  std::string decimal = ",";
  bool update = false;
  bool partial = false;
};

// The table named on the command line, or null after saying why on standard error.
const runtime::TableDef* chosenTable(const std::string& name) {
  // When no table has that name, all the names in dictionary::kTables are listed in the message,
  // so the user can retry with one of them.
  if (const runtime::TableDef* def = dictionary::findTable(name)) return def;
  std::string names;
  // The comma goes only before names after the first: tables A and B give "A, B".
  for (const auto& def : dictionary::kTables) names += (names.empty() ? "" : ", ") + std::string(def.name);
  std::cerr << "varnobc: no hay una tabla \"" << name << "\". Las tablas son: " << names << ".\n";
  return nullptr;
}

// The file's format from --separador and --decimal, or false after saying why on standard error.
bool chosenFormat(const CsvOptions& options, data::csv::Format& format) {
  // The separator must be exactly one byte, so ";;" or "tab" are refused by size. Quotes and line
  // ends are refused as separators.
  if (options.separator.size() != 1 || options.separator == "\"" || options.separator == "\r" ||
      options.separator == "\n") {
    std::cerr << "varnobc: --separador \"" << options.separator
              << "\" no sirve: debe ser un solo carácter que no sea comillas ni fin de línea.\n";
    return false;
  }
  if (options.decimal != "," && options.decimal != ".") {
    std::cerr << "varnobc: --decimal \"" << options.decimal << "\" no sirve: debe ser , o .\n";
    return false;
  }
  // With --separador , and the default decimal mark, both would be ',', so this refuses it and the
  // message suggests --decimal .
  if (options.separator == options.decimal) {
    std::cerr << "varnobc: el separador y la marca decimal no pueden ser el mismo carácter (con --separador "
              << options.separator << " use --decimal " << (options.decimal == "," ? "." : ",") << ").\n";
    return false;
  }
  format.separator = options.separator[0];
  format.decimal = options.decimal[0];
  return true;
}

// Returns 2 for a wrong argument (unknown table, bad format, refused output file), 1 when the
// export itself fails, and 0 when it is done.
int runExport(const CsvOptions& options) {
  const runtime::TableDef* def = chosenTable(options.table);
  data::csv::Format format;
  if (!def || !chosenFormat(options, format)) return 2;
  // An empty --csv means the option was not given; it counts, like "-", as standard output, and
  // then no output-file check is made.
  const bool toStandardOutput = options.file.empty() || options.file == "-";
  if (!toStandardOutput) {
    if (const std::string why = runtime::refusedOutputFile(options.file); !why.empty()) {
      std::cerr << "varnobc: no se escribe el CSV en \"" << options.file << "\": " << why << "\n";
      return 2;
    }
  }
  runtime::storage::Session& session = data::threadSession();
  // Nothing but the CSV is written to standard output here, because a count line would mix with
  // the data.
  if (toStandardOutput) {
    const data::TableExport done = procedures::exportCsv(session, *def, std::cout, format);
    if (!done.ok()) std::cerr << "varnobc: no se exportó la tabla " << def->name << ": " << done.failure << "\n";
    return done.ok() ? 0 : 1;
  }
  const data::TableExport done = procedures::exportCsvFile(session, *def, options.file, format);
  if (!done.ok()) {
    std::cerr << "varnobc: no se exportó la tabla " << def->name << " a \"" << options.file << "\": " << done.failure
              << "\n";
    return 1;
  }
  // "1 registro" for a single row, "registros" for any other count, including 0.
  std::cout << def->name << ": " << done.rows << (done.rows == 1 ? " registro" : " registros") << " en "
            << options.file << "\n";
  return 0;
}

// Returns 2 for a wrong argument or refused input file, and 1 when the file cannot be opened, the
// import fails or any line is refused.
int runImport(const CsvOptions& options) {
  const runtime::TableDef* def = chosenTable(options.table);
  procedures::ImportOptions import;
  if (!def || !chosenFormat(options, import.format)) return 2;
  std::ifstream file;
  // --csv is required for importar, so only "-" means standard input; unlike exportar, an empty
  // name is not taken as standard input.
  const bool fromStandardInput = options.file == "-";
  if (!fromStandardInput) {
    if (const std::string why = procedures::refusedInputFile(options.file); !why.empty()) {
      std::cerr << "varnobc: no se lee el CSV de \"" << options.file << "\": " << why << "\n";
      return 2;
    }
    // Opened in binary, so the bytes reach importTable without the platform's line-end
    // translation.
    file.open(options.file, std::ios::binary);
    // errno, set by the failed open, gives the system's reason for the message.
    if (!file) {
      std::cerr << "varnobc: no se puede leer \"" << options.file << "\": " << std::strerror(errno) << "\n";
      return 1;
    }
  }
  runtime::storage::Session& session = data::threadSession();
  import.update = options.update;
  import.partial = options.partial;
  import.progress = [](std::int64_t lines) { std::cerr << "importadas " << lines << " líneas...\n" << std::flush; };
  // The stream is either standard input or the opened file. Each refused line is reported through
  // the callback as it is found, while progress goes to standard error beside it.
  const procedures::TableImport done =
      procedures::importTable(session, *def, fromStandardInput ? std::cin : file, import,
                              [](const procedures::ImportRefusal& refusal) {
                                std::cerr << "línea " << refusal.line << ": " << refusal.reason << "\n";
                              });
  // Not ok means the import could not be carried out at all, which is distinct from lines being
  // refused.
  if (!done.ok()) {
    std::cerr << "varnobc: no se importó nada en la tabla " << def->name << ": " << done.failure << "\n";
    return 1;
  }
  std::cout << done.added << " registros agregados, " << done.updated << " actualizados, " << done.refused
            << " rehusados\n";
  // Lines were refused without --parcial, so the all-or-nothing transaction stored nothing,
  // although the counts above are still printed.
  if (!done.stored) {
    std::cerr << "varnobc: no se guardó nada en la tabla " << def->name << " porque hay líneas rehusadas (con --parcial "
              << "se guardan las demás).\n";
  }
  // Status 0 needs every line stored and standard output still writable. With --parcial and three
  // refused lines, the others are stored but the status is 1.
  return done.complete() && std::cout ? 0 : 1;
}

// Both subcommands share these two options, each bound to its own CsvOptions. The values are
// checked later, in chosenFormat.
void addFormatOptions(CLI::App& command, CsvOptions& options) {
  command.add_option("--separador", options.separator, "Carácter entre los campos (por defecto ;)")
      ->type_name("CARÁCTER");
  command.add_option("--decimal", options.decimal, "Marca decimal de los importes: , (por defecto) o .")
      ->type_name("CARÁCTER");
}

}  // namespace

// The callbacks capture cli by reference, so cli must outlive the parsing that runs them.
void registerTableCsvCommands(CommandLine& cli) {
  auto exportOptions = std::make_shared<CsvOptions>();
  auto* exportCommand = cli.app.add_subcommand(
      "exportar",
      "Escribe una tabla en un archivo CSV como lo abre una planilla de cálculo: UTF-8, encabezado con los nombres "
      "de los campos, ; entre campos, coma decimal, fechas DD/MM/AAAA, en el orden de la clave principal");
  exportCommand->add_option("tabla", exportOptions->table, "La tabla (COMERCIO, CTA_COMERCIO, TITULAR...)")
      ->type_name("TABLA")
      ->required();
  exportCommand
      ->add_option("--csv", exportOptions->file, "Archivo CSV que se escribe; sin esta opción, o con -, la salida estándar")
      ->type_name("ARCHIVO");
  addFormatOptions(*exportCommand, *exportOptions);
  exportCommand->callback([&cli, exportOptions] { cli.exitCode = runExport(*exportOptions); });

  auto importOptions = std::make_shared<CsvOptions>();
  auto* importCommand = cli.app.add_subcommand(
      "importar",
      "Agrega a una tabla los registros de un archivo CSV (como lo escribe exportar o una planilla de cálculo; las "
      "columnas en cualquier orden, las que faltan quedan vacías), revisando cada línea como las pantallas. Todo o "
      "nada, salvo --parcial. Termina con 0 sólo cuando se guardaron todas las líneas; con 1 cuando alguna fue "
      "rehusada (aun con --parcial) o no se pudo importar");
  importCommand->add_option("tabla", importOptions->table, "La tabla (COMERCIO, CTA_COMERCIO, TITULAR...)")
      ->type_name("TABLA")
      ->required();
  importCommand->add_option("--csv", importOptions->file, "Archivo CSV que se lee (- para la entrada estándar)")
      ->type_name("ARCHIVO")
      ->required();
  // Without --actualizar, a line whose unique key matches a stored record is refused rather than
  // replacing it.
  importCommand->add_flag("--actualizar", importOptions->update,
                          "Una línea con la clave única de un registro guardado lo reemplaza (sin esta opción, se rehúsa)");
  importCommand->add_flag("--parcial", importOptions->partial,
                          "Guarda las líneas correctas aunque haya líneas rehusadas");
  addFormatOptions(*importCommand, *importOptions);
  importCommand->callback([&cli, importOptions] { cli.exitCode = runImport(*importOptions); });
}

}  // namespace app
