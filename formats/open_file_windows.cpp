#include <cstdio>

#include "formats/open_file.h"
#include "formats/wide_path.h"

namespace goniogrid::formats {

std::FILE* OpenForReading(const std::string& path) {
  // Binary: a line ending "\r\n" reaches the reader as it does on Linux.
  return ::_wfopen(WidePath(path).c_str(), L"rbN");
}

}  // namespace goniogrid::formats
