#include "cli/json_output.h"

#include <algorithm>
#include <cerrno>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "cli/board_files.h"
#include "cli/second_family.h"
#include "formats/safe_write.h"
#include "numbers/exception.h"
#include "numbers/utf.h"
#include "road/build_command.h"
#include "road/error_text.h"
#include "road/record_target.h"
#include "road/texts.h"

namespace goniogrid::cli {
namespace {

using TJson = nlohmann::json;

// Whether a JSON string holds the code unit as itself: printable ASCII but
// the quote and the backslash.
bool StandsAsItself(char16_t c) {
  return c >= 0x20 && c < 0x7F && c != u'"' && c != u'\\';
}

// Prints the parts of an answer, a few kilobytes at a time. Texts go out as
// JSON strings: a number or angle text, whose characters all stand as
// themselves, between quotes as it is; any other text as nlohmann's JSON
// serializes it.
class TJsonPrinter {
 public:
  explicit TJsonPrinter(std::FILE* out) : out_(out) {}

  void Raw(std::string_view json) {
    pending_ += json;
    if (pending_.size() >= kChunk) Write();
  }

  void String(std::u16string_view text) {
    if (!std::all_of(text.begin(), text.end(), StandsAsItself)) {
      String(Utf16ToUtf8(text));
      return;
    }
    pending_ += '"';
    for (char16_t c : text) pending_ += static_cast<char>(c);
    Raw("\"");
  }

  void String(const std::string& utf8) {
    Raw(TJson(utf8).dump(-1, ' ', false, TJson::error_handler_t::replace));
  }

  // Ends the line and flushes it. Throws formats::ESaveError when any of it
  // could not be written.
  void EndLine() {
    pending_ += "}\n";
    Write();
    errno = 0;
    if (std::fflush(out_) != 0 && error_ == 0) error_ = errno != 0 ? errno : EIO;
    if (error_ != 0) throw formats::ESaveError(formats::StdoutErrorMessage(error_));
  }

 private:
  static constexpr size_t kChunk = 4096;

  void Write() {
    errno = 0;
    if (std::fwrite(pending_.data(), 1, pending_.size(), out_) != pending_.size() && error_ == 0)
      error_ = errno != 0 ? errno : EIO;
    pending_.clear();
  }

  std::FILE* out_;
  std::string pending_;
  int error_ = 0;  // of the first write that failed
};

// The caption without its words: the angle's text.
std::u16string_view AngleOf(std::u16string_view caption, std::u16string_view words) {
  if (caption.substr(0, words.size()) == words) caption.remove_prefix(words.size());
  return caption;
}

// Prints the list line pairs as they come, keeps the captions and, when
// files are asked for, the run record.
class TJsonTarget : public road::TBuildTarget {
 public:
  TJsonTarget(TJsonPrinter& printer, bool keep_record)
      : printer_(printer), keep_record_(keep_record) {}

  void AddPoint(const std::u16string& x, const std::u16string& y) override { PrintPair(x, y); }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override { PrintPair(angle, angle); }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override {
    StartCaption = start_caption;
    EndCaption = end_caption;
  }
  void RunCompleted(const road::TRunRecord& record) override {
    if (keep_record_) Record = record;
  }

  std::u16string StartCaption, EndCaption;
  road::TRunRecord Record;

 private:
  void PrintPair(const std::u16string& left, const std::u16string& right) {
    printer_.Raw(first_ ? "[" : ",[");
    first_ = false;
    printer_.String(left);
    printer_.Raw(",");
    printer_.String(right);
    printer_.Raw("]");
  }

  TJsonPrinter& printer_;
  bool keep_record_;
  bool first_ = true;
};

}  // namespace

bool PrintBoardJson(const TBoard& board, std::FILE* out) {
  const bool files = WritesFiles(board);
  TJsonPrinter printer(out);
  TJsonTarget target(printer, files);
  std::optional<std::u16string> error;
  printer.Raw("{\"lines\":[");
  try {
    road::RunBuild(board.Fields, target);
  } catch (const Exception& e) {
    error = road::ErrorBoxText(e.Message());
  }
  printer.Raw("]");
  if (!error) {
    printer.Raw(",\"start\":");
    printer.String(AngleOf(target.StartCaption, road::texts::kStartAngle));
    printer.Raw(",\"end\":");
    printer.String(AngleOf(target.EndCaption, road::texts::kEndAngle));
    // The files build the family B–C themselves; without them it is built
    // only to be checked: the answer holds A–B's lines alone.
    try {
      if (files) {
        WriteBoardFiles(board, target.Record);
      } else if (board.Xc) {
        road::TRecordTarget second;
        BuildSecondFamily(board, second);
      }
    } catch (const Exception& e) {
      error = road::ErrorBoxText(e.Message());
    }
  }
  if (error) {
    printer.Raw(",\"error\":");
    printer.String(*error);
  }
  printer.EndLine();
  return !error;
}

void PrintErrorJson(const std::string& message, std::FILE* out) {
  TJsonPrinter printer(out);
  printer.Raw("{\"error\":");
  printer.String(message);
  printer.EndLine();
}

}  // namespace goniogrid::cli
