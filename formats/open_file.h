// Opening a file by its UTF-8 name for reading its bytes as they are (no
// line-end translation), on every system.
#pragma once

#include <cstdio>
#include <string>

namespace goniogrid::formats {

// The open file, or nullptr with errno set.
std::FILE* OpenForReading(const std::string& path);

// Closes a file of OpenForReading.
int CloseReading(std::FILE* file);

// The next byte of a file read by one thread alone, without locking it for
// each byte; EOF at the end or on an error.
inline int GetByteUnlocked(std::FILE* in) {
#ifdef _WIN32
  return _getc_nolock(in);  // a macro
#else
  return ::getc_unlocked(in);
#endif
}

}  // namespace goniogrid::formats
