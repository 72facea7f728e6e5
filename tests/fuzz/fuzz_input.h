// Reading a fuzz input as a stream of choices and texts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace goniogrid::fuzz {

class TFuzzInput {
 public:
  TFuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }
  // The next byte, or 0 when the input is used up.
  std::uint8_t Byte();
  // The next two bytes, little-endian, or 0.
  std::uint16_t Word();
  // Up to `max_units` code units, biased to ASCII: a byte below 0xF0 is that
  // code unit (so tabs, no-break spaces and Latin-1 letters come up often);
  // 0xF0 and above takes the next two bytes as any UTF-16 code unit,
  // unpaired surrogates included. Reads to the end when max_units is 0.
  std::u16string Text(std::size_t max_units = 0);

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

}  // namespace goniogrid::fuzz
