// The sheets module, looked for beside the program (a build folder) and in
// the program's library folder (an installation), opened on first use.
#include "cli/sheets.h"

#include <dlfcn.h>

#include <cstring>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "cli/sheets_module.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"

namespace goniogrid::cli {
namespace {

const std::string kCannot = "cannot draw PDF or SVG: ";

struct TModule {
  TSheetsDraw Draw = nullptr;
  std::string Missing;  // why there is no Draw
};

TModule Load() {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path beside = program.parent_path();
  const std::filesystem::path installed =
      (beside / GONIOGRID_SHEETS_DIR).lexically_normal();
  TModule module;
  for (const std::filesystem::path& folder : {beside, installed}) {
    const std::string file = (folder / kSheetsModuleName).string();
    if (error || !std::filesystem::exists(file, error)) continue;
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      module.Missing = kCannot + "cannot load " + file + ": " + ::dlerror();
      return module;
    }
    const auto* version = static_cast<const char*>(::dlsym(handle, kSheetsVersionSymbol));
    if (version == nullptr || std::strcmp(version, GONIOGRID_VERSION) != 0) {
      module.Missing = kCannot + file + " is not of this version (" GONIOGRID_VERSION ")";
      return module;
    }
    module.Draw = reinterpret_cast<TSheetsDraw>(::dlsym(handle, kSheetsDrawSymbol));
    if (module.Draw == nullptr) module.Missing = kCannot + file + " has no " + kSheetsDrawSymbol;
    return module;
  }
  module.Missing = kCannot + kSheetsModuleName +
                   " is missing (looked for in " + beside.string() + " and " +
                   installed.string() + ")";
  return module;
}

const TModule& Module() {
  static const TModule module = Load();
  return module;
}

// Takes the module's pieces; keeps the first failure to write them.
struct TReceiver {
  const plot::TPieceWriter* Write = nullptr;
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
void Draw(TSheetKind kind, const TBoard& board, const road::TRunRecord& run, TReceiver& receiver) {
  const TModule& module = Module();
  if (module.Draw == nullptr) throw Exception(std::u16string(module.Missing.begin(), module.Missing.end()));
  TSheetRequest request;
  request.Kind = kind;
  request.Board = &board;
  request.Run = &run;
  request.DecimalSeparator = FormatSettings.DecimalSeparator;
  request.Output = {&receiver, &TReceiver::Put};
  TSheetAnswer answer;
  module.Draw(request, answer);
  if (receiver.Error) std::rethrow_exception(receiver.Error);
  if (answer.Outcome == TSheetAnswer::Failed) throw Exception(answer.Message);
  if (answer.Outcome == TSheetAnswer::Broken) throw std::runtime_error(answer.What);
}

void AddSheet(TSheetKind kind, const std::string& path, const TBoard& board,
              const road::TRunRecord& run, plot::TFileBatch& files, std::string& to_stdout) {
  if (path.empty()) return;
  if (path == "-") {
    TReceiver receiver;
    receiver.Text = &to_stdout;
    Draw(kind, board, run, receiver);
    return;
  }
  files.Add(path, [&](const plot::TPieceWriter& write) {
    TReceiver receiver;
    receiver.Write = &write;
    Draw(kind, board, run, receiver);
  });
}

}  // namespace

std::string SheetsMissing() {
  return Module().Missing;
}

void AddSheets(const TBoard& board, const road::TRunRecord& run, plot::TFileBatch& files,
               std::string& to_stdout) {
  AddSheet(TSheetKind::Svg, board.SvgPath, board, run, files, to_stdout);
  AddSheet(TSheetKind::Pdf, board.PdfPath, board, run, files, to_stdout);
}

}  // namespace goniogrid::cli
