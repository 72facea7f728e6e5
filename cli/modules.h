// The modules of goniogrid-cli: the parts that need large libraries (Qt for
// the PDF and SVG sheets, PROJ and libxml2 for GeoJSON and KML) are shared
// objects of their own, opened only when a board asks for what they make, so
// that the program's text outputs load none of those libraries. A module lies
// beside the program in a build folder, in the program's library folder
// (lib/<multiarch>/goniogrid/) when installed. Both sides are built from the
// same sources; no exception crosses between them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace goniogrid::cli {

// The symbol of every module's version, which must be the program's.
inline constexpr char kModuleVersionSymbol[] = "goniogrid_module_version";

// Where a module's bytes go, piece by piece, in order. Put returns false when
// they cannot be taken (the receiver keeps the reason); the module then
// stops.
struct TModuleOutput {
  void* Receiver = nullptr;
  bool (*Put)(void* receiver, const char* bytes, std::size_t size) = nullptr;
};

// How a module's work ended: Done (or stopped by its output), Failed with the
// message of a goniogrid::Exception, or Broken with the text of any other
// exception.
struct TModuleAnswer {
  enum TOutcome { Done, Failed, Broken } Outcome = Done;
  std::u16string Message;
  std::string What;
};

// The link to the running program (it names the program's file).
inline constexpr char kProgramLink[] = "/proc/self/exe";

// The folders a module is looked for in, in order: the program's own folder
// and the package's library folder relative to it, the program read from
// `program_link`; when that cannot be read (no /proc in a chroot), the
// package's library folder where installing puts it, then where the Debian
// packages put it, below /usr.
std::vector<std::filesystem::path> ModuleFolders(const char* program_link);

// The entry point of a module opened on first use (and kept open), or why
// there is none: "cannot <what>: <file> is missing (looked for in ...); it comes with
// the package <file without .so>", a
// file that is not a regular file or is damaged (cli/module_file.h), one
// that cannot be loaded, one of another version.
struct TModuleEntry {
  void* Entry = nullptr;
  std::string Missing;
};
TModuleEntry LoadModule(const char* file_name, const char* entry_symbol, const char* what,
                        const char* program_link = kProgramLink);

// Throws what the answer reports: goniogrid::Exception for Failed,
// std::runtime_error for Broken.
void ThrowAnswer(const TModuleAnswer& answer);

}  // namespace goniogrid::cli
