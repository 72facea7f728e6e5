// goniogrid-cli: the build of the main window, on the command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "cli/batch.h"
#include "cli/json_output.h"
#include "cli/options.h"
#include "cli/plain_output.h"
#include "numbers/format_settings.h"
#include "road/version.h"

namespace {

using namespace goniogrid;

int Main(int argc, char** argv) {
  cli::TOptions options;
  if (!cli::ParseOptions(argc, argv, options)) return 2;
  if (options.Help) {
    (void)std::fputs(cli::UsageText().c_str(), stdout);
    return 0;
  }
  if (options.Version) {
    (void)std::fputs(road::VersionText("goniogrid-cli").c_str(), stdout);
    return 0;
  }

  FormatSettings.DecimalSeparator = u'.';
  if (options.Batch) return cli::RunBatchFile(options.BatchFile);
  if (options.Json) return cli::PrintBoardJson(options.Board, stdout) ? 0 : 1;
  return cli::RunPlain(options.Board);
}

// What could not be written to the standard output (a full disk, say) is a
// failure too.
int CloseStdout(int status) {
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    cli::PrintDiagnostic(std::string("write error: ") + std::strerror(errno));
    return status == 0 ? 1 : status;
  }
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  // Whatever escapes (memory exhausted, say) ends the program with a message
  // and status 1, never with an abort.
  try {
    return CloseStdout(Main(argc, argv));
  } catch (const std::exception& e) {
    (void)std::fflush(stdout);
    cli::PrintDiagnostic(e.what());
    return 1;
  }
}
