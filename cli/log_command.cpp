#include "cli/log_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/fix_json.h"
#include "cli/output.h"
#include "formats/log_json_read.h"
#include "formats/log_reader.h"
#include "numbers/format_settings.h"
#include "numbers/utf.h"
#include "survey/fix_report.h"
#include "survey/log_fix.h"

namespace goniogrid::cli {
namespace {

using road::TField;

// A number as the JSON answer writes it: the shortest text that reads back
// as the same double.
std::string NumberText(ext::Ext value) {
  return nlohmann::json(static_cast<double>(value)).dump();
}

// A CSV cell, in quotes (each quote doubled) when it holds the separator, a
// quote or a line break.
void PutCell(TStdout& out, const std::string& text) {
  if (text.find_first_of(";\"\r\n") == std::string::npos) {
    out.Put(text.c_str());
    return;
  }
  std::string quoted = "\"";
  for (const char c : text) {
    quoted += c;
    if (c == '"') quoted += '"';
  }
  quoted += '"';
  out.Put(quoted.c_str());
}

void PutCsvRow(TStdout& out, const survey::TLogAnswer& answer,
               const std::optional<plot::TMapFrame>& frame) {
  std::string cells[12];
  cells[0] = Utf16ToUtf8(answer.Id);
  if (answer.Fix) {
    const survey::TFix& fix = *answer.Fix;
    cells[1] = NumberText(fix.P.X);
    cells[2] = NumberText(fix.P.Y);
    if (frame) {
      const plot::TMapPoint p = frame->ToMap(fix.P.X, fix.P.Y);
      cells[3] = NumberText(p.North);
      cells[4] = NumberText(p.East);
    }
    cells[5] = NumberText(fix.Crossing);
    cells[6] = NumberText(fix.Ellipse.Major);
    cells[7] = NumberText(fix.Ellipse.Minor);
    cells[8] = NumberText(fix.Ellipse.Bearing);
    cells[9] = fix.NearDanger ? "true" : "false";
  }
  if (answer.Depth) cells[10] = NumberText(*answer.Depth);
  cells[11] = Utf16ToUtf8(answer.Error);
  for (std::size_t i = 0; i < std::size(cells); ++i) {
    if (i) out.Put(';');
    PutCell(out, cells[i]);
  }
  out.Put('\n');
}

// The fix's object with "id" after "format" and "depth" before "report";
// an error as {"format", "id", "depth", "error"}.
void PutJsonRow(TStdout& out, const survey::TLogAnswer& answer,
                const std::optional<plot::TMapFrame>& frame) {
  const nlohmann::ordered_json fix =
      answer.Fix
          ? FixJsonObject(*answer.Fix, frame,
                          survey::FixReport(*answer.Input, *answer.Fix, frame ? &*frame : nullptr))
          : ErrorJsonObject(answer.Error);
  nlohmann::ordered_json row;
  for (const auto& [key, value] : fix.items()) {
    if (key == "report" || key == "error") {
      if (answer.Depth) row["depth"] = static_cast<double>(*answer.Depth);
    }
    row[key] = value;
    if (key == "format") row["id"] = Utf16ToUtf8(answer.Id);
  }
  out.Put(JsonLine(row).c_str());
}

std::string SourceName(const std::string& path) {
  return path == "-" ? std::string("the standard input") : "'" + path + "'";
}

}  // namespace

int RunFixLog(const std::string& path, const TBoard& board,
              const std::optional<std::u16string>& sigma, bool json) {
  FormatSettings.DecimalSeparator = u'.';
  survey::TLogDefaults defaults;
  const std::u16string* marks[survey::kLogMarkCount] = {
      &board.Fields[TField::Xa], &board.Fields[TField::Ya],       &board.Fields[TField::Xb],
      &board.Fields[TField::Yb], board.Xc ? &*board.Xc : nullptr, board.Yc ? &*board.Yc : nullptr};
  for (std::size_t i = 0; i < survey::kLogMarkCount; ++i)
    if (marks[i]) defaults.Marks[i] = *marks[i];
  if (sigma) defaults.Sigma = *sigma;
  try {
    survey::CheckLogDefaults(defaults);
  } catch (const survey::EFixInput& e) {
    PrintDiagnostic(Utf16ToUtf8(e.Message()));
    return 1;
  }

  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(nullptr, std::fclose);
  std::FILE* in = stdin;
  if (path != "-") {
    file.reset(std::fopen(path.c_str(), "rb"));
    if (!file) {
      PrintDiagnostic("fix: cannot open '" + path + "': " + std::strerror(errno));
      return 1;
    }
    in = file.get();
  }
  int read_error = 0;
  const auto source = [in, &read_error](char* buffer, std::size_t size) -> std::size_t {
    const std::size_t got = std::fread(buffer, 1, size, in);
    if (got == 0 && std::ferror(in)) read_error = errno ? errno : EIO;
    return got;
  };
  const std::string name = SourceName(path);
  const auto read_failed = [&] {
    PrintDiagnostic("fix: cannot read " + name + ": " + std::strerror(read_error));
    return 1;
  };

  int status = 0;
  try {
    std::optional<formats::TLogReader> reader;
    try {
      reader.emplace(source, formats::ReadJsonLogRow);
    } catch (const formats::ELogHeader& e) {
      if (read_error) return read_failed();
      PrintDiagnostic("fix: " + name + ": " + Utf16ToUtf8(e.Message()));
      return 1;
    }
    if (reader->Format() == formats::TLogFormat::JsonLines) {
      PrintDiagnostic("fix: " + name + ": JSON Lines");
    } else {
      const char separator = reader->Separator();
      PrintDiagnostic(
          "fix: " + name + ": CSV, separator " +
          (separator == '\t' ? std::string("tab") : "'" + std::string(1, separator) + "'"));
    }
    const std::optional<plot::TMapFrame> frame = BoardFrame(board.Fields);
    TStdout out;
    if (!json) out.Put(kLogCsvHeader);
    while (const std::optional<survey::TLogRow> row = reader->Next()) {
      const survey::TLogAnswer answer = survey::SolveLogRow(*row, defaults);
      if (!answer.Fix) status = 1;
      if (json) {
        PutJsonRow(out, answer, frame);
      } else {
        PutCsvRow(out, answer, frame);
      }
      out.Check();
    }
    out.Finish();
  } catch (const Exception& e) {
    ReportFailure(e);
    return 1;
  }
  if (read_error) return read_failed();
  return status;
}

}  // namespace goniogrid::cli
