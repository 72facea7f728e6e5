#include "fuzz_input.h"

namespace goniogrid::fuzz {

std::uint8_t TFuzzInput::Byte() {
  return pos_ < size_ ? data_[pos_++] : 0;
}

std::uint16_t TFuzzInput::Word() {
  const std::uint16_t low = Byte();
  return static_cast<std::uint16_t>(low | (Byte() << 8));
}

std::u16string TFuzzInput::Text(std::size_t max_units) {
  std::u16string text;
  while (!Empty() && (max_units == 0 || text.size() < max_units)) {
    const std::uint8_t b = Byte();
    text += b < 0xF0 ? char16_t{b} : static_cast<char16_t>(Word());
  }
  return text;
}

}  // namespace goniogrid::fuzz
