// The bytes of a board file on Linux.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "formats/board_file.h"

namespace goniogrid::formats {

std::optional<TBoardFileFault> ReadBoardFileBytes(const std::string& path, std::string& text) {
  // The fault is made before the loop so that a read error can record errno in it and the loop can
  // still go on to close the descriptor.
  TBoardFileFault unreadable = Fault(TBoardFileFault::Unreadable);
  // Non-blocking: a named pipe must not hang the reading before it is refused.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    unreadable.Error = errno;
    return unreadable;
  }
  text.clear();
  struct stat info {};
  // A failing fstat also counts as not regular, and then nothing is read.
  bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  bool too_large = false;
  if (regular) {
    std::array<char, 65536> buffer{};
    for (;;) {
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        unreadable.Error = errno;
        break;
      }
      if (n == 0) break;
      text.append(buffer.data(), static_cast<size_t>(n));
      // Size is checked after appending, so a file of exactly kMaxBoardFileBytes passes.
      if (text.size() > kMaxBoardFileBytes) {
        too_large = true;
        break;
      }
    }
  }
  ::close(fd);
  // NotRegular comes before a read error, which comes before TooLarge. On a fault, text may hold
  // part of the file.
  if (!regular) return Fault(TBoardFileFault::NotRegular);
  if (unreadable.Error != 0) return unreadable;
  if (too_large) return Fault(TBoardFileFault::TooLarge);
  return std::nullopt;
}

}  // namespace goniogrid::formats
