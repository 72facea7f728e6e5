#include "web/sheet_svg.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "formats/svg_stream.h"
#include "numbers/utf.h"
#include "plot/arc.h"
#include "plot/labels.h"
#include "plot/map_frame.h"
#include "plot/overlay.h"
#include "plot/ticks.h"
#include "survey/fix_given.h"
#include "web/sheet_font.h"
#include "plot/sheet_texts.h"

namespace goniogrid::web {
namespace {

// The sheet's colours (picture/style.h).
constexpr std::string_view kBoardColor = "#000000";
constexpr std::string_view kArcColor = "#1f5fbf";
constexpr std::string_view kPointColor = "#101010";
constexpr std::string_view kTickColor = "#a8a8a8";
constexpr std::string_view kTickTextColor = "#888888";
constexpr std::string_view kBaseColor = "#b03030";
constexpr std::string_view kSecondArcColor = "#1e8c3c";
constexpr std::string_view kFixColor = "#c00080";
constexpr std::string_view kDangerColor = "#e08a00";
constexpr std::string_view kWhite = "#ffffff";
// The error ellipse's fill: the fix's colour at an alpha of 40 of 255, as
// Qt hands it on (sixteen bits, a float).
const double kFixFillOpacity = static_cast<double>(static_cast<float>(40 * 0x101) / 65535.0f);

constexpr std::u16string_view kNoScale =
    u"Чертёж в масштабе невозможен: знаменатель масштаба равен нулю";
constexpr std::u16string_view kSheetTooLarge = u"Чертёж в масштабе невозможен: лист слишком велик";

// One SVG unit is one point; 25 mm of margin around the board.
constexpr double kPointsPerCm = 72 / 2.54;
constexpr double kSheetMarginMm = 25;
constexpr int kDpi = 72;
constexpr double kMostTicks = 2000;

// The state the marks are drawn in, as the painter holds it: a pen (none,
// or a solid or dashed one of a colour and width with flat ends and sharp
// corners, or a text's colour), a brush (none or a colour, opaque or not),
// a font, and the transform (a turn about a point).
struct TStyle {
  bool Pen = true;
  std::string_view PenColor = kBoardColor;
  double PenWidth = 1;
  // The dash and the gap in line widths; none for a solid pen.
  std::optional<std::vector<double>> Dashes;
  std::string_view Brush;  // empty: none
  std::optional<double> BrushOpacity;
  const TSheetFont* Font = nullptr;
  std::optional<std::array<double, 6>> Transform;
};

// A point of Qt's painting compared as QPointF compares: to about twelve
// digits.
bool FuzzyEqual(double a, double b) {
  if (a == 0 || b == 0) return std::fabs(a - b) <= 1e-12;
  return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
}

bool FuzzyEqual(const plot::TPoint& a, const plot::TPoint& b) {
  return FuzzyEqual(a.X, b.X) && FuzzyEqual(a.Y, b.Y);
}

// The painter's transform after a move to `at` and a turn by `degrees`
// clockwise on the page, as Qt works it out: the quarter and half turns
// exact, the others through the sine and cosine of the angle in radians.
std::array<double, 6> TurnedAbout(const plot::TPoint& at, double degrees) {
  double sine = 0, cosine = 1;
  if (degrees == 90 || degrees == -270) {
    sine = 1;
    cosine = 0;
  } else if (degrees == 270 || degrees == -90) {
    sine = -1;
    cosine = 0;
  } else if (degrees == 180) {
    cosine = -1;
  } else if (degrees != 0) {
    const double radians = 0.017453292519943295769 * degrees;
    sine = std::sin(radians);
    cosine = std::cos(radians);
  }
  return {cosine, sine, -sine, cosine, at.X, at.Y};
}

// The painter's side of the sheets' SVG (formats/svg_stream.h): the state
// it paints in and the marks as Qt hands them to the SVG writer.
class TWriter {
 public:
  TStyle State;

