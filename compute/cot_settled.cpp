#include "compute/cot_settled.h"

#include <algorithm>
#include <iterator>

#include "compute/faults.h"

namespace goniogrid::ext::detail {
namespace {

constexpr TCotEntry kCotTable[] = {
#include "compute/cot_table.inc"
};

// Sorted, strictly, and within (0, kQuickCotMax]: the binary search and the
// sign rule rely on it.
constexpr bool TableIsOrdered() {
  std::uint32_t previous = 0;
  for (const TCotEntry& e : kCotTable) {
    if (e.arg <= previous || e.arg > std::bit_cast<std::uint32_t>(kQuickCotMax)) return false;
    previous = e.arg;
  }
  return true;
}
static_assert(TableIsOrdered());

constexpr std::uint32_t kSignBit = 0x80000000u;

}  // namespace

std::span<const TCotEntry> CotTable() {
  return kCotTable;
}

std::optional<float> CotLeftByQuick(float a) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(a);
  const std::uint32_t magnitude = bits & ~kSignBit;
  // NaN and the infinities too: their patterns are above every finite one.
  if (magnitude > std::bit_cast<std::uint32_t>(kQuickCotMax)) return std::nullopt;
  if (magnitude == 0) throw EZeroDivide();
  if (magnitude <= kCotOverflowMaxBits) throw EOverflow();
  if (magnitude <= kCotTinyMaxBits) return static_cast<float>(1.0 / static_cast<double>(a));
  const auto* const found =
      std::lower_bound(std::begin(kCotTable), std::end(kCotTable), magnitude,
                       [](const TCotEntry& e, std::uint32_t m) { return e.arg < m; });
  if (found == std::end(kCotTable) || found->arg != magnitude) return std::nullopt;
  return std::bit_cast<float>(found->cot ^ (bits & kSignBit));
}

}  // namespace goniogrid::ext::detail
