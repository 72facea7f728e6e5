#include "cli/modules.h"

#include <dlfcn.h>

#include <cstring>
#include <string_view>
#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "cli/module_file.h"
#include "numbers/exception.h"

namespace goniogrid::cli {

std::vector<std::filesystem::path> ModuleFolders(const char* program_link) {
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink(program_link, error);
  if (error || !program.is_absolute()) {
    const std::filesystem::path installed = GONIOGRID_MODULE_INSTALL_DIR;
    const std::filesystem::path packaged = GONIOGRID_MODULE_PACKAGE_DIR;
    if (installed == packaged) return {installed};
    return {installed, packaged};
  }
  const std::filesystem::path beside = program.parent_path();
  return {beside, (beside / GONIOGRID_MODULE_DIR).lexically_normal()};
}

TModuleEntry LoadModule(const char* file_name, const char* entry_symbol, const char* what,
                        const char* program_link) {
  const std::string cannot = std::string("cannot ") + what + ": ";
  const std::vector<std::filesystem::path> folders = ModuleFolders(program_link);
  TModuleEntry module;
  for (const std::filesystem::path& folder : folders) {
    const std::string file = (folder / file_name).string();
    std::error_code error;
    if (!std::filesystem::exists(file, error)) continue;
    if (const std::string fault = ModuleFileFault(file); !fault.empty()) {
      module.Missing = cannot;
      module.Missing.append(file).append(" ").append(fault);
      return module;
    }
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
  module.Missing = cannot + file_name + " is missing (looked for in ";
  for (size_t i = 0; i < folders.size(); ++i)
    module.Missing.append(i == 0 ? "" : " and ").append(folders[i].string());
  // Each module comes in the Debian package of its own name.
  const std::string_view name(file_name);
  module.Missing.append("); it comes with the package ")
      .append(name.substr(0, name.rfind(".so")));
  return module;
}

void ThrowAnswer(const TModuleAnswer& answer) {
  if (answer.Outcome == TModuleAnswer::Failed) throw Exception(answer.Message);
  if (answer.Outcome == TModuleAnswer::Broken) throw std::runtime_error(answer.What);
}

}  // namespace goniogrid::cli
