#include "cli/board_files.h"

#include "cli/sheets.h"
#include "plot/csv_table.h"
#include "plot/safe_write.h"

namespace goniogrid::cli {

void WriteBoardFiles(const TBoard& board, const road::TRunRecord& run) {
  if (board.CsvPath == "-") {
    plot::WriteStdout(plot::CsvTable(run));
  } else if (!board.CsvPath.empty()) {
    plot::SaveCsv(board.CsvPath, run);
  }
  WriteSheets(board, run);
}

}  // namespace goniogrid::cli
