// goniogrid: builds a goniometric grid for a plotting board.
#include "app/startup.h"

int main(int argc, char** argv) {
  return goniogrid::RunGoniogrid(argc, argv);
}
