// goniogrid-cli --board FILE: the board read from a board file of the window
// (formats/board_file.h), the command line's board options over it.
#pragma once

#include <optional>

#include "cli/options.h"

namespace goniogrid::cli {

// Reads the board file of --board into options.Board: its keys first, as if
// given as options (its paper settings only when a PDF is written), then the
// board options of the command line again, in their order; then checks the
// board as ParseOptions checks one without a file. Returns nothing when
// there is no --board or all is well; else the exit status after the
// message: 1 when the file cannot be read or is not a board file, 2 when
// the board with the command line's options is a wrong command line.
std::optional<int> ApplyBoardFile(TOptions& options);

}  // namespace goniogrid::cli
