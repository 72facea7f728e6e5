/*
 * Reads a survey log a line at a time. ReadLine refills the kChunk buffer input_ from the source
 * and cuts lines at kMostLogLine. The constructor takes the first line as a CSV header, or keeps
 * it in first_row_ as a JSON row. Next turns each line into a TLogRow, through CsvRow and SplitCsv
 * with columns_ or through the json_row_ reader, and stamps its line number.
 */
#include "formats/log_reader.h"

#include <algorithm>

#include "formats/log_texts.h"
#include "numbers/utf.h"

namespace goniogrid::formats {
namespace {

using survey::TLogColumn;
using survey::TLogRow;

// The size of input_, and so the most bytes asked of the source at once.
constexpr std::size_t kChunk = std::size_t{64} * 1024;

std::u16string Text(std::string_view utf8) {
  return Utf8ToUtf16(utf8);
}

std::u16string Number(std::size_t n) {
  return Text(std::to_string(n));
}

// Whether the bytes are UTF-8: the conversion turns each bad byte into
// U+FFFD, which never converts back into that byte.
bool IsUtf8(std::string_view bytes) {
  return Utf16ToUtf8(Utf8ToUtf16(bytes)) == bytes;
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view Trim(std::string_view text, char separator) {
  // A blank that is also the separator is kept, so with a tab separator tabs are never trimmed
  // away.
  const auto blank = [separator](char c) { return IsBlank(c) && c != separator; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

std::u16string SeparatorName(char separator) {
  return separator == '\t' ? std::u16string(log_texts::kTab) : std::u16string(1, separator);
}

// The cells of a CSV line: a cell is its text without the blanks around it,
// or, when it starts with a quote, the text up to the closing quote with
// each doubled quote one. Returns the problem, or "" when the line is read.
std::u16string SplitCsv(std::string_view line, char separator, std::vector<std::string>& cells) {
  // Each pass takes one cell and the separator after it, so a separator at the end leaves one
  // more, empty cell: "a;" with ";" gives "a" and "".
  cells.clear();
  std::size_t i = 0;
  while (true) {
    while (i < line.size() && IsBlank(line[i]) && line[i] != separator) ++i;
    std::string cell;
    if (i < line.size() && line[i] == '"') {
      ++i;
      while (true) {
        if (i == line.size()) return std::u16string(log_texts::kOpenQuote);
        if (line[i] == '"') {
          if (i + 1 < line.size() && line[i + 1] == '"') {
            cell += '"';
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        cell += line[i++];
      }
      while (i < line.size() && IsBlank(line[i]) && line[i] != separator) ++i;
      // Text after the closing quote, as in "a"b, is a problem rather than part of the cell.
      if (i < line.size() && line[i] != separator) return std::u16string(log_texts::kAfterQuote);
    } else {
      const std::size_t end = std::min(line.find(separator, i), line.size());
      cell = std::string(Trim(line.substr(i, end - i), separator));
      i = end;
    }
    cells.push_back(std::move(cell));
    if (i == line.size()) return std::u16string();
    ++i;  // the separator
  }
}

}  // namespace

// The position in kLogColumnNames is cast to the column, so the enum's order must match the names'
// order.
std::optional<TLogColumn> LogColumnNamed(std::string_view name) {
  for (std::size_t i = 0; i < survey::kLogColumnCount; ++i)
    if (survey::kLogColumnNames[i] == name) return static_cast<TLogColumn>(i);
  return std::nullopt;
}

std::u16string LogColumnList() {
  std::u16string list;
  for (const std::string_view name : survey::kLogColumnNames) {
    if (!list.empty()) list += u", ";
    list += Text(name);
  }
  return list + u")";
}

bool LogLineProblem(std::string_view line, TLogRow& row) {
  if (line.find_first_not_of(" \t") == std::string_view::npos) {
    row.Problem = log_texts::kBlank;
    return true;
  }
  if (!IsUtf8(line)) {
    row.Problem = log_texts::kNotUtf8;
    return true;
  }
  return false;
}

TLogReader::TLogReader(TSource source, TJsonRowReader json_row)
    : source_(std::move(source)), json_row_(json_row) {
  input_.resize(kChunk);
  std::string header;
  bool too_long = false;
  if (!ReadLine(header, too_long)) throw ELogHeader(survey::RowMessage(1, log_texts::kEmpty));
  // A UTF-8 byte order mark is dropped from the first line alone, of either format.
  if (header.starts_with("\xEF\xBB\xBF")) header.erase(0, 3);
  const std::size_t start = header.find_first_not_of(" \t");
  // This test comes before the length check, so a too long first JSON line becomes a row with its
  // problem in Next rather than a thrown ELogHeader.
  if (start != std::string::npos && header[start] == '{') {
    format_ = TLogFormat::JsonLines;
    first_row_ = std::move(header);
    first_too_long_ = too_long;
    return;
  }
  const auto refuse = [](std::u16string_view reason) {
    throw ELogHeader(survey::RowMessage(1, reason));
  };
  if (too_long) {
    refuse(std::u16string(log_texts::kTooLongOpen) + Number(kMostLogLine) +
           std::u16string(log_texts::kTooLongClose));
  }
  if (!IsUtf8(header)) refuse(log_texts::kNotUtf8);
  std::u16string found;
  int separators = 0;  // (a count, not a sentinel char: char is unsigned on ARM64)
  // Every kind present is counted; separator_ keeps the last one found, which matters only when it
  // is the only one.
  for (const char separator : {';', ',', '\t'}) {
    if (header.find(separator) == std::string::npos) continue;
    if (!found.empty()) found += u" и ";
    found += u"«" + SeparatorName(separator) + u"»";
    separator_ = separator;
    ++separators;
  }
  if (separators == 0) refuse(log_texts::kNoSeparator);
  if (separators > 1) refuse(std::u16string(log_texts::kManySeparators) + found);
  std::vector<std::string> names;
  // The header is split by the same rules as a row, so a column name may be quoted.
  if (const std::u16string problem = SplitCsv(header, separator_, names); !problem.empty())
    refuse(problem);
  for (const std::string& name : names) {
    const std::optional<TLogColumn> column = LogColumnNamed(name);
    if (!column) {
      refuse(std::u16string(log_texts::kUnknownColumn) + Text(name) +
             std::u16string(log_texts::kColumnsAre) + LogColumnList());
    }
    if (std::find(columns_.begin(), columns_.end(), *column) != columns_.end())
      refuse(std::u16string(log_texts::kTwiceColumn) + Text(name) + u"»");
    columns_.push_back(*column);
  }
  // Only alpha and beta must be present; any other column may be absent.
  for (const TLogColumn needed : {TLogColumn::Alpha, TLogColumn::Beta}) {
    if (std::find(columns_.begin(), columns_.end(), needed) == columns_.end())
      refuse(std::u16string(log_texts::kNoColumn) +
             Text(survey::kLogColumnNames[survey::Index(needed)]));
  }
}

void TLogReader::NoteHeld() {
  most_held_ = std::max(
      most_held_, input_.capacity() + line_.capacity() + (first_row_ ? first_row_->capacity() : 0));
}

bool TLogReader::ReadLine(std::string& line, bool& too_long) {
  line.clear();
  too_long = false;
  bool any = false;
  while (true) {
    // Refill once the chunk is used up; after the source returned 0, input_done_ keeps it from
    // being asked again.
    if (input_at_ == input_end_) {
      if (input_done_) break;
      input_end_ = source_(input_.data(), input_.size());
      input_at_ = 0;
      if (input_end_ == 0) {
        input_done_ = true;
        break;
      }
    }
    // Any byte, even a lone "\n", makes a line; a log ending in "\n" yields no empty last line, as
    // the next call finds no byte.
    any = true;
    const char* begin = input_.data() + input_at_;
    const char* end = input_.data() + input_end_;
    const char* newline = std::find(begin, end, '\n');
    const std::size_t room = kMostLogLine - line.size();
    const auto length = static_cast<std::size_t>(newline - begin);
    line.append(begin, std::min(length, room));
    // Bytes past the limit are consumed but dropped, so the rest of a long line is skipped up to
    // its "\n".
    if (length > room) too_long = true;
    input_at_ += length;
    if (newline != end) {
      ++input_at_;
      break;
    }
  }
  if (!any) return false;
  ++line_number_;
  // A cut line's last byte is not its end, so a "\r" there is kept.
  if (!line.empty() && line.back() == '\r' && !too_long) line.pop_back();
  NoteHeld();
  return true;
}

std::optional<TLogRow> TLogReader::Next() {
  bool too_long = false;
  // The JSON first line, read by the constructor, comes out before any further read.
  if (first_row_) {
    line_ = std::move(*first_row_);
    first_row_.reset();
    too_long = first_too_long_;
  } else if (!ReadLine(line_, too_long)) {
    return std::nullopt;
  }
  TLogRow row;
  // A too long line gets only its problem; its cut text is not parsed.
  if (too_long) {
    row.Line = line_number_;
    row.Problem = std::u16string(log_texts::kTooLongOpen) + Number(kMostLogLine) +
                  std::u16string(log_texts::kTooLongClose);
    return row;
  }
  if (format_ == TLogFormat::Csv) {
    row = CsvRow(line_);
  } else if (!LogLineProblem(line_, row)) {
    json_row_(line_, row);
  }
  // Set here since CsvRow and the JSON reader fill the row without its line.
  row.Line = line_number_;
  return row;
}

TLogRow TLogReader::CsvRow(const std::string& line) const {
  TLogRow row;
  if (LogLineProblem(line, row)) return row;
  std::vector<std::string> cells;
  if (std::u16string problem = SplitCsv(line, separator_, cells); !problem.empty()) {
    row.Problem = std::move(problem);
    return row;
  }
  // For example, a header of 4 columns and the line "1;2;3" give "полей 3, а столбцов в заголовке
  // 4 (разделитель «;»)".
  if (cells.size() != columns_.size()) {
    row.Problem = std::u16string(log_texts::kCellsOpen) + Number(cells.size()) +
                  std::u16string(log_texts::kCellsColumns) + Number(columns_.size()) +
                  std::u16string(log_texts::kCellsSeparator) + SeparatorName(separator_) +
                  std::u16string(log_texts::kCellsClose);
    return row;
  }
  for (std::size_t i = 0; i < cells.size(); ++i)
    if (!cells[i].empty()) row.Cells[survey::Index(columns_[i])] = Text(cells[i]);
  return row;
}

}  // namespace goniogrid::formats
