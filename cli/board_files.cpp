#include "cli/board_files.h"

#include <string>

#include "cli/board_targets.h"
#include "cli/gis_files.h"
#include "cli/second_family.h"
#include "cli/sheets.h"
#include "formats/csv_table.h"
#include "formats/safe_write.h"
#include "road/record_target.h"

namespace goniogrid::cli {
namespace {

// Makes the board's outputs: each file staged in `files`, the one named "-"
// appended to `to_stream`. `second` is the run of the family B–C when the
// board has a third mark: it goes on the sheets and in the DXF.
void AddOutputs(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
                formats::TFileBatch& files, std::string& to_stream) {
  if (board.CsvPath == "-") {
    to_stream = formats::CsvTable(run);
  } else if (!board.CsvPath.empty()) {
    files.Add(board.CsvPath, formats::CsvTable(run));
  }
  const bool drawn = !board.PdfPath.empty() || !board.SvgPath.empty() || !board.DxfPath.empty();
  const road::TRunRecord* both = drawn ? second : nullptr;
  AddSheets(board, run, both, files, to_stream);
  AddGisFiles(board, run, both, files, to_stream);
}

}  // namespace

void WriteBoardFiles(const TBoard& board, const road::TRunRecord& run) {
  // Once: from now on a signal removes the temporary files of the writes
  // under way.
  static const bool handlers = [] {
    formats::RemoveTemporariesOnSignals();
    return true;
  }();
  (void)handlers;
  // A path that names the standard output is written as "-" is; one that
  // names the standard error, by a board of its own with it as "-". The
  // checks of the board let no path name the standard input.
  TBoard to_output = board;
  TBoard to_error = board;
  bool error_asked = false;
  for (const TBoardOption& option : BoardOptions()) {
    if (option.Kind != TBoardOption::File) continue;
    (to_error.*option.Path).clear();
    const TTarget target = TargetOf(board.*option.Path);
    if (target == TTarget::Output) {
      to_output.*option.Path = "-";
    } else if (target == TTarget::Error) {
      (to_output.*option.Path).clear();
      to_error.*option.Path = "-";
      error_asked = true;
    }
  }
  // The family B–C is built whenever there is a third mark, so that a mark
  // that makes no grid fails the run whatever files are asked for.
  road::TRecordTarget second;
  if (board.Xc) BuildSecondFamily(board, second);
  const road::TRunRecord* second_run = board.Xc ? &second.Record : nullptr;
  formats::TFileBatch files;
  std::string to_stdout, to_stderr;
  AddOutputs(to_output, run, second_run, files, to_stdout);
  if (error_asked) AddOutputs(to_error, run, second_run, files, to_stderr);
  if (!to_stdout.empty()) formats::WriteStdout(to_stdout);
  if (!to_stderr.empty()) formats::WriteStderr(to_stderr);
  files.Commit();
}

}  // namespace goniogrid::cli
