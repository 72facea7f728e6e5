// The user's decimal separator on Windows, from the regional settings.
#include <windows.h>

#include "numbers/format_settings.h"

namespace goniogrid {

char16_t LocaleDecimalSeparator() {
  wchar_t separator[8] = {};
  if (::GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) < 2) return u'.';
  // One code unit only; a separator outside the basic plane cannot be kept.
  const auto unit = static_cast<char16_t>(separator[0]);
  if (unit >= 0xD800 && unit <= 0xDFFF) return u'.';
  return unit;
}

}  // namespace goniogrid