  TWriter() : svg_([this](std::string_view piece) {
    out_.append(piece);
    return true;
  }) {}

  void Start(int w, int h, std::u16string_view title, std::u16string_view description) {
    svg_.Start(w, h, kDpi, Utf16ToUtf8(title), Utf16ToUtf8(description));
  }

  std::string End() {
    svg_.Finish();
    return std::move(out_);
  }

  void Rect(double x, double y, double w, double h) {
    Group(false);
    svg_.Rect(x, y, w, h);
  }

  void Line(const plot::TPoint& a, const plot::TPoint& b) {
    Group(false);
    svg_.Line(a.X, a.Y, b.X, b.Y);
  }

  // A circle about a point, as the painter hands it on: the box of its
  // corner and size.
  void Circle(const plot::TPoint& c, double r) { Ellipse(c, r, r); }

  void Ellipse(const plot::TPoint& c, double rx, double ry) {
    Group(false);
    svg_.Ellipse(c.X - rx, c.Y - ry, 2 * rx, 2 * ry);
  }

  // A path of cubic pieces from a start; a piece that does not move is left
  // out, as the painter's path leaves it.
  void Cubics(const std::vector<plot::TPoint>& points) {
    Group(false);
    svg_.BeginPath(!State.Brush.empty(), false);
    svg_.PathStep(formats::TSvgStep::Move, points[0].X, points[0].Y);
    plot::TPoint last = points[0];
    for (size_t i = 1; i + 2 < points.size(); i += 3) {
      if (FuzzyEqual(last, points[i]) && FuzzyEqual(points[i], points[i + 1]) &&
          FuzzyEqual(points[i + 1], points[i + 2]))
        continue;
      svg_.PathStep(formats::TSvgStep::Curve, points[i].X, points[i].Y);
      svg_.PathStep(formats::TSvgStep::CurveData, points[i + 1].X, points[i + 1].Y);
      svg_.PathStep(formats::TSvgStep::CurveData, points[i + 2].X, points[i + 2].Y);
      last = points[i + 2];
    }
    svg_.EndPath();
  }

  void Polygon(const plot::TPolygon& points) {
    Group(false);
    svg_.BeginPoints(formats::TSvgPoints::PolygonEvenOdd);
    for (const plot::TPoint& p : points) svg_.Point(p.X, p.Y);
    svg_.EndPoints();
  }

  // A text with its box's centre at a point, in the state's font.
  void Centred(const plot::TPoint& centre, std::u16string_view text) {
    const TSheetFont& font = *State.Font;
    const double width = font.Advance(text);
    Draw({centre.X - width / 2, centre.Y + (font.Ascent() - font.Descent()) / 2}, text);
  }

  // A text from a point on its baseline, as Qt draws it: one element for
  // each run of one script (web/sheet_font.h), each from where the one
  // before it ends, the pen's start cut to 64ths of a unit toward zero.
  void Draw(const plot::TPoint& at, std::u16string_view text) {
    const TSheetFont& font = *State.Font;
    const double scaled = at.X * 64;
    auto x = static_cast<std::int64_t>(static_cast<int>(scaled));
    const std::vector<size_t> starts = TSheetFont::Runs(text);
    for (size_t i = 0; i < starts.size(); ++i) {
      const size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
      const std::u16string_view run = text.substr(starts[i], end - starts[i]);
      Group(true);
      svg_.Text(static_cast<double>(x) / 64, at.Y, Utf16ToUtf8(run));
      x += font.RunAdvance(run);
    }
  }

