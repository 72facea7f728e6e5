#include "web/json.h"

#include <cstdint>

namespace goniogrid::web {
namespace {

// A cursor that only moves forward. Nothing moves pos_ back, so after a failed Take or String the
// callers give up on the whole request and do not retry.
class TReader {
 public:
  explicit TReader(std::string_view text) : text_(text) {}

  void SkipBlanks() {
    while (pos_ < text_.size() &&
           (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\n' || text_[pos_] == '\r'))
      ++pos_;
  }
  // The blanks are skipped before the match, so callers never skip them. On a mismatch the blanks
  // stay consumed and pos_ rests on the character that did not match.
  bool Take(char c) {
    SkipBlanks();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ == text_.size();
  }

  // A string in UTF-16: \u escapes as code units, other bytes as UTF-8.
  std::optional<std::u16string> String() {
    // The opening quote may follow blanks because Take skips them. Inside the string, blanks are
    // kept as they are.
    if (!Take('"')) return std::nullopt;
    std::u16string out;
    while (pos_ < text_.size()) {
      const auto c = static_cast<unsigned char>(text_[pos_++]);
      if (c == '"') return out;
      // A raw control character below 0x20 is refused, since JSON needs it escaped.
      if (c < 0x20) return std::nullopt;
      if (c == '\\') {
        if (pos_ >= text_.size()) return std::nullopt;
        const char e = text_[pos_++];
        switch (e) {
          case '"': out += u'"'; break;
          case '\\': out += u'\\'; break;
          case '/': out += u'/'; break;
          case 'b': out += u'\b'; break;
          case 'f': out += u'\f'; break;
          case 'n': out += u'\n'; break;
          case 'r': out += u'\r'; break;
          case 't': out += u'\t'; break;
          case 'u': {
            // The length is checked before reading, so four hex digits are never read past the end
            // of the text.
            if (text_.size() - pos_ < 4) return std::nullopt;
            unsigned unit = 0;
            for (int i = 0; i < 4; ++i) {
              const char h = text_[pos_++];
              // Each digit adds four bits: the escape 00e9 gives 0, 0, 0xe, 0x9 and so the unit
              // 0x00E9.
              unit <<= 4;
              if (h >= '0' && h <= '9') unit |= static_cast<unsigned>(h - '0');
              else if (h >= 'a' && h <= 'f') unit |= static_cast<unsigned>(h - 'a' + 10);
              else if (h >= 'A' && h <= 'F') unit |= static_cast<unsigned>(h - 'A' + 10);
              else return std::nullopt;
            }
            // The unit is stored as it is, unpaired surrogates included.
            out += static_cast<char16_t>(unit);
            break;
          }
          default: return std::nullopt;
        }
        continue;
      }
      if (c < 0x80) {
        out += static_cast<char16_t>(c);
        continue;
      }
      // UTF-8 of two to four bytes; anything else is refused.
      int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
      // Lead bytes above 0xF4 are refused. So is a text that ends before the continuation bytes it
      // needs.
      if (more < 0 || c > 0xF4 || text_.size() - pos_ < static_cast<size_t>(more)) return std::nullopt;
      // 0x3F >> more keeps the lead's payload bits: 0x1F for one continuation byte, 0x0F for two,
      // 0x07 for three.
      std::uint32_t code = c & (0x3Fu >> more);
      for (int i = 0; i < more; ++i) {
        const auto b = static_cast<unsigned char>(text_[pos_++]);
        // Each continuation byte must be 10xxxxxx and adds six bits. For 0xC3 0xA9 this gives
        // (0x03 << 6) | 0x29 = 0xE9.
        if ((b & 0xC0) != 0x80) return std::nullopt;
        code = (code << 6) | (b & 0x3Fu);
      }
      // Above the basic plane the code point becomes a surrogate pair. U+1F600 less 0x10000 is
      // 0xF600. Its top ten bits (0x3D) give 0xD83D and its low ten bits (0x200) give 0xDE00.
      if (code >= 0x10000) {
        code -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (code >> 10));
        out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
      } else {
        out += static_cast<char16_t>(code);
      }
    }
    // The text ended before the closing quote.
    return std::nullopt;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// Keys are compared as ASCII. Each non-ASCII unit becomes '?', so two keys that differ only there
// narrow to one name and are refused as a repeat.
std::string Narrow(const std::u16string& key) {
  std::string out;
  for (char16_t c : key) out += c < 0x80 ? static_cast<char>(c) : '?';
  return out;
}

}  // namespace

std::optional<TRequest> ReadRequest(std::string_view json) {
  TReader in(json);
  TRequest request;
  // Only an object is read. "{}" gives an empty request, not a failure.
  if (!in.Take('{')) return std::nullopt;
  if (!in.Take('}')) {
    do {
      const auto key = in.String();
      if (!key || !in.Take(':')) return std::nullopt;
      auto value = in.String();
      if (!value) return std::nullopt;
      const std::string name = Narrow(*key);
      // A linear scan over the members read so far. It keeps the order given and refuses a name
      // seen before.
      for (const auto& member : request)
        if (member.first == name) return std::nullopt;
      request.emplace_back(name, std::move(*value));
    } while (in.Take(','));
    if (!in.Take('}')) return std::nullopt;
  }
  // Anything but blanks after the closing brace makes the whole text unreadable.
  if (!in.AtEnd()) return std::nullopt;
  return request;
}

std::string Quoted(std::u16string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out = "\"";
  for (char16_t c : text) {
    if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      out += "\\u";
      // Four hex digits, from the highest nibble down.
      for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
    }
  }
  out += '"';
  return out;
}

}  // namespace goniogrid::web
