// The answer of goniogrid-cli --json, and of each line of --batch: one JSON
// object per board.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/board.h"

namespace goniogrid::cli {

// Keys in the order they are added.
using TJson = nlohmann::ordered_json;

// Builds the board and writes its files. The answer is
//   {"lines":[["24","24"],["20.0238891601563","0.00446917146444321"],...],
//    "start":"24","end":"14"}
// with the list line pairs as the lists show them and the start and end
// angles (the captions without their words). On a failure it holds the lines
// built so far and "error", the text of the error box; a file that cannot be
// written adds "error" after the angles.
TJson BoardJson(const TBoard& board);

// The answer to a line that is not a board: {"error":message}.
TJson ErrorJson(const std::string& message);

// Whether the answer tells of a failure.
bool Failed(const TJson& answer);

// Prints the answer as one line of JSON and flushes it, so that a program at
// the other end of a pipe gets each answer as soon as it is made.
void PrintJsonLine(const TJson& answer, std::FILE* out);

}  // namespace goniogrid::cli
