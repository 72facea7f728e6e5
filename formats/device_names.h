// The names that Windows takes for its devices.
#pragma once

#include <string_view>

namespace goniogrid::formats {

// Whether the last part of the path is one of Windows' device names (CON,
// PRN, AUX, NUL, COM0 to COM9, LPT0 to LPT9, CONIN$, CONOUT$), with or
// without an extension and whatever its case: such a name opens the
// device, in any folder.
bool IsWindowsDeviceName(std::string_view path);

}  // namespace goniogrid::formats
