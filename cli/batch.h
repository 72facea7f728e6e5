// goniogrid-cli --batch: many boards in one run, one JSON object per line in
// and one per line out.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "cli/board.h"

namespace goniogrid::cli {

// Sets the board from a batch line, a JSON object whose keys are board
// option names and whose values are their texts, as strings. Returns the
// reason when the line is not such a board, or an empty string.
std::string ParseBoardLine(std::string_view line, TBoard& board);

// Reads boards from `in`, one per line, and answers each line at once with
// one line on `out`: the board's JSON answer, or {"error":"line N: reason"}
// for a line that is not a board. Returns 0, or 1 when any line failed or
// `in` (called `name` in the message) could not be read to its end. Throws
// plot::ESaveError, ending the batch, when an answer could not be written.
int RunBatch(std::FILE* in, const std::string& name, std::FILE* out);

// RunBatch on the file (the standard input when absent or "-"); status 1
// with a message when it cannot be opened.
int RunBatchFile(const std::optional<std::string>& file);

}  // namespace goniogrid::cli
