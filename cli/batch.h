// goniogrid-cli --batch: many boards in one run, one JSON object per line in
// and one per line out.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/board.h"
#include "cli/json_output.h"

namespace goniogrid::cli {

// The bounds of a batch line: a board takes well under a kilobyte. A longer
// line, or one nested deeper, is not a board, and is read in bounded memory.
constexpr size_t kMaxBatchLineBytes = 1 << 20;  // without its newline
constexpr int kMaxBatchDepth = 64;              // of arrays and objects

// Sets the board from a batch line, a JSON object whose keys are board
// option names, each given once, and whose values are their texts, as
// strings. Returns the reason when the line is not such a board, or an
// empty string.
std::string ParseBoardLine(std::string_view line, TBoard& board);

// Answers a board line: builds the board, writes its files and prints its
// answer, as PrintBoardJson does. Returns false when the answer tells of a
// failure.
using TAnswerBoard = bool (*)(const TBoard& board, std::FILE* out);

// Reads boards from `in`, one per line, and answers each line at once with
// one line on `out`: the board's answer, or {"error":"line N: reason"} for
// a line that is not a board (N counts every line from 1). A blank line
// (spaces, tabs, a carriage return) gets no answer. Returns 0, or 1 when
// any line failed or `in` (called `name` in the message) could not be read
// to its end. Throws formats::ESaveError, ending the batch, when an answer
// could not be written.
int RunBatch(std::FILE* in, const std::string& name, std::FILE* out,
             TAnswerBoard answer = PrintBoardJson);

// RunBatch on the file (the standard input when absent or "-"); status 1
// with a message when it cannot be opened.
int RunBatchFile(const std::optional<std::string>& file);

}  // namespace goniogrid::cli
