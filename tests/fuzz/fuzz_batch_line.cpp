// goniogrid-cli --batch on any bytes: the line reader, the reading of each
// line as a board and the answers, with the boards built but their files
// left out (nothing is written to disk).
//
// Properties:
// - no crash, no sanitizer report, memory bounded by the line's bounds;
// - every line but a blank one (spaces, tabs and carriage returns only) gets
//   exactly one answer, in order, and nothing else is printed;
// - each answer is one line of JSON, an object: the answer of a board the
//   line sets ("lines", then "start" and "end" or "error"), or
//   {"format":1,"error":"line N: reason"}, N the line's number counting every line;
// - a line is answered as a board exactly when it reads as one on its own:
//   the reader hands over the bytes between two newlines, all of them;
// - the status is 1 exactly when an answer holds "error".
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/board.h"
#include "cli/json_output.h"
#include "fuzz_check.h"

namespace {

using namespace goniogrid;
using TJson = nlohmann::ordered_json;  // members in the order printed

// The board's answer without its files.
bool AnswerWithoutFiles(const cli::TBoard& board, std::FILE* out) {
  cli::TBoard built = board;
  for (const cli::TBoardOption& option : cli::BoardOptions())
    if (option.Kind == cli::TBoardOption::File) (built.*option.Path).clear();
  return cli::PrintBoardJson(built, out);
}

struct TLine {
  std::string_view Text;
  long Number;
};

// The lines that must be answered: split at each newline, the last one
// also without it; blank lines within the length bound are skipped.
std::vector<TLine> LinesToAnswer(std::string_view input) {
  std::vector<TLine> lines;
  long number = 0;
  while (!input.empty()) {
    const size_t end = input.find('\n');
    const std::string_view text = input.substr(0, end);
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    ++number;
    const bool blank = text.find_first_not_of(" \t\r") == std::string_view::npos;
    if (!blank || text.size() > cli::kMaxBatchLineBytes) lines.push_back({text, number});
  }
  return lines;
}

void CheckBoardAnswer(const TJson& answer) {
  FUZZ_CHECK(answer.at("lines").is_array());
  for (const TJson& pair : answer.at("lines"))
    FUZZ_CHECK(pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string());
  if (answer.contains("start")) {
    FUZZ_CHECK(answer.at("start").is_string() && answer.at("end").is_string());
    FUZZ_CHECK(answer.size() == 4 || (answer.size() == 5 && answer.at("error").is_string()));
  } else {
    FUZZ_CHECK(answer.size() == 3 && answer.at("error").is_string());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::FILE* in = fmemopen(const_cast<char*>(input.data()), size, "r");
  FUZZ_CHECK(in != nullptr);
  char* printed = nullptr;
  size_t printed_size = 0;
  std::FILE* out = open_memstream(&printed, &printed_size);
  FUZZ_CHECK(out != nullptr);
  const int status = cli::RunBatch(in, "the input", out, AnswerWithoutFiles);
  std::fclose(in);
  std::fclose(out);
  const std::string answers(printed, printed_size);
  std::free(printed);

  const std::vector<TLine> lines = LinesToAnswer(input);
  size_t at = 0;
  bool any_error = false;
  for (const TLine& line : lines) {
    const size_t end = answers.find('\n', at);
    FUZZ_CHECK(end != std::string::npos);
    const TJson answer = TJson::parse(answers.substr(at, end - at), nullptr, false);
    at = end + 1;
    FUZZ_CHECK(answer.is_object() && answer.begin().key() == "format" && answer.at("format") == 1);
    cli::TBoard board;
    const bool is_board = line.Text.size() <= cli::kMaxBatchLineBytes &&
                          cli::ParseBoardLine(line.Text, board).empty();
    FUZZ_CHECK(answer.contains("lines") == is_board);
    if (is_board) {
      CheckBoardAnswer(answer);
    } else {
      FUZZ_CHECK(answer.size() == 2 && answer.at("error").is_string());
      const std::string& error = answer.at("error").get_ref<const std::string&>();
      const std::string prefix = "line " + std::to_string(line.Number) + ": ";
      FUZZ_CHECK(error.size() > prefix.size() && error.compare(0, prefix.size(), prefix) == 0);
    }
    any_error = any_error || answer.contains("error");
  }
  FUZZ_CHECK(at == answers.size());
  FUZZ_CHECK(status == (any_error ? 1 : 0));
  return 0;
}
