// What every module of goniogrid-cli defines: its version, and an entry point
// that turns the exceptions of its work into the answer (cli/modules.h).
#pragma once

#include <exception>

#include "cli/modules.h"
#include "numbers/exception.h"

#define GONIOGRID_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

GONIOGRID_MODULE_EXPORT const char goniogrid_module_version[];

namespace goniogrid::cli {

// Runs the work; what it throws goes into the answer.
template <typename Work>
void Answer(TModuleAnswer& answer, Work work) {
  try {
    work();
  } catch (const Exception& e) {
    answer.Outcome = TModuleAnswer::Failed;
    answer.Message = e.Message();
  } catch (const std::exception& e) {
    answer.Outcome = TModuleAnswer::Broken;
    answer.What = e.what();
  }
}

}  // namespace goniogrid::cli
