// The safe writing on Windows: each file is written to a hidden temporary
// file in its target's folder, flushed to the disk, then moved over the
// target by MoveFileExW with write-through, which replaces the target in one
// step on NTFS. Names go to the system in UTF-16; "/" and "\" both part
// folders; a device name (NUL, CON, COM1, ...) is refused.
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <mutex>
#include <random>
#include <set>
#include <utility>

#include "formats/safe_write.h"
#include "formats/device_names.h"
#include "formats/wide_path.h"
#include "numbers/utf.h"

namespace goniogrid::formats {

struct TFileBatch::TStaged {
  std::string Path;       // as given, for the messages
  std::string Folder;     // the target's folder
  bool Replacing = false;
  int Fd = -1;            // the temporary file, open while it is written
  std::string Temporary;  // its name
};

namespace {

ssize_t SystemWrite(int fd, const void* data, size_t size) {
  constexpr size_t kMost = 1u << 30;  // _write counts in an int
  return ::_write(fd, data, static_cast<unsigned>(size < kMost ? size : kMost));
}
int SystemFsync(int fd) {
  return ::_commit(fd);
}
int SystemRename(const char* from, const char* to) {
  if (::MoveFileExW(WidePath(from).c_str(), WidePath(to).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return 0;
  errno = ErrnoOfWindowsError(::GetLastError());
  return -1;
}

bool IsSlash(char c) {
  return c == '/' || c == '\\';
}

// The folder of a path, and its name there: "C:name" lies in the current
// folder of drive C.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash == std::string::npos) {
    if (path.size() >= 2 && path[1] == ':') return path.substr(0, 2);
    return ".";
  }
  // A root ("\", "C:\") keeps its slash.
  if (slash == 0 || (slash == 2 && path[1] == ':')) return path.substr(0, slash + 1);
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  if (slash != std::string::npos) return path.substr(slash + 1);
  if (path.size() >= 2 && path[1] == ':') return path.substr(2);
  return path;
}

std::string InFolder(const std::string& folder, const std::string& name) {
  if (folder.empty() || IsSlash(folder.back()) || folder.back() == ':') return folder + name;
  return folder + "\\" + name;
}

[[noreturn]] void Fail(const std::string& path, const std::u16string& reason) {
  throw ESaveError(u"Не удалось сохранить файл «" + Utf8ToUtf16(path) + u"»: " + reason);
}

[[noreturn]] void Fail(const std::string& path, int error) {
  Fail(path, ErrnoReason(error));
}

std::string TemporaryName() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static std::random_device random;  // rand_s, the system's generator
  std::string name = ".goniogrid-";
  for (int i = 0; i < 12; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
  return name;
}

// The temporary files of the writes under way, removed when the console
// asks the program to stop (Ctrl+C, Ctrl+Break, the window closed).
std::mutex cleanup_mutex;
std::set<std::wstring>& Cleanup() {
  static std::set<std::wstring> files;
  return files;
}

BOOL WINAPI RemoveTemporaries(DWORD) {
  const std::lock_guard lock(cleanup_mutex);
  for (const std::wstring& file : Cleanup()) ::DeleteFileW(file.c_str());
  return FALSE;  // and on to the default handler, which ends the process
}

void Arm(const std::string& temporary) {
  const std::lock_guard lock(cleanup_mutex);
  Cleanup().insert(WidePath(temporary));
}

void Disarm(const std::string& temporary) {
  const std::lock_guard lock(cleanup_mutex);
  Cleanup().erase(WidePath(temporary));
}

// Whether another program has the file open without leave to delete it.
bool OpenElsewhere(const std::string& path) {
  const HANDLE probe = ::CreateFileW(WidePath(path).c_str(), DELETE,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    ::CloseHandle(probe);
    return false;
  }
  return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

}  // namespace

TFileOps SystemFileOps() {
  // Windows has no file without a name: OpenUnnamed and Link are not used.
  return {SystemWrite, SystemFsync, SystemRename, nullptr, nullptr};
}

TFileBatch::TFileBatch(const TFileOps& ops) : ops_(ops) {}

TFileBatch::~TFileBatch() {
  for (TStaged& staged : staged_) Drop(staged);
}

void TFileBatch::Drop(TStaged& staged) {
  if (staged.Fd >= 0) ::_close(staged.Fd);
  staged.Fd = -1;
  if (!staged.Temporary.empty()) {
    ::DeleteFileW(WidePath(staged.Temporary).c_str());
    Disarm(staged.Temporary);
  }
  staged.Temporary.clear();
}

void TFileBatch::Add(const std::string& path, std::string_view bytes) {
  Add(path, [bytes](const TPieceWriter& write) { write(bytes); });
}

void TFileBatch::Add(const std::string& path,
                     const std::function<void(const TPieceWriter&)>& produce) {
  TStaged staged;
  staged.Path = path;
  if (path.empty()) Fail(path, ENOENT);
  if (path.find('\0') != std::string::npos) Fail(path, u"в имени есть нулевой байт");
  const std::string name = NameOf(path);
  if (name.empty()) Fail(path, u"имя оканчивается на «/»: это имя папки, а не файла");
  if (name == "." || name == "..") Fail(path, EISDIR);
  if (IsWindowsDeviceName(name)) Fail(path, u"под этим именем уже есть устройство");
  const DWORD attributes = ::GetFileAttributesW(WidePath(path).c_str());
  staged.Replacing = attributes != INVALID_FILE_ATTRIBUTES;
  if (staged.Replacing && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) Fail(path, EISDIR);
  if (staged.Replacing && (attributes & FILE_ATTRIBUTE_READONLY) != 0) Fail(path, EACCES);
  staged.Folder = FolderOf(path);

  for (int attempt = 0;; ++attempt) {
    staged.Temporary = InFolder(staged.Folder, TemporaryName());
    const errno_t error =
        ::_wsopen_s(&staged.Fd, WidePath(staged.Temporary).c_str(),
                    _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _SH_DENYWR,
                    _S_IREAD | _S_IWRITE);
    if (error == 0) break;
    staged.Fd = -1;
    if (error != EEXIST || attempt == 100) {
      staged.Temporary.clear();
      Fail(path, error);
    }
  }
  Arm(staged.Temporary);
  ::SetFileAttributesW(WidePath(staged.Temporary).c_str(), FILE_ATTRIBUTE_HIDDEN);

  // From here on any failure drops the temporary file.
  try {
    produce([&](std::string_view bytes) {
      const char* data = bytes.data();
      size_t left = bytes.size();
      while (left > 0) {
        const ssize_t n = ops_.Write(staged.Fd, data, left);
        if (n < 0) {
          if (errno == EINTR) continue;
          Fail(path, errno);
        }
        if (n == 0) Fail(path, ENOSPC);  // Windows' _write tells a full disk so
        data += n;
        left -= static_cast<size_t>(n);
      }
    });
    if (ops_.Fsync(staged.Fd) != 0) Fail(path, errno);
    const int fd = std::exchange(staged.Fd, -1);
    if (::_close(fd) != 0) Fail(path, errno);
  } catch (...) {
    Drop(staged);
    throw;
  }
  staged_.push_back(std::move(staged));
}

void TFileBatch::PutInPlace(TStaged& staged) {
  // The moved file keeps the hidden attribute of the temporary one.
  const std::wstring temporary = WidePath(staged.Temporary);
  ::SetFileAttributesW(temporary.c_str(), FILE_ATTRIBUTE_NORMAL);
  if (ops_.Rename(staged.Temporary.c_str(), staged.Path.c_str()) != 0) {
    const int error = errno;
    Drop(staged);
    // A program that has the file open without leave to delete it, which
    // Windows tells as a refusal of the right to write.
    if (error == EBUSY || (error == EACCES && OpenElsewhere(staged.Path)))
      Fail(staged.Path, u"файл открыт другой программой");
    Fail(staged.Path, error);
  }
  Disarm(staged.Temporary);
  staged.Temporary.clear();
}

void TFileBatch::Commit() {
  for (size_t i = 0; i < staged_.size(); ++i) {
    try {
      PutInPlace(staged_[i]);
    } catch (...) {
      for (size_t j = i + 1; j < staged_.size(); ++j) Drop(staged_[j]);
      staged_.clear();
      throw;
    }
  }
  staged_.clear();
}

std::optional<TFilePlace> PlaceOf(const std::string& path) {
  if (path.empty() || path.find('\0') != std::string::npos) return std::nullopt;
  std::string name = NameOf(path);
  if (name.empty() || name == "." || name == "..") return std::nullopt;
  // The folder by its volume and file index, the name without regard to
  // case, as NTFS compares names.
  const HANDLE folder = ::CreateFileW(WidePath(FolderOf(path)).c_str(), 0,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (folder == INVALID_HANDLE_VALUE) return std::nullopt;
  BY_HANDLE_FILE_INFORMATION info{};
  const bool known = ::GetFileInformationByHandle(folder, &info) != 0;
  ::CloseHandle(folder);
  if (!known) return std::nullopt;
  std::wstring wide = WidePath(name);
  ::CharUpperBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return TFilePlace{info.dwVolumeSerialNumber,
                    (static_cast<std::uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow,
                    Utf8OfWide(wide)};
}

void RemoveTemporariesOnSignals() {
  ::SetConsoleCtrlHandler(RemoveTemporaries, TRUE);
}

}  // namespace goniogrid::formats
