// The files a board asks for, written from its completed run.
#pragma once

#include "cli/board.h"
#include "road/run_record.h"

namespace goniogrid::cli {

// Writes the CSV, the PDF and the SVG the board asks for ("-": the standard
// output). Throws goniogrid::Exception (plot::ESaveError for a file that
// cannot be written).
void WriteBoardFiles(const TBoard& board, const road::TRunRecord& run);

}  // namespace goniogrid::cli
