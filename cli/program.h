// goniogrid-cli's work, from the arguments in UTF-8 to the exit status;
// called by the system's entry point (cli/entry.cpp, cli/entry_windows.cpp).
#pragma once

namespace goniogrid::cli {

int ProgramMain(int argc, char** argv);

}  // namespace goniogrid::cli
