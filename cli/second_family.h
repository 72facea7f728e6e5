// The family B–C of a board with a third mark, built after A–B.
#pragma once

#include "cli/board.h"
#include "road/build_command.h"

namespace goniogrid::cli {

// Builds the family B–C of the board (it must have the third mark) into the
// target. A failure is the build's own message after the words that say
// which family failed: "the family B-C (from B to C) cannot be built:
// Invalid floating point operation".
void BuildSecondFamily(const TBoard& board, road::TBuildTarget& target);

}  // namespace goniogrid::cli
