// --pdf FILE on a report's sub-command: the file reaches the sub-command, and the option without its file is a
// usage error.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/cli.h"

namespace {

struct Parsed {
  int status = -1;
  std::string file;
  // ran becomes true only when the listado callback fires, which does not happen when parsing
  // fails.
  bool ran = false;
};

Parsed parse(std::vector<std::string> args) {
  app::CommandLine cli;
  Parsed parsed;
  // The sub-command is added to a fresh CommandLine on each call, so every test parses against an
  // app of its own.
  CLI::App* report = cli.app.add_subcommand("listado", "Un reporte");
  app::addPdfOption(*report, parsed.file);
  report->callback([&parsed] { parsed.ran = true; });
  // CLI11 takes the first argv entry as the program name, so a name is put ahead of the test's
  // arguments.
  args.insert(args.begin(), "varnobc");
  std::vector<char*> argv;
  // argv points into the strings of args, which stay alive and unmoved until runCommandLine
  // returns.
  for (std::string& arg : args) argv.push_back(arg.data());
  parsed.status = app::runCommandLine(cli, static_cast<int>(argv.size()), argv.data(), [] { return 0; });
  return parsed;
}

TEST(PdfOption, TheFileReachesTheReportSubCommand) {
  const Parsed parsed = parse({"listado", "--pdf", "/tmp/boletas.pdf"});
  EXPECT_EQ(parsed.status, 0);
  EXPECT_TRUE(parsed.ran);
  EXPECT_EQ(parsed.file, "/tmp/boletas.pdf");
}

TEST(PdfOption, WithoutItTheReportGoesToThePreviewAsUsual) {
  const Parsed parsed = parse({"listado"});
  EXPECT_TRUE(parsed.ran);
  EXPECT_EQ(parsed.file, "");
}

TEST(PdfOption, WithoutAFileItIsAUsageError) {
  const Parsed parsed = parse({"listado", "--pdf"});
  EXPECT_EQ(parsed.status, 2);
  EXPECT_FALSE(parsed.ran);
}

}  // namespace
