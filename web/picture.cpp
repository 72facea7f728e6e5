#include "web/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "numbers/float_to_str.h"
#include "plot/arc.h"
#include "plot/families.h"
#include "plot/ground.h"
#include "plot/labels.h"
#include "plot/map_frame.h"
#include "plot/screen_layout.h"
#include "plot/ticks.h"
#include "web/page_font.h"

namespace goniogrid::web {
namespace {

// The picture's colours, as the window paints them.
constexpr std::u16string_view kBoardColor = u"#000000";
constexpr std::u16string_view kArcColor = u"#1f5fbf";
constexpr std::u16string_view kPointColor = u"#101010";
constexpr std::u16string_view kTickColor = u"#a8a8a8";
constexpr std::u16string_view kTickTextColor = u"#888888";
constexpr std::u16string_view kBaseColor = u"#b03030";
constexpr std::u16string_view kSecondArcColor = u"#1e8c3c";
constexpr std::u16string_view kFixColor = u"#c00080";
constexpr std::u16string_view kDangerColor = u"#e08a00";

// The texts of the legend of two families and of a fix, as the window writes
// them.
constexpr std::u16string_view kPairDash = u"–";
constexpr std::u16string_view kPairColon = u": ";
constexpr std::u16string_view kMarkX = u" (X ";
constexpr std::u16string_view kY = u", Y ";
constexpr std::u16string_view kMarkClose = u")";
constexpr std::u16string_view kMarkSeparator = u", ";
constexpr std::u16string_view kCurvesFrom = u"; кривые от ";
constexpr std::u16string_view kCurvesTo = u"° до ";
constexpr std::u16string_view kFixName = u"P";
constexpr std::u16string_view kFixNote = u"P — место по засечке, эллипс ошибок";
constexpr std::u16string_view kEllipseTimes = u" ×";

// What the picture is drawn from: the runs kept and the page's two fonts.
struct TState {
  std::shared_ptr<const road::TRunRecord> Last;
  std::shared_ptr<const road::TRunRecord> Previous;
  // The screen's label and tick fonts, and the print sheet's label, tick,
  // margin and note fonts.
  std::optional<TPageFont> Label, Small, SheetLabel, SheetSmall, SheetMargin, SheetNote;
  std::u16string Family;
};

TState& State() {
  static TState state;
  return state;
}

std::string Fault(std::string_view why) {
  return "{\"fault\":\"" + std::string(why) + "\"}";
}

const std::u16string* Member(const TRequest& request, std::string_view key) {
  for (const auto& [name, text] : request)
    if (name == key) return &text;
  return nullptr;
}

// A finite decimal number of the request; none when absent or not one.
std::optional<double> Number(const TRequest& request, std::string_view key) {
  const std::u16string* text = Member(request, key);
  if (text == nullptr || text->empty()) return std::nullopt;
  std::string narrow;
  for (char16_t c : *text) {
    if (c >= 0x80) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  if (end != narrow.c_str() + narrow.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::u16string Text(ext::Ext value) {
  return FloatToStr(value);
}

std::u16string Widened(std::string_view text) {
  return std::u16string(text.begin(), text.end());
}

// A device coordinate in the SVG: to a hundredth of a pixel.
std::u16string N(double value) {
  if (!std::isfinite(value)) value = 0;
  char buffer[40];
  (void)std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return Widened(text);
}

std::u16string Escaped(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// One family as the legend names it (the window's legend entries).
struct TFamily {
  const road::TRunRecord* Run = nullptr;
  char16_t Left = u'A';
  char16_t Right = u'B';
  bool Earlier = false;
};

std::vector<TFamily> Families(const road::TRunRecord& last, const road::TRunRecord& earlier) {
  const plot::TTwoFamilies names = plot::NameFamilies(last.Geometry, earlier.Geometry);
  const TFamily last_family{&last, names.Last.Left, names.Last.Right, false};
  const TFamily earlier_family{&earlier, names.Earlier.Left, names.Earlier.Right, true};
  if (names.EarlierFirst) return {earlier_family, last_family};
  return {last_family, earlier_family};
}

std::u16string MarkText(char16_t name, float x, float y) {
  return std::u16string(1, name) + std::u16string(kMarkX) + Text(x) + std::u16string(kY) +
         Text(y) + std::u16string(kMarkClose);
}

std::u16string FamilyText(const TFamily& family) {
  const TGridGeometry& g = family.Run->Geometry;
  std::u16string text = std::u16string(1, family.Left) + std::u16string(kPairDash) +
                        family.Right + std::u16string(kPairColon) +
                        MarkText(family.Left, g.Xa, g.Ya) + std::u16string(kMarkSeparator) +
                        MarkText(family.Right, g.Xb, g.Yb);
  const auto& curves = family.Run->Curves;
  if (!curves.empty()) {
    text += std::u16string(kCurvesFrom) + Text(curves.front().U) + std::u16string(kCurvesTo) +
            Text(curves.back().U) + u'\u00B0';
  }
  return text;
}

// A fix laid over the picture, in ground metres and degrees, as the fix's
// command gives it: the marks A, B and C, the danger circle through them, and
// with a position its angles, the position and its error ellipse.
struct TFixGiven {
  plot::TGroundPoint A, B, C;
  std::optional<plot::TGroundPoint> DangerCentre;
  double DangerRadius = 0;
  bool Position = false;
  double Alpha = 0, Beta = 0;
  plot::TGroundPoint P;
  double Major = 0, Minor = 0, Bearing = 0;
};

std::optional<TFixGiven> FixOf(const TRequest& request) {
  const auto n = [&](std::string_view key) { return Number(request, key); };
  const auto ax = n("fixAX"), ay = n("fixAY"), bx = n("fixBX"), by = n("fixBY"), cx = n("fixCX"),
             cy = n("fixCY");
  if (!ax || !ay || !bx || !by || !cx || !cy) return std::nullopt;
  TFixGiven fix;
  fix.A = {*ax, *ay};
  fix.B = {*bx, *by};
  fix.C = {*cx, *cy};
  const auto dx = n("dangerX"), dy = n("dangerY"), dr = n("dangerRadius");
  if (dx && dy && dr && *dr > 0) {
    fix.DangerCentre = plot::TGroundPoint{*dx, *dy};
    fix.DangerRadius = *dr;
  }
  const auto alpha = n("fixAlpha"), beta = n("fixBeta"), px = n("fixX"), py = n("fixY"),
             major = n("fixMajor"), minor = n("fixMinor"), bearing = n("fixBearing");
  if (alpha && beta && px && py && major && minor && bearing) {
    fix.Position = true;
    fix.Alpha = *alpha;
    fix.Beta = *beta;
    fix.P = {*px, *py};
    fix.Major = *major;
    fix.Minor = *minor;
    fix.Bearing = *bearing;
  }
  return fix;
}

// The smallest of 1, 2, 5, 10, 20, … by which an ellipse of semi-major axis
// `major` reaches `least`, as the window enlarges it.
double EllipseMagnification(double major, double least) {
  if (!(major > 0) || !std::isfinite(major)) return 1;
  double decade = 1;
  while (decade < 1e12) {
    for (const double step : {1.0, 2.0, 5.0})
      if (major * decade * step >= least) return decade * step;
    decade *= 10;
  }
  return decade;
}

// The fix as drawn.
struct TFixCircle {
  plot::TCircle Circle;
  std::vector<plot::TArcSpan> Spans;
  bool Second = false;
};

struct TFixDrawing {
  std::optional<TFixCircle> Danger;
  std::vector<TFixCircle> Circles;
  bool Position = false;
  plot::TPoint P;
  double Arm = 0, Major = 0, Minor = 0, Bearing = 0, Factor = 1;
  std::u16string Note;

  plot::TBox Covered() const {
    const double reach = std::max(Arm, Major * Factor);
    return {P.X - reach, P.Y - reach, 2 * reach, 2 * reach};
  }
};

// The whole picture: where the board is, its fonts, and everything placed.
struct TPicture {
  plot::TLabelLayout Layout;
  double ArcLine = 1.2;
  double TickLength = 3;
  double Fit = 1;
  double Zoom = 1;
  // The layout's fonts, as the page measured them.
  const TPageFont* Label = nullptr;
  const TPageFont* Small = nullptr;
  const TPageFont* Margin = nullptr;
};

// The window's layout of the board in a view (plot/screen_layout.h), with
// the fonts it was measured in.
TPicture ScreenLayout(const plot::TMapFrame& frame, double view_w, double view_h, double zoom,
                      const TPageFont& label, const TPageFont& small, int legend_lines,
                      const std::vector<plot::TMapPoint>& marks) {
  const plot::TScreenLayout screen =
      plot::ScreenLayout(frame, view_w, view_h, label, small, legend_lines, marks, zoom);
  TPicture picture;
  picture.Layout = screen.Layout;
  picture.ArcLine = screen.ArcLine;
  picture.TickLength = screen.TickLength;
  picture.Fit = screen.Fit;
  picture.Zoom = screen.Zoom;
  picture.Label = &label;
  picture.Small = &small;
  picture.Margin = &label;
  return picture;
}

std::optional<TFixDrawing> FixDrawing(const plot::TMapFrame& frame, const TFixGiven& given,
                                      const plot::TLabelLayout& layout) {
  if (!frame.TrueScale) return std::nullopt;
  const auto to_map = [&frame](const plot::TGroundPoint& p) { return frame.ToMap(p.X, p.Y); };
  TFixDrawing drawing;
  if (given.DangerCentre) {
    const plot::TCircle circle{to_map(*given.DangerCentre), given.DangerRadius / frame.c};
    drawing.Danger = TFixCircle{circle, plot::CircleOnBoard(circle, frame.Width, frame.Height)};
  }
  if (!given.Position) return drawing;
  const std::pair<const plot::TGroundPoint*, const plot::TGroundPoint*> pairs[] = {
      {&given.A, &given.B}, {&given.B, &given.C}};
  const double angles[] = {given.Alpha, given.Beta};
  for (int i = 0; i < 2; ++i) {
    const plot::TMapPoint left = to_map(*pairs[i].first), right = to_map(*pairs[i].second);
    const auto circle = plot::CurveCircle(left, right, angles[i]);
    if (!circle) continue;
    drawing.Circles.push_back(
        {*circle, plot::CurveOnBoard(*circle, left, right, frame.Width, frame.Height), i == 1});
  }
  const plot::TPoint p = layout.ToDevice(to_map(given.P));
  if (!layout.Page.Contains(p)) return drawing;
  drawing.Position = true;
  drawing.P = p;
  drawing.Arm = layout.PointRadius * 3.5;
  const double units_per_m = layout.UnitsPerCm / static_cast<double>(frame.c);
  drawing.Major = given.Major * units_per_m;
  drawing.Minor = given.Minor * units_per_m;
  drawing.Bearing = given.Bearing;
  drawing.Factor = EllipseMagnification(drawing.Major, layout.PointerLength);
  drawing.Note = std::u16string(kFixNote);
  if (drawing.Factor > 1) {
    char factor[32];
    (void)std::snprintf(factor, sizeof factor, "%lld", static_cast<long long>(drawing.Factor));
    drawing.Note += std::u16string(kEllipseTimes) + Widened(factor);
  }
  return drawing;
}

class TSvg {
 public:
  std::u16string Text;

  TSvg& operator<<(std::u16string_view text) {
    Text += text;
    return *this;
  }
  TSvg& operator<<(double value) {
    Text += N(value);
    return *this;
  }

  // A path of the spans' cubic pieces.
  void Spans(const plot::TLabelLayout& layout, const plot::TCircle& circle,
             const std::vector<plot::TArcSpan>& spans) {
    for (const plot::TArcSpan& span : spans) {
      const auto cubics = plot::SpanCubics(circle, span);
      if (cubics.empty()) continue;
      const plot::TPoint p0 = layout.ToDevice(cubics.front().P0);
      *this << u"M" << p0.X << u" " << p0.Y;
      for (const plot::TCubic& c : cubics) {
        const plot::TPoint p1 = layout.ToDevice(c.P1), p2 = layout.ToDevice(c.P2),
                           p3 = layout.ToDevice(c.P3);
        *this << u"C" << p1.X << u" " << p1.Y << u" " << p2.X << u" " << p2.Y << u" " << p3.X
              << u" " << p3.Y;
      }
    }
  }
};

void Ticks(TSvg& svg, const plot::TMapFrame& frame, const TPicture& picture,
           const plot::TBox& board) {
  const plot::TLabelLayout& layout = picture.Layout;
  if (!(frame.Width >= 0 && frame.Height >= 0) || !frame.TrueScale) return;
  const auto east = plot::TickPositions(frame.Width, layout.Ticks.Step);
  const auto north = plot::TickPositions(frame.Height, layout.Ticks.Step);
  const size_t major = static_cast<size_t>(std::max(layout.Ticks.MajorEvery, 1));
  svg << u"<path class=\"ticks\" fill=\"none\" stroke=\"" << kTickColor << u"\" stroke-width=\""
      << layout.ThinLine << u"\" d=\"";
  for (size_t i = 0; i < east.size(); ++i) {
    const double length = i % major == 0 ? layout.MajorTickLength : picture.TickLength;
    const double x = layout.ToDevice({east[i], 0}).X;
    svg << u"M" << x << u" " << board.Bottom() << u"V" << board.Bottom() - length;
    svg << u"M" << x << u" " << board.Top() << u"V" << board.Top() + length;
  }
  for (size_t i = 0; i < north.size(); ++i) {
    const double length = i % major == 0 ? layout.MajorTickLength : picture.TickLength;
    const double y = layout.ToDevice({0, north[i]}).Y;
    svg << u"M" << board.Left() << u" " << y << u"H" << board.Left() + length;
    svg << u"M" << board.Right() << u" " << y << u"H" << board.Right() - length;
  }
  svg << u"\"/>";
}

void Arcs(TSvg& svg, const std::vector<plot::TDrawnCurve>& curves, const TPicture& picture,
          std::u16string_view kind, std::u16string_view color) {
  svg << u"<g class=\"" << kind << u"\" fill=\"none\" stroke=\"" << color
      << u"\" stroke-width=\"" << picture.ArcLine << u"\">";
  for (const plot::TDrawnCurve& curve : curves) {
    svg << u"<path data-u=\"" << Text(curve.U) << u"\" d=\"";
    svg.Spans(picture.Layout, curve.Circle, curve.Spans);
    svg << u"\"/>";
  }
  svg << u"</g>";
}

// Each point a ring with a dot in its centre: all the rings as one path, all
// the dots as another.
void Points(TSvg& svg, const road::TRunRecord& run, const plot::TLabelLayout& layout,
            std::u16string_view kind, std::u16string_view color) {
  const double r = layout.PointRadius;
  const double dot = std::max(layout.ThinLine, r / 3);
  size_t count = 0;
  for (const road::TRunCurve& curve : run.Curves) count += curve.Points.size();
  const auto each = [&](double radius) {
    for (const road::TRunCurve& curve : run.Curves) {
      for (const auto& [x_cm, y_cm] : curve.Points) {
        const plot::TPoint p = layout.ToDevice({y_cm, x_cm});
        svg << u"M" << p.X - radius << u" " << p.Y << u"a" << radius << u" " << radius
            << u" 0 1 0 " << 2 * radius << u" 0a" << radius << u" " << radius << u" 0 1 0 "
            << -2 * radius << u" 0z";
      }
    }
  };
  svg << u"<g class=\"" << kind << u"\" data-count=\"" << static_cast<double>(count) << u"\">";
  svg << u"<path fill=\"none\" stroke=\"" << color << u"\" stroke-width=\"" << layout.ThinLine
      << u"\" d=\"";
  each(r);
  svg << u"\"/><path fill=\"" << color << u"\" d=\"";
  each(dot);
  svg << u"\"/></g>";
}

void FixShapes(TSvg& svg, const TFixDrawing& fix, const TPicture& picture) {
  const plot::TLabelLayout& layout = picture.Layout;
  svg << u"<g class=\"fix\" fill=\"none\">";
  const auto dashed = [&](std::u16string_view kind, std::u16string_view color, double width,
                          double dash, const TFixCircle& circle) {
    if (circle.Spans.empty()) return;
    svg << u"<path class=\"" << kind << u"\" stroke=\"" << color << u"\" stroke-width=\""
        << width << u"\" stroke-dasharray=\"" << dash * width << u" " << dash * 0.6 * width
        << u"\" d=\"";
    svg.Spans(layout, circle.Circle, circle.Spans);
    svg << u"\"/>";
  };
  if (fix.Danger) dashed(u"danger", kDangerColor, picture.ArcLine * 1.5, 6, *fix.Danger);
  for (const TFixCircle& circle : fix.Circles)
    dashed(u"position-circle", circle.Second ? kSecondArcColor : kArcColor,
           layout.ThinLine * 1.2, 4, circle);
  if (fix.Position) {
    if (fix.Major > 0) {
      svg << u"<ellipse class=\"ellipse\" transform=\"translate(" << fix.P.X << u" " << fix.P.Y
          << u") rotate(" << fix.Bearing - 90 << u")\" rx=\"" << fix.Major * fix.Factor
          << u"\" ry=\"" << std::max(fix.Minor * fix.Factor, layout.ThinLine) << u"\" stroke=\""
          << kFixColor << u"\" stroke-width=\"" << picture.ArcLine << u"\" fill=\"" << kFixColor
          << u"\" fill-opacity=\"0.157\"/>";
    }
    svg << u"<path class=\"position\" stroke=\"" << kFixColor << u"\" stroke-width=\""
        << picture.ArcLine * 1.3 << u"\" d=\"M" << fix.P.X - fix.Arm << u" " << fix.P.Y << u"H"
        << fix.P.X + fix.Arm << u"M" << fix.P.X << u" " << fix.P.Y - fix.Arm << u"V"
        << fix.P.Y + fix.Arm << u"\"/>";
  }
  svg << u"</g>";
}

void Bases(TSvg& svg, const std::vector<plot::TBaseMark>& bases, const TPicture& picture) {
  svg << u"<g class=\"bases\" fill=\"" << kBaseColor << u"\" stroke=\"" << kBaseColor
      << u"\" stroke-width=\"" << picture.ArcLine << u"\">";
  for (const plot::TBaseMark& mark : bases) {
    if (mark.Pointer) {
      svg << u"<line class=\"pointer\" x1=\"" << mark.Shaft.P1.X << u"\" y1=\"" << mark.Shaft.P1.Y
          << u"\" x2=\"" << mark.Shaft.P2.X << u"\" y2=\"" << mark.Shaft.P2.Y << u"\"/>";
    }
    svg << u"<polygon stroke=\"none\" points=\"";
    for (const plot::TPoint& p : mark.Shape) svg << p.X << u"," << p.Y << u" ";
    svg << u"\"/>";
  }
  svg << u"</g>";
}

std::u16string_view KindName(plot::TLabelKind kind) {
  switch (kind) {
    case plot::TLabelKind::Tick: return u"tick";
    case plot::TLabelKind::Edge: return u"edge";
    case plot::TLabelKind::Curve: return u"curve";
    case plot::TLabelKind::BaseName: return u"base";
    case plot::TLabelKind::Margin: return u"margin";
    case plot::TLabelKind::Legend: return u"legend";
    case plot::TLabelKind::Fix: return u"fix";
  }
  return u"";
}

void Labels(TSvg& svg, const std::vector<plot::TLabel>& labels, const TPicture& picture) {
  const plot::TLabelLayout& layout = picture.Layout;
  const double gap = plot::TextGap(layout);
  for (const plot::TLabel& label : labels) {
    const bool margin = label.Kind == plot::TLabelKind::Margin ||
                        (label.Kind == plot::TLabelKind::Legend && layout.MarginText);
    const TPageFont& font = label.Kind == plot::TLabelKind::Tick ? *picture.Small
                            : margin                             ? *picture.Margin
                                                                 : *picture.Label;
    std::u16string_view color = kBoardColor;
    switch (label.Kind) {
      case plot::TLabelKind::Tick: color = kTickTextColor; break;
      case plot::TLabelKind::Curve:
      case plot::TLabelKind::Legend: color = label.Earlier ? kSecondArcColor : kArcColor; break;
      case plot::TLabelKind::Fix: color = kFixColor; break;
      case plot::TLabelKind::BaseName: color = kBaseColor; break;
      case plot::TLabelKind::Margin:
      case plot::TLabelKind::Edge: break;
    }
    if (label.Ground) {
      svg << u"<rect class=\"ground\" fill=\"#ffffff\" x=\"" << label.Box.X - gap / 2
          << u"\" y=\"" << label.Box.Y - gap / 2 << u"\" width=\"" << label.Box.W + gap
          << u"\" height=\"" << label.Box.H + gap << u"\"/>";
    }
    const double width = font.Advance(label.Text);
    // With the width it was measured at, for a check of the font drawn.
    svg << u"<text class=\"" << KindName(label.Kind) << (label.Earlier ? u" earlier" : u"")
        << u"\" fill=\"" << color << u"\" font-size=\"" << font.Size() << u"px\" data-width=\""
        << width << u"\"";
    if (label.LeftAligned) {
      // A legend line: the stroke of its colour, then the text, on the
      // text's baseline.
      const double stroke = plot::LegendStroke(font);
      const double baseline = label.Box.Top() + font.Ascent();
      const double middle = baseline - font.XHeight() / 2;
      svg << u" x=\"" << label.Box.Left() + stroke + plot::LegendSpace(font) << u"\" y=\""
          << baseline << u"\">" << Escaped(label.Text) << u"</text>";
      svg << u"<line class=\"legend-stroke\" stroke=\"" << color << u"\" stroke-width=\""
          << picture.ArcLine * 2 << u"\" x1=\"" << label.Box.Left() << u"\" y1=\"" << middle
          << u"\" x2=\"" << label.Box.Left() + stroke << u"\" y2=\"" << middle << u"\"/>";
      continue;
    }
    const plot::TPoint centre = label.Box.Centre();
    const double dy = (font.Ascent() - font.Descent()) / 2;
    if (label.Upwards) {
      svg << u" transform=\"translate(" << centre.X << u" " << centre.Y << u") rotate(-90)\" x=\""
          << -width / 2 << u"\" y=\"" << dy << u"\"";
    } else {
      svg << u" x=\"" << centre.X - width / 2 << u"\" y=\"" << centre.Y + dy << u"\"";
    }
    svg << u">" << Escaped(label.Text) << u"</text>";
  }
}

// A number of the answer, to the last bit.
std::string Json(double value) {
  if (!std::isfinite(value)) value = 0;
  char buffer[40];
  (void)std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

void KeepRun(const road::TRunRecord& run) {
  TState& state = State();
  state.Previous = std::move(state.Last);
  state.Last = std::make_shared<const road::TRunRecord>(run);
}

void ForgetPicture() {
  State() = TState();
}

std::string FontCommand(const TRequest& request) {
  const std::u16string* chars = Member(request, "chars");
  const std::u16string* family = Member(request, "family");
  if (chars == nullptr || family == nullptr || !Member(request, "label") || !Member(request, "small"))
    return Fault("font: chars, family, label, labelMetrics, small and smallMetrics are needed");
  TState& state = State();
  TState given;
  const std::pair<const char*, std::optional<TPageFont> TState::*> fonts[] = {
      {"label", &TState::Label},           {"small", &TState::Small},
      {"sheetLabel", &TState::SheetLabel}, {"sheetSmall", &TState::SheetSmall},
      {"sheetMargin", &TState::SheetMargin}, {"sheetNote", &TState::SheetNote}};
  for (const auto& [name, font] : fonts) {
    const std::u16string* advances = Member(request, name);
    if (advances == nullptr) continue;
    const std::u16string* metrics = Member(request, std::string(name) + "Metrics");
    if (metrics == nullptr) return Fault("font: " + std::string(name) + " without its metrics");
    given.*font = TPageFont::Read(*chars, *advances, *metrics);
    if (!(given.*font)) return Fault("font: the advances or the metrics are not numbers as told");
  }
  for (const auto& [name, font] : fonts) state.*font = std::move(given.*font);
  state.Family = *family;
  return "{\"font\":true}";
}

namespace {

// What a picture shows over its run: the earlier family when it is asked
// for and has the same board, a fix given, and the marks, each once.
struct TShown {
  const road::TRunRecord* Earlier = nullptr;
  std::optional<TFixGiven> Fix;
  plot::TLabelInput Input;
  std::vector<plot::TMapPoint> Marks;
  int LegendLines = 0;
};

TShown ShownOver(const road::TRunRecord& run, const TRequest& request, bool can_overlay) {
  const TState& state = State();
  TShown shown;
  const std::u16string* overlay = Member(request, "overlay");
  if (can_overlay && overlay && *overlay == u"1") shown.Earlier = state.Previous.get();
  shown.Fix = FixOf(request);
  const plot::TMapFrame frame = plot::MapFrame(run);
  plot::TLabelInput& input = shown.Input;
  const auto add_mark = [&input](const plot::TMapPoint& p, char16_t name) {
    for (const plot::TNamedMark& m : input.Marks)
      if (m.Point.East == p.East && m.Point.North == p.North) return;
    input.Marks.push_back({p, std::u16string(1, name)});
  };
  if (shown.Earlier) {
    input.Earlier = shown.Earlier;
    for (const TFamily& family : Families(run, *shown.Earlier)) {
      input.Legend.push_back({FamilyText(family), family.Earlier});
      const plot::TMapFrame f = plot::MapFrame(*family.Run);
      add_mark(f.A, family.Left);
      add_mark(f.B, family.Right);
    }
  } else {
    add_mark(frame.A, u'A');
    add_mark(frame.B, u'B');
  }
  if (shown.Fix && frame.TrueScale) {
    add_mark(frame.ToMap(shown.Fix->A.X, shown.Fix->A.Y), u'A');
    add_mark(frame.ToMap(shown.Fix->B.X, shown.Fix->B.Y), u'B');
    add_mark(frame.ToMap(shown.Fix->C.X, shown.Fix->C.Y), u'C');
  }
  for (const plot::TNamedMark& mark : input.Marks) shown.Marks.push_back(mark.Point);
  shown.LegendLines = (shown.Earlier ? 2 : 0) + (shown.Fix && shown.Fix->Position ? 1 : 0);
  return shown;
}

// The picture's drawing, everything placed: the board's box and the SVG's
// elements from the ticks to the labels.
plot::TBox Draw(TSvg& svg, const road::TRunRecord& run, TShown& shown, const TPicture& picture) {
  const plot::TMapFrame frame = plot::MapFrame(run);
  const plot::TLabelLayout& layout = picture.Layout;
  std::optional<TFixDrawing> fix;
  if (shown.Fix) fix = FixDrawing(frame, *shown.Fix, layout);
  if (fix) {
    plot::TFixLabels& labels = shown.Input.Fix.emplace();
    if (fix->Danger) labels.Circles.push_back({fix->Danger->Circle, fix->Danger->Spans});
    for (const TFixCircle& circle : fix->Circles)
      labels.Circles.push_back({circle.Circle, circle.Spans});
    labels.Position = fix->Position;
    labels.P = fix->P;
    labels.Covered = fix->Covered();
    labels.Name = std::u16string(kFixName);
    labels.Note = fix->Note;
  }
  const plot::TLabelPlan plan = plot::PlanLabels(run, layout, shown.Input);
  Ticks(svg, frame, picture, plan.Board);
  svg << u"<rect class=\"board\" fill=\"none\" stroke=\"" << kBoardColor << u"\" stroke-width=\""
      << layout.BoardLine << u"\" x=\"" << plan.Board.X << u"\" y=\"" << plan.Board.Y
      << u"\" width=\"" << plan.Board.W << u"\" height=\"" << plan.Board.H << u"\"/>";
  // The earlier family first, under the last run's.
  Arcs(svg, plan.EarlierCurves, picture, u"arcs earlier", kSecondArcColor);
  Arcs(svg, plan.Curves, picture, u"arcs", kArcColor);
  if (shown.Earlier) Points(svg, *shown.Earlier, layout, u"points earlier", kSecondArcColor);
  Points(svg, run, layout, u"points", kPointColor);
  if (fix) FixShapes(svg, *fix, picture);
  Bases(svg, plan.Bases, picture);
  svg << u"<g class=\"labels\">";
  Labels(svg, plan.Labels, picture);
  svg << u"</g>";
  return plan.Board;
}

void SvgStart(TSvg& svg, std::u16string_view size, double w, double h) {
  // The view box to the last bit: a sheet's millimetres are its pixels.
  svg << u"<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"grid\" " << size << u" viewBox=\"0 0 "
      << Widened(Json(w)) << u" " << Widened(Json(h)) << u"\" font-family=\"" << Escaped(State().Family)
      << u"\" style=\"font-kerning:none;font-variant-ligatures:none;white-space:pre\">";
  svg << u"<rect class=\"paper\" width=\"" << w << u"\" height=\"" << h << u"\" fill=\"#ffffff\"/>";
}

// The window's texts of a sheet's margin.
constexpr std::u16string_view kTitle = u"Гониометрическая сетка, масштаб 1:";
constexpr std::u16string_view kLeftPoint = u"Левый пункт A: X ";
constexpr std::u16string_view kRightPoint = u"     Правый пункт B: X ";
constexpr std::u16string_view kStartAngle = u"Начальный угол ";
constexpr std::u16string_view kEndAngle = u", конечный угол ";
constexpr std::u16string_view kScaleBar = u"10 см: проверка масштаба печати";
constexpr std::u16string_view kNoScale =
    u"Чертёж в масштабе невозможен: знаменатель масштаба равен нулю";
constexpr std::u16string_view kSheetTooLarge = u"Чертёж в масштабе невозможен: лист слишком велик";
constexpr std::u16string_view kPdfSheet = u"Лист ";
constexpr std::u16string_view kPdfTimes = u" × ";
constexpr std::u16string_view kPdfTooLarge = u" см больше наибольшего листа PDF (508 × 508 см)";

// The sheet: 25 mm of margin around the board, in whole points as the
// sheets of the window are; the scale bar's band below it.
constexpr double kPointsPerCm = 72 / 2.54;
constexpr double kSheetMarginMm = 25;
constexpr double kBandMm = 12;
constexpr double kScaleBarMm = 1.2;
// Ticks along one edge of a sheet, at most.
constexpr double kMostTicks = 2000;

}  // namespace

std::string PictureCommand(const TRequest& request) {
  const TState& state = State();
  if (!state.Label || !state.Small) return Fault("picture: no font has been given");
  const std::optional<double> view_w = Number(request, "width");
  const std::optional<double> view_h = Number(request, "height");
  if (!view_w || !view_h || !(*view_w > 0) || !(*view_h > 0) || *view_w > 1e5 || *view_h > 1e5)
    return Fault("picture: width and height are needed, in pixels");
  const double zoom = Number(request, "zoom").value_or(1);
  const bool can_overlay =
      state.Last && state.Previous && plot::SameBoard(*state.Last, *state.Previous);
  if (!state.Last) return "{\"empty\":true,\"canOverlay\":false}";
  const road::TRunRecord& run = *state.Last;
  TShown shown = ShownOver(run, request, can_overlay);
  const TPicture picture = ScreenLayout(plot::MapFrame(run), *view_w, *view_h, zoom, *state.Label,
                                        *state.Small, shown.LegendLines, shown.Marks);
  const plot::TLabelLayout& layout = picture.Layout;
  TSvg svg;
  const double page_w = layout.Page.Width(), page_h = layout.Page.Height();
  SvgStart(svg, u"width=\"" + N(page_w) + u"\" height=\"" + N(page_h) + u"\"", page_w, page_h);
  const plot::TBox b = Draw(svg, run, shown, picture);
  svg << u"</svg>";
  return "{\"svg\":" + Quoted(svg.Text) + ",\"width\":" + Json(page_w) +
         ",\"height\":" + Json(page_h) + ",\"zoom\":" + Json(picture.Zoom) +
         ",\"unitsPerCm\":" + Json(layout.UnitsPerCm) + ",\"board\":[" + Json(b.X) + "," +
         Json(b.Y) + "," + Json(b.W) + "," + Json(b.H) + "],\"canOverlay\":" + Bool(can_overlay) +
         ",\"overlay\":" + Bool(shown.Earlier != nullptr) + "}";
}

std::string SheetCommand(const TRequest& request) {
  const TState& state = State();
  if (!state.SheetLabel || !state.SheetSmall || !state.SheetMargin || !state.SheetNote)
    return Fault("sheet: no font of the sheet has been given");
  if (!state.Last) return "{\"empty\":true}";
  const road::TRunRecord& run = *state.Last;
  const plot::TMapFrame frame = plot::MapFrame(run);
  if (!frame.TrueScale) return "{\"error\":" + Quoted(kNoScale) + "}";
  // CSS pixels: 96 to the inch.
  constexpr double dpi = 96;
  const double per_pt = dpi / 72, per_mm = dpi / 25.4;
  const double board_w = std::fabs(static_cast<double>(frame.Width)) * kPointsPerCm;
  const double board_h = std::fabs(static_cast<double>(frame.Height)) * kPointsPerCm;
  const double margin = kSheetMarginMm / 10 * kPointsPerCm;
  const double sheet_w = std::ceil(board_w + 2 * margin);
  const double sheet_h = std::ceil(board_h + 2 * margin);
  if (!(sheet_w < 1e9 && sheet_h < 1e9)) return "{\"error\":" + Quoted(kSheetTooLarge) + "}";
  // The browser prints to a PDF page of at most 200 inches a side, as the
  // window's PDF is.
  const double band_pt = kBandMm / 25.4 * 72;
  if (sheet_w > 14400 || sheet_h + band_pt > 14400) {
    const auto cm = [](double points) { return Text(std::round(points / kPointsPerCm * 10) / 10); };
    return "{\"error\":" +
           Quoted(std::u16string(kPdfSheet) + cm(sheet_w) + std::u16string(kPdfTimes) +
                  cm(sheet_h + band_pt) + std::u16string(kPdfTooLarge)) +
           "}";
  }
  const bool can_overlay = state.Previous && plot::SameBoard(run, *state.Previous);
  TShown shown = ShownOver(run, request, can_overlay);

  TPicture picture;
  plot::TLabelLayout& layout = picture.Layout;
  layout.UnitsPerCm = dpi / 2.54;
  layout.SouthWest = {(sheet_w / 2 - static_cast<double>(frame.Width) * kPointsPerCm / 2) * per_pt,
                      (sheet_h / 2 + static_cast<double>(frame.Height) * kPointsPerCm / 2) * per_pt};
  layout.Page = {0, 0, sheet_w * per_pt, sheet_h * per_pt};
  layout.LabelFont = picture.Label = &*state.SheetLabel;
  layout.SmallFont = picture.Small = &*state.SheetSmall;
  layout.MarginFont = picture.Margin = &*state.SheetMargin;
  layout.BoardLine = 0.3 * per_mm;
  picture.ArcLine = 0.25 * per_mm;
  layout.ThinLine = 0.12 * per_mm;
  layout.PointRadius = 0.6 * per_mm;
  picture.TickLength = 1.5 * per_mm;
  layout.MajorTickLength = 3 * per_mm;
  layout.Gap = 3 * per_mm;
  layout.PointerLength = 8 * per_mm;
  layout.MarginText = true;
  const double longest = std::max(std::fabs(static_cast<double>(frame.Width)),
                                  std::fabs(static_cast<double>(frame.Height)));
  layout.Ticks =
      plot::ChooseTicks(layout.UnitsPerCm, std::max(0.9, longest / kMostTicks) * layout.UnitsPerCm);
  const TGridGeometry& g = run.Geometry;
  shown.Input.Title = std::u16string(kTitle) + Text(run.ScaleDenominator);
  shown.Input.BasePoints = std::u16string(kLeftPoint) + Text(g.Xa) + std::u16string(kY) +
                           Text(g.Ya) + std::u16string(kRightPoint) + Text(g.Xb) +
                           std::u16string(kY) + Text(g.Yb);
  shown.Input.Angles = std::u16string(kStartAngle) + Text(g.Umin) + std::u16string(kEndAngle) +
                       Text(g.Umax);
  if (!run.Curves.empty()) {
    shown.Input.Angles += std::u16string(kCurvesFrom) + Text(run.Curves.front().U) +
                          std::u16string(kCurvesTo) + Text(run.Curves.back().U) + u'\u00B0';
  }

  const double page_w = sheet_w * per_pt;
  const double band = kBandMm * per_mm;
  const double page_h = sheet_h * per_pt + band;
  const double w_mm = sheet_w / 72 * 25.4, h_mm = sheet_h / 72 * 25.4 + kBandMm;
  TSvg svg;
  SvgStart(svg, u"width=\"" + Widened(Json(w_mm)) + u"mm\" height=\"" + Widened(Json(h_mm)) + u"mm\"",
           page_w, page_h);
  const plot::TBox board = Draw(svg, run, shown, picture);
  // The scale bar under the sheet, from the board's left edge: ten
  // centimetres black and grey by turns, and its caption.
  const double bar_y = sheet_h * per_pt + 3 * per_mm;
  svg << u"<g class=\"scale-bar\">";
  for (int cm = 0; cm < 10; ++cm) {
    svg << u"<rect x=\"" << board.Left() + cm * layout.UnitsPerCm << u"\" y=\"" << bar_y
        << u"\" width=\"" << layout.UnitsPerCm << u"\" height=\"" << kScaleBarMm * per_mm
        << u"\" fill=\"" << (cm % 2 == 0 ? u"#000000" : u"#999999") << u"\"/>";
  }
  const TPageFont& note = *state.SheetNote;
  svg << u"</g><text class=\"scale-caption\" fill=\"#000000\" font-size=\"" << note.Size()
      << u"px\" x=\"" << board.Left() + 102 * per_mm << u"\" y=\""
      << bar_y + kScaleBarMm * per_mm / 2 + (note.Ascent() - note.Descent()) / 2 << u"\">"
      << kScaleBar << u"</text></svg>";
  return "{\"svg\":" + Quoted(svg.Text) + ",\"widthMm\":" + Json(w_mm) +
         ",\"heightMm\":" + Json(h_mm) + "}";
}

}  // namespace goniogrid::web
