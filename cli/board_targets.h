// Where the files of a board go: a file of its own, or one of the program's
// standard streams.
#pragma once

#include <string>

#include "cli/board.h"

namespace goniogrid::cli {

enum class TTarget { File, Input, Output, Error, Read };

// The target of a file option's path: "-" is the standard output; a path
// that names the same file as the standard output, error or input (the same
// device and inode, symbolic links followed: /dev/stdout, /proc/self/fd/2,
// or the file the output is redirected to) is that stream, tried in that
// order; one that names another file the program has open for reading (the
// file of boards of a batch) is Read; anything else is a file.
TTarget TargetOf(const std::string& path);

// The reason, naming options with `name`, why the board's file options
// cannot go where they name, or an empty string: the standard input is never
// written, nor any file the program reads; the standard output takes at most one option, one that
// may write to it, and none when `stdout_taken` (it carries JSON); the standard error the same; no
// two options write one file (the same folder and name, symbolic links followed).
std::string CheckTargets(const TBoard& board, bool stdout_taken,
                         std::string (*name)(const TBoardOption& option));

}  // namespace goniogrid::cli
