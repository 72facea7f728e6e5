// goniogrid-cli for Windows: no modules. The PDF and SVG sheets need Qt, the
// GeoJSON and KML need PROJ and libxml2, none of them at hand for Windows;
// the options that ask for them name what makes those files instead. The
// DXF needs no library and is written as on Linux.
#include <optional>

#include "cli/gis_files.h"
#include "cli/output.h"
#include "survey/fix_given.h"
#include "cli/sheets.h"
#include "formats/dxf.h"
#include "numbers/exception.h"
#include "numbers/utf.h"

namespace goniogrid::cli {

std::string SheetsMissing() {
  return "goniogrid-cli for Windows draws no PDF or SVG: the page goniogrid.html saves the SVG "
         "sheet (\"Сохранить как SVG…\") and prints the sheet and its pages to PDF "
         "(\"Печать…\"); goniogrid-cli on Linux writes both";
}

void AddSheets(const TBoard&, const road::TRunRecord&, const road::TRunRecord*,
               formats::TFileBatch&, std::string&) {}

std::string GisMissing() {
  return "goniogrid-cli for Windows writes no GeoJSON or KML: goniogrid-cli on Linux writes them "
         "(with the package goniogrid-gis)";
}

int PrintOperations(const TBoard&) {
  PrintDiagnostic("--list-operations: " + GisMissing());
  return 1;
}

void AddGisFiles(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
                 formats::TFileBatch& files, std::string& to_stdout) {
  if (!board.GeoJsonPath.empty() || !board.KmlPath.empty()) throw Exception(Utf8ToUtf16(GisMissing()));
  if (board.DxfPath.empty()) return;
  const std::optional<plot::TFixGiven> fix =
      board.Fix ? std::optional(survey::FixGiven(*board.Fix)) : std::nullopt;
  const std::string text = formats::DxfText(run, second, fix ? &*fix : nullptr);
  if (board.DxfPath == "-") {
    to_stdout += text;
  } else {
    files.Add(board.DxfPath, text);
  }
}

}  // namespace goniogrid::cli
