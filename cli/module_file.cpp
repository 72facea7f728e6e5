#include "cli/module_file.h"

#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

namespace goniogrid::cli {
namespace {

// This machine's ELF class: ElfW() names its headers.
constexpr unsigned char kNativeClass = sizeof(void*) == 8 ? ELFCLASS64 : ELFCLASS32;

// An open descriptor, closed when it goes.
class TFd {
 public:
  explicit TFd(int fd) : fd_(fd) {}
  ~TFd() {
    if (fd_ >= 0) ::close(fd_);
  }
  TFd(const TFd&) = delete;
  TFd& operator=(const TFd&) = delete;
  TFd(TFd&&) = delete;
  TFd& operator=(TFd&&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads exactly `size` bytes at `offset`; false on a short read or an error
// (errno tells which, 0 for a short read).
bool ReadAt(int fd, void* into, std::size_t size, std::uint64_t offset) {
  auto* bytes = static_cast<char*>(into);
  while (size > 0) {
    const ssize_t got = ::pread(fd, bytes, size, static_cast<off_t>(offset));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got == 0) errno = 0;
      return false;
    }
    bytes += got;
    size -= static_cast<std::size_t>(got);
    offset += static_cast<std::uint64_t>(got);
  }
  return true;
}

// The end of `count` entries of `size` bytes from `offset`, or nothing when
// it overflows.
std::optional<std::uint64_t> End(std::uint64_t offset, std::uint64_t count, std::uint64_t size) {
  std::uint64_t bytes = 0;
  std::uint64_t end = 0;
  if (__builtin_mul_overflow(count, size, &bytes) || __builtin_add_overflow(offset, bytes, &end))
    return std::nullopt;
  return end;
}

// Reads a header table that lies within the file.
template <typename Entry>
bool ReadTable(int fd, std::uint64_t offset, std::uint64_t count, std::vector<Entry>& table) {
  table.resize(count);
  return count == 0 || ReadAt(fd, table.data(), count * sizeof(Entry), offset);
}

std::string Garbled() {
  return "is damaged (its ELF headers do not fit together)";
}

std::string CutShort(std::uint64_t size, std::uint64_t needed) {
  return "is damaged (cut short: " + std::to_string(size) + " of " + std::to_string(needed) +
         " bytes)";
}

std::string ReadFault(int error) {
  return "cannot be read: " +
         std::string(error == 0 ? "it changed while being read" : std::strerror(error));
}

}  // namespace

std::string ModuleFileFault(const std::string& path) {
  // O_NONBLOCK: opening a FIFO returns at once instead of waiting for a
  // writer.
  const TFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  struct stat st {};
  if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0) return ReadFault(errno);
  if (!S_ISREG(st.st_mode)) return "is not a regular file";
  const auto size = static_cast<std::uint64_t>(st.st_size);

  ElfW(Ehdr) header{};
  if (!ReadAt(fd.get(), &header, sizeof header, 0)) {
    // Shorter than an ELF header: damaged when what there is begins as one.
    unsigned char magic[SELFMAG] = {};
    if (size >= SELFMAG && ReadAt(fd.get(), magic, SELFMAG, 0) &&
        std::memcmp(magic, ELFMAG, SELFMAG) == 0)
      return CutShort(size, sizeof header);
    return {};
  }
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != kNativeClass)
    return {};

  std::uint64_t program_count = header.e_phnum;
  std::uint64_t section_count = header.e_shnum;
  if ((program_count > 0 && header.e_phentsize != sizeof(ElfW(Phdr))) ||
      (header.e_shoff != 0 && header.e_shentsize != sizeof(ElfW(Shdr))))
    return Garbled();
  // The counts too large for the header are in the first section header.
  if (header.e_shoff != 0 && (section_count == 0 || program_count == PN_XNUM)) {
    ElfW(Shdr) first{};
    const auto first_end = End(header.e_shoff, 1, sizeof first);
    if (!first_end) return Garbled();
    if (*first_end > size) return CutShort(size, *first_end);
    if (!ReadAt(fd.get(), &first, sizeof first, header.e_shoff)) return ReadFault(errno);
    if (section_count == 0) section_count = first.sh_size;
    if (program_count == PN_XNUM) program_count = first.sh_info;
  }
  if (header.e_shoff == 0) section_count = 0;

  // The tables first: a file cut short usually loses its section headers,
  // which lie at its end.
  const auto programs_end = End(header.e_phoff, program_count, sizeof(ElfW(Phdr)));
  const auto sections_end = End(header.e_shoff, section_count, sizeof(ElfW(Shdr)));
  if (!programs_end || !sections_end) return Garbled();
  std::uint64_t needed = std::max<std::uint64_t>({sizeof header, *programs_end, *sections_end});
  if (needed > size) return CutShort(size, needed);

  std::vector<ElfW(Phdr)> programs;
  std::vector<ElfW(Shdr)> sections;
  if (!ReadTable(fd.get(), header.e_phoff, program_count, programs) ||
      !ReadTable(fd.get(), header.e_shoff, section_count, sections))
    return ReadFault(errno);
  for (const ElfW(Phdr)& program : programs) {
    const auto end = End(program.p_offset, 1, program.p_filesz);
    if (!end) return Garbled();
    needed = std::max(needed, *end);
  }
  for (const ElfW(Shdr)& section : sections) {
    if (section.sh_type == SHT_NOBITS) continue;
    const auto end = End(section.sh_offset, 1, section.sh_size);
    if (!end) return Garbled();
    needed = std::max(needed, *end);
  }
  if (needed > size) return CutShort(size, needed);
  return {};
}

}  // namespace goniogrid::cli
