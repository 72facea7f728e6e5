// The standard streams of goniogrid-cli on Windows. The program writes UTF-8
// bytes; redirected to a file or a pipe they go out unchanged. A stream that
// is the console gets its text through WriteConsoleW instead, as UTF-16, so
// that Russian reads right whatever the console's code page.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::cli {

// Puts stdin, stdout and stderr in binary mode ("\n" stays one byte) and
// routes each of stdout and stderr that is a console through WriteConsoleW.
// FlushConsoles, called before the program ends, writes what is left.
void SetUpStandardStreams();
void FlushConsoles();

// Splits the UTF-8 bytes into the UTF-16 of their complete characters and
// keeps in `pending` the start of a character cut at the end, for the next
// piece; a byte that begins no character becomes U+FFFD.
std::u16string TakeUtf8(std::string& pending, std::string_view bytes);

}  // namespace goniogrid::cli
