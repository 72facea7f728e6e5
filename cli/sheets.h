// The PDF and SVG sheets of goniogrid-cli, drawn by the window's painting.
#pragma once

#include "cli/board.h"
#include "road/run_record.h"

namespace goniogrid::cli {

// Whether this build can draw sheets (it was built with Qt's GUI and SVG).
bool CanWriteSheets();

// Writes the PDF and the SVG the board asks for. Throws goniogrid::Exception
// (plot::ESaveError for a file that cannot be written).
void WriteSheets(const TBoard& board, const road::TRunRecord& run);

}  // namespace goniogrid::cli
