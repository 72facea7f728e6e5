/*
 * Writes a build's answer as JSON pieces. JsonString escapes each text, TBoardJsonTarget takes the
 * lines from road::RunBuild and hands each piece to put_, and BoardJson gathers those pieces into
 * one string. The constructor puts the opening, each Pair puts one line pair, and Finish puts the
 * tail. Finish must therefore be called once after the build, also when the build throws.
 * Completed only stores the captions, which Finish then writes.
 */
#include "formats/board_json.h"

#include <optional>
#include <utility>

#include "numbers/exception.h"
#include "numbers/utf.h"
#include "road/error_text.h"
#include "road/texts.h"

namespace goniogrid::formats {
namespace {

// The caption without its words: the angle's text.
std::u16string_view AngleOf(std::u16string_view caption, std::u16string_view words) {
  // A caption that does not begin with the words comes back whole.
  if (caption.substr(0, words.size()) == words) caption.remove_prefix(words.size());
  return caption;
}

}  // namespace

std::string JsonString(std::u16string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  // Escaping the UTF-8 bytes one at a time keeps multibyte sequences whole: their bytes are all
  // 0x80 or above, match no case and are copied unchanged.
  const std::string utf8 = Utf16ToUtf8(text);
  std::string out;
  // Room for the two quotes only; escapes may still grow the string.
  out.reserve(utf8.size() + 2);
  out += '"';
  for (const char c : utf8) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

TBoardJsonTarget::TBoardJsonTarget(std::function<void(std::string_view)> put)
    : put_(std::move(put)) {
  // The opening is put at construction, before any line of the build.
  put_(std::string(kJsonOpening) + "\"lines\":[");
}

void TBoardJsonTarget::Completed(const std::u16string& start_caption,
                                 const std::u16string& end_caption) {
  // Only stored here; Finish writes the angles after the lines array is closed.
  completed_ = true;
  start_caption_ = start_caption;
  end_caption_ = end_caption;
}

void TBoardJsonTarget::Pair(const std::u16string& left, const std::u16string& right) {
  // first_ decides the comma, so two pairs come out as ["24","24"],["20","0"] and Finish adds the
  // closing "]".
  std::string pair = first_ ? "[" : ",[";
  first_ = false;
  pair += JsonString(left);
  pair += ',';
  pair += JsonString(right);
  pair += ']';
  put_(pair);
}

void TBoardJsonTarget::Finish(const std::u16string* error) {
  std::string rest = "]";
  // When both hold, "error" follows the angles.
  if (completed_) {
    rest += ",\"start\":";
    rest += JsonString(AngleOf(start_caption_, road::texts::kStartAngle));
    rest += ",\"end\":";
    rest += JsonString(AngleOf(end_caption_, road::texts::kEndAngle));
  }
  if (error != nullptr) {
    rest += ",\"error\":";
    rest += JsonString(*error);
  }
  rest += '}';
  put_(rest);
}

std::string BoardJson(const road::TFieldTexts& fields) {
  std::string json;
  TBoardJsonTarget target([&json](std::string_view piece) { json += piece; });
  std::optional<std::u16string> error;
  try {
    // Only Exception is caught here; any other exception leaves BoardJson without Finish being
    // called.
    road::RunBuild(fields, target);
  } catch (const Exception& e) {
    error = road::ErrorBoxText(e.Message());
  }
  target.Finish(error ? &*error : nullptr);
  // The line end is added here because the target writes none.
  return json + "\n";
}

}  // namespace goniogrid::formats
