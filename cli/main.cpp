// goniogrid-cli: the build of the main window, on the command line.
#include <cstdio>
#include <exception>
#include <string>

#include "cli/batch.h"
#include "cli/board_input.h"
#include "cli/fix_command.h"
#include "cli/gis_files.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/plain_output.h"
#include "cli/program.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "road/version.h"

namespace {

using namespace goniogrid;

// Prints the text of --help or --version.
int Answer(const std::string& text) {
  try {
    cli::TStdout out;
    out.Put(text.c_str());
    out.Finish();
  } catch (const Exception& e) {
    cli::ReportFailure(e);
    return 1;
  }
  return 0;
}

int Main(int argc, char** argv) {
  if (argc > 1 && std::string(argv[1]) == "fix") return cli::RunFix(argc - 1, argv + 1);
  cli::TOptions options;
  if (!cli::ParseOptions(argc, argv, options)) return 2;
  if (options.Help) return Answer(cli::UsageText());
  if (options.Version) return Answer(road::VersionText("goniogrid-cli"));
  if (const auto status = cli::ApplyBoardFile(options)) return *status;
  // A module missing or damaged is a fault of the installation, told before
  // anything is written.
  if (const std::string reason = cli::UnavailableOutput(options); !reason.empty()) {
    cli::PrintDiagnostic(reason);
    return 1;
  }

  FormatSettings.DecimalSeparator = u'.';
  if (options.ListOperations) return cli::PrintOperations(options.Board);
  if (!options.Batch && !options.Json) return cli::RunPlain(options.Board);
  // The answers are JSON lines; an answer that cannot be written ends the run.
  try {
    if (options.Batch) return cli::RunBatchFile(options.BatchFile);
    return cli::PrintBoardJson(options.Board, stdout) ? 0 : 1;
  } catch (const Exception& e) {
    cli::ReportFailure(e);
    return 1;
  }
}

}  // namespace

int goniogrid::cli::ProgramMain(int argc, char** argv) {
  // Whatever escapes (memory exhausted, say) ends the program with a message
  // and status 1, never with an abort.
  try {
    return Main(argc, argv);
  } catch (const std::exception& e) {
    (void)std::fflush(stdout);
    cli::PrintDiagnostic(e.what());
    return 1;
  }
}
