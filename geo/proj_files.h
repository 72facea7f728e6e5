// The files PROJ opens for a context: its ini file, its database, the grids
// a coordinate system names (+nadgrids=, +geoidgrids=, grids= of a step, or
// the same in WKT). They go through a file interface of this program's own
// that opens regular files only, without waiting: a FIFO named as a grid
// would block PROJ until a writer came, /dev/stdin would take the program's
// own input. Nothing is opened for writing (PROJ writes only its download
// cache, and this program never lets it download).
#pragma once

#include <proj.h>

#include <string>

namespace goniogrid::geo {

// What the interface refused: the last file that exists but is not a
// regular file.
struct TProjFiles {
  std::string NotRegular;
};

// Sets the interface on the context; `files` must outlive it.
void OpenRegularFilesOnly(PJ_CONTEXT* ctx, TProjFiles* files);

}  // namespace goniogrid::geo
