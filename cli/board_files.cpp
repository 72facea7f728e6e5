#include "cli/board_files.h"

#include <string>

#include "cli/gis_files.h"
#include "cli/sheets.h"
#include "plot/csv_table.h"
#include "plot/safe_write.h"

namespace goniogrid::cli {

void WriteBoardFiles(const TBoard& board, const road::TRunRecord& run) {
  // Once: from now on a signal removes the temporary files of the writes
  // under way.
  static const bool handlers = [] {
    plot::RemoveTemporariesOnSignals();
    return true;
  }();
  (void)handlers;
  plot::TFileBatch files;
  std::string to_stdout;
  if (board.CsvPath == "-") {
    to_stdout = plot::CsvTable(run);
  } else if (!board.CsvPath.empty()) {
    files.Add(board.CsvPath, plot::CsvTable(run));
  }
  AddSheets(board, run, files, to_stdout);
  AddGisFiles(board, run, files, to_stdout);
  if (!to_stdout.empty()) plot::WriteStdout(to_stdout);
  files.Commit();
}

}  // namespace goniogrid::cli
