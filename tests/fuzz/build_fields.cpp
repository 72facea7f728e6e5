#include "build_fields.h"

#include <cstdint>
#include <string>

namespace goniogrid::fuzz {
namespace {

// Texts that reach the edge cases: defaults of other fields (equal points,
// a base point on an edge), zero of both signs, the ends of the single and
// extended ranges, negative scales, a value that rounds past 2^63 in the
// steps, and texts that are not numbers.
constexpr const char16_t* kEdgeTexts[] = {
    u"6260000",
    u"6265000",
    u"4550000",
    u"4555000",
    u"6255000",
    u"4540000",
    u"6254000",
    u"4545000",
    u"10000",
    u"0",
    u"-0",
    u"-.",
    u".",
    u"0.0",
    u"1e39",
    u"-1e39",
    u"3.4028235E38",
    u"3.40282357E38",
    u"-3.4028235E38",
    u"1E4932",
    u"1E4933",
    u"1E5000",
    u"1e-50",
    u"-1e-5000",
    u"1E-4951",
    u"180",
    u"1",
    u"-1",
    u"-100",
    u"-10000",
    u"100",
    u"1e18",
    u"1e21",
    u"1e-45",
    u"1.4e-45",
    u"",
    u" ",
    u"abc",
    u"6260000,5",
    u"\t12",
    u"+",
    u"-",
    u"E5",
    u"INF",
    u"NAN",
    u"0x10",
    u"1 000",
    u" 6262500 ",
    u"6.26E6",
};

std::u16string Ascii(const std::string& s) {
  return {s.begin(), s.end()};
}

std::int64_t DefaultValue(int field) {
  constexpr std::int64_t kDefaults[] = {6260000, 6265000, 4550000, 4555000, 6255000,
                                        4540000, 6254000, 4545000, 10000};
  return kDefaults[field];
}

std::u16string NearDefault(TFuzzInput& in, int field) {
  std::int64_t step = static_cast<std::int16_t>(in.Word());
  for (int i = in.Byte() % 6; i > 0; --i) step *= 10;
  return Ascii(std::to_string(DefaultValue(field) + step));
}

std::u16string DecimalForm(TFuzzInput& in) {
  const std::uint32_t mantissa = in.Word() | (std::uint32_t{in.Word()} << 16);
  const std::uint8_t shape = in.Byte();
  std::string digits = std::to_string(mantissa);
  const std::size_t fraction = in.Byte() % (digits.size() + 2);
  while (digits.size() < fraction) digits.insert(0, "0");
  digits.insert(digits.size() - fraction, ".");
  std::string text = ((shape & 1) != 0 ? "-" : "") + digits;
  if ((shape & 2) != 0) {
    text += (shape & 4) != 0 ? "E" : "e";
    text += std::to_string(static_cast<std::int8_t>(in.Byte()));
  }
  if ((shape & 8) != 0) text = " " + text + " ";
  return Ascii(text);
}

std::u16string ExponentForm(TFuzzInput& in, int field) {
  const std::string digits = std::to_string(DefaultValue(field));
  const std::size_t shift = in.Byte() % digits.size();
  return Ascii(digits.substr(0, digits.size() - shift) + "." +
               digits.substr(digits.size() - shift) + "E" + std::to_string(shift));
}

std::u16string WithFraction(TFuzzInput& in, int field) {
  return Ascii(std::to_string(DefaultValue(field)) + "." + std::to_string(in.Word()));
}

}  // namespace

TFieldTexts ReadFieldTexts(TFuzzInput& in) {
  TFieldTexts fields = road::DefaultFieldTexts();
  for (int i = 0; i < 9 && !in.Empty(); ++i) {
    switch (in.Byte() % 8) {
      case 0:
        break;
      case 1:
        fields[FieldAt(i)] = NearDefault(in, i);
        break;
      case 2:
        fields[FieldAt(i)] = Ascii(std::to_string(static_cast<std::int8_t>(in.Byte())));
        break;
      case 3:
        fields[FieldAt(i)] = DecimalForm(in);
        break;
      case 4:
        fields[FieldAt(i)] = in.Text(1 + in.Byte() % 24);
        break;
      case 5:
        fields[FieldAt(i)] = kEdgeTexts[in.Byte() % std::size(kEdgeTexts)];
        break;
      case 6:
        fields[FieldAt(i)] = ExponentForm(in, i);
        break;
      default:
        fields[FieldAt(i)] = WithFraction(in, i);
        break;
    }
  }
  return fields;
}

}  // namespace goniogrid::fuzz
