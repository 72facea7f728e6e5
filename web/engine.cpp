/*
 * Answers the page's JSON requests. Answer reads the request, takes the "command" key ("build"
 * when it is absent) and calls the matching handler, which returns JSON text. Build lays the
 * request's keys over the default field texts and runs the build into a target that collects lines
 * and captions. If the build throws, it reports the lines made so far with the error box's texts.
 * A malformed request, an unknown command or an unknown key gives a {"fault":…} answer instead.
 */
#include "web/engine.h"

#include <exception>
#include <functional>
#include <optional>
#include <utility>

#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/utf.h"
#include "road/build_command.h"
#include "road/error_text.h"
#include "road/fields.h"
#include "web/files.h"
#include "web/fix.h"
#include "web/json.h"
#include "web/picture.h"
#include "web/svg_file.h"

namespace goniogrid::web {
namespace {

// The reason is converted to UTF-16 because Quoted takes UTF-16 text.
std::string Fault(std::string_view why) {
  return "{\"fault\":" + Quoted(Utf8ToUtf16(why)) + "}";
}

// Collects the answer's lines and captions as the lists and labels would
// show them.
class TAnswerTarget : public road::TBuildTarget {
 public:
  void AddPoint(const std::u16string& x, const std::u16string& y) override { Pair(x, y); }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override { Pair(angle, angle); }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override {
    captions_ = "[" + Quoted(start_caption) + "," + Quoted(end_caption) + "]";
  }
  // The picture's run (web/picture.h).
  void RunCompleted(const road::TRunRecord& record) override { KeepRun(record); }

  // lines_ starts as "[", so a build with no points gives "[]".
  std::string Lines() const { return lines_ + "]"; }
  const std::string& Captions() const { return captions_; }

 private:
  void Pair(const std::u16string& left, const std::u16string& right) {
    // A size above 1 means a pair is already there and needs a comma. For example, the first pair
    // makes [["24","24"] and the second then begins with ",[".
    lines_ += lines_.size() > 1 ? ",[" : "[";
    AppendQuoted(left, lines_);
    lines_ += ',';
    AppendQuoted(right, lines_);
    lines_ += ']';
  }

  std::string lines_ = "[";
  std::string captions_;
};

std::string Build(const TRequest& request) {
  road::TFieldTexts fields = road::DefaultFieldTexts();
  for (const auto& [key, text] : request) {
    if (key == "command") continue;
    const road::TFieldInfo* found = nullptr;
    // The loop does not stop at a match, so the last field with that option name wins.
    for (const road::TFieldInfo& info : road::kFields)
      if (info.Option == key) found = &info;
    // An unknown key stops the request before any build runs.
    if (found == nullptr) return Fault("build: unknown key \"" + key + "\"");
    fields[found->Field] = text;
  }
  TAnswerTarget target;
  // What the window's error box would show for what escaped the build.
  std::optional<std::u16string> message;
  try {
    road::RunBuild(fields, target);
  } catch (const Exception& failure) {
    message = failure.Message();
  } catch (const std::exception& failure) {
    message = Utf8ToUtf16(failure.what());
  }
  // message is set only in a catch. The lines made before the failure are still sent.
  if (message)
    return "{\"lines\":" + target.Lines() + ",\"error\":" + Quoted(road::ErrorBoxText(*message)) +
           ",\"shown\":" + Quoted(road::ShortErrorBoxText(*message)) + "}";
  return "{\"lines\":" + target.Lines() + ",\"captions\":" + target.Captions() + "}";
}

// The commands by name; the first is the one of a request without
// "command".
const std::pair<std::u16string_view, std::function<std::string(const TRequest&)>> kCommands[] = {
    {u"build", Build},
    // The files of a board, and the fix (web/files.h, web/fix.h).
    {u"csv", CsvAnswer},
    {u"dxf", DxfAnswer},
    {u"json", JsonAnswer},
    {u"base", BaseAnswer},
    {u"fix", FixAnswer},
    // The picture: web/picture.h.
    {u"font", FontCommand},
    {u"picture", PictureCommand},
    {u"sheet", SheetCommand},
    {u"svg", SvgCommand},
    {u"pages", PagesCommand},
};

}  // namespace

void StartEngine() {
  // Changes the shared number format settings that every later conversion uses.
  FormatSettings.DecimalSeparator = u'.';
}

std::string Answer(std::string_view json) {
  const std::optional<TRequest> request = ReadRequest(json);
  if (!request) return Fault("the request is not a JSON object of strings");
  // When "command" is absent, the table's first entry, "build", is used.
  std::u16string_view command = kCommands[0].first;
  for (const auto& [key, text] : *request)
    if (key == "command") command = text;
  for (const auto& [name, run] : kCommands)
    if (name == command) return run(*request);
  return Fault("unknown command");
}

}  // namespace goniogrid::web
