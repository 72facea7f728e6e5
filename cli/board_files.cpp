#include "cli/board_files.h"

#include <string>

#include "cli/gis_files.h"
#include "cli/second_family.h"
#include "cli/sheets.h"
#include "plot/csv_table.h"
#include "plot/safe_write.h"
#include "road/record_target.h"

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
  // The family B–C goes on the sheets and in the DXF; it is built whenever
  // there is a third mark, so that a mark that makes no grid fails the run
  // whatever files are asked for.
  road::TRecordTarget second;
  const bool drawn = !board.PdfPath.empty() || !board.SvgPath.empty() || !board.DxfPath.empty();
  const bool both = board.Xc && drawn;
  if (board.Xc) BuildSecondFamily(board, second);
  AddSheets(board, run, both ? &second.Record : nullptr, files, to_stdout);
  AddGisFiles(board, run, both ? &second.Record : nullptr, files, to_stdout);
  if (!to_stdout.empty()) plot::WriteStdout(to_stdout);
  files.Commit();
}

}  // namespace goniogrid::cli
