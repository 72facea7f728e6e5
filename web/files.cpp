/*
 * Answers the page's "csv", "dxf" and "json" requests. The first two rebuild the board from the
 * field texts into a record target, then format the record as a file wrapped in {"text":…}. "json"
 * formats the field texts without a build. An unknown key gives a fault before any build, and a
 * failed build gives the error box's text.
 */
#include "web/files.h"

#include <exception>
#include <optional>
#include <string_view>

#include "formats/board_json.h"
#include "formats/csv_table.h"
#include "formats/dxf.h"
#include "numbers/exception.h"
#include "numbers/utf.h"
#include "road/build_command.h"
#include "road/error_text.h"
#include "road/fields.h"
#include "road/record_target.h"

namespace goniogrid::web {
namespace {

std::string Fault(std::string_view why) {
  return "{\"fault\":" + Quoted(Utf8ToUtf16(why)) + "}";
}

// The fields of a request as the build reads them; a fault for a key that
// is not a field's.
std::optional<std::string> ReadFields(const TRequest& request, std::string_view command,
                                      road::TFieldTexts& fields) {
  for (const auto& [key, text] : request) {
    if (key == "command") continue;
    const road::TFieldInfo* found = nullptr;
    for (const road::TFieldInfo& info : road::kFields)
      if (info.Option == key) found = &info;
    // The fault names the command so that the page can tell which request it came from.
    if (found == nullptr) return Fault(std::string(command) + ": unknown key \"" + key + "\"");
    fields[found->Field] = text;
  }
  // nullopt means every key was accepted.
  return std::nullopt;
}

// The file's UTF-8 is turned into UTF-16 for Quoted, so the JSON text decodes back to the file's
// bytes.
std::string TextAnswer(const std::string& utf8) {
  return "{\"text\":" + Quoted(Utf8ToUtf16(utf8)) + "}";
}

// The file of the run of the fields; the error box's text when the build
// fails.
template <typename TWrite>
std::string RunFile(const TRequest& request, std::string_view command, TWrite write) {
  road::TFieldTexts fields = road::DefaultFieldTexts();
  if (const auto fault = ReadFields(request, command, fields)) return *fault;
  road::TRecordTarget target;
  std::u16string message;
  try {
    road::RunBuild(fields, target);
    // write runs inside the try, so an exception while formatting also becomes an error answer.
    return TextAnswer(write(target.Record));
  } catch (const Exception& failure) {
    message = failure.Message();
  } catch (const std::exception& failure) {
    message = Utf8ToUtf16(failure.what());
  }
  // Reached only after a catch. Unlike "build", nothing the failed build made is sent back.
  return "{\"error\":" + Quoted(road::ErrorBoxText(message)) + "}";
}

}  // namespace

std::string CsvAnswer(const TRequest& request) {
  return RunFile(request, "csv", [](const road::TRunRecord& run) { return formats::CsvTable(run); });
}

std::string DxfAnswer(const TRequest& request) {
  return RunFile(request, "dxf", [](const road::TRunRecord& run) { return formats::DxfText(run); });
}

std::string JsonAnswer(const TRequest& request) {
  road::TFieldTexts fields = road::DefaultFieldTexts();
  if (const auto fault = ReadFields(request, "json", fields)) return *fault;
  // The file comes from the field texts alone, without running the build.
  return TextAnswer(formats::BoardJson(fields));
}

}  // namespace goniogrid::web
