#include "cli/json_output.h"

#include <cerrno>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

#include "cli/board_files.h"
#include "cli/second_family.h"
#include "formats/board_json.h"
#include "formats/safe_write.h"
#include "numbers/exception.h"
#include "road/build_command.h"
#include "road/error_text.h"
#include "road/record_target.h"

namespace goniogrid::cli {
namespace {

using TJson = nlohmann::json;

// Prints the parts of an answer, a few kilobytes at a time; a message in
// UTF-8 as nlohmann's JSON serializes it (bytes that are not UTF-8 replaced).
class TJsonPrinter {
 public:
  explicit TJsonPrinter(std::FILE* out) : out_(out) {}

  void Raw(std::string_view json) {
    pending_ += json;
    if (pending_.size() >= kChunk) Write();
  }

  void String(const std::string& utf8) {
    Raw(TJson(utf8).dump(-1, ' ', false, TJson::error_handler_t::replace));
  }

  // Ends the line and flushes it. Throws formats::ESaveError when any of it
  // could not be written.
  void EndLine() {
    pending_ += "\n";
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

// Prints the list line pairs as they come (formats/board_json.h) and keeps,
// when files are asked for, the run record.
class TJsonTarget : public formats::TBoardJsonTarget {
 public:
  TJsonTarget(TJsonPrinter& printer, bool keep_record)
      : TBoardJsonTarget([&printer](std::string_view piece) { printer.Raw(piece); }),
        keep_record_(keep_record) {}

  void RunCompleted(const road::TRunRecord& record) override {
    if (keep_record_) Record = record;
  }

  road::TRunRecord Record;

 private:
  bool keep_record_;
};

}  // namespace

bool PrintBoardJson(const TBoard& board, std::FILE* out) {
  const bool files = WritesFiles(board);
  TJsonPrinter printer(out);
  TJsonTarget target(printer, files);
  std::optional<std::u16string> error;
  bool completed = false;
  try {
    road::RunBuild(board.Fields, target);
    completed = true;
  } catch (const Exception& e) {
    error = road::ErrorBoxText(e.Message());
  }
  if (completed) {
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
  target.Finish(error ? &*error : nullptr);
  printer.EndLine();
  return !error;
}

void PrintErrorJson(const std::string& message, std::FILE* out) {
  TJsonPrinter printer(out);
  printer.Raw(std::string(formats::kJsonOpening) + "\"error\":");
  printer.String(message);
  printer.Raw("}");
  printer.EndLine();
}

}  // namespace goniogrid::cli
