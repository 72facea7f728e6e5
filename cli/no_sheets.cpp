// goniogrid-cli built without Qt: no sheets.
#include "cli/sheets.h"

namespace goniogrid::cli {

bool CanWriteSheets() {
  return false;
}

void WriteSheets(const TBoard&, const road::TRunRecord&) {}

}  // namespace goniogrid::cli
