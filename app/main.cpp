// goniogrid: builds a goniometric grid for a plotting board.
#include "app/command_line.h"
#include "app/startup.h"

int main(int argc, char** argv) {
  if (const auto status = goniogrid::AnswerOwnOptions(argc, argv)) return *status;
  return goniogrid::RunGoniogrid(argc, argv);
}
