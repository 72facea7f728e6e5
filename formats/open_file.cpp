/*
 * Opens with fopen in mode "re", reading with close-on-exec, and closes with fclose.
 */
#include "formats/open_file.h"

namespace goniogrid::formats {

std::FILE* OpenForReading(const std::string& path) {
  return std::fopen(path.c_str(), "re");
}

int CloseReading(std::FILE* file) {
  return std::fclose(file);
}

}  // namespace goniogrid::formats
