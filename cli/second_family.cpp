#include "cli/second_family.h"

#include "numbers/exception.h"

namespace goniogrid::cli {

void BuildSecondFamily(const TBoard& board, road::TBuildTarget& target) {
  try {
    road::RunBuild(SecondFamilyFields(board), target);
  } catch (const Exception& e) {
    // The lines of A–B are out already: the message must not read as theirs.
    throw Exception(u"the family B-C (from B to C) cannot be built: " + e.Message());
  }
}

}  // namespace goniogrid::cli
