// The picture of a board on a screen: fitted, zoomed, and the room it keeps
// around the board for its texts and pointers.
#include "plot/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "fixed_font.h"
#include "run_capture.h"

namespace goniogrid::plot {
namespace {

using goniogrid::test::TFixedFont;

TBox BoardOf(const TLabelLayout& layout, const TMapFrame& frame) {
  return TBox::Corners(layout.ToDevice({0, frame.Height}), layout.ToDevice({frame.Width, 0}));
}

TEST(ScreenLayout, FitsTheBoardWithRoomForTheLabelsAndALegend) {
  const TFixedFont label(7, 14), small(6, 12);
  const test::TCapturedRun run = test::CaptureRun();
  const TMapFrame frame = MapFrame(run.Record);
  for (const int legend : {0, 3}) {
    const TScreenLayout screen =
        ScreenLayout(frame, 560, 600, label, small, legend, {frame.A, frame.B});
    const TLabelLayout& l = screen.Layout;
    const TBox board = BoardOf(l, frame);
    EXPECT_EQ(screen.Zoom, 1);
    EXPECT_EQ(screen.Fit, l.UnitsPerCm);
    EXPECT_EQ(l.Page.W, 560);
    EXPECT_EQ(l.Page.H, 600);
    // Room for a line of text and more on every side; the legend's lines
    // above take 1.2 line spacings each.
    EXPECT_GT(board.Left(), 2 * label.Height());
    EXPECT_GT(board.Top(), label.Height() + legend * 1.2 * label.LineSpacing());
    EXPECT_LT(board.Right(), 560 - label.Height());
    EXPECT_LT(board.Bottom(), 600 - label.Height());
    // The narrower room decides: the board touches it on one side pair.
    EXPECT_NEAR(board.Width(), static_cast<double>(frame.Width) * l.UnitsPerCm, 1e-9);
  }
}

TEST(ScreenLayout, ZoomedTheBoardGrowsAndThePictureWithIt) {
  const TFixedFont label(7, 14), small(6, 12);
  const test::TCapturedRun run = test::CaptureRun();
  const TMapFrame frame = MapFrame(run.Record);
  const TScreenLayout fitted = ScreenLayout(frame, 560, 600, label, small, 0, {frame.A, frame.B});
  const TBox fitted_board = BoardOf(fitted.Layout, frame);
  const struct {
    double Asked, Taken;
  } cases[] = {{4, 4}, {0.5, 0.5}, {0.01, 0.1}, {1e9, 500 / fitted.Fit}};
  for (const auto& c : cases) {
    const TScreenLayout zoomed =
        ScreenLayout(frame, 560, 600, label, small, 0, {frame.A, frame.B}, c.Asked);
    const TLabelLayout& l = zoomed.Layout;
    const TBox board = BoardOf(l, frame);
    EXPECT_DOUBLE_EQ(zoomed.Zoom, c.Taken) << c.Asked;
    EXPECT_EQ(zoomed.Fit, fitted.Fit);
    EXPECT_DOUBLE_EQ(l.UnitsPerCm, fitted.Fit * c.Taken);
    EXPECT_GE(l.Page.W, 560);
    EXPECT_GE(l.Page.H, 600);
    if (c.Taken > 1) {
      // The picture as large as the board and the room around it: the
      // same room as fitted where the width decides (a 50 cm board in a
      // view taller than wide), no more where the height left some over.
      EXPECT_NEAR(board.Left(), fitted_board.Left(), 1e-6) << c.Asked;
      EXPECT_NEAR(l.Page.W - board.Right(), 560 - fitted_board.Right(), 1e-6) << c.Asked;
      EXPECT_LT(board.Top(), fitted_board.Top()) << c.Asked;
      EXPECT_LT(l.Page.H - board.Bottom(), 600 - fitted_board.Bottom()) << c.Asked;
    } else {
      // Smaller than fitted: in the middle of the same room.
      EXPECT_EQ(l.Page.W, 560);
      EXPECT_EQ(l.Page.H, 600);
      EXPECT_NEAR(board.Centre().X, fitted_board.Centre().X, 1e-9) << c.Asked;
      EXPECT_NEAR(board.Centre().Y, fitted_board.Centre().Y, 1e-9) << c.Asked;
    }
  }
}

// The largest zoom: 500 units a map centimetre on the defaults' 50 cm
// board; on a board of 1000 cm (10 km at 1:1000) a picture of 200,000 units
// a side comes first.
TEST(ScreenLayout, ZoomsInAsFarAsTheLimitsAllow) {
  const TFixedFont label(7, 14), small(6, 12);
  const struct {
    const char* what;
    test::TCapturedRun run;
    double most_units_per_cm;
  } cases[] = {
      {"defaults", test::CaptureRun(), 500},
      {"10 km at 1:1000",
       test::CaptureRun({{test::F::Xs, u"0"},
                         {test::F::Xn, u"10000"},
                         {test::F::Yw, u"0"},
                         {test::F::Ye, u"10000"},
                         {test::F::Xa, u"-659"},
                         {test::F::Ya, u"6606"},
                         {test::F::Xb, u"2171"},
                         {test::F::Yb, u"5102"},
                         {test::F::Scale, u"1000"}}),
       200},
  };
  for (const auto& c : cases) {
    const TMapFrame frame = MapFrame(c.run.Record);
    const TScreenLayout fitted = ScreenLayout(frame, 560, 600, label, small, 0, {frame.A, frame.B});
    EXPECT_DOUBLE_EQ(fitted.MostZoom, c.most_units_per_cm / fitted.Fit) << c.what;
    const TScreenLayout most =
        ScreenLayout(frame, 560, 600, label, small, 0, {frame.A, frame.B}, 1e6);
    EXPECT_DOUBLE_EQ(most.Zoom, fitted.MostZoom) << c.what;
    EXPECT_DOUBLE_EQ(most.Layout.UnitsPerCm, c.most_units_per_cm) << c.what;
    EXPECT_LE(BoardOf(most.Layout, frame).Width(), 2e5 * (1 + 1e-12)) << c.what;
  }
}

TEST(ScreenLayout, KeepsRoomForThePointersTowardsMarksOffTheBoard) {
  const TFixedFont label(7, 14), small(6, 12);
  const test::TCapturedRun run = test::CaptureRun();
  const TMapFrame frame = MapFrame(run.Record);
  const TScreenLayout bare = ScreenLayout(frame, 560, 600, label, small, 0, {});
  // A mark far east of the board: more room on the east, the board smaller.
  const TScreenLayout pointed =
      ScreenLayout(frame, 560, 600, label, small, 0, {{frame.Width * 3, frame.Height / 2}});
  EXPECT_LT(BoardOf(pointed.Layout, frame).Right(), BoardOf(bare.Layout, frame).Right());
  EXPECT_LT(pointed.Fit, bare.Fit);
  // A mark on the board takes no room.
  const TScreenLayout inside =
      ScreenLayout(frame, 560, 600, label, small, 0, {{frame.Width / 2, frame.Height / 2}});
  EXPECT_EQ(inside.Fit, bare.Fit);
}

}  // namespace
}  // namespace goniogrid::plot
