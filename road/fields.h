// The nine input fields of a build: their names, meanings, units and
// defaults, in one table shared by the window, the command line and its help.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace goniogrid::road {

// In the order of the window's edit fields Edit1 .. Edit9.
enum class TField { Xs, Xn, Yw, Ye, Xa, Ya, Xb, Yb, Scale };

inline constexpr std::size_t kFieldCount = 9;

struct TFieldInfo {
  TField Field;
  std::string_view Option;   // the command-line option without its dashes
  std::string_view Meaning;  // in English, for --help and the README
  std::string_view Unit;     // "metres", or empty for the scale
  std::u16string_view Default;
};

// The nine fields in the order Edit1 .. Edit9.
extern const std::array<TFieldInfo, kFieldCount> kFields;

constexpr std::size_t Index(TField field) {
  return static_cast<std::size_t>(field);
}

// The texts of the nine fields, as typed.
class TFieldTexts {
 public:
  std::u16string& operator[](TField field) { return texts_[Index(field)]; }
  const std::u16string& operator[](TField field) const { return texts_[Index(field)]; }
  bool operator==(const TFieldTexts&) const = default;

 private:
  std::array<std::u16string, kFieldCount> texts_;
};

// The defaults of the nine fields.
TFieldTexts DefaultFieldTexts();

}  // namespace goniogrid::road
