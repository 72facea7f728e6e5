// The executable's version in an ELF note ("readelf -n goniogrid" shows it):
// file and product version, nothing else.
#include <cstdint>

namespace {

struct TVersionNote {
  std::uint32_t name_size;
  std::uint32_t description_size;
  std::uint32_t type;
  // cppcheck-suppress unusedStructMember ; read from the file, not by the program
  char name[12];        // "goniogrid", padded to four bytes
  // cppcheck-suppress unusedStructMember ; read from the file, not by the program
  char description[8];  // "1.0.0.0"
};

[[gnu::used, gnu::section(".note.goniogrid.version"),
  gnu::aligned(4)]] const TVersionNote kVersionNote = {10, 8, 1, "goniogrid", GONIOGRID_FILE_VERSION};

static_assert(sizeof(GONIOGRID_FILE_VERSION) == 8, "the note's description size is that of 1.0.0.0");

}  // namespace
