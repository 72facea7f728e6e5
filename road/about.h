// What the programs say about themselves beside their version (which CMake
// gives as GONIOGRID_VERSION): the licence and the copyright.
#pragma once

#include <string_view>

namespace goniogrid::road {

// The SPDX name of the licence; its text is the file LICENSE.
inline constexpr std::string_view kLicense = "MIT";
inline constexpr std::string_view kCopyright = "Copyright (c) 2026 The goniogrid authors";

}  // namespace goniogrid::road
