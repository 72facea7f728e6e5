#include "plot/fixed_text.h"

#include <charconv>

namespace goniogrid::plot {

std::string FixedText(ext::Ext value, int decimals) {
  // The fixed form of the largest ext::Ext has under 5000 digits.
  char buffer[5100];
  const auto [end, error] =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, error == std::errc() ? end : buffer);
  // A negative value that rounds to zero.
  if (text.size() > 1 && text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
    text.erase(0, 1);
  return text;
}

}  // namespace goniogrid::plot
