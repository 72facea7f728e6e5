#include "plot/tiles.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "plot/decimals.h"

namespace goniogrid::plot {
namespace {

bool Length(ext::Ext v) {
  return ext::isfinite(v) && v >= 0;
}

// How many windows of `window` stepping by window - overlap cover `length`;
// 0 when more than the most pages. A sheet that fits to a millionth of a
// millimetre needs no further page.
long Count(ext::Ext length, ext::Ext window, ext::Ext overlap) {
  if (length <= window + k1e6Th) return 1;
  const ext::Ext n = ext::ceil((length - overlap) / (window - overlap) - k1e9Th);
  if (!(n <= kMostTiles)) return 0;
  return static_cast<long>(n);
}

}  // namespace

TPaperSize PaperSize(TPaper paper) {
  switch (paper) {
    case TPaper::A4:
      return {210, 297};
    case TPaper::A3:
      return {297, 420};
    case TPaper::A2:
      return {420, 594};
    case TPaper::Letter:
      break;
  }
  return {ext::FromBits(0x4006, 0xD7E6666666666666),
          ext::FromBits(0x4007, 0x8BB3333333333333)};  // 215.9, 279.4
}

TPaperSize Oriented(TPaperSize upright, TOrientation orientation) {
  const ext::Ext shorter = ext::fmin(upright.Width, upright.Height);
  const ext::Ext longer = ext::fmax(upright.Width, upright.Height);
  if (orientation == TOrientation::Landscape) return {longer, shorter};
  return {shorter, longer};
}

std::optional<TPaper> PaperByName(std::string_view name) {
  std::string lower;
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const TPaper paper : {TPaper::A4, TPaper::A3, TPaper::A2, TPaper::Letter}) {
    std::string known;
    for (const char c : PaperName(paper))
      known += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == known) return paper;
  }
  return std::nullopt;
}

std::string_view PaperName(TPaper paper) {
  switch (paper) {
    case TPaper::A4:
      return "A4";
    case TPaper::A3:
      return "A3";
    case TPaper::A2:
      return "A2";
    case TPaper::Letter:
      break;
  }
  return "Letter";
}

const TTile* TTiling::At(int row, int column) const {
  if (row < 0 || row >= Rows || column < 0 || column >= Columns) return nullptr;
  return &Tiles[static_cast<size_t>(row) * static_cast<size_t>(Columns) +
                static_cast<size_t>(column)];
}

TTilingResult TileSheet(ext::Ext sheet_width, ext::Ext sheet_height, const TPaperSize& paper,
                        const TTileFrame& frame) {
  TTilingResult result;
  const ext::Ext lengths[] = {sheet_width,    sheet_height,   paper.Width,   paper.Height,
                              frame.Margin,   frame.Overlap,  frame.BandTop, frame.BandBottom,
                              frame.BandLeft, frame.BandRight};
  for (const ext::Ext v : lengths) {
    if (!Length(v)) {
      result.Fault = TTilingFault::BadLength;
      return result;
    }
  }
  TTiling& t = result.Tiling;
  t.Paper = paper;
  t.Landscape = paper.Width > paper.Height;
  t.Frame = frame;
  const ext::Ext o = frame.Overlap;
  t.WindowOnPage = {frame.Margin + frame.BandLeft, frame.Margin + frame.BandTop,
                    paper.Width - 2 * frame.Margin - frame.BandLeft - frame.BandRight,
                    paper.Height - 2 * frame.Margin - frame.BandTop - frame.BandBottom};
  const ext::Ext w = t.WindowOnPage.Width;
  const ext::Ext h = t.WindowOnPage.Height;
  if (!(w > o && h > o)) {
    result.Fault = TTilingFault::NoRoom;
    return result;
  }
  const long columns = Count(sheet_width, w, o);
  const long rows = Count(sheet_height, h, o);
  if (columns == 0 || rows == 0 || columns * rows > kMostTiles) {
    result.Fault = TTilingFault::TooManyPages;
    return result;
  }
  t.Columns = static_cast<int>(columns);
  t.Rows = static_cast<int>(rows);
  // The windows together, centred on the sheet.
  const ext::Ext left = (sheet_width - (columns * w - (columns - 1) * o)) / 2;
  const ext::Ext top = (sheet_height - (rows * h - (rows - 1) * o)) / 2;
  t.Tiles.reserve(static_cast<size_t>(columns * rows));
  for (int row = 0; row < t.Rows; ++row) {
    for (int column = 0; column < t.Columns; ++column) {
      TTile tile;
      tile.Row = row;
      tile.Column = column;
      tile.Number = row * t.Columns + column + 1;
      tile.Window = {left + column * (w - o), top + row * (h - o), w, h};
      const ext::Ext cut_left = column > 0 ? tile.Window.Left + o / 2 : tile.Window.Left;
      const ext::Ext cut_right =
          column + 1 < t.Columns ? tile.Window.Right() - o / 2 : tile.Window.Right();
      const ext::Ext cut_top = row > 0 ? tile.Window.Top + o / 2 : tile.Window.Top;
      const ext::Ext cut_bottom =
          row + 1 < t.Rows ? tile.Window.Bottom() - o / 2 : tile.Window.Bottom();
      tile.Cut = {cut_left, cut_top, cut_right - cut_left, cut_bottom - cut_top};
      t.Tiles.push_back(tile);
    }
  }
  return result;
}

