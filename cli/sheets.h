// The PDF and SVG sheets of goniogrid-cli, drawn by the window's painting.
#pragma once

#include <string>

#include "cli/board.h"
#include "plot/safe_write.h"
#include "road/run_record.h"

namespace goniogrid::cli {

// Whether this build can draw sheets (it was built with Qt's GUI and SVG).
bool CanWriteSheets();

// Makes the PDF and the SVG the board asks for and stages them in `files`;
// an SVG for the standard output is appended to `to_stdout` instead. With
// `second`, a run on the same board, the sheets carry both families. Throws
// goniogrid::Exception when a sheet cannot be made (plot::ESaveError for a
// file that cannot be written).
void AddSheets(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
               plot::TFileBatch& files, std::string& to_stdout);

}  // namespace goniogrid::cli
