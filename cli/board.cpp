#include "cli/board.h"

#include <algorithm>

#include "cli/sheets.h"
#include "numbers/utf.h"

namespace goniogrid::cli {
namespace {

std::vector<TBoardOption> MakeBoardOptions() {
  std::vector<TBoardOption> options;
  for (const road::TFieldInfo& info : road::kFields) {
    std::string help(info.Meaning);
    if (!info.Unit.empty()) help += ", " + std::string(info.Unit);
    help.resize(std::max<size_t>(help.size() + 1, 35), ' ');
    help += "(default " + Utf16ToUtf8(info.Default) + ")";
    TBoardOption option{std::string(info.Option), "T", help, "Fields"};
    option.Target = info.Field;
    options.push_back(option);
  }
  // The third mark.
  const struct {
    const char* name;
    std::optional<std::u16string> TBoard::*coordinate;
    const char* help;
  } marks[] = {
      {"xc", &TBoard::Xc,
       "third mark C, X, metres: with --yc the family B-C\n"
       "(from the right point B to C, on the same board and\n"
       "scale) is printed after A-B and drawn on the sheets\n"
       "beside it, in its own colour, with a legend of both"},
      {"yc", &TBoard::Yc, "third mark C, Y, metres"},
  };
  for (const auto& mark : marks) {
    TBoardOption option{mark.name, "T", mark.help, "Second family", TBoardOption::Mark};
    option.Coordinate = mark.coordinate;
    options.push_back(option);
  }
  // A new file format is one more row here, its path in TBoard and its
  // writing in WriteBoardFiles.
  const struct {
    const char* name;
    std::string TBoard::*path;
    bool may_write_stdout;
    bool drawn;
    const char* help;
  } files[] = {
      {"csv", &TBoard::CsvPath, true, false, "the table: U;x_cm;y_cm, one row per grid point, UTF-8"},
      {"pdf", &TBoard::PdfPath, false, true,
       "the grid at true scale, one map centimetre to one\n"
       "centimetre of paper: one page of the board's size\n"
       "plus a margin"},
      {"svg", &TBoard::SvgPath, true, true, "the same sheet as SVG"},
  };
  for (const auto& file : files) {
    TBoardOption option{file.name, "FILE", file.help, "File options", TBoardOption::File};
    option.Path = file.path;
    option.MayWriteStdout = file.may_write_stdout;
    option.Drawn = file.drawn;
    options.push_back(option);
  }
  return options;
}

}  // namespace

const std::vector<TBoardOption>& BoardOptions() {
  static const std::vector<TBoardOption> options = MakeBoardOptions();
  return options;
}

const TBoardOption* FindBoardOption(std::string_view name) {
  for (const TBoardOption& option : BoardOptions())
    if (option.Name == name) return &option;
  return nullptr;
}

std::string SetBoardOption(const TBoardOption& option, std::string_view text, TBoard& board) {
  switch (option.Kind) {
    case TBoardOption::Field:
      board.Fields[option.Target] = Utf8ToUtf16(text);
      return {};
    case TBoardOption::File:
      if (text.empty()) return "needs a file name";
      board.*option.Path = text;
      return {};
    case TBoardOption::Mark:
      board.*option.Coordinate = Utf8ToUtf16(text);
      return {};
  }
  return {};
}

bool WritesFiles(const TBoard& board) {
  for (const TBoardOption& option : BoardOptions())
    if (option.Kind == TBoardOption::File && !(board.*option.Path).empty()) return true;
  return false;
}

road::TFieldTexts SecondFamilyFields(const TBoard& board) {
  road::TFieldTexts fields = board.Fields;
  fields[road::TField::Xa] = board.Fields[road::TField::Xb];
  fields[road::TField::Ya] = board.Fields[road::TField::Yb];
  fields[road::TField::Xb] = board.Xc.value_or(std::u16string());
  fields[road::TField::Yb] = board.Yc.value_or(std::u16string());
  return fields;
}

std::string CheckBoard(const TBoard& board, bool stdout_taken,
                       std::string (*name)(const TBoardOption& option)) {
  if (board.Xc.has_value() != board.Yc.has_value())
    return name(*FindBoardOption("xc")) + " and " + name(*FindBoardOption("yc")) + " go together";
  const TBoardOption* first = nullptr;
  for (const TBoardOption& option : BoardOptions()) {
    if (option.Kind != TBoardOption::File || (board.*option.Path).empty()) continue;
    if (option.Drawn && !CanWriteSheets())
      return name(option) + ": this build cannot draw PDF or SVG (no Qt)";
    if (board.*option.Path != "-") continue;
    if (!option.MayWriteStdout) return name(option) + " cannot write to the standard output";
    if (stdout_taken)
      return name(option) + " cannot write to the standard output, which carries the JSON";
    if (first) return name(*first) + " and " + name(option) + " both write to the standard output";
    first = &option;
  }
  return {};
}

}  // namespace goniogrid::cli
