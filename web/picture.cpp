/*
 * Turns the runs the engine keeps into SVG pictures: the screen picture, a true-scale sheet, and
 * that sheet tiled over paper pages with an assembly page. One shared TState holds the last two
 * runs, shifted by KeepRun, and the fonts the page measured, set by FontCommand. Each command
 * checks that the fonts and the run it needs are present, then builds a TPicture of layout, fonts
 * and line widths. It gathers what to show over the run with ShownOver and calls Draw, which plans
 * the labels and writes the SVG elements in stacking order. Answers are JSON written by hand, with
 * texts passed through Quoted and numbers through Json.
 */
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
#include "numbers/utf.h"
#include "plot/arc.h"
#include "plot/families.h"
#include "plot/ground.h"
#include "plot/labels.h"
#include "plot/map_frame.h"
#include "plot/overlay.h"
#include "plot/page_labels.h"
#include "plot/screen_layout.h"
#include "plot/ticks.h"
#include "plot/tile_texts.h"
#include "plot/tiles.h"
#include "web/page_font.h"
#include "plot/sheet_texts.h"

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


// What the picture is drawn from: the runs kept and the page's two fonts.
struct TState {
  // KeepRun moves Last into Previous before it stores a copy of the new run, so at most two runs
  // are held.
  std::shared_ptr<const road::TRunRecord> Last;
  std::shared_ptr<const road::TRunRecord> Previous;
  // The screen's label and tick fonts, and the print sheet's label, tick,
  // margin and note fonts.
  std::optional<TPageFont> Label, Small, SheetLabel, SheetSmall, SheetMargin, SheetNote;
  // The pages' fonts, regular and bold, at one size, scaled to each size
  // the pages write in.
  std::optional<TPageFont> PrintRegular, PrintBold;
  // The family name that SvgStart writes into every SVG's font-family, as FontCommand was given
  // it.
  std::u16string Family;
};

// A function-local static, made on first use and kept for the whole program. Every command reads
// or changes this one state.
TState& State() {
  static TState state;
  return state;
}

// The reason is pasted in without escaping. Every call in this file builds it from literals with
// no quote or backslash.
std::string Fault(std::string_view why) {
  return "{\"fault\":\"" + std::string(why) + "\"}";
}

// The first member with the key, or null. ReadRequest refuses repeated keys, so there is no second
// one.
const std::u16string* Member(const TRequest& request, std::string_view key) {
  for (const auto& [name, text] : request)
    if (name == key) return &text;
  return nullptr;
}

// A finite decimal number of the request; none when absent or not one.
std::optional<double> Number(const TRequest& request, std::string_view key) {
  const std::u16string* text = Member(request, key);
  // An empty text counts as absent, so a key sent as "" leaves the caller's default in force.
  if (text == nullptr || text->empty()) return std::nullopt;
  std::string narrow;
  for (char16_t c : *text) {
    // A non-ASCII unit makes the text not a number instead of being narrowed.
    if (c >= 0x80) return std::nullopt;
    narrow += static_cast<char>(c);
  }
  char* end = nullptr;
  const double value = std::strtod(narrow.c_str(), &end);
  // strtod must use the whole text, so "12px" gives none. "1e999" parses but is not finite and
  // also gives none.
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
  // A coordinate that is not finite is written as 0, so the path data stays readable.
  if (!std::isfinite(value)) value = 0;
  char buffer[40];
  (void)std::snprintf(buffer, sizeof buffer, "%.2f", value);
  std::string text = buffer;
  // Trailing zeros and a bare point are dropped: 12.50 gives 12.5, 3.00 gives 3 and 100.00 gives
  // 100.
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  // -0.001 prints as -0.00, which trimming leaves as "-0"; it is written as 0 instead.
  if (text == "-0") text = "0";
  return Widened(text);
}

// Used for both text content and attribute values. &, <, > and the double quote become entities,
// so a label cannot end its element or attribute.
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

// A fix laid over the picture, in ground metres and degrees, as the fix's
// command gives it.
using plot::TFixCircle;
using plot::TFixDrawing;
using plot::TFixGiven;

// A fix is drawn only when all three marks A, B and C are numbers. The danger circle also needs
// its centre and a positive radius. The position also needs all seven of its numbers. A part that
// is missing is left out while the rest is still drawn.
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

