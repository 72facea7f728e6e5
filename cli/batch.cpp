#include "cli/batch.h"

#include <cerrno>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/json_output.h"
#include "cli/output.h"

namespace goniogrid::cli {
namespace {

std::string KeyName(const TBoardOption& option) {
  return "\"" + option.Name + "\"";
}

// nlohmann's message without its code and the line of the text, which is
// always 1: "column 6: syntax error while parsing ...".
std::string ParseErrorText(const nlohmann::json::parse_error& e) {
  std::string_view text = e.what();
  for (std::string_view skip : {std::string_view("parse error at line 1, "),
                                std::string_view("parse error at ")}) {
    const size_t at = text.find(skip);
    if (at != std::string_view::npos) return std::string(text.substr(at + skip.size()));
  }
  return std::string(text);
}

// Reads the next line, without its newline, into `line`, whose memory is
// kept from line to line. False at the end of the input or on an error.
bool ReadLine(std::FILE* in, std::string& line) {
  line.clear();
  int c;
  while ((c = getc_unlocked(in)) != EOF) {
    if (c == '\n') return true;
    line += static_cast<char>(c);
  }
  return !line.empty() && !std::ferror(in);
}

}  // namespace

std::string ParseBoardLine(std::string_view line, TBoard& board) {
  nlohmann::json object;
  try {
    object = nlohmann::json::parse(line);
  } catch (const nlohmann::json::parse_error& e) {
    return ParseErrorText(e);
  }
  if (!object.is_object()) return "not a JSON object";
  for (const auto& [key, value] : object.items()) {
    const TBoardOption* option = FindBoardOption(key);
    if (!option) return "unknown key \"" + key + "\"";
    if (!value.is_string()) return "the value of \"" + key + "\" is not a string";
    const std::string reason = SetBoardOption(*option, value.get_ref<const std::string&>(), board);
    if (!reason.empty()) return KeyName(*option) + " " + reason;
  }
  return CheckBoard(board, true, KeyName);
}

int RunBatch(std::FILE* in, const std::string& name, std::FILE* out) {
  int status = 0;
  std::string line;
  for (long number = 1; ReadLine(in, line); ++number) {
    TBoard board;
    const std::string reason = ParseBoardLine(line, board);
    if (reason.empty()) {
      if (!PrintBoardJson(board, out)) status = 1;
    } else {
      PrintErrorJson("line " + std::to_string(number) + ": " + reason, out);
      status = 1;
    }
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
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file->c_str(), "r"),
                                                           std::fclose);
  if (!in) {
    PrintDiagnostic("cannot open '" + *file + "': " + std::strerror(errno));
    return 1;
  }
  return RunBatch(in.get(), "'" + *file + "'", stdout);
}

}  // namespace goniogrid::cli