TTilingResult TileSheetOn(ext::Ext sheet_width, ext::Ext sheet_height, const TPaperSize& upright,
                          TOrientation orientation, const TTileFrame& frame) {
  if (orientation != TOrientation::Automatic)
    return TileSheet(sheet_width, sheet_height, Oriented(upright, orientation), frame);
  TTilingResult portrait =
      TileSheet(sheet_width, sheet_height, Oriented(upright, TOrientation::Portrait), frame);
  TTilingResult landscape =
      TileSheet(sheet_width, sheet_height, Oriented(upright, TOrientation::Landscape), frame);
  if (landscape.Fault != TTilingFault::None) return portrait;
  if (portrait.Fault != TTilingFault::None) return landscape;
  return landscape.Tiling.Tiles.size() < portrait.Tiling.Tiles.size() ? landscape : portrait;
}

TTileFrame PageFrame(ext::Ext margin, ext::Ext overlap) {
  TTileFrame frame;
  frame.Margin = margin;
  frame.Overlap = overlap;
  frame.BandTop = kPageBandTop;
  frame.BandBottom = kPageBandBottom;
  frame.BandLeft = kPageBandSide;
  frame.BandRight = kPageBandSide;
  return frame;
}

bool PageHasRoom(const TPaperSize& upright, TOrientation orientation, const TTileFrame& frame) {
  // A sheet of one millimetre fits any page that has a window at all.
  return TileSheetOn(1, 1, upright, orientation, frame).Fault != TTilingFault::NoRoom;
}

TPageMarks PageMarks(const TTiling& tiling, const TTile& tile) {
  const TMmRect& w = tiling.WindowOnPage;
  const double left = static_cast<double>(w.Left), top = static_cast<double>(w.Top);
  const double right = static_cast<double>(w.Right()), bottom = static_cast<double>(w.Bottom());
  const double o = static_cast<double>(tiling.Frame.Overlap);
  const TTile* up = tiling.At(tile.Row - 1, tile.Column);
  const TTile* down = tiling.At(tile.Row + 1, tile.Column);
  const TTile* before = tiling.At(tile.Row, tile.Column - 1);
  const TTile* after = tiling.At(tile.Row, tile.Column + 1);
  const auto on_page_x = [&](ext::Ext x) {
    return left + static_cast<double>(x - tile.Window.Left);
  };
  const auto on_page_y = [&](ext::Ext y) { return top + static_cast<double>(y - tile.Window.Top); };
  TPageMarks marks;
  const double mark_v = std::min(kPageCropMark, kPageBandTop - 0.5);
  const double mark_h = std::min(kPageCropMark, kPageBandSide - 0.5);
  for (const auto& [has, x] : {std::pair{before != nullptr, tile.Cut.Left},
                               std::pair{after != nullptr, tile.Cut.Right()}}) {
    if (!has) continue;
    marks.Cuts.push_back({on_page_x(x), top, on_page_x(x), top - mark_v});
    marks.Cuts.push_back({on_page_x(x), bottom, on_page_x(x), bottom + mark_v});
  }
  for (const auto& [has, y] :
       {std::pair{up != nullptr, tile.Cut.Top}, std::pair{down != nullptr, tile.Cut.Bottom()}}) {
    if (!has) continue;
    marks.Cuts.push_back({left, on_page_y(y), left - mark_h, on_page_y(y)});
    marks.Cuts.push_back({right, on_page_y(y), right + mark_h, on_page_y(y)});
  }
  if (o > 0) {
    marks.CrossArm = std::min(o / 2, 4.0) * 0.8;
    for (const bool at_left : {true, false}) {
      for (const bool at_top : {true, false}) {
        const bool shared =
            (at_left ? before : after) != nullptr || (at_top ? up : down) != nullptr;
        if (!shared) continue;
        marks.Crosses.emplace_back(at_left ? left + o / 2 : right - o / 2,
                                   at_top ? top + o / 2 : bottom - o / 2);
      }
    }
  }
  return marks;
}

}  // namespace goniogrid::plot
