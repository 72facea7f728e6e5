/*
 * Gives PROJ a file API that only reads: Open accepts read-only access to regular files, records
 * the name of any other kind in TProjFiles::NotRegular, and hands back C FILEs that Read, Seek,
 * Tell and Close use. Writing, creating folders, removing and renaming are all refused.
 */
#include "geo/proj_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

namespace goniogrid::geo {
namespace {

FILE* File(PROJ_FILE_HANDLE* handle) {
  // The handles are the FILEs Open made.
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  return reinterpret_cast<FILE*>(handle);
}

PROJ_FILE_HANDLE* Open(PJ_CONTEXT*, const char* name, PROJ_OPEN_ACCESS access, void* user_data) {
  if (access != PROJ_OPEN_ACCESS_READ_ONLY) return nullptr;
  // O_NONBLOCK keeps opening a FIFO or device from blocking before fstat can refuse it; O_CLOEXEC
  // keeps the descriptor from child processes.
  const int fd = ::open(name, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st {};
  // Checked on the opened descriptor rather than the name, so the file judged is the one read.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    static_cast<TProjFiles*>(user_data)->NotRegular = name;
    ::close(fd);
    return nullptr;
  }
  FILE* file = ::fdopen(fd, "rb");
  // If fdopen fails the descriptor is closed and a null handle returned.
  if (file == nullptr) ::close(fd);
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast)
  return reinterpret_cast<PROJ_FILE_HANDLE*>(file);
}

size_t Read(PJ_CONTEXT*, PROJ_FILE_HANDLE* handle, void* buffer, size_t size, void*) {
  // Returns the bytes read, fewer than asked at the end of the file.
  return std::fread(buffer, 1, size, File(handle));
}

size_t Write(PJ_CONTEXT*, PROJ_FILE_HANDLE*, const void*, size_t, void*) {
  return 0;
}

int Seek(PJ_CONTEXT*, PROJ_FILE_HANDLE* handle, long long offset, int whence, void*) {
  // Gives 1 on success and 0 on failure, from fseeko's 0 and -1.
  return ::fseeko(File(handle), static_cast<off_t>(offset), whence) == 0;
}

unsigned long long Tell(PJ_CONTEXT*, PROJ_FILE_HANDLE* handle, void*) {
  return static_cast<unsigned long long>(::ftello(File(handle)));
}

void Close(PJ_CONTEXT*, PROJ_FILE_HANDLE* handle, void*) {
  (void)std::fclose(File(handle));
}

// PROJ asks this of folders too.
int Exists(PJ_CONTEXT*, const char* name, void*) {
  struct stat st {};
  // True for any existing path, folders included, though Open accepts only regular files.
  return ::stat(name, &st) == 0;
}

// Nothing is created, removed or renamed.
int Refuse(PJ_CONTEXT*, const char*, void*) {
  return 0;
}
int RefuseRename(PJ_CONTEXT*, const char*, const char*, void*) {
  return 0;
}

// Version 1 of the structure, the callbacks in its order; Refuse serves both folder creation and
// removal.
constexpr PROJ_FILE_API kApi = {1,     Open,   Read,   Write,  Seek,        Tell,
                                Close, Exists, Refuse, Refuse, RefuseRename};

}  // namespace

void OpenRegularFilesOnly(PJ_CONTEXT* ctx, TProjFiles* files) {
  // files reaches Open as user_data, so it must outlive the context.
  proj_context_set_fileapi(ctx, &kApi, files);
}

}  // namespace goniogrid::geo
