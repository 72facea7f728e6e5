// std::bit_cast for the libc++ of Debian's emscripten 3.1.6 (libc++ 13, whose
// <bit> does not have it yet); forced into every source of the page's build
// (web/layers.cmake). A newer libc++ brings its own, and this adds nothing.
#pragma once

#include <bit>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
           is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif
