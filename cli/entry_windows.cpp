// goniogrid-cli's entry point on Windows: the arguments come as UTF-16 and
// are handed on in UTF-8, as every file name inside the program is kept.
#include <windows.h>

#include <string>
#include <vector>

#include "cli/program.h"
#include "cli/windows_console.h"
#include "formats/wide_path.h"

int wmain(int argc, wchar_t** argv) {
  goniogrid::cli::SetUpStandardStreams();
  std::vector<std::string> arguments;
  arguments.reserve(static_cast<size_t>(argc));
  for (int i = 0; i < argc; ++i) arguments.push_back(goniogrid::formats::Utf8OfWide(argv[i]));
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const int status = goniogrid::cli::ProgramMain(argc, pointers.data());
  goniogrid::cli::FlushConsoles();
  return status;
}
