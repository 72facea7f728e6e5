#include "formats/open_file.h"

namespace goniogrid::formats {

std::FILE* OpenForReading(const std::string& path) {
  return std::fopen(path.c_str(), "re");
}

}  // namespace goniogrid::formats
