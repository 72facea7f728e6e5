/*
 * Replaces each "%" plus decimal digits with the value of that 1-based number; all else is copied.
 */
#include "geo/texts.h"

#include <vector>

namespace goniogrid::geo::texts {

std::u16string FillText(std::u16string_view pattern, std::initializer_list<std::u16string> args) {
  const std::vector<std::u16string> values(args);
  std::u16string text;
  for (size_t i = 0; i < pattern.size(); ++i) {
    size_t j = i + 1;
    size_t n = 0;
    while (j < pattern.size() && pattern[j] >= u'0' && pattern[j] <= u'9')
      n = n * 10 + (pattern[j++] - u'0');
    // An absent or out-of-range number keeps "%" and its digits as text; "%10" reads as ten.
    if (pattern[i] == u'%' && j > i + 1 && n >= 1 && n <= values.size()) {
      text += values[n - 1];
      i = j - 1;
    } else {
      text += pattern[i];
    }
  }
  return text;
}

}  // namespace goniogrid::geo::texts
