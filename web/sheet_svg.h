// The true-scale SVG sheet of a run, the same bytes as goniogrid-cli --svg
// writes (picture/sheet_export.cpp painted through picture/svg_writer.cpp):
// the same layout, measured with the table of Qt's metrics of the sheets'
// font (web/sheet_font.h), painted in the same order with the same styles,
// written by the same writer (formats/svg_stream.h).
#pragma once

#include <optional>
#include <string>

#include "road/run_record.h"
#include "survey/fix_given.h"

namespace goniogrid::web {

struct TSheetSvg {
  std::string Bytes;  // the file, UTF-8
  std::optional<std::u16string> Error;  // the window's text when there is no sheet
};

// With `earlier` (a run on the same board), both families and their legend;
// with `fix`, the fix drawn over them as goniogrid-cli fix draws it (P, its
// error ellipse enlarged with the note under the margin text, the position
// circles and the danger circle; the danger circle alone for a fix refused).
TSheetSvg SheetSvg(const road::TRunRecord& run, const road::TRunRecord* earlier,
                   const survey::TFixShown* fix = nullptr);

}  // namespace goniogrid::web