 private:
  // The group's style of the state: a text's colour and font, or a shape's
  // brush and pen.
  formats::TSvgStyle StyleOf(bool text) const {
    formats::TSvgStyle style;
    if (text) {
      style.Fill = formats::TSvgColor{std::string(State.PenColor), std::nullopt};
      style.Font = formats::TSvgFont{Utf16ToUtf8(kSheetFontFamily),
                                     State.Font->PointSize() * kDpi / 72, 400, "normal"};
    } else {
      if (!State.Brush.empty())
        style.Fill = formats::TSvgColor{std::string(State.Brush), State.BrushOpacity};
      if (State.Pen) {
        formats::TSvgStroke& stroke = style.Stroke.emplace();
        stroke.Color = {std::string(State.PenColor), std::nullopt};
        stroke.Width = State.PenWidth;
        stroke.Cap = formats::TSvgCap::Butt;
        stroke.Join = formats::TSvgJoin::Miter;
        stroke.Dashes = State.Dashes;
      }
    }
    style.Transform = State.Transform;
    return style;
  }

  void Group(bool text) { svg_.Group(StyleOf(text)); }

  std::string out_{};
  formats::TSvgStream svg_;
};

void SolidPen(TStyle& state, std::string_view color, double width) {
  state.Pen = true;
  state.PenColor = color;
  state.PenWidth = width;
  state.Dashes.reset();
}

// A dashed pen, the dashes `dash` line widths long.
void DashedPen(TStyle& state, std::string_view color, double width, double dash) {
  SolidPen(state, color, width);
  state.Dashes = std::vector<double>{dash, dash * 0.6};
}

// A text's pen: its colour.
void TextPen(TStyle& state, std::string_view color) {
  SolidPen(state, color, 1);
}

struct TSheetLayout {
  plot::TLabelLayout Layout;
  double ArcLine = 0;
  double TickLength = 0;
};

void PaintTicks(TWriter& svg, const plot::TMapFrame& frame, const TSheetLayout& sheet,
                const plot::TBox& board) {
  const plot::TLabelLayout& layout = sheet.Layout;
  if (!(frame.Width >= 0 && frame.Height >= 0) || !frame.TrueScale) return;
  SolidPen(svg.State, kTickColor, layout.ThinLine);
  const auto east = plot::TickPositions(frame.Width, layout.Ticks.Step);
  const auto north = plot::TickPositions(frame.Height, layout.Ticks.Step);
  const size_t major = static_cast<size_t>(std::max(layout.Ticks.MajorEvery, 1));
  for (size_t i = 0; i < east.size(); ++i) {
    const double length = i % major == 0 ? layout.MajorTickLength : sheet.TickLength;
    const double x = layout.ToDevice({east[i], 0}).X;
    svg.Line({x, board.Bottom()}, {x, board.Bottom() - length});
    svg.Line({x, board.Top()}, {x, board.Top() + length});
  }
  for (size_t i = 0; i < north.size(); ++i) {
    const double length = i % major == 0 ? layout.MajorTickLength : sheet.TickLength;
    const double y = layout.ToDevice({0, north[i]}).Y;
    svg.Line({board.Left(), y}, {board.Left() + length, y});
    svg.Line({board.Right(), y}, {board.Right() - length, y});
  }
}

// The start and the control and end points of cubic pieces, on the sheet.
std::vector<plot::TPoint> DeviceCubics(const std::vector<plot::TCubic>& cubics,
                                       const plot::TLabelLayout& layout) {
  std::vector<plot::TPoint> points{layout.ToDevice(cubics.front().P0)};
  for (const plot::TCubic& c : cubics) {
    points.push_back(layout.ToDevice(c.P1));
    points.push_back(layout.ToDevice(c.P2));
    points.push_back(layout.ToDevice(c.P3));
  }
  return points;
}

void PaintArcs(TWriter& svg, const std::vector<plot::TDrawnCurve>& curves,
               const TSheetLayout& sheet, std::string_view color) {
  SolidPen(svg.State, color, sheet.ArcLine);
  svg.State.Brush = {};
  for (const plot::TDrawnCurve& curve : curves) {
    for (const plot::TArcSpan& span : curve.Spans) {
      svg.Cubics(DeviceCubics(plot::SpanCubics(curve.Circle, span), sheet.Layout));
    }
  }
}

// A circle's pieces on the board, a path each.
void PaintSpans(TWriter& svg, const plot::TFixCircle& circle, const plot::TLabelLayout& layout) {
  for (const plot::TArcSpan& span : circle.Spans) {
    const auto cubics = plot::SpanCubics(circle.Circle, span);
    if (cubics.empty()) continue;
    svg.Cubics(DeviceCubics(cubics, layout));
  }
}

// All the rings with one pen, then all the dots with one brush.
void PaintPoints(TWriter& svg, const road::TRunRecord& run, const plot::TLabelLayout& layout,
                 std::string_view color) {
  const double r = layout.PointRadius;
  const double dot = std::max(layout.ThinLine, r / 3);
  const auto each = [&](double radius) {
    for (const road::TRunCurve& curve : run.Curves)
      for (const auto& [x_cm, y_cm] : curve.Points) svg.Circle(layout.ToDevice({y_cm, x_cm}), radius);
  };
  SolidPen(svg.State, color, layout.ThinLine);
  svg.State.Brush = {};
  each(r);
  svg.State.Pen = false;
  svg.State.Brush = color;
  each(dot);
  svg.State.Brush = {};
}

void PaintBases(TWriter& svg, const std::vector<plot::TBaseMark>& bases,
                const TSheetLayout& sheet) {
  for (const plot::TBaseMark& mark : bases) {
    if (mark.Pointer) {
      SolidPen(svg.State, kBaseColor, sheet.ArcLine);
      svg.Line(mark.Shaft.P1, mark.Shaft.P2);
    }
    svg.State.Pen = false;
    svg.State.Brush = kBaseColor;
    svg.Polygon(mark.Shape);
    svg.State.Brush = {};
  }
}

// The fix as the sheets paint it over the points: the danger circle and
// the two position circles dashed, the error ellipse turned to its bearing
// and lightly filled, the cross at P.
void PaintFix(TWriter& svg, const plot::TFixDrawing& fix, const TSheetLayout& sheet) {
  const plot::TLabelLayout& layout = sheet.Layout;
  TStyle& state = svg.State;
  state.Brush = {};
  if (fix.Danger) {
    DashedPen(state, kDangerColor, sheet.ArcLine * 1.5, 6);
    PaintSpans(svg, *fix.Danger, layout);
  }
  for (const plot::TFixCircle& circle : fix.Circles) {
    DashedPen(state, circle.Second ? kSecondArcColor : kArcColor, layout.ThinLine * 1.2, 4);
    PaintSpans(svg, circle, layout);
  }
  if (!fix.Position) return;
  if (fix.Major > 0) {
    SolidPen(state, kFixColor, sheet.ArcLine);
    // The bearing runs clockwise from north, which is up on the sheet.
    state.Transform = TurnedAbout(fix.P, fix.Bearing - 90);
    state.Brush = kFixColor;
    state.BrushOpacity = kFixFillOpacity;
    svg.Ellipse({0, 0}, fix.Major * fix.Factor, std::max(fix.Minor * fix.Factor, layout.ThinLine));
    state.Transform.reset();
    state.Brush = {};
    state.BrushOpacity.reset();
  }
  SolidPen(state, kFixColor, sheet.ArcLine * 1.3);
  svg.Line({fix.P.X - fix.Arm, fix.P.Y}, {fix.P.X + fix.Arm, fix.P.Y});
  svg.Line({fix.P.X, fix.P.Y - fix.Arm}, {fix.P.X, fix.P.Y + fix.Arm});
}

struct TFonts {
  TSheetFont Label, Small, Margin;
};

void PaintLabels(TWriter& svg, const std::vector<plot::TLabel>& labels, const TSheetLayout& sheet,
                 const TFonts& fonts) {
  const double gap = plot::TextGap(sheet.Layout);
  TStyle& state = svg.State;
  for (const plot::TLabel& label : labels) {
    if (label.Ground) {
      // The box widened by half the gap on every side, painted white
      // without a pen; the pen and brush are back afterwards.
      const TStyle kept = state;
      state.Pen = false;
      state.Brush = kWhite;
      const plot::TBox& b = label.Box;
      const double dx1 = -gap / 2, dy1 = -gap / 2, dx2 = gap / 2, dy2 = gap / 2;
      svg.Rect(b.X + dx1, b.Y + dy1, b.W + dx2 - dx1, b.H + dy2 - dy1);
      state = kept;
    }
    std::string_view color = kBoardColor;
    switch (label.Kind) {
      case plot::TLabelKind::Tick:
        state.Font = &fonts.Small;
        color = kTickTextColor;
        break;
      case plot::TLabelKind::Curve:
        state.Font = &fonts.Label;
        color = label.Earlier ? kSecondArcColor : kArcColor;
        break;
      case plot::TLabelKind::Legend:
      case plot::TLabelKind::Fix: {
        // A legend line: the stroke of its family's colour, then the text
        // from the box's left, on the text's baseline. The fix's note is
        // such a line, in the margin's font; its name beside P a label.
        state.Font = label.Kind == plot::TLabelKind::Legend || label.LeftAligned ? &fonts.Margin
                                                                                 : &fonts.Label;
        color = label.Kind == plot::TLabelKind::Fix ? kFixColor
                : label.Earlier                     ? kSecondArcColor
                                                    : kArcColor;
        if (label.Kind == plot::TLabelKind::Fix && !label.LeftAligned) break;
        const TSheetFont& font = *state.Font;
        const double stroke = plot::LegendStroke(font);
        const double baseline = label.Box.Top() + font.Ascent();
        const double middle = baseline - font.XHeight() / 2;
        SolidPen(state, color, sheet.ArcLine * 2);
        svg.Line({label.Box.Left(), middle}, {label.Box.Left() + stroke, middle});
        TextPen(state, color);
        svg.Draw({label.Box.Left() + stroke + plot::LegendSpace(font), baseline}, label.Text);
        continue;
      }
      case plot::TLabelKind::BaseName:
        state.Font = &fonts.Label;
        color = kBaseColor;
        break;
      case plot::TLabelKind::Margin:
        state.Font = &fonts.Margin;
        break;
      case plot::TLabelKind::Edge:
        state.Font = &fonts.Label;
        break;
    }
    TextPen(state, color);
    const plot::TPoint centre = label.Box.Centre();
    if (label.Upwards) {
      state.Transform = TurnedAbout(centre, -90);
      svg.Centred({0, 0}, label.Text);
      state.Transform.reset();
    } else {
      svg.Centred(centre, label.Text);
    }
  }
}

}  // namespace

TSheetSvg SheetSvg(const road::TRunRecord& run, const road::TRunRecord* earlier,
                   const survey::TFixShown* fix) {
  TSheetSvg result;
  const plot::TMapFrame frame = plot::MapFrame(run);
  if (!frame.TrueScale) {
    result.Error = std::u16string(kNoScale);
    return result;
  }
  // The sheet in whole points, the board in its middle (also when an edge
  // pair is given the wrong way round).
  const double board_w = std::fabs(static_cast<double>(frame.Width)) * kPointsPerCm;
  const double board_h = std::fabs(static_cast<double>(frame.Height)) * kPointsPerCm;
  const double margin = kSheetMarginMm / 10 * kPointsPerCm;
  const double page_w = std::ceil(board_w + 2 * margin);
  const double page_h = std::ceil(board_h + 2 * margin);
  if (!(page_w < 1e9 && page_h < 1e9)) {
    result.Error = std::u16string(kSheetTooLarge);
    return result;
  }
  const int size_w = static_cast<int>(page_w), size_h = static_cast<int>(page_h);

  constexpr double per_mm = kDpi / 25.4;
  TSheetLayout sheet;
  plot::TLabelLayout& layout = sheet.Layout;
  layout.UnitsPerCm = kDpi / 2.54;
  layout.SouthWest = {page_w / 2 - static_cast<double>(frame.Width) * kPointsPerCm / 2,
                      page_h / 2 + static_cast<double>(frame.Height) * kPointsPerCm / 2};
  layout.Page = {0, 0, static_cast<double>(size_w), static_cast<double>(size_h)};
  layout.BoardLine = 0.3 * per_mm;
  sheet.ArcLine = 0.25 * per_mm;
  layout.ThinLine = 0.12 * per_mm;
  layout.PointRadius = 0.6 * per_mm;
  sheet.TickLength = 1.5 * per_mm;
  layout.MajorTickLength = 3 * per_mm;
  layout.Gap = 3 * per_mm;
  layout.PointerLength = 8 * per_mm;
  layout.MarginText = true;
  const double longest = std::max(std::fabs(static_cast<double>(frame.Width)),
                                  std::fabs(static_cast<double>(frame.Height)));
  layout.Ticks =
      plot::ChooseTicks(layout.UnitsPerCm, std::max(0.9, longest / kMostTicks) * layout.UnitsPerCm);
  const TFonts fonts{TSheetFont(*TSheetFont::Find(9)), TSheetFont(*TSheetFont::Find(6.5)),
                     TSheetFont(*TSheetFont::Find(10))};
  layout.LabelFont = &fonts.Label;
  layout.SmallFont = &fonts.Small;
  layout.MarginFont = &fonts.Margin;

  // The legend of both families, the marks they and the fix name, each
  // once, and what the labels keep clear of the fix.
  plot::TLabelInput input;
  std::u16string description;
  if (earlier) {
    input.Earlier = earlier;
    for (const plot::TLegendEntry& family : plot::LegendEntries(run, *earlier)) {
      input.Legend.push_back({plot::FamilyText(family), family.Earlier});
      if (!description.empty()) description += u'\n';
      description += plot::FamilyText(family);
    }
  } else {
    description = plot::SheetBasePoints(run) + u'\n' + plot::SheetAngles(run);
  }
  const std::optional<plot::TFixGiven> given =
      fix ? std::optional(survey::FixGiven(*fix)) : std::nullopt;
  std::optional<plot::TFixDrawing> drawing;
  if (given) drawing = plot::FixDrawing(frame, *given, layout);
  if (drawing) input.Fix = plot::FixLabels(*drawing);
  input.Marks = plot::NamedMarks(run, earlier, given ? &*given : nullptr);
  input.Title = plot::SheetTitle(run);
  input.BasePoints = plot::SheetBasePoints(run);
  input.Angles = plot::SheetAngles(run);
  plot::TLabelPlan plan = plot::PlanLabels(run, layout, input);
  // Under the margin text, how much the ellipse is enlarged.
  if (drawing && drawing->Position) plot::AddSheetNote(plan, layout, fonts.Margin, drawing->Note);

  TWriter svg;
  svg.Start(size_w, size_h, plot::SheetTitle(run), description);
  PaintTicks(svg, frame, sheet, plan.Board);
  SolidPen(svg.State, kBoardColor, layout.BoardLine);
  svg.State.Brush = {};
  svg.Rect(plan.Board.X, plan.Board.Y, plan.Board.W, plan.Board.H);
  // The earlier family first, under the last run's.
  PaintArcs(svg, plan.EarlierCurves, sheet, kSecondArcColor);
  PaintArcs(svg, plan.Curves, sheet, kArcColor);
  if (earlier) PaintPoints(svg, *earlier, layout, kSecondArcColor);
  PaintPoints(svg, run, layout, kPointColor);
  if (drawing) PaintFix(svg, *drawing, sheet);
  PaintBases(svg, plan.Bases, sheet);
  PaintLabels(svg, plan.Labels, sheet, fonts);
  result.Bytes = svg.End();
  return result;
}

}  // namespace goniogrid::web
