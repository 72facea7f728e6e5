#include "road/error_text.h"

namespace goniogrid::road {
namespace {

// Case mapping for the characters a file name is likely to hold: ASCII,
// Latin-1, Cyrillic.
char16_t ToLower(char16_t c) {
  if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  return c;
}

bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::u16string ShortErrorBoxText(const std::u16string& message, size_t most_quoted) {
  // "'text' is not a valid floating point value": the text between the first
  // and the last quote.
  const size_t close = message.rfind(u'\'');
  if (message.empty() || message[0] != u'\'' || close == 0 || close == std::u16string::npos ||
      close - 1 <= most_quoted)
    return ErrorBoxText(message);
  size_t head = most_quoted / 2;
  size_t tail_start = close - (most_quoted - head);
  // Never cut a character of two code units in half.
  if (IsLowSurrogate(message[1 + head])) --head;
  if (IsLowSurrogate(message[tail_start])) ++tail_start;
  return ErrorBoxText(message.substr(0, 1 + head) + u"…" + message.substr(tail_start));
}

std::u16string ErrorBoxText(const std::u16string& message) {
  if (!message.empty() && message.back() > u'.') return message + u".";
  return message;
}

std::u16string ApplicationTitle(std::u16string_view executable_path) {
  const size_t slash = executable_path.find_last_of(u'/');
  std::u16string_view name =
      slash == std::u16string_view::npos ? executable_path : executable_path.substr(slash + 1);
  name = name.substr(0, name.find(u'.'));
  std::u16string title(name);
  // The first character stays as it is.
  for (size_t i = 1; i < title.size(); ++i) title[i] = ToLower(title[i]);
  return title;
}

}  // namespace goniogrid::road
