#include "cli/option_errors.h"

#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

namespace goniogrid::cli {

std::string WrongOptionText(char* const* args, int next, int letter, const char* shorts,
                            const option* longs) {
  const std::string program = args[0];
  const std::string_view word = next > 0 ? args[next - 1] : "";
  // The long option the word names, if it is one: its whole name, else a
  // prefix of one name alone.
  const bool dashes = word.size() > 2 && word.substr(0, 2) == "--";
  const std::string_view rest = dashes ? word.substr(2) : std::string_view();
  const std::string_view name = rest.substr(0, rest.find('='));
  const bool valued = name.size() < rest.size();
  const option* found = nullptr;
  std::vector<const option*> prefixed;
  for (const option* o = longs; dashes && o->name != nullptr; ++o) {
    if (name == o->name) {
      found = o;
      break;
    }
    if (std::string_view(o->name).substr(0, name.size()) == name) prefixed.push_back(o);
  }
  if (found == nullptr && prefixed.size() == 1) found = prefixed.front();
  // A long option's fault leaves optopt 0 or its value; a letter of its own
  // is a short option's, whatever the word before it.
  const bool long_option = dashes && (letter == 0 || (found != nullptr && found->val == letter));
  if (!long_option) {
    const std::string quoted = std::string("'") + static_cast<char>(letter) + "'";
    if (letter != 0 && std::strchr(shorts, letter) != nullptr)
      return program + ": option requires an argument -- " + quoted;
    return program + ": invalid option -- " + quoted;
  }
  if (found == nullptr && prefixed.size() > 1) {
    std::string text = program + ": option '" + std::string(word) + "' is ambiguous; possibilities:";
    for (const option* o : prefixed) text += std::string(" '--") + o->name + "'";
    return text;
  }
  if (found == nullptr) return program + ": unrecognized option '" + std::string(word) + "'";
  if (valued && found->has_arg == no_argument)
    return program + ": option '--" + found->name + "' doesn't allow an argument";
  return program + ": option '--" + found->name + "' requires an argument";
}

void TellWrongOption(char* const* args, int next, int letter, const char* shorts,
                     const option* longs) {
  if (kGetoptTellsWrongOptions) return;
  const std::string text = WrongOptionText(args, next, letter, shorts, longs);
  (void)std::fprintf(stderr, "%s\n", text.c_str());
}

}  // namespace goniogrid::cli
