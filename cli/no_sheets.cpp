// goniogrid-cli built without Qt: no sheets.
#include "cli/sheets.h"

namespace goniogrid::cli {

bool CanWriteSheets() {
  return false;
}

void WriteSheets(const TOptions&, const road::TRunRecord&, const road::TRunRecord*) {}

}  // namespace goniogrid::cli
