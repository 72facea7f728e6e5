// Between goniogrid-cli and its sheets module (goniogrid-sheets.so), which
// draws the PDF and SVG sheets with Qt (cli/modules.h).
#pragma once

#include "cli/board.h"
#include "cli/modules.h"
#include "road/run_record.h"

namespace goniogrid::cli {

enum class TSheetKind { Pdf, Svg };

struct TSheetRequest {
  TSheetKind Kind = TSheetKind::Pdf;
  const TBoard* Board = nullptr;  // the paper of a PDF on pages
  const road::TRunRecord* Run = nullptr;
  const road::TRunRecord* Second = nullptr;  // the family B–C, when the board has one
  char16_t DecimalSeparator = u'.';          // the program's number format
  TModuleOutput Output;                      // the sheet's bytes, as they are made
};

inline constexpr char kSheetsModuleName[] = "goniogrid-sheets.so";
inline constexpr char kSheetsDrawSymbol[] = "goniogrid_sheets_draw";
using TSheetsDraw = void (*)(const TSheetRequest& request, TModuleAnswer& answer);

}  // namespace goniogrid::cli
