// Command-line options of goniogrid-cli.
#pragma once

#include <string>
#include <vector>

#include "ui/build_command.h"

namespace goniogrid::cli {

struct TOptions {
  TFieldTexts Fields = DefaultFieldTexts();
  bool Help = false;
};

// Parses the arguments after the program name. Each field option takes the
// following argument, or the text after "=", exactly as it stands (also when
// it is empty or starts with "-"). Returns false with a reason in `error` on a
// bad option.
bool ParseOptions(const std::vector<std::string>& args, TOptions& options, std::string& error);

const char* UsageText();

}  // namespace goniogrid::cli
