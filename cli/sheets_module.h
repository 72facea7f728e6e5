// Between goniogrid-cli and its sheets module (goniogrid-sheets.so), which
// draws the PDF and SVG sheets with Qt and is loaded only when a board asks
// for one: the program itself never loads Qt. Both sides are built from the
// same sources; no exception crosses between them.
#pragma once

#include <cstddef>
#include <string>

#include "cli/board.h"
#include "road/run_record.h"

namespace goniogrid::cli {

// Where the bytes of a sheet go, piece by piece, in order. Put returns false
// when they cannot be taken (the receiver keeps the reason); the drawing then
// stops.
struct TSheetOutput {
  void* Receiver = nullptr;
  bool (*Put)(void* receiver, const char* bytes, std::size_t size) = nullptr;
};

enum class TSheetKind { Pdf, Svg };

struct TSheetRequest {
  TSheetKind Kind = TSheetKind::Pdf;
  const TBoard* Board = nullptr;  // the paper of a PDF on pages
  const road::TRunRecord* Run = nullptr;
  char16_t DecimalSeparator = u'.';  // the program's number format
  TSheetOutput Output;
};

// How the drawing ended: Drawn (or stopped by its output), Failed with the
// message of a goniogrid::Exception, or Broken with the text of any other
// exception.
struct TSheetAnswer {
  enum TOutcome { Drawn, Failed, Broken } Outcome = Drawn;
  std::u16string Message;
  std::string What;
};

// The module's two symbols: its version, which must be the program's, and
// the drawing.
inline constexpr char kSheetsVersionSymbol[] = "goniogrid_sheets_version";
inline constexpr char kSheetsDrawSymbol[] = "goniogrid_sheets_draw";
using TSheetsDraw = void (*)(const TSheetRequest& request, TSheetAnswer& answer);

// The module's file name.
inline constexpr char kSheetsModuleName[] = "goniogrid-sheets.so";

}  // namespace goniogrid::cli
