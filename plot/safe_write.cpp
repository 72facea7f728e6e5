/*
 * Saves bytes by writing them to a hidden temporary file beside the target, syncing it to disk and
 * renaming it over the target, so a reader sees either the old file or the whole new one. Only the
 * write, fsync and rename go through the TFileOps table, which lets failures be played out;
 * mkostemp, fchmod, close, unlink and the folder sync call the system directly. Every failure
 * removes the temporary file and throws ESaveError with a Russian message built from errno by
 * ErrnoReason. WriteStdout reports its failures through the same reasons.
 */
#include "plot/safe_write.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "numbers/utf.h"

namespace goniogrid::plot {
namespace {

ssize_t SystemWrite(int fd, const void* data, size_t size) {
  return ::write(fd, data, size);
}
int SystemFsync(int fd) {
  return ::fsync(fd);
}
int SystemRename(const char* from, const char* to) {
  return ::rename(from, to);
}

// "a/b" gives "a", "b" gives "." and "/b" gives "/", so the temporary path and the folder sync
// always get a folder to work on.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A path ending in '/' gives an empty name, which SafeWriteFile rejects.
std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The mode of a new file: 0666 less the process's umask.
mode_t NewFileMode() {
  // The umask can only be read by setting it, so it is set to 0 and put back at once; a umask of
  // 022 gives 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

[[noreturn]] void Fail(const std::string& path, int error) {
  throw ESaveError(SaveErrorMessage(path, error));
}

}  // namespace

TFileOps SystemFileOps() {
  return {SystemWrite, SystemFsync, SystemRename};
}

// Unlisted values keep both the number and the system's own text, so no failure loses its cause.
std::u16string ErrnoReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return u"нет прав на запись";
    case ENOSPC:
      return u"на диске нет места";
    case EDQUOT:
      return u"превышена дисковая квота";
    case EROFS:
      return u"диск доступен только для чтения";
    case ENOENT:
      return u"папка не найдена";
    case ENOTDIR:
      return u"путь к папке неверен";
    case EISDIR:
      return u"под этим именем уже есть папка";
    case ENAMETOOLONG:
      return u"слишком длинное имя";
    case EIO:
      return u"ошибка ввода-вывода";
    default:
      return u"ошибка " + Utf8ToUtf16(std::to_string(error)) + u" (" +
             Utf8ToUtf16(std::strerror(error)) + u")";
  }
}

std::u16string SaveErrorMessage(std::string_view path, int error) {
  return u"Не удалось сохранить файл «" + Utf8ToUtf16(path) + u"»: " + ErrnoReason(error);
}

void SafeWriteFile(const std::string& path, std::string_view bytes, const TFileOps& ops) {
  // An empty path is reported as a missing folder, and a name that is empty, "." or ".." as a
  // folder.
  if (path.empty()) Fail(path, ENOENT);
  const std::string name = NameOf(path);
  if (name.empty() || name == "." || name == "..") Fail(path, EISDIR);

  // A hidden name beside the target, so that the rename stays within one
  // file system and a left-over is not taken for a result.
  std::string temp = FolderOf(path) + "/." + name + ".XXXXXX";
  // mkostemp fills in the trailing XXXXXX in place, so it needs a writable buffer ending in NUL.
  std::vector<char> buffer(temp.begin(), temp.end());
  buffer.push_back('\0');
  const int fd = ::mkostemp(buffer.data(), O_CLOEXEC);
  if (fd < 0) Fail(path, errno);
  // The real name is copied back so that give_up unlinks the file that was actually created.
  temp.assign(buffer.data());

  // Fail never returns, so neither does give_up. close_fd is false once close has been tried, so
  // the descriptor is never closed twice.
  const auto give_up = [&](int error, bool close_fd) {
    if (close_fd) ::close(fd);
    ::unlink(temp.c_str());
    Fail(path, error);
  };

  struct stat target {};
  // An existing target keeps all its permission bits. The fchmod matters because mkostemp creates
  // the file with mode 0600.
  const mode_t mode = ::stat(path.c_str(), &target) == 0 ? (target.st_mode & 07777) : NewFileMode();
  if (::fchmod(fd, mode) != 0) give_up(errno, true);

  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    // A write may take only part of the bytes, so the loop goes on from where it stopped. EINTR is
    // retried, and a return of 0 counts as EIO so the loop cannot spin forever.
    const ssize_t n = ops.Write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      give_up(errno, true);
    }
    if (n == 0) give_up(EIO, true);
    data += n;
    left -= static_cast<size_t>(n);
  }
  // Syncing before the rename keeps a crash from leaving a short file under the target's name.
  if (ops.Fsync(fd) != 0) give_up(errno, true);
  // close can report a delayed write error, and the rename waits for it.
  if (::close(fd) != 0) give_up(errno, false);
  if (ops.Rename(temp.c_str(), path.c_str()) != 0) give_up(errno, false);

  // Make the rename itself durable; the file is in place whatever this says.
  const int dir = ::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Failures here are ignored, because the target has already been replaced.
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

void WriteStdout(std::string_view bytes) {
  // errno is cleared so that a failure which sets nothing is reported as EIO.
  errno = 0;
  const size_t written = std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  const bool ok = written == bytes.size() && std::fflush(stdout) == 0;
  if (!ok) {
    const int error = errno != 0 ? errno : EIO;
    throw ESaveError(u"Не удалось записать в стандартный вывод: " + ErrnoReason(error));
  }
}

}  // namespace goniogrid::plot
