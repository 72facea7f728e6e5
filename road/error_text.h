// Caption and text of the error box.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::road {

// The message with "." appended when it is not empty and its last code unit
// is above that of ".".
std::u16string ErrorBoxText(const std::u16string& message);

// The application title from the executable's path: the file name without its
// folder, cut at its first ".", the first character as it is and every other
// in lower case ("/usr/bin/goniogrid" gives "goniogrid", "GonioGrid.Test"
// gives "Goniogrid").
std::u16string ApplicationTitle(std::u16string_view executable_path);

}  // namespace goniogrid::road
