// goniogrid-cli built without Qt: no sheets.
#include "cli/sheets.h"

namespace goniogrid::cli {

std::string SheetsMissing() {
  return "this build cannot draw PDF or SVG (no Qt)";
}

void AddSheets(const TBoard&, const road::TRunRecord&, const road::TRunRecord*,
               formats::TFileBatch&, std::string&) {}

}  // namespace goniogrid::cli
