// What a file name given to goniogrid-cli names, on Linux.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <charconv>
#include <cstring>
#include <utility>

#include "cli/board_targets.h"

namespace goniogrid::cli {

TTarget TargetOf(const std::string& path) {
  if (path == "-") return TTarget::Output;
  struct stat file {};
  if (path.empty() || path.find('\0') != std::string::npos || ::stat(path.c_str(), &file) != 0)
    return TTarget::File;
  const auto open_as = [&file](int fd) {
    struct stat open {};
    return ::fstat(fd, &open) == 0 && open.st_dev == file.st_dev && open.st_ino == file.st_ino;
  };
  for (const auto& [fd, target] : {std::pair{1, TTarget::Output}, std::pair{2, TTarget::Error},
                                   std::pair{0, TTarget::Input}}) {
    if (open_as(fd)) return target;
  }
  // Any other file the program has open for reading, such as the file of
  // boards of a batch.
  TTarget target = TTarget::File;
  if (DIR* fds = ::opendir("/proc/self/fd")) {
    while (const dirent* entry = ::readdir(fds)) {
      // The entries are descriptor numbers, and "." and "..".
      int fd = -1;
      const char* end = entry->d_name + std::strlen(entry->d_name);
      if (std::from_chars(entry->d_name, end, fd).ptr != end) continue;
      if (fd < 3 || fd == ::dirfd(fds)) continue;
      const int flags = ::fcntl(fd, F_GETFL);
      if (flags >= 0 && (flags & O_ACCMODE) != O_WRONLY && open_as(fd)) {
        target = TTarget::Read;
        break;
      }
    }
    ::closedir(fds);
  }
  return target;
}

}  // namespace goniogrid::cli
