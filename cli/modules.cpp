#include "cli/modules.h"

#include <dlfcn.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "numbers/exception.h"

namespace goniogrid::cli {

TModuleEntry LoadModule(const char* file_name, const char* entry_symbol, const char* what) {
  const std::string cannot = std::string("cannot ") + what + ": ";
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  const std::filesystem::path beside = program.parent_path();
  const std::filesystem::path installed = (beside / GONIOGRID_MODULE_DIR).lexically_normal();
  TModuleEntry module;
  for (const std::filesystem::path& folder : {beside, installed}) {
    const std::string file = (folder / file_name).string();
    if (error || !std::filesystem::exists(file, error)) continue;
    void* handle = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
      module.Missing = cannot;
      module.Missing.append("cannot load ").append(file).append(": ").append(::dlerror());
      return module;
    }
    const auto* version = static_cast<const char*>(::dlsym(handle, kModuleVersionSymbol));
    if (version == nullptr || std::strcmp(version, GONIOGRID_VERSION) != 0) {
      module.Missing = cannot + file + " is not of this version (" GONIOGRID_VERSION ")";
      return module;
    }
    module.Entry = ::dlsym(handle, entry_symbol);
    if (module.Entry == nullptr) module.Missing = cannot + file + " has no " + entry_symbol;
    return module;
  }
  module.Missing = cannot + file_name + " is missing (looked for in " + beside.string() + " and " +
                   installed.string() + ")";
  return module;
}

void ThrowAnswer(const TModuleAnswer& answer) {
  if (answer.Outcome == TModuleAnswer::Failed) throw Exception(answer.Message);
  if (answer.Outcome == TModuleAnswer::Broken) throw std::runtime_error(answer.What);
}

}  // namespace goniogrid::cli
