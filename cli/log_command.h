// goniogrid-cli fix --log FILE: a survey log, one fix per row.
#pragma once

#include <optional>
#include <string>

#include "cli/board.h"

namespace goniogrid::cli {

// The header of the CSV answer.
inline constexpr char kLogCsvHeader[] =
    "id;X;Y;x_cm;y_cm;crossing;major;minor;bearing;near_danger;depth;error\n";

// Reads the log from `path` ("-": the standard input) with the marks of the
// board (C may be missing when the rows give it) and σ, and prints one
// answer per row: a CSV row after kLogCsvHeader, or with `json` one JSON
// object. Tells on stderr how the log was read ("CSV, separator ';'").
// Returns 0 when every row gave a fix, 1 when a row failed, the log or the
// marks could not be read or the output not be written.
int RunFixLog(const std::string& path, const TBoard& board,
              const std::optional<std::u16string>& sigma, bool json);

}  // namespace goniogrid::cli
