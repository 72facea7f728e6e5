// What a file name given to goniogrid-cli names, on Windows: the standard
// streams and the files the program reads are told by the volume and file
// index of the file.
#include <windows.h>

#include <utility>

#include "cli/board_targets.h"
#include "formats/wide_path.h"

namespace goniogrid::cli {
namespace {

struct TFileId {
  DWORD Volume = 0;
  DWORD High = 0;
  DWORD Low = 0;
  bool operator==(const TFileId&) const = default;
};

bool IdOf(HANDLE handle, TFileId& id) {
  BY_HANDLE_FILE_INFORMATION info{};
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE ||
      ::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileInformationByHandle(handle, &info))
    return false;
  id = {info.dwVolumeSerialNumber, info.nFileIndexHigh, info.nFileIndexLow};
  return true;
}

}  // namespace

TTarget TargetOf(const std::string& path) {
  if (path == "-") return TTarget::Output;
  if (path.empty() || path.find('\0') != std::string::npos) return TTarget::File;
  const HANDLE file = ::CreateFileW(formats::WidePath(path).c_str(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) return TTarget::File;
  TFileId id;
  const bool known = IdOf(file, id);
  ::CloseHandle(file);
  if (!known) return TTarget::File;
  for (const auto& [stream, target] : {std::pair{STD_OUTPUT_HANDLE, TTarget::Output},
                                       std::pair{STD_ERROR_HANDLE, TTarget::Error},
                                       std::pair{STD_INPUT_HANDLE, TTarget::Input}}) {
    TFileId open;
    if (IdOf(::GetStdHandle(stream), open) && open == id) return target;
  }
  return formats::IsOpenForReading(path) ? TTarget::Read : TTarget::File;
}

}  // namespace goniogrid::cli