// The whole picture: where the board is, its fonts, and everything placed.
struct TPicture {
  plot::TLabelLayout Layout;
  double ArcLine = 1.2;
  double TickLength = 3;
  // Fit and Zoom are copied from the screen layout and sent back to the page; sheet pictures keep
  // the defaults.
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
  // The margin font is the label font here, as the screen keeps no separate margin font.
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

class TSvg {
 public:
  // The SVG built up in UTF-16. Doubles written with << go through N, so every number has at most
  // two decimals.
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
    // Each span becomes one subpath: a move to the first cubic's start, then one C command per
    // cubic. A span with no cubics adds nothing.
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
  // Ticks need a true-scale frame and sizes that are not negative; otherwise the element is left
  // out.
  if (!(frame.Width >= 0 && frame.Height >= 0) || !frame.TrueScale) return;
  const auto east = plot::TickPositions(frame.Width, layout.Ticks.Step);
  const auto north = plot::TickPositions(frame.Height, layout.Ticks.Step);
  // A MajorEvery below 1 is taken as 1, which keeps the modulo below from dividing by zero.
  const size_t major = static_cast<size_t>(std::max(layout.Ticks.MajorEvery, 1));
  svg << u"<path class=\"ticks\" fill=\"none\" stroke=\"" << kTickColor << u"\" stroke-width=\""
      << layout.ThinLine << u"\" d=\"";
  for (size_t i = 0; i < east.size(); ++i) {
    // Every MajorEvery-th tick, counting from the first, is long: with MajorEvery 5, ticks 0, 5
    // and 10 use MajorTickLength.
    const double length = i % major == 0 ? layout.MajorTickLength : picture.TickLength;
    const double x = layout.ToDevice({east[i], 0}).X;
    // East ticks stand on the bottom and top edges and point inward. Device y grows downward, so
    // the bottom's ticks subtract their length.
    svg << u"M" << x << u" " << board.Bottom() << u"V" << board.Bottom() - length;
    svg << u"M" << x << u" " << board.Top() << u"V" << board.Top() + length;
  }
  for (size_t i = 0; i < north.size(); ++i) {
    const double length = i % major == 0 ? layout.MajorTickLength : picture.TickLength;
    const double y = layout.ToDevice({0, north[i]}).Y;
    // North ticks stand on the left and right edges in the same way, pointing inward.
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
    // Each curve is its own path, tagged with its U value written as text.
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
  // The dot is a third of the ring's radius but never thinner than a thin line.
  const double r = layout.PointRadius;
  const double dot = std::max(layout.ThinLine, r / 3);
  size_t count = 0;
  for (const road::TRunCurve& curve : run.Curves) count += curve.Points.size();
  const auto each = [&](double radius) {
    for (const road::TRunCurve& curve : run.Curves) {
      // Each pair goes to ToDevice swapped: its second value takes the east place, as the ticks'
      // {east, 0} shows, and its first the north.
      for (const auto& [x_cm, y_cm] : curve.Points) {
        const plot::TPoint p = layout.ToDevice({y_cm, x_cm});
        // A circle is drawn as two half arcs, left of the centre across 2r and back. An SVG arc
        // whose end is its own start draws nothing.
        svg << u"M" << p.X - radius << u" " << p.Y << u"a" << radius << u" " << radius
            << u" 0 1 0 " << 2 * radius << u" 0a" << radius << u" " << radius << u" 0 1 0 "
            << -2 * radius << u" 0z";
      }
    }
  };
  // The count goes through the double overload, so N writes it as a whole number.
  svg << u"<g class=\"" << kind << u"\" data-count=\"" << static_cast<double>(count) << u"\">";
  svg << u"<path fill=\"none\" stroke=\"" << color << u"\" stroke-width=\"" << layout.ThinLine
      << u"\" d=\"";
  // The points are walked twice, the rings stroked in one path and the dots filled in another.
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
    // A circle with no spans on the board writes no element at all.
    if (circle.Spans.empty()) return;
    // Dashes scale with the stroke. Width 2 with dash 4 gives 8 on and 4.8 off.
    svg << u"<path class=\"" << kind << u"\" stroke=\"" << color << u"\" stroke-width=\""
        << width << u"\" stroke-dasharray=\"" << dash * width << u" " << dash * 0.6 * width
        << u"\" d=\"";
    svg.Spans(layout, circle.Circle, circle.Spans);
    svg << u"\"/>";
  };
  // The danger circle comes first, at 1.5 times the arc width, so the position circles and the
  // ellipse lie over it.
  if (fix.Danger) dashed(u"danger", kDangerColor, picture.ArcLine * 1.5, 6, *fix.Danger);
  for (const TFixCircle& circle : fix.Circles)
    dashed(u"position-circle", circle.Second ? kSecondArcColor : kArcColor,
           layout.ThinLine * 1.2, 4, circle);
  if (fix.Position) {
    // The ellipse is drawn only when its major axis is positive. Both axes are multiplied by
    // Factor, and the minor is never thinner than a thin line. It is rotated by Bearing − 90, so a
    // bearing of 90 leaves the major axis along x.
    if (fix.Major > 0) {
      svg << u"<ellipse class=\"ellipse\" transform=\"translate(" << fix.P.X << u" " << fix.P.Y
          << u") rotate(" << fix.Bearing - 90 << u")\" rx=\"" << fix.Major * fix.Factor
          << u"\" ry=\"" << std::max(fix.Minor * fix.Factor, layout.ThinLine) << u"\" stroke=\""
          << kFixColor << u"\" stroke-width=\"" << picture.ArcLine << u"\" fill=\"" << kFixColor
          << u"\" fill-opacity=\"0.157\"/>";
    }
    // A cross reaching Arm on each side of the position, written after the ellipse so it lies on
    // top.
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
    // A mark with a pointer gets its shaft as a line before the filled shape.
    if (mark.Pointer) {
      svg << u"<line class=\"pointer\" x1=\"" << mark.Shaft.P1.X << u"\" y1=\"" << mark.Shaft.P1.Y
          << u"\" x2=\"" << mark.Shaft.P2.X << u"\" y2=\"" << mark.Shaft.P2.Y << u"\"/>";
    }
    // The shape is filled with no stroke. The group's stroke width only serves the pointer lines.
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
  // Reached only by a kind not listed above, which then gets an empty class.
  return u"";
}

void Labels(TSvg& svg, const std::vector<plot::TLabel>& labels, const TPicture& picture) {
  const plot::TLabelLayout& layout = picture.Layout;
  // The white ground is padded by half the gap on each side of the label's box.
  const double gap = plot::TextGap(layout);
  for (const plot::TLabel& label : labels) {
    // The legend and the fix's note on a sheet are lines of its margin
    // text.
    const bool margin = label.Kind == plot::TLabelKind::Margin ||
                        (label.Kind == plot::TLabelKind::Legend && layout.MarginText) ||
                        (label.Kind == plot::TLabelKind::Fix && label.LeftAligned &&
                         layout.MarginText);
    // Tick labels use the small font, margin lines the margin font, and all others the label font.
    const TPageFont& font = label.Kind == plot::TLabelKind::Tick ? *picture.Small
                            : margin                             ? *picture.Margin
                                                                 : *picture.Label;
    std::u16string_view color = kBoardColor;
    switch (label.Kind) {
      case plot::TLabelKind::Tick: color = kTickTextColor; break;
      case plot::TLabelKind::Curve:
      // Curve and legend labels of the earlier family take the second colour, as their arcs do.
      case plot::TLabelKind::Legend: color = label.Earlier ? kSecondArcColor : kArcColor; break;
      case plot::TLabelKind::Fix: color = kFixColor; break;
      case plot::TLabelKind::BaseName: color = kBaseColor; break;
      case plot::TLabelKind::Margin:
      case plot::TLabelKind::Edge: break;
    }
    // A white box behind the text, the gap wider than its box, so it reads over arcs and ticks
    // drawn earlier.
    if (label.Ground) {
      svg << u"<rect class=\"ground\" fill=\"#ffffff\" x=\"" << label.Box.X - gap / 2
          << u"\" y=\"" << label.Box.Y - gap / 2 << u"\" width=\"" << label.Box.W + gap
          << u"\" height=\"" << label.Box.H + gap << u"\"/>";
    }
    // x is set from this measured width. The centring holds only if the browser draws with the
    // same advances, which the SVG's style asks for.
    const double width = font.Advance(label.Text);
    // With the width it was measured at, for a check of the font drawn.
    svg << u"<text class=\"" << KindName(label.Kind) << (label.Earlier ? u" earlier" : u"")
        << u"\" fill=\"" << color << u"\" font-size=\"" << font.Size() << u"px\" data-width=\""
        << width << u"\"";
    if (label.LeftAligned) {
      // A legend line: the stroke of its colour, then the text, on the
      // text's baseline.
      const double stroke = plot::LegendStroke(font);
      // Box top plus ascent gives the baseline. The stroke sits half an x-height above it, level
      // with the middle of lower-case letters.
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
    // Half of ascent minus descent puts the glyphs' extent on the box centre. Ascent 12 and
    // descent 4 set the baseline 4 below the centre.
    const double dy = (font.Ascent() - font.Descent()) / 2;
    if (label.Upwards) {
      // Turned labels are rotated about the box centre. x and y then place them relative to that
      // centre, as an upright label is placed.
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
  // A value that is not finite is written as 0. %.17g gives enough digits to read back the same
  // double.
  if (!std::isfinite(value)) value = 0;
  char buffer[40];
  (void)std::snprintf(buffer, sizeof buffer, "%.17g", value);
  return buffer;
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

// The run is copied. The old Previous is dropped and the old Last becomes Previous.
void KeepRun(const road::TRunRecord& run) {
  TState& state = State();
  state.Previous = std::move(state.Last);
  state.Last = std::make_shared<const road::TRunRecord>(run);
}

// Forgets the runs and the fonts together. No picture can be drawn until fonts are given again.
void ForgetPicture() {
  State() = TState();
}

const road::TRunRecord* LastRun() {
  return State().Last.get();
}

const road::TRunRecord* PreviousRun() {
  return State().Previous.get();
}

// label and small are required and the other six fonts are optional, but each font given needs its
// Metrics key. All are read into a fresh TState first and copied over only when every one is good,
// so a failed command leaves the old fonts in place.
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
      {"sheetMargin", &TState::SheetMargin}, {"sheetNote", &TState::SheetNote},
      {"printRegular", &TState::PrintRegular}, {"printBold", &TState::PrintBold}};
  for (const auto& [name, font] : fonts) {
    const std::u16string* advances = Member(request, name);
    if (advances == nullptr) continue;
    // The key sheetLabel pairs with sheetLabelMetrics, and so on for each name.
    const std::u16string* metrics = Member(request, std::string(name) + "Metrics");
    if (metrics == nullptr) return Fault("font: " + std::string(name) + " without its metrics");
    given.*font = TPageFont::Read(*chars, *advances, *metrics);
    if (!(given.*font)) return Fault("font: the advances or the metrics are not numbers as told");
  }
  // Every font slot is replaced, so a font left out of this command is cleared rather than kept
  // from an earlier one.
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

// The earlier run is shown only when the request's overlay is exactly "1" and the caller found
// both runs on the same board.
TShown ShownOver(const road::TRunRecord& run, const TRequest& request, bool can_overlay) {
  const TState& state = State();
  TShown shown;
  const std::u16string* overlay = Member(request, "overlay");
  if (can_overlay && overlay && *overlay == u"1") shown.Earlier = state.Previous.get();
  shown.Fix = FixOf(request);
  plot::TLabelInput& input = shown.Input;
  if (shown.Earlier) {
    input.Earlier = shown.Earlier;
    // Each legend line carries whether its family is the earlier one, which picks its colour in
    // Labels.
    for (const plot::TLegendEntry& family : plot::LegendEntries(run, *shown.Earlier))
      input.Legend.push_back({plot::FamilyText(family), family.Earlier});
  }
  input.Marks = plot::NamedMarks(run, shown.Earlier, shown.Fix ? &*shown.Fix : nullptr);
  // Only the points are kept apart, for ScreenLayout, which takes the marks as plain points.
  for (const plot::TNamedMark& mark : input.Marks) shown.Marks.push_back(mark.Point);
  shown.LegendLines = plot::LegendLines(shown.Earlier, shown.Fix ? &*shown.Fix : nullptr);
  return shown;
}

// The picture's drawing, everything placed: the board's box and the SVG's
// elements from the ticks to the labels; the fix as drawn into `drawn`
// when given. A sheet says under its margin text how much the ellipse is
// enlarged, as the window's sheets do.
plot::TBox Draw(TSvg& svg, const road::TRunRecord& run, TShown& shown, const TPicture& picture,
                std::optional<TFixDrawing>* drawn = nullptr) {
  const plot::TMapFrame frame = plot::MapFrame(run);
  const plot::TLabelLayout& layout = picture.Layout;
  std::optional<TFixDrawing> fix;
  // The fix becomes device shapes first, so its labels join the input and are placed together with
  // the run's labels.
  if (shown.Fix) fix = plot::FixDrawing(frame, *shown.Fix, layout);
  if (fix) shown.Input.Fix = plot::FixLabels(*fix);
  plot::TLabelPlan plan = plot::PlanLabels(run, layout, shown.Input);
  // Only a layout with margin text, a fix and a position gets the fix's note line. It is written
  // in the margin font, which must then be set.
  if (layout.MarginText && fix && fix->Position)
    plot::AddSheetNote(plan, layout, *picture.Margin, fix->Note);
  // drawn is set even when there is no fix, to empty, so the caller can tell.
  if (drawn) *drawn = fix;
  // Elements are written from bottom to top: ticks, board, earlier arcs, arcs, earlier points,
  // points, fix, bases, and labels last so they lie over everything.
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
  // A white rectangle under everything, the size of the view box.
  svg << u"<rect class=\"paper\" width=\"" << w << u"\" height=\"" << h << u"\" fill=\"#ffffff\"/>";
}

// The window's texts of a sheet's margin.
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
// The 25 mm margin is 2.5 cm, about 70.87 points on each side.
constexpr double kSheetMarginMm = 25;
// The band under the sheet that holds the scale bar and its caption.
constexpr double kBandMm = 12;
// The height of the scale bar.
constexpr double kScaleBarMm = 1.2;
// Ticks along one edge of a sheet, at most.
constexpr double kMostTicks = 2000;

}  // namespace

std::string PictureCommand(const TRequest& request) {
  const TState& state = State();
  // The screen needs only the label and small fonts.
  if (!state.Label || !state.Small) return Fault("picture: no font has been given");
  const std::optional<double> view_w = Number(request, "width");
  const std::optional<double> view_h = Number(request, "height");
  // Both sides of the view must be positive and at most 1e5 pixels; a NaN fails the test as well.
  if (!view_w || !view_h || !(*view_w > 0) || !(*view_h > 0) || *view_w > 1e5 || *view_h > 1e5)
    return Fault("picture: width and height are needed, in pixels");
  // zoom is 1 when absent or not a number.
  const double zoom = Number(request, "zoom").value_or(1);
  // canOverlay needs two runs that share a board. It is reported even when the request did not ask
  // for the overlay.
  const bool can_overlay =
      state.Last && state.Previous && plot::SameBoard(*state.Last, *state.Previous);
  // Without a run the answer is an empty picture, not a fault.
  if (!state.Last) return "{\"empty\":true,\"canOverlay\":false}";
  const road::TRunRecord& run = *state.Last;
  TShown shown = ShownOver(run, request, can_overlay);
  const TPicture picture = ScreenLayout(plot::MapFrame(run), *view_w, *view_h, zoom, *state.Label,
                                        *state.Small, shown.LegendLines, shown.Marks);
  const plot::TLabelLayout& layout = picture.Layout;
  TSvg svg;
  const double page_w = layout.Page.Width(), page_h = layout.Page.Height();
  // The screen SVG's size and view box are the same numbers, so one unit is one CSS pixel.
  SvgStart(svg, u"width=\"" + N(page_w) + u"\" height=\"" + N(page_h) + u"\"", page_w, page_h);
  const plot::TBox b = Draw(svg, run, shown, picture);
  svg << u"</svg>";
  // Every number here uses Json, to the last bit, unlike the SVG's two-decimal coordinates.
  return "{\"svg\":" + Quoted(svg.Text) + ",\"width\":" + Json(page_w) +
         ",\"height\":" + Json(page_h) + ",\"zoom\":" + Json(picture.Zoom) +
         ",\"unitsPerCm\":" + Json(layout.UnitsPerCm) + ",\"board\":[" + Json(b.X) + "," +
         Json(b.Y) + "," + Json(b.W) + "," + Json(b.H) + "],\"canOverlay\":" + Bool(can_overlay) +
         ",\"overlay\":" + Bool(shown.Earlier != nullptr) + "}";
}

namespace {

// The true-scale sheet of a run in CSS pixels (96 to the inch), as the
// window's sheet: its size in whole points, the board in the middle.
struct TSheetSize {
  double WidthPt = 0;
  double HeightPt = 0;
};

// The sheet's size, or the window's text of why there is none.
std::optional<std::u16string> SheetSizeOf(const plot::TMapFrame& frame, TSheetSize& size) {
  // Example: a board of 20 by 10 cm is 566.93 by 283.46 points. Adding 141.73 of margin gives
  // ceil(708.66) = 709 by ceil(425.20) = 426 points.
  if (!frame.TrueScale) return std::u16string(kNoScale);
  const double board_w = std::fabs(static_cast<double>(frame.Width)) * kPointsPerCm;
  const double board_h = std::fabs(static_cast<double>(frame.Height)) * kPointsPerCm;
  const double margin = kSheetMarginMm / 10 * kPointsPerCm;
  size.WidthPt = std::ceil(board_w + 2 * margin);
  size.HeightPt = std::ceil(board_h + 2 * margin);
  // The comparison is written so that a NaN size is refused too.
  if (!(size.WidthPt < 1e9 && size.HeightPt < 1e9)) return std::u16string(kSheetTooLarge);
  return std::nullopt;
}

constexpr double kDpi = 96;
// CSS pixels per point (4/3) and per millimetre (about 3.78).
constexpr double kPerPt = kDpi / 72;
constexpr double kPerMm = kDpi / 25.4;

// The sheet's layout, as the window's sheets have it, and its margin text.
TPicture SheetPicture(const road::TRunRecord& run, const TSheetSize& sheet) {
  // The sheet fonts are dereferenced without a check, so callers must make sure they were given.
  const TState& state = State();
  const plot::TMapFrame frame = plot::MapFrame(run);
  TPicture picture;
  plot::TLabelLayout& layout = picture.Layout;
  // 96/2.54 pixels to a board centimetre, so the board prints at true scale.
  layout.UnitsPerCm = kDpi / 2.54;
  // The board is centred on the sheet. Its south-west corner lies half the sheet less half the
  // board from the left, and half the sheet plus half the board from the top, since y grows
  // downward.
  layout.SouthWest = {
      (sheet.WidthPt / 2 - static_cast<double>(frame.Width) * kPointsPerCm / 2) * kPerPt,
      (sheet.HeightPt / 2 + static_cast<double>(frame.Height) * kPointsPerCm / 2) * kPerPt};
  layout.Page = {0, 0, sheet.WidthPt * kPerPt, sheet.HeightPt * kPerPt};
  layout.LabelFont = picture.Label = &*state.SheetLabel;
  layout.SmallFont = picture.Small = &*state.SheetSmall;
  layout.MarginFont = picture.Margin = &*state.SheetMargin;
  layout.BoardLine = 0.3 * kPerMm;
  picture.ArcLine = 0.25 * kPerMm;
  layout.ThinLine = 0.12 * kPerMm;
  layout.PointRadius = 0.6 * kPerMm;
  picture.TickLength = 1.5 * kPerMm;
  layout.MajorTickLength = 3 * kPerMm;
  layout.Gap = 3 * kPerMm;
  layout.PointerLength = 8 * kPerMm;
  layout.MarginText = true;
  // The smallest tick step handed to ChooseTicks is 0.9 cm on paper, or more on a long board so
  // that an edge gets about 2000 ticks at most. A 5000 cm board asks for 2.5 cm.
  const double longest = std::max(std::fabs(static_cast<double>(frame.Width)),
                                  std::fabs(static_cast<double>(frame.Height)));
  layout.Ticks =
      plot::ChooseTicks(layout.UnitsPerCm, std::max(0.9, longest / kMostTicks) * layout.UnitsPerCm);
  return picture;
}

void SheetTexts(const road::TRunRecord& run, TShown& shown) {
  // ShownOver does not set these. They fill the sheet's margin text and must be set before Draw.
  shown.Input.Title = plot::SheetTitle(run);
  shown.Input.BasePoints = plot::SheetBasePoints(run);
  shown.Input.Angles = plot::SheetAngles(run);
}

// The ten centimetres of the scale bar from (x, y) pixels, black and grey
// by turns.
void ScaleBar(TSvg& svg, double x, double y) {
  // Ten 10 mm blocks from (x, y), in pixels, black for even centimetres and grey for odd ones.
  svg << u"<g class=\"scale-bar\">";
  for (int cm = 0; cm < 10; ++cm) {
    svg << u"<rect x=\"" << x + cm * 10 * kPerMm << u"\" y=\"" << y << u"\" width=\""
        << 10 * kPerMm << u"\" height=\"" << kScaleBarMm * kPerMm << u"\" fill=\""
        << (cm % 2 == 0 ? u"#000000" : u"#999999") << u"\"/>";
  }
  svg << u"</g>";
}

}  // namespace

std::string SheetCommand(const TRequest& request) {
  const TState& state = State();
  // The sheet also needs its note font, for the scale bar's caption.
  if (!state.SheetLabel || !state.SheetSmall || !state.SheetMargin || !state.SheetNote)
    return Fault("sheet: no font of the sheet has been given");
  if (!state.Last) return "{\"empty\":true}";
  const road::TRunRecord& run = *state.Last;
  TSheetSize sheet;
  if (const auto why = SheetSizeOf(plot::MapFrame(run), sheet))
    return "{\"error\":" + Quoted(*why) + "}";
  // The browser prints to a PDF page of at most 200 inches a side, as the
  // window's PDF is.
  const double band_pt = kBandMm / 25.4 * 72;
  // Only the height gets the band, as the band lies under the sheet.
  if (sheet.WidthPt > 14400 || sheet.HeightPt + band_pt > 14400) {
    // Centimetres to one decimal: 14500 points is 511.5 cm.
    const auto cm = [](double points) { return Text(std::round(points / kPointsPerCm * 10) / 10); };
    return "{\"error\":" +
           Quoted(std::u16string(kPdfSheet) + cm(sheet.WidthPt) + std::u16string(kPdfTimes) +
                  cm(sheet.HeightPt + band_pt) + std::u16string(kPdfTooLarge)) +
           "}";
  }
  // Unlike the screen, the run is known to exist here, so only Previous and the shared board are
  // checked.
  const bool can_overlay = state.Previous && plot::SameBoard(run, *state.Previous);
  TShown shown = ShownOver(run, request, can_overlay);
  const TPicture picture = SheetPicture(run, sheet);
  SheetTexts(run, shown);

  const double page_w = sheet.WidthPt * kPerPt;
  // The page is the sheet plus the band below it, in pixels.
  const double page_h = sheet.HeightPt * kPerPt + kBandMm * kPerMm;
  // The SVG's size in millimetres and its view box in pixels describe the same page, so a
  // millimetre prints as a millimetre.
  const double w_mm = sheet.WidthPt / 72 * 25.4, h_mm = sheet.HeightPt / 72 * 25.4 + kBandMm;
  TSvg svg;
  SvgStart(svg, u"width=\"" + Widened(Json(w_mm)) + u"mm\" height=\"" + Widened(Json(h_mm)) + u"mm\"",
           page_w, page_h);
  const plot::TBox board = Draw(svg, run, shown, picture);
  // The scale bar under the sheet, from the board's left edge, and its
  // caption.
  const double bar_y = sheet.HeightPt * kPerPt + 3 * kPerMm;
  ScaleBar(svg, board.Left(), bar_y);
  const TPageFont& note = *state.SheetNote;
  // The caption starts 102 mm from the board's left edge, just past the 100 mm bar, and is centred
  // on the bar's height.
  svg << u"<text class=\"scale-caption\" fill=\"#000000\" font-size=\"" << note.Size()
      << u"px\" x=\"" << board.Left() + 102 * kPerMm << u"\" y=\""
      << bar_y + kScaleBarMm * kPerMm / 2 + (note.Ascent() - note.Descent()) / 2 << u"\">"
      << kScaleBar << u"</text></svg>";
  return "{\"svg\":" + Quoted(svg.Text) + ",\"widthMm\":" + Json(w_mm) +
         ",\"heightMm\":" + Json(h_mm) + "}";
}

namespace {

// The texts of the pages on office paper, as the window's tiled sheets
// write them (plot/tile_texts.h).
using namespace plot::texts;

constexpr double kMmPerPt = 25.4 / 72;
constexpr double kBandGap = plot::kPageBandGap;
constexpr double kMarkLine = plot::kPageMarkLine;
constexpr std::u16string_view kTileColor = u"#c04010";

std::u16string Int(long long n) {
  return Widened(std::to_string(n));
}

// Writing on a page in millimetres, drawn in pixels.
class TPageWriter {
 public:
  // Borrows the caller's TSvg. Positions come in millimetres and are written as pixels, while font
  // sizes stay in pixels.
  explicit TPageWriter(TSvg& svg) : svg_(svg) {}

  // Text with its box's left, centre or right (`align` -1, 0, 1) at x and
  // its box's top at y; returns the box, millimetres.
  plot::TBox Text(const TPageFont& font, std::u16string_view text, double x, double y, int align,
                  std::u16string_view color = kBoardColor, bool bold = false) const {
    // align -1 puts x at the left, 0 at the centre and 1 at the right: a 40 mm text with align 1
    // at x 200 starts at 160.
    const double width = font.Advance(text) / kPerMm;
    const double left = x - (align + 1) * width / 2;
    svg_ << u"<text fill=\"" << color << u"\" font-size=\"" << font.Size() << u"px\""
         << (bold ? u" font-weight=\"bold\"" : u"") << u" x=\"" << left * kPerMm << u"\" y=\""
         << y * kPerMm + font.Ascent() << u"\">" << Escaped(text) << u"</text>";
    // The box is ascent plus descent high, in millimetres, so callers can stack lines by its
    // height.
    return {left, y, width, (font.Ascent() + font.Descent()) / kPerMm};
  }

  // Text centred at (x, y), turned to read upwards (-90) or downwards (90).
  void Turned(const TPageFont& font, std::u16string_view text, double x, double y,
              double angle) const {
    // The text is centred on the origin after the turn: half its advance to the left, and the
    // baseline shifted as Labels shifts it.
    svg_ << u"<text fill=\"#000000\" font-size=\"" << font.Size() << u"px\" transform=\"translate("
         << x * kPerMm << u" " << y * kPerMm << u") rotate(" << angle << u")\" x=\""
         << -font.Advance(text) / 2 << u"\" y=\"" << (font.Ascent() - font.Descent()) / 2
         << u"\">" << Escaped(text) << u"</text>";
  }

  // Writes only path data, no element, so callers put many lines in one path.
  void Line(double x1, double y1, double x2, double y2) const {
    svg_ << u"M" << x1 * kPerMm << u" " << y1 * kPerMm << u"L" << x2 * kPerMm << u" "
         << y2 * kPerMm;
  }

  // The text wrapped at blanks to a width, its top at y; returns its
  // height.
  double Paragraph(const TPageFont& font, std::u16string_view text, double x, double y,
                   double width) const {
    // Greedy wrapping: each word joins the line while the line stays within the width. A word
    // alone on a line is kept even when it is wider. An empty text gives no lines and a height of
    // 0.
    std::vector<std::u16string> lines;
    std::u16string line;
    size_t at = 0;
    // The loop runs until at passes the size, so the last word is reached. Two blanks in a row
    // give an empty word, which adds a blank to the line.
    while (at <= text.size()) {
      size_t end = text.find(u' ', at);
      if (end == std::u16string_view::npos) end = text.size();
      const std::u16string word(text.substr(at, end - at));
      std::u16string longer = line;
      if (!longer.empty()) longer += u' ';
      longer += word;
      if (!line.empty() && font.Advance(longer) / kPerMm > width) {
        lines.push_back(line);
        line = word;
      } else {
        line = longer;
      }
      at = end + 1;
    }
    if (!line.empty()) lines.push_back(line);
    for (size_t i = 0; i < lines.size(); ++i)
      Text(font, lines[i], x, y + static_cast<double>(i) * font.LineSpacing() / kPerMm, -1);
    // The height is the count of lines times the line spacing, in millimetres.
    return static_cast<double>(lines.size()) * font.LineSpacing() / kPerMm;
  }

 private:
  TSvg& svg_;
};

void PageStart(TSvg& svg, const plot::TTiling& tiling) {
  // The paper's size in millimetres, with a view box in pixels.
  const double w = static_cast<double>(tiling.Paper.Width),
               h = static_cast<double>(tiling.Paper.Height);
  SvgStart(svg, u"width=\"" + Widened(Json(w)) + u"mm\" height=\"" + Widened(Json(h)) + u"mm\"",
           w * kPerMm, h * kPerMm);
}

// A page of the sheet: the sheet through its window, the crop marks, the
// crosses, its name, the title, its neighbours and the scale bar.
std::u16string TilePage(const plot::TTiling& tiling, const plot::TTile& tile,
                        std::u16string_view title) {
  const TState& state = State();
  TSvg svg;
  PageStart(svg, tiling);
  const TPageWriter page(svg);
  const plot::TMmRect& w = tiling.WindowOnPage;
  const double left = static_cast<double>(w.Left), top = static_cast<double>(w.Top);
  const double right = static_cast<double>(w.Right()), bottom = static_cast<double>(w.Bottom());
  // The page shows its part of the sheet through a nested svg placed at the page's window. Its
  // view box is the tile's window on the sheet, in pixels, and it uses the drawing with id
  // PrintDrawing from the same answer, so the sheet is drawn only once.
  svg << u"<svg class=\"window\" x=\"" << left * kPerMm << u"\" y=\"" << top * kPerMm
      << u"\" width=\"" << static_cast<double>(w.Width) * kPerMm << u"\" height=\""
      << static_cast<double>(w.Height) * kPerMm << u"\" viewBox=\""
      << Widened(Json(static_cast<double>(tile.Window.Left) * kPerMm)) << u" "
      << Widened(Json(static_cast<double>(tile.Window.Top) * kPerMm)) << u" "
      << Widened(Json(static_cast<double>(tile.Window.Width) * kPerMm)) << u" "
      << Widened(Json(static_cast<double>(tile.Window.Height) * kPerMm))
      << u"\"><use href=\"#PrintDrawing\"/></svg>";

  // A neighbour is null at the sheet's edges, and then no label is written for it.
  const plot::TTile* up = tiling.At(tile.Row - 1, tile.Column);
  const plot::TTile* down = tiling.At(tile.Row + 1, tile.Column);
  const plot::TTile* before = tiling.At(tile.Row, tile.Column - 1);
  const plot::TTile* after = tiling.At(tile.Row, tile.Column + 1);
  // Crop marks on the cut lines within the overlaps, out in the bands; a
  // cross in each corner of the window that lies in an overlap
  // (plot::PageMarks).
  const plot::TPageMarks marks = plot::PageMarks(tiling, tile);
  svg << u"<path class=\"marks\" fill=\"none\" stroke=\"#000000\" stroke-width=\""
      << kMarkLine * kPerMm << u"\" d=\"";
  for (const plot::TPageLine& cut : marks.Cuts) page.Line(cut.X1, cut.Y1, cut.X2, cut.Y2);
  const double arm = marks.CrossArm;
  for (const auto& [x, y] : marks.Crosses) {
    page.Line(x - arm, y, x + arm, y);
    page.Line(x, y - arm, x, y + arm);
  }
  svg << u"\"/>";
  for (const auto& [x, y] : marks.Crosses) {
    svg << u"<circle class=\"cross\" fill=\"none\" stroke=\"#000000\" stroke-width=\""
        << kMarkLine * kPerMm << u"\" cx=\"" << x * kPerMm << u"\" cy=\"" << y * kPerMm
        << u"\" r=\"" << arm / 2 * kPerMm << u"\"/>";
  }

  // The title and the page's name above, the neighbours at their edges.
  const TPageFont note = state.PrintRegular->Scaled(7 * kPerPt);
  const TPageFont name_font = state.PrintBold->Scaled(8 * kPerPt);
  const double margin = static_cast<double>(tiling.Frame.Margin);
  const plot::TBox name_box =
      page.Text(name_font, TileName(tiling, tile), right, margin, 1, kBoardColor, true);
  // The title gets the room left of the page's name, less 3 mm, and is elided to fit it.
  const double room = name_box.Left() - left - 3;
  page.Text(note, note.Elided(title, room * kPerMm), left, margin + 0.4, -1);
  // The height of one line of the note font, in millimetres.
  const double line = (note.Ascent() + note.Descent()) / kPerMm;
  const double middle_x = (left + right) / 2, middle_y = (top + bottom) / 2;
  // The upper neighbour is named in the band above the window and the lower one in the band below,
  // each kBandGap from the edge.
  if (up) page.Text(note, u"\u2191 " + plot::TileShortName(*up), middle_x, top - kBandGap - line, 0);
  if (down) page.Text(note, u"\u2193 " + plot::TileShortName(*down), middle_x, bottom + kBandGap, 0);
  // The side neighbours are written turned, centred in the side bands.
  if (before)
    page.Turned(note, u"\u2191 " + plot::TileShortName(*before), left - plot::kPageBandSide / 2, middle_y, -90);
  if (after)
    page.Turned(note, u"\u2191 " + plot::TileShortName(*after), right + plot::kPageBandSide / 2, middle_y, 90);
  // The scale bar with its caption at the foot.
  const double bar = bottom + kBandGap + line + 1;
  ScaleBar(svg, left * kPerMm, bar * kPerMm);
  // As on the sheet, the caption starts 102 mm along, just past the bar.
  page.Text(note, kScaleBar, left + 102, bar + kScaleBarMm / 2 - line / 2, -1);
  svg << u"</svg>";
  return std::move(svg.Text);
}

// The assembly page: what the pages are, how to print and join them, and
// the sheet reduced with each page's part outlined and numbered.
std::u16string AssemblyPage(const road::TRunRecord& run, const TShown& shown_over,
                            const TSheetSize& sheet, const plot::TTiling& tiling,
                            std::u16string_view paper) {
  const TState& state = State();
  TSvg svg;
  PageStart(svg, tiling);
  const TPageWriter page(svg);
  const double margin = static_cast<double>(tiling.Frame.Margin);
  const double left = margin;
  const double width = static_cast<double>(tiling.Paper.Width) - 2 * margin;
  const double bottom = static_cast<double>(tiling.Paper.Height) - margin;
  const TPageFont head = state.PrintBold->Scaled(11 * kPerPt);
  const TPageFont body = state.PrintRegular->Scaled(8 * kPerPt);
  double y = margin;
  // y walks down the page in millimetres. Each Text or Paragraph adds its height plus a small gap.
  y += page.Text(head, kAssembly, left, y, -1, kBoardColor, true).Height() + 1;
  y += page.Paragraph(body, plot::SheetTitle(run), left, y, width) + 0.5;
  if (shown_over.Earlier) {
    for (const plot::TLegendEntry& family : plot::LegendEntries(run, *shown_over.Earlier)) {
      // Legend lines are elided to the text width, coloured as their arcs.
      const std::u16string text = body.Elided(plot::FamilyText(family), width * kPerMm);
      y += page.Text(body, text, left, y, -1, family.Earlier ? kSecondArcColor : kArcColor)
               .Height() +
           0.5;
    }
  }
  // A line kept for the fix's note, written once the reduced picture is
  // drawn: its ellipse is enlarged for the reduced scale.
  std::optional<double> note_y;
  // The note's text depends on the reduction, known only after Draw. Its line is reserved here and
  // written later.
  if (shown_over.Fix && shown_over.Fix->Position) {
    note_y = y;
    y += (body.Ascent() + body.Descent()) / kPerMm + 0.5;
  }
  y += page.Paragraph(body, TilingSummary(tiling, paper), left, y, width) + 3;

  // The notes at the foot: print at full size, the scale bar, how to join.
  const auto lines_of = [&](std::u16string_view text) {
    TSvg scratch;
    return TPageWriter(scratch).Paragraph(body, text, 0, 0, width);
  };
  // The total height of the foot, so the notes can be placed up from the bottom margin.
  const double notes = lines_of(kPrintAtFullSize) + 1.5 + kScaleBarMm + 2.5 + lines_of(kHowToJoin);
  double foot = bottom - notes;
  foot += page.Paragraph(body, kPrintAtFullSize, left, foot, width) + 1.5;
  ScaleBar(svg, left * kPerMm, foot * kPerMm);
  const TPageFont note = state.PrintRegular->Scaled(7 * kPerPt);
  // The caption is centred on the bar's height.
  page.Text(note, kScaleBar, left + 102, foot + kScaleBarMm / 2 - body.Height() / kPerMm / 2, -1);
  foot += kScaleBarMm + 2.5;
  page.Paragraph(body, kHowToJoin, left, foot, width);

  // The sheet reduced into the room between, the pages' cuts outlined.
  const plot::TTile& first = tiling.Tiles.front();
  const plot::TTile& last = tiling.Tiles.back();
  // The first tile must be the top-left and the last the bottom-right for this extent to cover
  // them all.
  const double ex = static_cast<double>(first.Window.Left);
  const double ey = static_cast<double>(first.Window.Top);
  const double ew = static_cast<double>(last.Window.Right()) - ex;
  const double eh = static_cast<double>(last.Window.Bottom()) - ey;
  plot::TBox room;
  double f = 0;
  plot::TPoint origin;
  // Sheet millimetres to the page's pixels.
  const auto at = [&](double sx, double sy) {
    return plot::TPoint{(origin.X + (sx - ex) * f) * kPerMm, (origin.Y + (sy - ey) * f) * kPerMm};
  };
  const auto cut = [&](const plot::TTile& tile) {
    return plot::TBox::Corners(
        at(static_cast<double>(tile.Cut.Left), static_cast<double>(tile.Cut.Top)),
        at(static_cast<double>(tile.Cut.Right()), static_cast<double>(tile.Cut.Bottom())));
  };
  std::vector<plot::TBox> cells;
  // Fits the extent into the room from top down to the notes, centred and never enlarged. It gives
  // false when no room is left. An extent of 400 by 300 mm in a room of 180 by 200 gives f =
  // min(0.45, 0.667, 1) = 0.45.
  const auto reduce = [&](double top) {
    room = {left, top, width, bottom - notes - 3 - top};
    if (!(room.Width() > 0 && room.Height() > 0 && ew > 0 && eh > 0)) return false;
    f = std::min({room.Width() / ew, room.Height() / eh, 1.0});
    origin = {room.Left() + (room.Width() - ew * f) / 2, room.Top() + (room.Height() - eh * f) / 2};
    cells.clear();
    for (const plot::TTile& tile : tiling.Tiles) cells.push_back(cut(tile));
    return true;
  };
  // With no room the page keeps only its texts.
  if (!reduce(y)) {
    svg << u"</svg>";
    return std::move(svg.Text);
  }
  std::vector<std::u16string> numbers, places;
  for (const plot::TTile& tile : tiling.Tiles) {
    numbers.push_back(Int(tile.Number));
    places.push_back(std::u16string(kRow) + Int(tile.Row + 1) + std::u16string(kColumn) +
                     Int(tile.Column + 1));
  }
  const TPageFont place_font = state.PrintRegular->Scaled(6 * kPerPt);
  const plot::TNumberFont number_font = [&state](double point_size) {
    return std::make_unique<TPageFont>(state.PrintBold->Scaled(point_size * kPerPt));
  };
  plot::TCellLabels labels =
      plot::PlaceCellLabels(cells, numbers, places, number_font, place_font, kPerMm);
  // NumberPt 0 means the numbers were not placed. kPageNumbersLeftOut is written, which takes
  // room, so the reduction and the labels are done again.
  if (labels.NumberPt == 0) {
    y += page.Paragraph(body, kPageNumbersLeftOut, left, y, width) + 3;
    if (!reduce(y)) {
      svg << u"</svg>";
      return std::move(svg.Text);
    }
    labels = plot::PlaceCellLabels(cells, numbers, places, number_font, place_font, kPerMm);
  }

  // The reduced sheet, as the window's assembly page draws it.
  const plot::TMapFrame frame = plot::MapFrame(run);
  const TPageFont label6 = state.PrintRegular->Scaled(6 * kPerPt);
  const TPageFont small5 = state.PrintRegular->Scaled(5 * kPerPt);
  TPicture picture;
  plot::TLabelLayout& layout = picture.Layout;
  // A board centimetre is 10·f millimetres on this page, written in pixels.
  layout.UnitsPerCm = 10 * f * kPerMm;
  // The board's south-west corner on the sheet, as SheetPicture puts it but in millimetres, then
  // mapped through at.
  const double sw_x =
      (sheet.WidthPt / 2 - static_cast<double>(frame.Width) * kPointsPerCm / 2) * kMmPerPt;
  const double sw_y =
      (sheet.HeightPt / 2 + static_cast<double>(frame.Height) * kPointsPerCm / 2) * kMmPerPt;
  layout.SouthWest = at(sw_x, sw_y);
  layout.Page = plot::TBox::Corners({room.Left() * kPerMm, room.Top() * kPerMm},
                                    {room.Right() * kPerMm, room.Bottom() * kPerMm});
  layout.LabelFont = picture.Label = &label6;
  layout.SmallFont = picture.Small = &small5;
  layout.MarginFont = picture.Margin = &label6;
  layout.BoardLine = 0.25 * kPerMm;
  picture.ArcLine = 0.2 * kPerMm;
  layout.ThinLine = 0.08 * kPerMm;
  layout.PointRadius = 0.35 * kPerMm;
  picture.TickLength = 0.6 * kPerMm;
  layout.MajorTickLength = 1.2 * kPerMm;
  layout.Gap = 1.2 * kPerMm;
  layout.PointerLength = 4 * kPerMm;
  const double longest = std::max(std::fabs(static_cast<double>(frame.Width)),
                                  std::fabs(static_cast<double>(frame.Height)));
  // Ticks at least 1.5 mm apart, and about 2000 at most along the longest edge.
  layout.Ticks = plot::ChooseTicks(layout.UnitsPerCm,
                                   std::max(1.5 * kPerMm, longest / 2000 * layout.UnitsPerCm));
  TShown shown = shown_over;
  // Input.Fix is cleared so Draw fills it from the fix drawn at the reduced scale.
  shown.Input.Fix.reset();
  std::optional<TFixDrawing> reduced_fix;
  Draw(svg, run, shown, picture, &reduced_fix);
  // The reserved line gets the note of the reduced drawing, whose enlargement differs from the
  // sheet's.
  if (note_y && reduced_fix && reduced_fix->Position)
    page.Text(body, body.Elided(reduced_fix->Note, width * kPerMm), left, *note_y, -1, kFixColor);

  // The cuts, each line once: the outline and the lines between the pages.
  const plot::TBox all = plot::TBox::Corners(cells.front().TopLeft(),
                                             {cells.back().Right(), cells.back().Bottom()});
  svg << u"<path class=\"cuts\" fill=\"none\" stroke=\"" << kTileColor << u"\" stroke-width=\""
      << 0.3 * kPerMm << u"\" d=\"M" << all.Left() << u" " << all.Top() << u"H" << all.Right()
      << u"V" << all.Bottom() << u"H" << all.Left() << u"Z";
  // Each inner line is written once: a vertical line at each column's left edge, taken from row 0,
  // and a horizontal line at each row's top, taken from column 0.
  for (int column = 1; column < tiling.Columns; ++column) {
    const double x = cut(*tiling.At(0, column)).Left();
    svg << u"M" << x << u" " << all.Top() << u"V" << all.Bottom();
  }
  for (int row = 1; row < tiling.Rows; ++row) {
    const double at_y = cut(*tiling.At(row, 0)).Top();
    svg << u"M" << all.Left() << u" " << at_y << u"H" << all.Right();
  }
  svg << u"\"/>";
  // Each number on a paper-coloured ground, the row and column beside it.
  const auto paint = [&](const plot::TCellLabel& label, const TPageFont& font, bool bold) {
    // A white ground under each label so it reads over the reduced drawing.
    svg << u"<rect fill=\"#ffffff\" x=\"" << label.Ground.X << u"\" y=\"" << label.Ground.Y
        << u"\" width=\"" << label.Ground.W << u"\" height=\"" << label.Ground.H << u"\"/>";
    const plot::TPoint c = label.Box.Centre();
    svg << u"<text class=\"cell\" fill=\"" << kTileColor << u"\" font-size=\"" << font.Size()
        << u"px\"" << (bold ? u" font-weight=\"bold\"" : u"") << u" x=\""
        << c.X - font.Advance(label.Text) / 2 << u"\" y=\""
        << c.Y + (font.Ascent() - font.Descent()) / 2 << u"\">" << Escaped(label.Text)
        << u"</text>";
  };
  // Numbers are painted only when they were placed. A place is painted only where one was found
  // for it.
  if (labels.NumberPt > 0) {
    const TPageFont number = state.PrintBold->Scaled(labels.NumberPt * kPerPt);
    for (size_t i = 0; i < labels.Numbers.size(); ++i) {
      paint(labels.Numbers[i], number, true);
      if (labels.Places[i]) paint(*labels.Places[i], place_font, false);
    }
  }
  svg << u"</svg>";
  return std::move(svg.Text);
}

// A text for the user, quoted with escapes. Fault carries a plain ASCII reason instead.
std::string Error(std::u16string_view text) {
  return "{\"error\":" + Quoted(text) + "}";
}

}  // namespace

std::string PagesCommand(const TRequest& request) {
  const TState& state = State();
  // The pages need the sheet fonts, except the note font, and the two print fonts.
  if (!state.SheetLabel || !state.SheetSmall || !state.SheetMargin || !state.PrintRegular ||
      !state.PrintBold)
    return Fault("pages: no font of the pages has been given");
  // The sheet's size may refuse the run before any paper is chosen.
  if (!state.Last) return "{\"empty\":true}";
  const road::TRunRecord& run = *state.Last;
  TSheetSize sheet;
  if (const auto why = SheetSizeOf(plot::MapFrame(run), sheet)) return Error(*why);
  std::string paper_name = "A4";
  if (const std::u16string* text = Member(request, "paper"))
    paper_name = std::string(text->begin(), text->end());
  const std::optional<plot::TPaper> paper = plot::PaperByName(paper_name);
  if (!paper) return Fault("pages: no such paper");
  plot::TOrientation orientation = plot::TOrientation::Automatic;
  // Any other orientation text, or none at all, leaves Automatic.
  if (const std::u16string* text = Member(request, "orientation")) {
    if (*text == u"portrait") orientation = plot::TOrientation::Portrait;
    else if (*text == u"landscape") orientation = plot::TOrientation::Landscape;
  }
  // margin and overlap fall back to the tiling's defaults when absent or not numbers.
  const double margin = Number(request, "margin").value_or(plot::kDefaultMargin);
  const double overlap = Number(request, "overlap").value_or(plot::kDefaultOverlap);
  const plot::TTilingResult result =
      plot::TileSheetOn(sheet.WidthPt * kMmPerPt, sheet.HeightPt * kMmPerPt,
                        plot::PaperSize(*paper), orientation, plot::PageFrame(margin, overlap));
  switch (result.Fault) {
    case plot::TTilingFault::None: break;
    case plot::TTilingFault::NoRoom: return Error(kNoRoomOnPage);
    case plot::TTilingFault::TooManyPages:
      return Error(std::u16string(kTooManyPages) + Text(plot::kMostTiles) +
                   std::u16string(kTooManyPagesEnd));
    case plot::TTilingFault::BadLength: return Error(kBadTileLength);
  }
  const plot::TTiling& tiling = result.Tiling;
  const bool can_overlay = state.Previous && plot::SameBoard(run, *state.Previous);
  TShown shown = ShownOver(run, request, can_overlay);
  // Copied before SheetTexts, so the assembly page draws without the sheet's margin texts.
  const TShown over = shown;
  const TPicture picture = SheetPicture(run, sheet);
  SheetTexts(run, shown);
  // The full sheet drawn once in the group PrintDrawing, which every tile page uses.
  TSvg drawing;
  drawing << u"<g id=\"PrintDrawing\">";
  Draw(drawing, run, shown, picture);
  drawing << u"</g>";
  const std::u16string paper_text = Widened(plot::PaperName(*paper));
  // The assembly page comes first, then one page for each tile in the tiling's order.
  std::string pages = "[" + Quoted(AssemblyPage(run, over, sheet, tiling, paper_text));
  const std::u16string title = plot::SheetTitle(run);
  for (const plot::TTile& tile : tiling.Tiles) pages += "," + Quoted(TilePage(tiling, tile, title));
  pages += "]";
  return "{\"drawing\":" + Quoted(drawing.Text) + ",\"pages\":" + pages +
         ",\"widthMm\":" + Json(static_cast<double>(tiling.Paper.Width)) +
         ",\"heightMm\":" + Json(static_cast<double>(tiling.Paper.Height)) + "}";
}

}  // namespace goniogrid::web
