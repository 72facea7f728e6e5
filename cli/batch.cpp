#include "cli/batch.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "cli/output.h"
#include "formats/open_file.h"

namespace goniogrid::cli {
namespace {

std::string KeyName(const TBoardOption& option) {
  return "\"" + option.Name + "\"";
}

// nlohmann's message without its kind and code and the line of the text,
// which is always 1: "column 6: syntax error while parsing ...", "number
// overflow parsing '1e999'".
std::string JsonErrorText(const nlohmann::json::exception& e) {
  std::string_view text = e.what();
  if (text.substr(0, 16) == "[json.exception.") {
    const size_t end = text.find("] ");
    if (end != std::string_view::npos) text.remove_prefix(end + 2);
  }
  for (std::string_view skip : {std::string_view("parse error at line 1, "),
                                std::string_view("parse error at ")}) {
    const size_t at = text.find(skip);
    if (at != std::string_view::npos) return std::string(text.substr(at + skip.size()));
  }
  return std::string(text);
}

// What a line's bytes hold that its JSON reading would not see or that
// would cost it unbounded memory: a NUL byte, where nlohmann's reading
// stops, and arrays and objects nested deeper than kMaxBatchDepth. Returns
// the reason, after the column of the byte as nlohmann counts it, or an
// empty string.
std::string CheckLineBytes(std::string_view line) {
  int depth = 0;
  bool in_string = false, escaped = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    const auto column = [i] { return "column " + std::to_string(i + 1) + ": "; };
    if (c == '\0') return column() + "a NUL byte";
    if (in_string) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        in_string = false;
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kMaxBatchDepth)
        return column() + "arrays and objects nested deeper than " + std::to_string(kMaxBatchDepth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return {};
}

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

enum class TRead { Line, TooLong, End };

// Reads the next line, without its newline, into `line`, whose memory is
// kept from line to line. A line longer than kMaxBatchLineBytes is read to
// its end but not kept: TooLong. End at the end of the input or on an error.
TRead ReadLine(std::FILE* in, std::string& line) {
  line.clear();
  bool any = false, too_long = false;
  int c;
  while ((c = formats::GetByteUnlocked(in)) != EOF) {
    if (c == '\n') return too_long ? TRead::TooLong : TRead::Line;
    any = true;
    if (line.size() < kMaxBatchLineBytes)
      line += static_cast<char>(c);
    else
      too_long = true;
  }
  if (!any || std::ferror(in)) return TRead::End;
  return too_long ? TRead::TooLong : TRead::Line;
}

}  // namespace

std::string ParseBoardLine(std::string_view line, TBoard& board) {
  if (std::string reason = CheckLineBytes(line); !reason.empty()) return reason;
  // The keys of the line's object, to find one given twice.
  std::set<std::string> keys;
  std::string repeated;
  const auto note_key = [&](int depth, nlohmann::json::parse_event_t event,
                            nlohmann::json& parsed) {
    if (depth == 1 && event == nlohmann::json::parse_event_t::key && repeated.empty() &&
        !keys.insert(parsed.get_ref<const std::string&>()).second)
      repeated = parsed.get_ref<const std::string&>();
    return true;
  };
  nlohmann::json object;
  try {
    object = nlohmann::json::parse(line, note_key);
  } catch (const nlohmann::json::exception& e) {
    return JsonErrorText(e);
  }
  if (!object.is_object()) return "not a JSON object";
  if (!repeated.empty()) return "the key \"" + repeated + "\" is given twice";
  for (const auto& [key, value] : object.items()) {
    const TBoardOption* option = FindBoardOption(key);
    if (!option) return "unknown key \"" + key + "\"";
    if (!value.is_string()) return "the value of \"" + key + "\" is not a string";
    const std::string& text = value.get_ref<const std::string&>();
    if (text.find('\0') != std::string::npos)
      return "the value of \"" + key + "\" contains a NUL character";
    const std::string reason = SetBoardOption(*option, text, board);
    if (!reason.empty()) return KeyName(*option) + " " + reason;
  }
  return CheckBoard(board, true, KeyName);
}

int RunBatch(std::FILE* in, const std::string& name, std::FILE* out, TAnswerBoard answer) {
  int status = 0;
  std::string line;
  long number = 0;
  for (TRead read; (read = ReadLine(in, line)) != TRead::End;) {
    ++number;
    std::string reason;
    if (read == TRead::TooLong) {
      reason = "longer than " + std::to_string(kMaxBatchLineBytes) + " bytes";
    } else if (IsBlank(line)) {
      continue;
    } else {
      TBoard board;
      reason = ParseBoardLine(line, board);
      if (reason.empty()) {
        if (!answer(board, out)) status = 1;
        continue;
      }
    }
    PrintErrorJson("line " + std::to_string(number) + ": " + reason, out);
    status = 1;
  }
  const int read_error = std::ferror(in) ? errno : 0;
  if (read_error) {
    PrintDiagnostic("cannot read " + name + ": " + std::strerror(read_error));
    return 1;
  }
  return status;
}

int RunBatchFile(const std::optional<std::string>& file) {
  if (!file || *file == "-") return RunBatch(stdin, "the standard input", stdout);
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(formats::OpenForReading(*file),
                                                           formats::CloseReading);
  if (!in) {
    PrintDiagnostic("cannot open '" + *file + "': " + std::strerror(errno));
    return 1;
  }
  return RunBatch(in.get(), "'" + *file + "'", stdout);
}

}  // namespace goniogrid::cli
