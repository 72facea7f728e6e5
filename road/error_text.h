// Caption and text of the error box.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::road {

// The message with "." appended when it is not empty and its last code unit
// is above that of ".".
std::u16string ErrorBoxText(const std::u16string& message);

// The error box text with a quoted field text longer than `most_quoted`
// code units shortened to its beginning and end around "…", so that a huge
// text stays legible and quick to lay out; other texts as ErrorBoxText.
std::u16string ShortErrorBoxText(const std::u16string& message, size_t most_quoted = 200);

// The application title from the executable's path: the file name without its
// folder, cut at its first ".", the first character as it is and every other
// in lower case ("/usr/bin/goniogrid" gives "goniogrid", "GonioGrid.Test"
// gives "Goniogrid").
std::u16string ApplicationTitle(std::u16string_view executable_path);

}  // namespace goniogrid::road
