// What is wrong with an option, in the words of glibc's getopt_long, for the
// systems whose getopt_long words it otherwise (MinGW's), so that
// goniogrid-cli says the same on every system.
#pragma once

#include <getopt.h>

#include <string>

namespace goniogrid::cli {

// Whether getopt_long itself, with opterr set, tells a wrong option in
// these words.
#ifdef __GLIBC__
inline constexpr bool kGetoptTellsWrongOptions = true;
#else
inline constexpr bool kGetoptTellsWrongOptions = false;
#endif

// The line getopt_long (glibc's) prints when it returns '?' for the option
// before `next` (getopt_long's optind after the return), `letter` its optopt:
// "PROGRAM: unrecognized option '--bad'", "... option '--xs' requires an
// argument", "... option '--help' doesn't allow an argument", "... option
// '--x' is ambiguous; possibilities: '--xs' '--xn'", "... invalid option --
// 'q'", "... option requires an argument -- 'q'". PROGRAM is args[0];
// `shorts` and `longs` are as given to getopt_long.
std::string WrongOptionText(char* const* args, int next, int letter, const char* shorts,
                            const option* longs);

// Prints WrongOptionText on stderr where getopt_long does not tell it
// itself (opterr is then 0: kGetoptTellsWrongOptions).
void TellWrongOption(char* const* args, int next, int letter, const char* shorts,
                     const option* longs);

}  // namespace goniogrid::cli
