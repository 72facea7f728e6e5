// The file of a module checked before the dynamic loader maps it: the loader
// maps a shared object's segments as its headers describe them, so a file
// cut short (a broken copy, a full disk) ends the program with SIGBUS when
// it touches a page past the end, and a FIFO in its place blocks the loader.
#pragma once

#include <string>

namespace goniogrid::cli {

// Why the module at `path` must not be loaded: "is not a regular file",
// "is damaged (cut short: 5000 of 123456 bytes)", "is damaged (its ELF
// headers do not fit together)", or an error of reading it; an empty string
// when it may be. A file is whole when it holds every byte its own ELF
// headers point to: its program and section header tables, the file part of
// every segment and every section. A file that is not an ELF object of this
// machine's class is left to the loader, which refuses it with its reason.
std::string ModuleFileFault(const std::string& path);

}  // namespace goniogrid::cli
