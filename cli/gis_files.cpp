#include "cli/gis_files.h"

#include <optional>

#include "cli/gis_module.h"
#include "cli/output.h"
#include "formats/dxf.h"
#include "formats/safe_write.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "road/build_command.h"
#include "road/record_target.h"

namespace goniogrid::cli {
namespace {

const TModuleEntry& Module() {
  static const TModuleEntry module =
      LoadModule(kGisModuleName, kGisTextsSymbol, "write GeoJSON or KML");
  return module;
}

void Put(const std::string& path, const std::string& bytes, formats::TFileBatch& files,
         std::string& to_stdout) {
  if (path.empty()) return;
  if (path == "-") {
    to_stdout += bytes;
  } else {
    files.Add(path, bytes);
  }
}

}  // namespace

std::string GisMissing() {
  return Module().Missing;
}

int PrintOperations(const TBoard& board) {
  try {
    const TModuleEntry& module = Module();
    if (module.Entry == nullptr) {
      PrintDiagnostic("--list-operations: " + module.Missing);
      return 1;
    }
    road::TRecordTarget run;
    road::RunBuild(board.Fields, run);
    TGisRequest request;
    request.Board = &board;
    request.Run = &run.Record;
    request.DecimalSeparator = FormatSettings.DecimalSeparator;
    request.Operations = true;
    TGisTexts texts;
    TModuleAnswer answer;
    // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
    reinterpret_cast<TGisMake>(module.Entry)(request, texts, answer);
    ThrowAnswer(answer);
    formats::WriteStdout(texts.Operations);
  } catch (const Exception& e) {
    ReportFailure(e);
    return 1;
  }
  return 0;
}

void AddGisFiles(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
                 formats::TFileBatch& files, std::string& to_stdout) {
  if (!board.DxfPath.empty()) {
    const std::optional<plot::TFixGiven> fix =
        board.Fix ? std::optional(survey::FixGiven(*board.Fix)) : std::nullopt;
    Put(board.DxfPath, formats::DxfText(run, second, fix ? &*fix : nullptr), files, to_stdout);
  }
  if (board.GeoJsonPath.empty() && board.KmlPath.empty()) return;
  const TModuleEntry& module = Module();
  if (module.Entry == nullptr)
    throw Exception(std::u16string(module.Missing.begin(), module.Missing.end()));
  TGisRequest request;
  request.Board = &board;
  request.Run = &run;
  request.DecimalSeparator = FormatSettings.DecimalSeparator;
  request.GeoJson = !board.GeoJsonPath.empty();
  request.Kml = !board.KmlPath.empty();
  TGisTexts texts;
  TModuleAnswer answer;
  // dlsym hands a data pointer; the module exports a function of this type.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  reinterpret_cast<TGisMake>(module.Entry)(request, texts, answer);
  ThrowAnswer(answer);
  Put(board.GeoJsonPath, texts.GeoJson, files, to_stdout);
  Put(board.KmlPath, texts.Kml, files, to_stdout);
}

}  // namespace goniogrid::cli
