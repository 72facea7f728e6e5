#include "plot/tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>

#include "tests/ext_support.h"

namespace goniogrid::plot {
namespace {

constexpr double kEps = 1e-9;

TTileFrame Frame(ext::Ext margin, ext::Ext overlap, ext::Ext top = 0, ext::Ext bottom = 0,
                 ext::Ext left = 0, ext::Ext right = 0) {
  TTileFrame f;
  f.Margin = margin;
  f.Overlap = overlap;
  f.BandTop = top;
  f.BandBottom = bottom;
  f.BandLeft = left;
  f.BandRight = right;
  return f;
}

// Everything a tiling promises, checked on the numbers it gives.
void ExpectSound(const TTiling& t, ext::Ext W, ext::Ext H, const std::string& what) {
  SCOPED_TRACE(what);
  const TTileFrame& f = t.Frame;
  const ext::Ext o = f.Overlap;
  // The window on the paper: inside the printable area, the bands kept.
  EXPECT_EXT_NEAR(t.WindowOnPage.Left, f.Margin + f.BandLeft, kEps);
  EXPECT_EXT_NEAR(t.WindowOnPage.Top, f.Margin + f.BandTop, kEps);
  EXPECT_EXT_NEAR(t.WindowOnPage.Right(), t.Paper.Width - f.Margin - f.BandRight, kEps);
  EXPECT_EXT_NEAR(t.WindowOnPage.Bottom(), t.Paper.Height - f.Margin - f.BandBottom, kEps);
  const ext::Ext w = t.WindowOnPage.Width, h = t.WindowOnPage.Height;
  ASSERT_EQ(t.Tiles.size(), static_cast<size_t>(t.Rows) * static_cast<size_t>(t.Columns));
  ASSERT_GE(t.Rows, 1);
  ASSERT_GE(t.Columns, 1);

  for (int r = 0; r < t.Rows; ++r) {
    for (int c = 0; c < t.Columns; ++c) {
      const TTile& tile = *t.At(r, c);
      EXPECT_EQ(tile.Row, r);
      EXPECT_EQ(tile.Column, c);
      EXPECT_EQ(tile.Number, r * t.Columns + c + 1);
      EXPECT_EXT_NEAR(tile.Window.Width, w, kEps);
      EXPECT_EXT_NEAR(tile.Window.Height, h, kEps);
      // Neighbours share exactly the overlap, and their cut, in its middle.
      if (const TTile* right = t.At(r, c + 1)) {
        EXPECT_EXT_NEAR(tile.Window.Right() - right->Window.Left, o, kEps);
        EXPECT_EXT_NEAR(right->Window.Top, tile.Window.Top, kEps);
        EXPECT_EXT_NEAR(tile.Cut.Right(), right->Cut.Left, kEps);
        EXPECT_EXT_NEAR(tile.Cut.Right(), right->Window.Left + o / 2, kEps);
      } else {
        EXPECT_EXT_NEAR(tile.Cut.Right(), tile.Window.Right(), kEps);
      }
      if (const TTile* below = t.At(r + 1, c)) {
        EXPECT_EXT_NEAR(tile.Window.Bottom() - below->Window.Top, o, kEps);
        EXPECT_EXT_NEAR(below->Window.Left, tile.Window.Left, kEps);
        EXPECT_EXT_NEAR(tile.Cut.Bottom(), below->Cut.Top, kEps);
        EXPECT_EXT_NEAR(tile.Cut.Bottom(), below->Window.Top + o / 2, kEps);
      } else {
        EXPECT_EXT_NEAR(tile.Cut.Bottom(), tile.Window.Bottom(), kEps);
      }
      if (c == 0) {
        EXPECT_EXT_NEAR(tile.Cut.Left, tile.Window.Left, kEps);
      }
      if (r == 0) {
        EXPECT_EXT_NEAR(tile.Cut.Top, tile.Window.Top, kEps);
      }
    }
  }
  // Together the windows cover the sheet, centred on it, and one column or
  // row fewer would not.
  const TTile& first = t.Tiles.front();
  const TTile& last = t.Tiles.back();
  EXPECT_LE(first.Window.Left, kEps);
  EXPECT_LE(first.Window.Top, kEps);
  EXPECT_GE(last.Window.Right(), W - kEps);
  EXPECT_GE(last.Window.Bottom(), H - kEps);
  EXPECT_EXT_NEAR(-first.Window.Left, last.Window.Right() - W, kEps);
  EXPECT_EXT_NEAR(-first.Window.Top, last.Window.Bottom() - H, kEps);
  if (t.Columns > 1) {
    EXPECT_LT((t.Columns - 1) * w - (t.Columns - 2) * o, W);
  }
  if (t.Rows > 1) {
    EXPECT_LT((t.Rows - 1) * h - (t.Rows - 2) * o, H);
  }
}

// Points of the sheet, each in some window, and in exactly one cut
// (half-open, as the paper is cut).
void ExpectPointsCovered(const TTiling& t, ext::Ext W, ext::Ext H, std::mt19937& random) {
  std::uniform_real_distribution<double> ux(0, static_cast<double>(W));
  std::uniform_real_distribution<double> uy(0, static_cast<double>(H));
  for (int i = 0; i < 300; ++i) {
    const ext::Ext x = ux(random), y = uy(random);
    int windows = 0, cuts = 0, both = 0;
    for (const TTile& tile : t.Tiles) {
      const bool in_window = x >= tile.Window.Left && x <= tile.Window.Right() &&
                             y >= tile.Window.Top && y <= tile.Window.Bottom();
      const bool in_cut =
          x >= tile.Cut.Left && x < tile.Cut.Right() && y >= tile.Cut.Top && y < tile.Cut.Bottom();
      windows += in_window;
      cuts += in_cut;
      both += in_window && in_cut;
    }
    const std::string where =
        std::to_string(static_cast<double>(x)) + ", " + std::to_string(static_cast<double>(y));
    EXPECT_GE(windows, 1) << where;
    EXPECT_EQ(cuts, 1) << where;
    EXPECT_EQ(both, 1) << where;  // a page's cut lies in its window
  }
}

TEST(TilesTest, HandCountedCases) {
  // Columns: the fewest n with n w - (n - 1) o >= W, by hand.
  struct Case {
    const char* what;
    ext::Ext W, H;
    TPaperSize paper;
    TTileFrame frame;
    int columns, rows;
  };
  const TPaperSize a4{210, 297}, a4_across{297, 210}, a3{297, 420};
  const Case cases[] = {
      // Window 190 x 277: 3 x 180 + 10 = 550 just covers; 2 x 267 + 10 = 544 does not.
      {"550 on A4", 550, 550, a4, Frame(10, 10), 3, 3},
      // Window 277 x 190: the other way round.
      {"550 on A4 across", 550, 550, a4_across, Frame(10, 10), 3, 3},
      {"fits one page", 150, 200, a4, Frame(10, 10), 1, 1},
      {"fits exactly", 190, 277, a4, Frame(10, 10), 1, 1},
      {"a hair wider", 190.001_x, 277, a4, Frame(10, 10), 2, 1},
      // No overlap: 2 x 190 = 380 and 2 x 277 = 554 exactly.
      {"no overlap", 380, 554, a4, Frame(10, 0), 2, 2},
      // Bands 9, 9, 5, 5 on A3: window 267 x 382; 3 x 257 + 10 >= 550.33 > 2 x 257 + 10,
      // 2 x 372 + 10 >= 550.33.
      {"bands on A3", 550.33_x, 550.33_x, a3, Frame(10, 10, 9, 9, 5, 5), 3, 2},
      // A wide strip: 5 columns of 190 with 10 overlap give 910 >= 900.
      {"strip", 900, 100, a4, Frame(10, 10), 5, 1},
  };
  for (const Case& c : cases) {
    const TTilingResult result = TileSheet(c.W, c.H, c.paper, c.frame);
    ASSERT_EQ(result.Fault, TTilingFault::None) << c.what;
    EXPECT_EQ(result.Tiling.Columns, c.columns) << c.what;
    EXPECT_EQ(result.Tiling.Rows, c.rows) << c.what;
    EXPECT_EQ(result.Tiling.Landscape, c.paper.Width > c.paper.Height) << c.what;
    ExpectSound(result.Tiling, c.W, c.H, c.what);
  }
}

TEST(TilesTest, TilesCoverAnySheetWithTheStatedOverlap) {
  std::mt19937 random(11);
  std::uniform_real_distribution<double> sheet(1, 3000);
  std::uniform_real_distribution<double> margin(0, 25);
  std::uniform_real_distribution<double> overlap(0, 40);
  std::uniform_real_distribution<double> band(0, 15);
  int cases = 0;
  for (const TPaper paper : {TPaper::A4, TPaper::A3, TPaper::A2, TPaper::Letter}) {
    for (const TOrientation orientation : {TOrientation::Portrait, TOrientation::Landscape}) {
      for (int i = 0; i < 40; ++i) {
        const ext::Ext W = sheet(random), H = sheet(random);
        const TTileFrame frame = Frame(margin(random), overlap(random), band(random), band(random),
                                       band(random), band(random));
        const TTilingResult result =
            TileSheet(W, H, Oriented(PaperSize(paper), orientation), frame);
        if (result.Fault == TTilingFault::TooManyPages) continue;
        ASSERT_EQ(result.Fault, TTilingFault::None);
        ExpectSound(result.Tiling, W, H,
                    std::to_string(static_cast<double>(W)) + " x " +
                        std::to_string(static_cast<double>(H)));
        ExpectPointsCovered(result.Tiling, W, H, random);
        ++cases;
      }
    }
  }
  EXPECT_GT(cases, 250);
}

TEST(TilesTest, AutomaticTakesTheFewerPages) {
  const TTileFrame frame = Frame(10, 10);
  struct Case {
    ext::Ext W, H;
    bool landscape;
    size_t pages;
  };
  const Case cases[] = {
      // Upright: window 190 x 277 needs 5 x 2; across: 277 x 190 needs 3 x 2.
      {800, 300, true, 6},
      // Upright 2 x 3 (790 / 267 -> 3 rows), across 2 x 5 (790 / 180 -> 5 rows).
      {300, 800, false, 6},
      // The 550 sheet needs 3 x 3 either way: upright.
      {550, 550, false, 9},
  };
  for (const Case& c : cases) {
    const TTilingResult result =
        TileSheetOn(c.W, c.H, PaperSize(TPaper::A4), TOrientation::Automatic, frame);
    ASSERT_EQ(result.Fault, TTilingFault::None);
    const std::string sheet =
        std::to_string(static_cast<double>(c.W)) + " x " + std::to_string(static_cast<double>(c.H));
    EXPECT_EQ(result.Tiling.Landscape, c.landscape) << sheet;
    EXPECT_EQ(result.Tiling.Tiles.size(), c.pages) << sheet;
    for (const TOrientation o : {TOrientation::Portrait, TOrientation::Landscape}) {
      EXPECT_LE(c.pages,
                TileSheetOn(c.W, c.H, PaperSize(TPaper::A4), o, frame).Tiling.Tiles.size());
    }
  }
  // Asked for, the orientation is kept.
  EXPECT_FALSE(
      TileSheetOn(800, 300, PaperSize(TPaper::A4), TOrientation::Portrait, frame).Tiling.Landscape);
}

TEST(TilesTest, Faults) {
  const TPaperSize a4 = PaperSize(TPaper::A4);
  const ext::Ext nan = std::numeric_limits<ext::Ext>::quiet_NaN();
  const ext::Ext inf = std::numeric_limits<ext::Ext>::infinity();
  struct Case {
    const char* what;
    ext::Ext W, H;
    TTileFrame frame;
    TTilingFault fault;
  };
  const Case cases[] = {
      // A4 is 210 wide: a margin of 100 leaves 10, no more than the overlap.
      {"margin too wide", 500, 500, Frame(100, 10), TTilingFault::NoRoom},
      {"overlap as wide as the window", 500, 500, Frame(10, 190), TTilingFault::NoRoom},
      {"bands fill the page", 500, 500, Frame(10, 10, 140, 140), TTilingFault::NoRoom},
      // 1e6 mm needs 1e6 / 180 columns, beyond the most pages.
      {"a kilometre of sheet", 1e6_x, 1e6_x, Frame(10, 10), TTilingFault::TooManyPages},
      {"too many in all", 60 * 180, 60 * 267, Frame(10, 10), TTilingFault::TooManyPages},
      {"negative overlap", 500, 500, Frame(10, -1), TTilingFault::BadLength},
      {"negative margin", 500, 500, Frame(-1, 10), TTilingFault::BadLength},
      {"sheet not a number", nan, 500, Frame(10, 10), TTilingFault::BadLength},
      {"infinite sheet", inf, 500, Frame(10, 10), TTilingFault::BadLength},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TileSheet(c.W, c.H, a4, c.frame).Fault, c.fault) << c.what;
  }
  // 50 x 50 pages is the most there may be.
  EXPECT_EQ(TileSheet(50 * 180 + 10, 50 * 267 + 10, a4, Frame(10, 10)).Fault, TTilingFault::None);
}

TEST(TilesTest, PapersByName) {
  struct Case {
    const char* name;
    std::optional<TPaper> paper;
    ext::Ext width, height;
  };
  const Case cases[] = {
      {"A4", TPaper::A4, 210, 297},
      {"a3", TPaper::A3, 297, 420},
      {"A2", TPaper::A2, 420, 594},
      {"letter", TPaper::Letter, 215.9_x, 279.4_x},
      {"LETTER", TPaper::Letter, 215.9_x, 279.4_x},
      {"A5", std::nullopt, 0, 0},
      {"", std::nullopt, 0, 0},
      {"A4 ", std::nullopt, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PaperByName(c.name), c.paper) << c.name;
    if (!c.paper) continue;
    EXPECT_EQ(PaperSize(*c.paper).Width, c.width) << c.name;
    EXPECT_EQ(PaperSize(*c.paper).Height, c.height) << c.name;
    const TPaperSize across = Oriented(PaperSize(*c.paper), TOrientation::Landscape);
    EXPECT_EQ(across.Width, c.height) << c.name;
    EXPECT_EQ(across.Height, c.width) << c.name;
  }
}

}  // namespace
}  // namespace goniogrid::plot
