#include <io.h>
#include <windows.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <tuple>

#include "formats/open_file.h"
#include "formats/wide_path.h"

namespace goniogrid::formats {
namespace {

// A file by its volume and file index, whatever name it is given by.
using TFileId = std::tuple<DWORD, DWORD, DWORD>;

bool IdOf(HANDLE handle, TFileId& id) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle == INVALID_HANDLE_VALUE || !::GetFileInformationByHandle(handle, &info)) return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

// The files open for reading: Windows cannot list a process's open files.
std::mutex open_mutex;
std::map<std::FILE*, TFileId>& OpenFiles() {
  static std::map<std::FILE*, TFileId> files;
  return files;
}

}  // namespace

std::FILE* OpenForReading(const std::string& path) {
  // Binary: a line ending "\r\n" reaches the reader as it does on Linux.
  std::FILE* file = ::_wfopen(WidePath(path).c_str(), L"rbN");
  TFileId id;
  if (file != nullptr && IdOf(reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(file))), id)) {
    const std::lock_guard lock(open_mutex);
    OpenFiles()[file] = id;
  }
  return file;
}

int CloseReading(std::FILE* file) {
  {
    const std::lock_guard lock(open_mutex);
    OpenFiles().erase(file);
  }
  return std::fclose(file);
}

bool IsOpenForReading(const std::string& path) {
  const HANDLE file = ::CreateFileW(WidePath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  TFileId id;
  const bool known = IdOf(file, id);
  if (file != INVALID_HANDLE_VALUE) ::CloseHandle(file);
  if (!known) return false;
  const std::lock_guard lock(open_mutex);
  for (const auto& [open, open_id] : OpenFiles()) {
    if (open_id == id) return true;
  }
  return false;
}

}  // namespace goniogrid::formats
