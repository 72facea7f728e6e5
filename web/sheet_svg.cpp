#include "web/sheet_svg.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <vector>

#include "numbers/utf.h"
#include "plot/arc.h"
#include "plot/labels.h"
#include "plot/map_frame.h"
#include "plot/ticks.h"
#include "web/sheet_font.h"
#include "web/sheet_texts.h"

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
constexpr std::string_view kWhite = "#ffffff";

constexpr std::u16string_view kNoScale =
    u"Чертёж в масштабе невозможен: знаменатель масштаба равен нулю";
constexpr std::u16string_view kSheetTooLarge = u"Чертёж в масштабе невозможен: лист слишком велик";

// One SVG unit is one point; 25 mm of margin around the board.
constexpr double kPointsPerCm = 72 / 2.54;
constexpr double kSheetMarginMm = 25;
constexpr int kDpi = 72;
constexpr double kMostTicks = 2000;

// The state the marks are drawn in, as the painter holds it: a pen (none,
// or a solid one of a colour and width with flat ends and sharp corners, or
// a text's colour), a brush (none or a colour), a font, and the rotation of
// an upright text about its centre.
struct TStyle {
  bool Pen = true;
  std::string_view PenColor = kBoardColor;
  double PenWidth = 1;
  std::string_view Brush;  // empty: none
  const TSheetFont* Font = nullptr;
  bool Rotated = false;
  plot::TPoint Centre;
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

// The SVG as the sheets' writer writes it: a group for each run of marks of
// one style, numbers to six significant digits.
class TWriter {
 public:
  TStyle State;

  void Put(std::string_view text) { out_.append(text); }

  void Number(double v) {
    char text[40];
    const int n = std::snprintf(text, sizeof text, "%.6g", v);
    out_.append(text, static_cast<size_t>(n));
  }

  void Text(std::u16string_view text) {
    for (const char c : Utf16ToUtf8(text)) {
      switch (c) {
        case '&': Put("&amp;"); break;
        case '<': Put("&lt;"); break;
        case '>': Put("&gt;"); break;
        case '"': Put("&quot;"); break;
        default: out_.push_back(c);
      }
    }
  }

  void Start(int w, int h, std::u16string_view title, std::u16string_view description) {
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"");
    Number(w * 25.4 / kDpi);
    Put("mm\" height=\"");
    Number(h * 25.4 / kDpi);
    Put("mm\"\n viewBox=\"0 0 ");
    Number(w);
    Put(" ");
    Number(h);
    Put("\"\n xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n"
        "<title>");
    Text(title);
    Put("</title>\n<desc>");
    Text(description);
    Put("</desc>\n");
  }

  std::string End() {
    CloseGroup();
    Put("</svg>\n");
    return std::move(out_);
  }

  void Rect(double x, double y, double w, double h) {
    Group(false);
    Put("<rect x=\"");
    Number(x);
    Put("\" y=\"");
    Number(y);
    Put("\" width=\"");
    Number(w);
    Put("\" height=\"");
    Number(h);
    Put("\"/>\n");
  }

  void Line(const plot::TPoint& a, const plot::TPoint& b) {
    Group(false);
    Put("<line x1=\"");
    Number(a.X);
    Put("\" y1=\"");
    Number(a.Y);
    Put("\" x2=\"");
    Number(b.X);
    Put("\" y2=\"");
    Number(b.Y);
    Put("\"/>\n");
  }

  // A circle about a point, as the painter hands it on: the box of its
  // corner and size, and the box's centre.
  void Circle(const plot::TPoint& c, double r) {
    Group(false);
    const double x = c.X - r, y = c.Y - r, w = 2 * r, h = 2 * r;
    Put("<circle cx=\"");
    Number(x + w / 2);
    Put("\" cy=\"");
    Number(y + h / 2);
    Put("\" r=\"");
    Number(w / 2);
    Put("\"/>\n");
  }

  // A path of cubic pieces from a start; a piece that does not move is left
  // out, as the painter's path leaves it.
  void Cubics(const std::vector<plot::TPoint>& points) {
    Group(false);
    Put("<path");
    if (!State.Brush.empty()) Put(" fill-rule=\"nonzero\"");
    Put(" d=\"M");
    Point(points[0]);
    plot::TPoint last = points[0];
    for (size_t i = 1; i + 2 < points.size(); i += 3) {
      if (FuzzyEqual(last, points[i]) && FuzzyEqual(points[i], points[i + 1]) &&
          FuzzyEqual(points[i + 1], points[i + 2]))
        continue;
      Put(" C");
      Point(points[i]);
      Put(" ");
      Point(points[i + 1]);
      Put(" ");
      Point(points[i + 2]);
      last = points[i + 2];
    }
    Put("\"/>\n");
  }

