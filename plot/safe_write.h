// Writing a whole file so that the target is either replaced completely or
// left as it was.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

#include "numbers/exception.h"

namespace goniogrid::plot {

// A file could not be saved; the message names the file and the reason.
class ESaveError : public Exception {
 public:
  using Exception::Exception;
};

// The system calls of the write, replaceable to play out failures.
struct TFileOps {
  ssize_t (*Write)(int fd, const void* data, size_t size);
  int (*Fsync)(int fd);
  int (*Rename)(const char* from, const char* to);
};

TFileOps SystemFileOps();

// "Не удалось сохранить файл «path»: reason", the reason told from errno.
std::u16string SaveErrorMessage(std::string_view path, int error);

// The reason for an errno value, in Russian.
std::u16string ErrnoReason(int error);

// Writes the bytes to a new temporary file beside `path` (same folder), syncs
// it to the disk and renames it over `path`. A new file gets the mode 0666
// less the umask; a replaced one keeps its mode. On any failure the temporary
// file is removed, `path` is untouched and ESaveError is thrown.
void SafeWriteFile(const std::string& path, std::string_view bytes,
                   const TFileOps& ops = SystemFileOps());

// Writes the bytes to the standard output and flushes it; ESaveError with
// "Не удалось записать в стандартный вывод: reason" on failure.
void WriteStdout(std::string_view bytes);

}  // namespace goniogrid::plot
