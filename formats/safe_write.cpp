#include "formats/safe_write.h"

#include <fcntl.h>
#include <limits.h>
#include <linux/capability.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <utility>

#include "numbers/utf.h"

namespace goniogrid::formats {

struct TFileBatch::TStaged {
  std::string Path;    // as given, for the messages
  std::string Target;  // the file itself, symbolic links followed
  std::string Folder;  // the target's folder
  bool Replacing = false;
  int Fd = -1;            // the unnamed file, open until it is named
  std::string Temporary;  // the named temporary file, once there is one
  int CleanupSlot = -1;   // where a signal handler finds Temporary
};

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
int SystemOpenUnnamed(const char* folder) {
  // The file is named later through its /proc link.
  if (::access("/proc/self/fd", X_OK) != 0) {
    errno = EOPNOTSUPP;
    return -1;
  }
  return ::open(folder, O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
}
int SystemLink(int fd, const char* to) {
  char from[40];
  (void)std::snprintf(from, sizeof from, "/proc/self/fd/%d", fd);
  return ::linkat(AT_FDCWD, from, AT_FDCWD, to, AT_SYMLINK_FOLLOW);
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

[[noreturn]] void Fail(const std::string& path, const std::u16string& reason) {
  throw ESaveError(u"Не удалось сохранить файл «" + Utf8ToUtf16(path) + u"»: " + reason);
}

[[noreturn]] void Fail(const std::string& path, int error) {
  Fail(path, ErrnoReason(error));
}

// Why an existing target of this kind is not replaced.
std::u16string NotAFileReason(mode_t mode) {
  if (S_ISDIR(mode)) return ErrnoReason(EISDIR);
  if (S_ISCHR(mode) || S_ISBLK(mode)) return u"под этим именем уже есть устройство";
  if (S_ISFIFO(mode)) return u"под этим именем уже есть именованный канал";
  if (S_ISSOCK(mode)) return u"под этим именем уже есть сокет";
  return u"под этим именем уже есть не обычный файл";
}

// Follows the symbolic links that `path` names, as opening it would, to the
// file itself, which need not exist. Returns 0 or an errno value.
int ResolveLinks(const std::string& path, std::string& target, struct stat& st, bool& exists) {
  constexpr int kMostLinks = 40;  // as the kernel allows
  target = path;
  for (int links = 0;; ++links) {
    if (::lstat(target.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      exists = false;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      exists = true;
      return 0;
    }
    if (links == kMostLinks) return ELOOP;
    std::string to(PATH_MAX, '\0');
    const ssize_t n = ::readlink(target.c_str(), to.data(), to.size());
    if (n < 0) return errno;
    to.resize(static_cast<size_t>(n));
    if (to.empty()) return ENOENT;
    if (to[0] == '/') {
      target = std::move(to);
    } else {
      target = FolderOf(target).append("/").append(to);
    }
  }
}

// Whether this process may override the owner's rights on files, as for
// replacing another user's file in a folder with the sticky bit.
bool MayActAsAnyOwner() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  if (::syscall(SYS_capget, &header, data) != 0) return ::geteuid() == 0;
  return (data[CAP_TO_INDEX(CAP_FOWNER)].effective & CAP_TO_MASK(CAP_FOWNER)) != 0;
}

// Whether a rename may put a new file in place of `target` in `folder`: in
// a folder with the sticky bit (/tmp) only the owner of the file or of the
// folder may remove or replace it, or a process that may act as any owner.
bool MayReplace(const struct stat& folder, const struct stat& target) {
  if ((folder.st_mode & S_ISVTX) == 0) return true;
  const uid_t me = ::geteuid();
  return target.st_uid == me || folder.st_uid == me || MayActAsAnyOwner();
}

// A hidden name of fixed length, so that any legal target name can have one
// beside it.
std::string TemporaryName() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<unsigned> counter{0};
  unsigned char random[10];
  if (::getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    unsigned long long seed = static_cast<unsigned long long>(now.count()) ^
                              (static_cast<unsigned long long>(::getpid()) << 32) ^
                              (counter.fetch_add(1) * 0x9E3779B97F4A7C15ull);
    for (unsigned char& r : random) {
      seed = seed * 6364136223846793005ull + 1442695040888963407ull;
      r = static_cast<unsigned char>(seed >> 56);
    }
  }
  std::string name = ".goniogrid-";
  for (const unsigned char r : random) name += kLetters[r % (sizeof kLetters - 1)];
  return name;
}

// Tries fresh temporary names in the folder until `make` succeeds or fails
// otherwise than with EEXIST; returns its result, the name in `path`.
template <class Make>
int UnderFreshName(const std::string& folder, std::string& path, Make make) {
  for (int attempt = 0;; ++attempt) {
    path = folder + "/" + TemporaryName();
    const int result = make(path.c_str());
    if (result >= 0 || errno != EEXIST || attempt == 100) return result;
  }
}

// The named temporary files a signal handler removes. A slot's path is
// written before the slot is armed and read only while it is armed.
struct TCleanupSlot {
  std::atomic<bool> Armed{false};
  char Path[PATH_MAX] = {};
};
static_assert(std::atomic<bool>::is_always_lock_free);
constexpr int kCleanupSlots = 16;
TCleanupSlot cleanup_slots[kCleanupSlots];
std::mutex cleanup_mutex;
constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Returns the slot that holds `path`, or -1 when none is free (the file is
// then not removed on a signal).
int Arm(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  const std::lock_guard lock(cleanup_mutex);
  for (int i = 0; i < kCleanupSlots; ++i) {
    TCleanupSlot& slot = cleanup_slots[i];
    if (slot.Armed.load(std::memory_order_relaxed)) continue;
    std::memcpy(slot.Path, path.c_str(), path.size() + 1);
    slot.Armed.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void Disarm(int& slot) {
  if (slot >= 0) cleanup_slots[slot].Armed.store(false, std::memory_order_release);
  slot = -1;
}

void RemoveTemporariesAndRaise(int signal) {
  for (TCleanupSlot& slot : cleanup_slots) {
    if (slot.Armed.load(std::memory_order_acquire)) ::unlink(slot.Path);
  }
  // The handler was reset to the default action on entry; the signal is
  // delivered again as soon as this returns.
  (void)::raise(signal);
}

}  // namespace

TFileOps SystemFileOps() {
  return {SystemWrite, SystemFsync, SystemRename, SystemOpenUnnamed, SystemLink};
}

TFileBatch::TFileBatch(const TFileOps& ops) : ops_(ops) {}

TFileBatch::~TFileBatch() {
  for (TStaged& staged : staged_) Drop(staged);
}

void TFileBatch::Drop(TStaged& staged) {
  if (staged.Fd >= 0) ::close(staged.Fd);
  staged.Fd = -1;
  if (!staged.Temporary.empty()) ::unlink(staged.Temporary.c_str());
  staged.Temporary.clear();
  Disarm(staged.CleanupSlot);
}

void TFileBatch::Add(const std::string& path, std::string_view bytes) {
  Add(path, [bytes](const TPieceWriter& write) { write(bytes); });
}

void TFileBatch::Add(const std::string& path,
                     const std::function<void(const TPieceWriter&)>& produce) {
  TStaged staged;
  staged.Path = path;
  if (path.empty()) Fail(path, ENOENT);
  // The system would take the name only up to the byte.
  if (path.find('\0') != std::string::npos) Fail(path, u"в имени есть нулевой байт");
  struct stat target {};
  if (const int error = ResolveLinks(path, staged.Target, target, staged.Replacing))
    Fail(path, error);
  const std::string name = NameOf(staged.Target);
  if (name.empty() && !staged.Replacing)
    Fail(path, u"имя оканчивается на «/»: это имя папки, а не файла");
  if (name.empty() || name == "." || name == "..") Fail(path, EISDIR);
  if (staged.Replacing && !S_ISREG(target.st_mode)) Fail(path, NotAFileReason(target.st_mode));
  staged.Folder = FolderOf(staged.Target);
  // Whether the rename will be allowed is known now, before any file of the
  // batch is put in place.
  if (staged.Replacing) {
    struct stat folder {};
    if (::stat(staged.Folder.c_str(), &folder) != 0) Fail(path, errno);
    if (!MayReplace(folder, target)) Fail(path, EPERM);
  }

  // The folder's own file system, so that the rename stays within it. A
  // named file is created with 0666 too, the kernel applying the umask.
  staged.Fd = ops_.OpenUnnamed != nullptr ? ops_.OpenUnnamed(staged.Folder.c_str()) : -1;
  const bool named = staged.Fd < 0;
  if (named) {
    staged.Fd = UnderFreshName(staged.Folder, staged.Temporary, [](const char* temp) {
      return ::open(temp, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    });
    if (staged.Fd < 0) {
      const int error = errno;
      staged.Temporary.clear();
      Fail(path, error);
    }
    staged.CleanupSlot = Arm(staged.Temporary);
  }

  // From here on any failure drops the temporary file.
  try {
    if (staged.Replacing && ::fchmod(staged.Fd, target.st_mode & 0777) != 0) Fail(path, errno);
    produce([&](std::string_view bytes) {
      const char* data = bytes.data();
      size_t left = bytes.size();
      while (left > 0) {
        const ssize_t n = ops_.Write(staged.Fd, data, left);
        if (n < 0) {
          if (errno == EINTR) continue;
          Fail(path, errno);
        }
        if (n == 0) Fail(path, EIO);
        data += n;
        left -= static_cast<size_t>(n);
      }
    });
    if (ops_.Fsync(staged.Fd) != 0) Fail(path, errno);
    if (named) {
      const int fd = std::exchange(staged.Fd, -1);
      if (::close(fd) != 0) Fail(path, errno);
    }
  } catch (...) {
    Drop(staged);
    throw;
  }
  staged_.push_back(std::move(staged));
}

void TFileBatch::PutInPlace(TStaged& staged) {
  const auto give_up = [&](int error) {
    Drop(staged);
    Fail(staged.Path, error);
  };
  if (staged.Fd >= 0) {
    // A new file takes its own name at once; nothing else is ever visible.
    if (!staged.Replacing) {
      if (ops_.Link(staged.Fd, staged.Target.c_str()) == 0) {
        Drop(staged);
        return;
      }
      if (errno != EEXIST) give_up(errno);
    }
    // A file in the way is replaced by a rename, which needs a name.
    if (UnderFreshName(staged.Folder, staged.Temporary,
                       [&](const char* temp) { return ops_.Link(staged.Fd, temp); }) != 0) {
      const int error = errno;
      staged.Temporary.clear();
      give_up(error);
    }
    staged.CleanupSlot = Arm(staged.Temporary);
    ::close(std::exchange(staged.Fd, -1));
  }
  // Whatever took the name meanwhile must still be a file to replace.
  struct stat now {};
  if (::lstat(staged.Target.c_str(), &now) == 0 && !S_ISREG(now.st_mode)) {
    Drop(staged);
    Fail(staged.Path, NotAFileReason(now.st_mode));
  }
  if (ops_.Rename(staged.Temporary.c_str(), staged.Target.c_str()) != 0) give_up(errno);
  Disarm(staged.CleanupSlot);
  staged.Temporary.clear();
}

void TFileBatch::Commit() {
  std::set<std::string> folders;
  for (size_t i = 0; i < staged_.size(); ++i) {
    try {
      PutInPlace(staged_[i]);
    } catch (...) {
      for (size_t j = i + 1; j < staged_.size(); ++j) Drop(staged_[j]);
      staged_.clear();
      throw;
    }
    folders.insert(staged_[i].Folder);
  }
  staged_.clear();
  // Make the renames themselves durable; the files are in place whatever
  // this says.
  for (const std::string& folder : folders) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
}

std::optional<TFilePlace> PlaceOf(const std::string& path) {
  std::string target;
  struct stat st {};
  bool exists = false;
  if (path.empty() || path.find('\0') != std::string::npos ||
      ResolveLinks(path, target, st, exists) != 0)
    return std::nullopt;
  const std::string name = NameOf(target);
  struct stat folder {};
  if (name.empty() || name == "." || name == ".." || ::stat(FolderOf(target).c_str(), &folder) != 0)
    return std::nullopt;
  return TFilePlace{folder.st_dev, folder.st_ino, name};
}

void RemoveTemporariesOnSignals() {
  struct sigaction action {};
  action.sa_handler = RemoveTemporariesAndRaise;
  sigemptyset(&action.sa_mask);
  for (const int signal : kCleanupSignals) sigaddset(&action.sa_mask, signal);
  action.sa_flags = SA_RESETHAND;
  for (const int signal : kCleanupSignals) {
    struct sigaction old {};
    if (::sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    ::sigaction(signal, &action, nullptr);
  }
}

}  // namespace goniogrid::formats
