// The PDF and SVG sheets of goniogrid-cli, drawn by the window's painting in
// a module of their own (cli/sheets_module.h), loaded only when a board asks
// for a sheet.
#pragma once

#include <string>

#include "cli/board.h"
#include "formats/safe_write.h"
#include "road/run_record.h"

namespace goniogrid::cli {

// Why this program cannot draw sheets ("this build cannot draw PDF or SVG
// (no Qt)", a module that is missing or cannot be loaded), or an empty
// string when it can. Loads the module on the first call.
std::string SheetsMissing();

// Makes the PDF and the SVG the board asks for and stages them in `files`;
// an SVG for the standard output is appended to `to_stdout` instead. With
// `second`, a run on the same board, the sheets carry both families. Throws
// goniogrid::Exception when a sheet cannot be made (formats::ESaveError for a
// file that cannot be written).
void AddSheets(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
               formats::TFileBatch& files, std::string& to_stdout);

}  // namespace goniogrid::cli
