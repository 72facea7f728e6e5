#include "plot/fixed_text.h"

#include "numbers/fixed_digits.h"

namespace goniogrid::plot {

std::string FixedText(ext::Ext value, int decimals) {
  std::string text = FixedDigits(ext::BitsOf(value), decimals);
  // A negative value that rounds to zero.
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
    text.erase(0, 1);
  return text;
}

}  // namespace goniogrid::plot