  void Polygon(const plot::TPolygon& points) {
    Group(false);
    Put("<polygon fill-rule=\"evenodd\" points=\"");
    for (size_t i = 0; i < points.size(); ++i) {
      if (i > 0) Put(" ");
      Point(points[i]);
    }
    Put("\"/>\n");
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
      Put("<text x=\"");
      Number(static_cast<double>(x) / 64);
      Put("\" y=\"");
      Number(at.Y);
      Put("\">");
      Text(run);
      Put("</text>\n");
      x += font.RunAdvance(run);
    }
  }

 private:
  void Point(const plot::TPoint& p) {
    Number(p.X);
    Put(",");
    Number(p.Y);
  }

  std::string StyleOf(bool text) {
    std::string saved;
    saved.swap(out_);
    if (text) {
      Put("fill=\"");
      Put(State.PenColor);
      Put("\" stroke=\"none\" xml:space=\"preserve\" font-family=\"");
      Text(kSheetFontFamily);
      Put("\" font-size=\"");
      Number(State.Font->PointSize() * kDpi / 72);
      Put("\" font-weight=\"400\" font-style=\"normal\"");
    } else {
      if (State.Brush.empty()) {
        Put("fill=\"none\"");
      } else {
        Put("fill=\"");
        Put(State.Brush);
        Put("\"");
      }
      if (!State.Pen) {
        Put(" stroke=\"none\"");
      } else {
        Put(" stroke=\"");
        Put(State.PenColor);
        Put("\" stroke-width=\"");
        Number(State.PenWidth > 0 ? State.PenWidth : 1);
        Put("\" stroke-linecap=\"butt\" stroke-linejoin=\"miter\" stroke-miterlimit=\"2\"");
      }
    }
    if (State.Rotated) {
      Put(" transform=\"matrix(0,-1,1,0,");
      Number(State.Centre.X);
      Put(",");
      Number(State.Centre.Y);
      Put(")\"");
    }
    saved.swap(out_);
    return saved;
  }

  void Group(bool text) {
    std::string style = StyleOf(text);
    if (group_open_ && text == group_is_text_ && style == group_style_) return;
    CloseGroup();
    Put("<g ");
    Put(style);
    Put(">\n");
    group_style_ = std::move(style);
    group_is_text_ = text;
    group_open_ = true;
  }

  void CloseGroup() {
    if (!group_open_) return;
    Put("</g>\n");
    group_open_ = false;
  }

  std::string out_{};
  bool group_open_ = false;
  bool group_is_text_ = false;
  std::string group_style_{};
};

void SolidPen(TStyle& state, std::string_view color, double width) {
  state.Pen = true;
  state.PenColor = color;
  state.PenWidth = width;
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

void PaintArcs(TWriter& svg, const std::vector<plot::TDrawnCurve>& curves,
               const TSheetLayout& sheet, std::string_view color) {
  SolidPen(svg.State, color, sheet.ArcLine);
  svg.State.Brush = {};
  for (const plot::TDrawnCurve& curve : curves) {
    for (const plot::TArcSpan& span : curve.Spans) {
      const auto cubics = plot::SpanCubics(curve.Circle, span);
      std::vector<plot::TPoint> points{sheet.Layout.ToDevice(cubics.front().P0)};
      for (const plot::TCubic& c : cubics) {
        points.push_back(sheet.Layout.ToDevice(c.P1));
        points.push_back(sheet.Layout.ToDevice(c.P2));
        points.push_back(sheet.Layout.ToDevice(c.P3));
      }
      svg.Cubics(points);
    }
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
      state.Pen = kept.Pen;
      state.PenColor = kept.PenColor;
      state.PenWidth = kept.PenWidth;
      state.Brush = kept.Brush;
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
        // from the box's left, on the text's baseline.
        state.Font = label.Kind == plot::TLabelKind::Legend ? &fonts.Margin : &fonts.Label;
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
      state.Rotated = true;
      state.Centre = centre;
      svg.Centred({0, 0}, label.Text);
      state.Rotated = false;
    } else {
      svg.Centred(centre, label.Text);
    }
  }
}

}  // namespace

TSheetSvg SheetSvg(const road::TRunRecord& run, const road::TRunRecord* earlier) {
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

  // The legend of both families and their marks, each once; or A and B.
  plot::TLabelInput input;
  std::u16string description;
  const auto add_mark = [&input](const plot::TMapPoint& p, char16_t name) {
    for (const plot::TNamedMark& m : input.Marks)
      if (m.Point.East == p.East && m.Point.North == p.North) return;
    input.Marks.push_back({p, std::u16string(1, name)});
  };
  if (earlier) {
    input.Earlier = earlier;
    for (const TFamily& family : Families(run, *earlier)) {
      input.Legend.push_back({FamilyText(family), family.Earlier});
      if (!description.empty()) description += u'\n';
      description += FamilyText(family);
      const plot::TMapFrame f = plot::MapFrame(*family.Run);
      add_mark(f.A, family.Left);
      add_mark(f.B, family.Right);
    }
  } else {
    add_mark(frame.A, u'A');
    add_mark(frame.B, u'B');
    description = SheetBasePoints(run) + u'\n' + SheetAngles(run);
  }
  input.Title = SheetTitle(run);
  input.BasePoints = SheetBasePoints(run);
  input.Angles = SheetAngles(run);
  const plot::TLabelPlan plan = plot::PlanLabels(run, layout, input);

  TWriter svg;
  svg.Start(size_w, size_h, SheetTitle(run), description);
  PaintTicks(svg, frame, sheet, plan.Board);
  SolidPen(svg.State, kBoardColor, layout.BoardLine);
  svg.State.Brush = {};
  svg.Rect(plan.Board.X, plan.Board.Y, plan.Board.W, plan.Board.H);
  // The earlier family first, under the last run's.
  PaintArcs(svg, plan.EarlierCurves, sheet, kSecondArcColor);
  PaintArcs(svg, plan.Curves, sheet, kArcColor);
  if (earlier) PaintPoints(svg, *earlier, layout, kSecondArcColor);
  PaintPoints(svg, run, layout, kPointColor);
  PaintBases(svg, plan.Bases, sheet);
  PaintLabels(svg, plan.Labels, sheet, fonts);
  result.Bytes = svg.End();
  return result;
}

}  // namespace goniogrid::web
