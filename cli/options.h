// Command-line options of goniogrid-cli.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "road/fields.h"

namespace goniogrid::cli {

struct TOptions {
  road::TFieldTexts Fields = road::DefaultFieldTexts();
  bool Help = false;
  // The files to write the completed run to; empty when not asked for, "-"
  // for the standard output (CSV and SVG only).
  std::string CsvPath;
  std::string PdfPath;
  std::string SvgPath;
  // --xc, --yc: a third mark C. The family B–C (from the right point B to C,
  // on the same board and scale) then goes beside A–B: printed after it, and
  // on the sheets as a second family.
  std::optional<std::u16string> Xc, Yc;

  bool WritesFiles() const { return !CsvPath.empty() || !PdfPath.empty() || !SvgPath.empty(); }
};

// Parses the arguments after the program name. Each field option takes the
// following argument, or the text after "=", exactly as it stands (also when
// it is empty or starts with "-"); so does each file option, whose name must
// not be empty. Returns false with a reason in `error` on a bad option.
bool ParseOptions(const std::vector<std::string>& args, TOptions& options, std::string& error);

// The text of --help; the field lines come from the table of the fields.
std::string UsageText();

}  // namespace goniogrid::cli
