// The answer of goniogrid-cli --json, and of each line of --batch: one line
// of JSON per board,
//   {"format":1,"lines":[["24","24"],["20.0238891601563","0.00446917146444321"],...],
//    "start":"24","end":"14"}
// with the list line pairs as the lists show them and the start and end
// angles (the captions without their words). On a failure it holds the lines
// built so far and "error", the text of the error box, in place of the
// angles; a file that cannot be written adds "error" after the angles.
#pragma once

#include <cstdio>
#include <string>

#include "cli/board.h"

namespace goniogrid::cli {

// Builds the board, writes its files and prints its answer on `out` as one
// line, each pair as the build hands it over: memory does not grow with the
// answer. Flushes the line. Returns false when the answer tells of a failure.
// Throws formats::ESaveError when the line could not be written.
bool PrintBoardJson(const TBoard& board, std::FILE* out);

// Prints {"format":1,"error":message} as one line and flushes it; throws as
// PrintBoardJson.
void PrintErrorJson(const std::string& message, std::FILE* out);

}  // namespace goniogrid::cli
