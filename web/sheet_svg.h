// The true-scale SVG sheet of a run, the same bytes as goniogrid-cli --svg
// writes (picture/sheet_export.cpp painted through picture/svg_writer.cpp):
// the same layout, measured with the table of Qt's metrics of the sheets'
// font (web/sheet_font.h), painted in the same order with the same styles,
// written with the same groups and numbers.
#pragma once

#include <optional>
#include <string>

#include "road/run_record.h"

namespace goniogrid::web {

struct TSheetSvg {
  std::string Bytes;  // the file, UTF-8
  std::optional<std::u16string> Error;  // the window's text when there is no sheet
};

// With `earlier` (a run on the same board), both families and their legend.
TSheetSvg SheetSvg(const road::TRunRecord& run, const road::TRunRecord* earlier);

}  // namespace goniogrid::web
