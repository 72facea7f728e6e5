// goniogrid-cli's entry point on Linux: the arguments are the bytes given.
#include "cli/program.h"

int main(int argc, char** argv) {
  return goniogrid::cli::ProgramMain(argc, argv);
}
