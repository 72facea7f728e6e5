// A build run with the defaults changed in a few fields, as the lists see it.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "road/build_command.h"

namespace goniogrid::test {

// What the lists received and what the run handed over at its end.
struct TCapturedRun {
  std::vector<std::u16string> List1, List2;
  // For each line pair: true for a grid point, false for a curve end.
  std::vector<bool> IsPoint;
  road::TRunRecord Record;
};

// The defaults with the fields given changed.
TCapturedRun CaptureRun(
    std::initializer_list<std::pair<road::TField, std::u16string>> changes = {});

// The fields by name, for the tables of cases: {F::Xa, u"6262500"}.
using F = road::TField;

// The board cases used across the tests: the defaults, the left point
// north-east of the board, a left point level with the board, and that one at
// a scale of 1:25000.
std::vector<TCapturedRun> SampleRuns();

}  // namespace goniogrid::test
