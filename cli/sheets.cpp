// The sheets module, opened on first use (cli/modules.h).
#include "cli/sheets.h"

#include <exception>
#include <string>
#include <string_view>

#include "cli/sheets_module.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"

namespace goniogrid::cli {
namespace {

const TModuleEntry& Module() {
  static const TModuleEntry module =
      LoadModule(kSheetsModuleName, kSheetsDrawSymbol, "draw PDF or SVG");
  return module;
}

// Takes the module's pieces; keeps the first failure to write them.
struct TReceiver {
  const formats::TPieceWriter* Write = nullptr;
  std::string* Text = nullptr;
  std::exception_ptr Error;

  static bool Put(void* receiver, const char* bytes, std::size_t size) {
    auto& self = *static_cast<TReceiver*>(receiver);
    try {
      if (self.Text != nullptr) {
        self.Text->append(bytes, size);
      } else {
        (*self.Write)(std::string_view(bytes, size));
      }
      return true;
    } catch (...) {
      self.Error = std::current_exception();
      return false;
    }
  }
};

// Draws one sheet into the receiver; throws what the module or the output
// reported.
void Draw(TSheetKind kind, const TBoard& board, const road::TRunRecord& run,
          const road::TRunRecord* second, TReceiver& receiver) {
  const TModuleEntry& module = Module();
  if (module.Entry == nullptr)
    throw Exception(std::u16string(module.Missing.begin(), module.Missing.end()));
  TSheetRequest request;
  request.Kind = kind;
  request.Board = &board;
  request.Run = &run;
  request.Second = second;
  request.DecimalSeparator = FormatSettings.DecimalSeparator;
  request.Output = {&receiver, &TReceiver::Put};
  TModuleAnswer answer;
  // dlsym hands a data pointer; the module exports a function of this type.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  reinterpret_cast<TSheetsDraw>(module.Entry)(request, answer);
  if (receiver.Error) std::rethrow_exception(receiver.Error);
  ThrowAnswer(answer);
}

void AddSheet(TSheetKind kind, const std::string& path, const TBoard& board,
              const road::TRunRecord& run, const road::TRunRecord* second,
              formats::TFileBatch& files, std::string& to_stdout) {
  if (path.empty()) return;
  if (path == "-") {
    TReceiver receiver;
    receiver.Text = &to_stdout;
    Draw(kind, board, run, second, receiver);
    return;
  }
  files.Add(path, [&](const formats::TPieceWriter& write) {
    TReceiver receiver;
    receiver.Write = &write;
    Draw(kind, board, run, second, receiver);
  });
}

}  // namespace

std::string SheetsMissing() {
  return Module().Missing;
}

void AddSheets(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
               formats::TFileBatch& files, std::string& to_stdout) {
  AddSheet(TSheetKind::Svg, board.SvgPath, board, run, second, files, to_stdout);
  AddSheet(TSheetKind::Pdf, board.PdfPath, board, run, second, files, to_stdout);
}

}  // namespace goniogrid::cli
