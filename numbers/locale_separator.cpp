// The user's decimal separator on Linux, from the locale's environment.
#include <langinfo.h>
#include <locale.h>

#include "numbers/format_settings.h"
#include "numbers/utf.h"

namespace goniogrid {

char16_t LocaleDecimalSeparator() {
  // A private locale object: the process's own locale stays "C".
  locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t(0));
  if (numeric == locale_t(0)) return u'.';
  const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
  const std::u16string units = Utf8ToUtf16(radix != nullptr ? radix : "");
  freelocale(numeric);
  // One code unit only; a separator outside the basic plane cannot be kept.
  if (units.empty() || (units[0] >= 0xD800 && units[0] <= 0xDFFF)) return u'.';
  return units[0];
}

}  // namespace goniogrid
