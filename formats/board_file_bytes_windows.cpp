// The bytes of a board file on Windows, its name in UTF-16.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>

#include "formats/board_file.h"
#include "formats/device_names.h"
#include "formats/wide_path.h"

namespace goniogrid::formats {

// Reads the whole file into `text` in chunks of 64 KiB and returns its fault, or nullopt when all
// was read. After a successful open the descriptor is closed on every path. `text` is left
// untouched on a fault found before the open, and may hold a partial read on a later fault.
std::optional<TBoardFileFault> ReadBoardFileBytes(const std::string& path, std::string& text) {
  TBoardFileFault unreadable = Fault(TBoardFileFault::Unreadable);
  int fd = -1;
  // Checked before the open, because opening such a name would open the device rather than a file.
  if (IsWindowsDeviceName(path)) return Fault(TBoardFileFault::NotRegular);
  if (const errno_t error = ::_wsopen_s(&fd, WidePath(path).c_str(),
                                        _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYNO, 0)) {
    unreadable.Error = error;
    return unreadable;
  }
  text.clear();
  struct _stat64 info {};
  // A failed _fstat64 counts as not regular as well, so nothing is read then.
  const bool regular = ::_fstat64(fd, &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
  bool too_large = false;
  if (regular) {
    std::array<char, 65536> buffer{};
    for (;;) {
      const int n = ::_read(fd, buffer.data(), static_cast<unsigned>(buffer.size()));
      if (n < 0) {
        unreadable.Error = errno;
        break;
      }
      if (n == 0) break;
      text.append(buffer.data(), static_cast<size_t>(n));
      // Checked after each append, so `text` can run up to one buffer past kMaxBoardFileBytes
      // before the loop stops.
      if (text.size() > kMaxBoardFileBytes) {
        too_large = true;
        break;
      }
    }
  }
  ::_close(fd);
  // Faults are reported in this order: not regular, then a read error, then too large. A read
  // error breaks the loop before the size check, so it is never also too large.
  if (!regular) return Fault(TBoardFileFault::NotRegular);
  if (unreadable.Error != 0) return unreadable;
  if (too_large) return Fault(TBoardFileFault::TooLarge);
  return std::nullopt;
}

}  // namespace goniogrid::formats
