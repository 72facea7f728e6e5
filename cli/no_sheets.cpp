// goniogrid-cli built without Qt: no sheets.
#include "cli/sheets.h"

namespace goniogrid::cli {

bool CanWriteSheets() {
  return false;
}

void AddSheets(const TBoard&, const road::TRunRecord&, const road::TRunRecord*, plot::TFileBatch&,
               std::string&) {}

}  // namespace goniogrid::cli
