#include "cli/board_input.h"

#include "cli/output.h"
#include "formats/board_file_read.h"

namespace goniogrid::cli {

std::optional<int> ApplyBoardFile(TOptions& options) {
  if (!options.BoardFile) return std::nullopt;
  const std::string& path = *options.BoardFile;
  formats::TBoardFile file;
  if (const auto fault = formats::ReadBoardFile(path, file)) {
    if (fault->Kind == formats::TBoardFileFault::Unreadable)
      PrintDiagnostic("--board: cannot read '" + path + "': " + formats::BoardFileFaultText(*fault));
    else
      PrintDiagnostic("--board: '" + path + "' is not a board file: " +
                      formats::BoardFileFaultText(*fault));
    return 1;
  }
  // The paper settings belong to the PDF, which only the command line asks for.
  const bool pdf = !options.Board.PdfPath.empty();
  TBoard board;
  for (const auto& [key, text] : formats::BoardFileEntries(file)) {
    const TBoardOption* option = FindBoardOption(key);
    if (option == nullptr || (option->Kind == TBoardOption::Pages && !pdf)) continue;
    // The file's texts are those the options take: nothing is refused here.
    (void)SetBoardOption(*option, text, board);
  }
  for (const auto& [option, text] : options.BoardSettings) (void)SetBoardOption(*option, text, board);
  options.Board = std::move(board);
  if (const std::string reason = CheckBoardOptions(options.Board, options.Json, CommandLineName);
      !reason.empty()) {
    RefuseCommandLine(reason);
    return 2;
  }
  return std::nullopt;
}

}  // namespace goniogrid::cli
