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

}  // namespace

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
