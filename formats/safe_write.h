// Writing whole files so that each target is either replaced completely or
// left as it was.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "numbers/exception.h"

namespace goniogrid::formats {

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
  // Opens a new file without a name in the folder, for writing, with the
  // mode 0666 less the umask; -1 and errno when the file system cannot, and
  // a named temporary file is used instead.
  int (*OpenUnnamed)(const char* folder);
  // Gives the unnamed file open as `fd` the name `to`; fails with EEXIST
  // when the name is taken.
  int (*Link)(int fd, const char* to);
};

TFileOps SystemFileOps();

// Writes the next piece of a file.
using TPieceWriter = std::function<void(std::string_view bytes)>;

// "Не удалось сохранить файл «path»: reason", the reason told from errno.
std::u16string SaveErrorMessage(std::string_view path, int error);

// The reason for an errno value, in Russian.
std::u16string ErrnoReason(int error);

// Files saved together, all or none. Add writes each file's bytes in full
// to a temporary file beside its target and syncs it to the disk; Commit
// then puts them all in place, each by one rename. A failure in Add removes
// that file's temporary file, a batch dropped without Commit all of its
// temporary files; either way every target is left as it was.
//
// The target is the file that a symbolic link resolves to (a dangling
// link's target is created; the link stays). An existing target that is
// not a regular file is refused, and so is one that the rename would not be
// allowed to replace (another user's file in a folder with the sticky bit),
// when it is added, before any file of the batch is put in place; a name
// with a NUL byte is refused. A new file gets the mode 0666 less the
// umask; a replaced one keeps its permission bits, never the set-user-ID,
// set-group-ID or sticky bit.
//
// While the bytes are written the temporary file has no name where the file
// system allows it (O_TMPFILE); it is named only just before the rename, and
// a new file is linked under its own name directly. So an interrupted write
// leaves nothing visible, unless it is cut between naming the temporary file
// and the rename (then a whole copy of the new file is left under a hidden
// ".goniogrid-" name), or the file system needs a named temporary file from
// the start; with RemoveTemporariesOnSignals, SIGINT, SIGTERM, SIGHUP and
// SIGPIPE remove such a file, and only SIGKILL or a crash can leave one
// behind.
class TFileBatch {
 public:
  explicit TFileBatch(const TFileOps& ops = SystemFileOps());
  ~TFileBatch();
  TFileBatch(const TFileBatch&) = delete;
  TFileBatch& operator=(const TFileBatch&) = delete;
  TFileBatch(TFileBatch&&) = delete;
  TFileBatch& operator=(TFileBatch&&) = delete;

  // Stages the bytes for `path`. Throws ESaveError naming `path`.
  void Add(const std::string& path, std::string_view bytes);
  // Stages the bytes that `produce` hands, piece by piece as it makes them,
  // to the writer it is given, so that a large file is never held whole.
  // The writer throws ESaveError naming `path`; whatever `produce` throws
  // drops the file and goes on.
  void Add(const std::string& path, const std::function<void(const TPieceWriter&)>& produce);

  // Puts every staged file in place, in the order added, then makes the
  // renames durable. Throws ESaveError naming the first file that could not
  // be put in place; the files before it are in place, those after it are
  // left as they were.
  void Commit();

 private:
  struct TStaged;
  void Drop(TStaged& staged);
  void PutInPlace(TStaged& staged);

  TFileOps ops_;
  std::vector<TStaged> staged_;
};

// Where TFileBatch::Add puts the file for a path: its folder, by device and
// inode, and its name there, symbolic links followed as Add follows them.
// Two paths of one place name one file.
struct TFilePlace {
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;
  std::string Name;
  bool operator==(const TFilePlace&) const = default;
};

// The place of `path`; none when its folder cannot be reached or it names
// no file (Add then refuses it).
std::optional<TFilePlace> PlaceOf(const std::string& path);

// One file, alone: a batch of one.
void SafeWriteFile(const std::string& path, std::string_view bytes,
                   const TFileOps& ops = SystemFileOps());

// From now on SIGINT, SIGTERM, SIGHUP and SIGPIPE first remove the named
// temporary files of the writes under way, then end the process as their
// default action does. A signal that is ignored stays ignored. For single-threaded
// programs: it installs process-wide handlers.
void RemoveTemporariesOnSignals();

// Writes the bytes to the standard output and flushes it; ESaveError with
// "Не удалось записать в стандартный вывод: reason" on failure.
void WriteStdout(std::string_view bytes);

// Writes the bytes to the standard error and flushes it; ESaveError with
// "Не удалось записать в стандартный поток ошибок: reason" on failure.
void WriteStderr(std::string_view bytes);

// The message of WriteStdout for an errno value.
std::u16string StdoutErrorMessage(int error);

}  // namespace goniogrid::formats
