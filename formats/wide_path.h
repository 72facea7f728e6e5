// File names on Windows: the program keeps them in UTF-8, the system's wide
// functions take UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::formats {

// The UTF-16 of a UTF-8 name, for the wide file functions.
std::wstring WidePath(std::string_view utf8);

// The UTF-8 of a UTF-16 text from the system.
std::string Utf8OfWide(std::wstring_view wide);

// The errno value that tells the reason of a Windows error code
// (GetLastError), so that the messages are those of Linux.
int ErrnoOfWindowsError(unsigned long error);

// Whether `path` names a file that OpenForReading (formats/open_file.h) has
// open, by whatever name.
bool IsOpenForReading(const std::string& path);

}  // namespace goniogrid::formats
