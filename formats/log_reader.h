// The reading of a survey log, one row at a time: CSV with a header row, or
// JSON Lines, from any source of bytes. It holds one line at a time (at most
// kMostLogLine bytes of it), so a log of any length reads in the same memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/exception.h"
#include "survey/log_fix.h"

namespace goniogrid::formats {

// A line longer than this is a row with a problem; the rest of it is skipped.
inline constexpr std::size_t kMostLogLine = std::size_t{64} * 1024;

// A log that cannot be read at all: empty, or a CSV header that is not one.
// The message is Russian, "строка 1: …", as a row's.
class ELogHeader : public Exception {
 public:
  using Exception::Exception;
};

enum class TLogFormat { Csv, JsonLines };

// The column of a name ("alpha"), none for a name that is no column.
std::optional<survey::TLogColumn> LogColumnNamed(std::string_view name);
// "id, alpha, … yc)": the columns, as a message lists them.
std::u16string LogColumnList();
// Whether the line is blank or not UTF-8, with the row's problem set.
bool LogLineProblem(std::string_view line, survey::TLogRow& row);

class TLogReader {
 public:
  // Fills the buffer with up to `size` bytes and returns how many; 0 at the
  // end. It may throw; the exception passes through Next.
  using TSource = std::function<std::size_t(char* buffer, std::size_t size)>;
  // Reads a line of JSON Lines, neither blank nor other than UTF-8, into the
  // row: formats/log_json_read.h's ReadJsonLogRow.
  using TJsonRowReader = void (*)(std::string_view line, survey::TLogRow& row);

  // Reads the first line: a line that starts with "{" (after a UTF-8 byte
  // order mark and blanks) is the first row of JSON Lines, any other the
  // header of a CSV, whose separator is the one of ";", "," and a tab it
  // holds. Throws ELogHeader when there is no line, when the header holds no
  // separator or more than one kind, names a column twice or one that is no
  // column of a log (survey::kLogColumnNames), or lacks alpha or beta.
  TLogReader(TSource source, TJsonRowReader json_row);

  TLogFormat Format() const { return format_; }
  // The CSV's separator (0 for JSON Lines).
  char Separator() const { return separator_; }

  // The next row, none at the end. A row that cannot be read (a blank line,
  // cells not as many as the header's columns, a quote left open, not UTF-8,
  // not a JSON object, an unknown key or a value that is neither a string
  // nor a number, a line too long) comes with its Problem.
  std::optional<survey::TLogRow> Next();

  // The most bytes the reader has held at once for its lines and input.
  std::size_t MostHeld() const { return most_held_; }

 private:
  // The next line without its "\n" (and "\r"); false at the end. `too_long`
  // tells that the line was cut at kMostLogLine.
  bool ReadLine(std::string& line, bool& too_long);
  survey::TLogRow CsvRow(const std::string& line) const;
  void NoteHeld();

  TSource source_;
  TJsonRowReader json_row_;
  std::string input_;  // a chunk of the source
  std::size_t input_at_ = 0, input_end_ = 0;
  bool input_done_ = false;
  std::string line_;
  std::uint64_t line_number_ = 0;
  std::optional<std::string> first_row_;  // JSON Lines: the first line is a row
  bool first_too_long_ = false;
  TLogFormat format_ = TLogFormat::Csv;
  char separator_ = 0;
  // The column of each CSV cell, in order.
  std::vector<survey::TLogColumn> columns_;
  std::size_t most_held_ = 0;
};

}  // namespace goniogrid::formats
