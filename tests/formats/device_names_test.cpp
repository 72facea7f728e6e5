// The names Windows opens as devices in any folder, which the safe writing
// refuses there.
#include "formats/device_names.h"

#include <gtest/gtest.h>

namespace goniogrid::formats {
namespace {

// Each name must count as a device whatever its case, with one or more extensions, trailing
// blanks, a folder path with either slash before it, or a drive prefix such as "D:".
TEST(DeviceNames, DevicesWhateverTheCaseExtensionAndFolder) {
  for (const char* name : {"NUL", "nul", "Con", "PRN", "aux", "COM1", "com9", "LPT1", "lpt0",
                           "CONIN$", "conout$", "NUL.txt", "con.csv.bak", "nul .dxf", "NUL  ",
                           "C:\\board\\NUL", "sub/dir/COM3.json", "D:con", "COM\xC2\xB9",
                           "lpt\xC2\xB3.txt"}) {
    EXPECT_TRUE(IsWindowsDeviceName(name)) << name;
  }
}

// These must not count: a longer or shorter stem, a two-digit port number, a prefix before the
// stem, a leading dot, or a device name used as a folder rather than as the last part of the path.
TEST(DeviceNames, OrdinaryNamesThatLookAlike) {
  for (const char* name : {"", "NULL", "nul1", "CON_", "CONSOLE.txt", "COM10", "COM", "LPT",
                           "COMA", "xNUL", "aux-data.csv", "NUL\\grid.csv", "con/x.txt",
                           "COM\xC2\xB4", "\xD1\x81\xD0\xB5\xD1\x82\xD0\xBA\xD0\xB0.csv", ".nul"}) {
    EXPECT_FALSE(IsWindowsDeviceName(name)) << name;
  }
}

}  // namespace
}  // namespace goniogrid::formats
