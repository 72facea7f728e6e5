/*
 * Names a PROJ operation for the choice in the dialog, matches the user's text against it, and
 * writes an accuracy in metres, or unknown when it is negative or NaN.
 */
#include "geo/crs_operation.h"

#include <charconv>

#include "numbers/utf.h"

namespace goniogrid::geo {

std::string TCrsOperation::Key() const {
  return Code.empty() ? Utf16ToUtf8(Name) : Code;
}

bool TCrsOperation::Named(std::string_view given) const {
  if (given.empty()) return false;
  // Codes compare with a-z raised to upper case, so "epsg:5044" names "EPSG:5044".
  if (given.size() == Code.size()) {
    bool same = true;
    for (size_t i = 0; i < given.size() && same; ++i) {
      const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
      same = upper(given[i]) == upper(Code[i]);
    }
    if (same) return true;
  }
  return given == Utf16ToUtf8(Name);
}

std::u16string AccuracyText(double accuracy) {
  if (!(accuracy >= 0)) return u"неизвестна";
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, accuracy);
  return Utf8ToUtf16(std::string_view(buffer, written.ptr - buffer)) + u" м";
}

}  // namespace goniogrid::geo
