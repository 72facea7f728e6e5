#include "cli/windows_console.h"

namespace goniogrid::cli {

std::u16string TakeUtf8(std::string& pending, std::string_view bytes) {
  std::string text = pending + std::string(bytes);
  pending.clear();
  std::u16string out;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3
                                            : (lead >> 3) == 30 ? 4 : 0;
    if (length == 0) {
      out += u'\uFFFD';
      ++i;
      continue;
    }
    if (i + length > text.size()) {
      // Cut at the end: the rest comes with the next piece, unless a byte
      // already here shows it is no character.
      bool follows = true;
      for (size_t k = i + 1; k < text.size(); ++k)
        follows = follows && (static_cast<unsigned char>(text[k]) >> 6) == 2;
      if (follows) {
        pending = text.substr(i);
        break;
      }
    }
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    size_t k = 1;
    for (; k < length && i + k < text.size(); ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next >> 6) != 2) break;
      code = (code << 6) | (next & 0x3F);
    }
    if (k < length) {
      out += u'\uFFFD';
      i += k;
      continue;
    }
    i += length;
    if (code >= 0x10000) {
      code -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (code >> 10));
      out += static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    } else {
      out += static_cast<char16_t>(code);
    }
  }
  return out;
}

}  // namespace goniogrid::cli
