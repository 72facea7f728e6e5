// The PDF and SVG sheets of goniogrid-cli, drawn by the window's painting.
#pragma once

#include "cli/options.h"
#include "road/run_record.h"

namespace goniogrid::cli {

// Whether this build can draw sheets (it was built with Qt's GUI and SVG).
bool CanWriteSheets();

// Writes the PDF and the SVG the options ask for; with `second`, a run on the
// same board, both families. Throws goniogrid::Exception (plot::ESaveError
// for a file that cannot be written).
void WriteSheets(const TOptions& options, const road::TRunRecord& run,
                 const road::TRunRecord* second = nullptr);

}  // namespace goniogrid::cli
