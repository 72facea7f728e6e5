#include "plot/tile_texts.h"

#include <string>

#include "numbers/float_to_str.h"

namespace goniogrid::plot {
namespace {

std::u16string Int(long long n) {
  const std::string digits = std::to_string(n);
  return {digits.begin(), digits.end()};
}

std::u16string Trimmed(std::u16string text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
  std::size_t from = 0;
  while (from < text.size() && text[from] == u' ') ++from;
  return text.substr(from);
}

}  // namespace

std::u16string TileShortName(const TTile& tile) {
  return std::u16string(texts::kRow) + Int(tile.Row + 1) + std::u16string(texts::kColumn) +
         Int(tile.Column + 1) + std::u16string(texts::kPage) + Int(tile.Number);
}

std::u16string TileName(const TTiling& tiling, const TTile& tile) {
  return TileShortName(tile) + std::u16string(texts::kOf) +
         Int(static_cast<long long>(tiling.Tiles.size()));
}

std::u16string PagesText(int n) {
  const int last = n % 10;
  const int tens = n % 100;
  std::u16string_view word = texts::kPagesMany;
  if (last == 1 && tens != 11) {
    word = texts::kPagesOne;
  } else if (last >= 2 && last <= 4 && (tens < 12 || tens > 14)) {
    word = texts::kPagesFew;
  }
  return Int(n) + std::u16string(word);
}

std::u16string TilingSummary(const TTiling& tiling, std::u16string_view paper) {
  std::u16string text =
      Trimmed(PagesText(static_cast<int>(tiling.Tiles.size())) + std::u16string(paper));
  text += std::u16string(tiling.Landscape ? texts::kLandscape : texts::kPortrait) +
          FloatToStr(tiling.Frame.Margin) + std::u16string(texts::kOverlap) +
          FloatToStr(tiling.Frame.Overlap) + std::u16string(texts::kTrueScale);
  return text;
}

}  // namespace goniogrid::plot
