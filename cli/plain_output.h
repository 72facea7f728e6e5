// The plain output of goniogrid-cli: the lists as text, or the files.
#pragma once

#include "cli/board.h"

namespace goniogrid::cli {

// Builds the board. Without file options prints each list line pair as
// "x<TAB>y", then the two captions; with them prints nothing and writes the
// files. A failure goes to stderr, after the lines built so far (none with
// file options, and no file is written). Returns the exit status, 0 or 1.
int RunPlain(const TBoard& board);

}  // namespace goniogrid::cli
