#include <string>

#include "formats/device_names.h"

namespace goniogrid::formats {

bool IsWindowsDeviceName(std::string_view path) {
  const size_t slash = path.find_last_of("/\\:");
  std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  // The device is named by what stands before the first dot, trailing
  // blanks dropped ("nul .txt" is NUL too).
  name = name.substr(0, name.find('.'));
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  std::string upper(name);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"}) {
    if (upper == device) return true;
  }
  if (upper.size() < 4) return false;
  const std::string_view head = std::string_view(upper).substr(0, 3);
  if (head != "COM" && head != "LPT") return false;
  const std::string_view digit = std::string_view(upper).substr(3);
  // A digit, or the superscripts 1, 2 and 3 in UTF-8.
  return (digit.size() == 1 && digit[0] >= '0' && digit[0] <= '9') || digit == "\xC2\xB9" ||
         digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

}  // namespace goniogrid::formats
