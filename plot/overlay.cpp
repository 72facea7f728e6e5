#include "plot/overlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>
#include <utility>

#include "numbers/float_to_str.h"
#include "plot/decimals.h"
#include "plot/families.h"

namespace goniogrid::plot {
namespace {

// "A–B: A (X 6255000, Y 4540000), B (X …, Y …); кривые от 23° до 15°"
constexpr std::u16string_view kPairDash = u"–";
constexpr std::u16string_view kPairColon = u": ";
constexpr std::u16string_view kMarkX = u" (X ";
constexpr std::u16string_view kY = u", Y ";
constexpr std::u16string_view kMarkClose = u")";
constexpr std::u16string_view kMarkSeparator = u", ";
constexpr std::u16string_view kCurvesFrom = u"; кривые от ";
constexpr std::u16string_view kCurvesTo = u"° до ";
// "P" beside the position, and "P — место по засечке, эллипс ошибок ×100"
// (" ×100" when the ellipse is drawn larger than true).
constexpr std::u16string_view kFixName = u"P";
constexpr std::u16string_view kFixNote = u"P — место по засечке, эллипс ошибок";
constexpr std::u16string_view kEllipseTimes = u" ×";

std::u16string MarkText(char16_t name, float x, float y) {
  return std::u16string(1, name) + std::u16string(kMarkX) + FloatToStr(x) + std::u16string(kY) +
         FloatToStr(y) + std::u16string(kMarkClose);
}

}  // namespace

std::vector<TLegendEntry> LegendEntries(const road::TRunRecord& last,
                                        const road::TRunRecord& earlier) {
  const TTwoFamilies names = NameFamilies(last.Geometry, earlier.Geometry);
  const TLegendEntry last_entry{&last, names.Last.Left, names.Last.Right, false};
  const TLegendEntry earlier_entry{&earlier, names.Earlier.Left, names.Earlier.Right, true};
  if (names.EarlierFirst) return {earlier_entry, last_entry};
  return {last_entry, earlier_entry};
}

std::u16string FamilyText(const TLegendEntry& entry) {
  const TGridGeometry& g = entry.Run->Geometry;
  std::u16string text = std::u16string(1, entry.Left) + std::u16string(kPairDash) + entry.Right +
                        std::u16string(kPairColon) + MarkText(entry.Left, g.Xa, g.Ya) +
                        std::u16string(kMarkSeparator) + MarkText(entry.Right, g.Xb, g.Yb);
  const auto& curves = entry.Run->Curves;
  if (!curves.empty()) {
    text += std::u16string(kCurvesFrom) + FloatToStr(curves.front().U) + std::u16string(kCurvesTo) +
            FloatToStr(curves.back().U) + u'\u00B0';
  }
  return text;
}

std::vector<TNamedMark> NamedMarks(const road::TRunRecord& run, const road::TRunRecord* earlier,
                                   const TFixGiven* fix) {
  const TMapFrame frame = MapFrame(run);
  std::vector<TNamedMark> marks;
  const auto add = [&marks](const TMapPoint& p, char16_t name) {
    for (const TNamedMark& m : marks)
      if (m.Point.East == p.East && m.Point.North == p.North) return;
    marks.push_back({p, std::u16string(1, name)});
  };
  if (earlier) {
    for (const TLegendEntry& entry : LegendEntries(run, *earlier)) {
      const TMapFrame f = MapFrame(*entry.Run);
      add(f.A, entry.Left);
      add(f.B, entry.Right);
    }
  } else {
    add(frame.A, u'A');
    add(frame.B, u'B');
  }
  if (fix && frame.TrueScale) {
    add(frame.ToMap(fix->A.X, fix->A.Y), u'A');
    add(frame.ToMap(fix->B.X, fix->B.Y), u'B');
    add(frame.ToMap(fix->C.X, fix->C.Y), u'C');
  }
  return marks;
}

int LegendLines(const road::TRunRecord* earlier, const TFixGiven* fix) {
  return (earlier ? 2 : 0) + (fix && fix->Position ? 1 : 0);
}

TFixCircles FixCircles(const TMapFrame& frame, const TFixGiven& fix) {
  const auto to_map = [&frame](const TGroundPoint& p) { return frame.ToMap(p.X, p.Y); };
  TFixCircles circles;
  if (fix.DangerCentre) {
    const TCircle circle{to_map(*fix.DangerCentre), fix.DangerRadius / frame.c};
    circles.Danger = TFixCircle{circle, CircleOnBoard(circle, frame.Width, frame.Height)};
  }
  if (!fix.Position) return circles;
  const std::pair<const TGroundPoint*, const TGroundPoint*> pairs[] = {{&fix.A, &fix.B},
                                                                       {&fix.B, &fix.C}};
  const ext::Ext angles[] = {fix.Alpha, fix.Beta};
  for (int i = 0; i < 2; ++i) {
    const TMapPoint left = to_map(*pairs[i].first), right = to_map(*pairs[i].second);
    const auto circle = CurveCircle(left, right, angles[i]);
    if (!circle) continue;
    circles.Position.push_back(
        {*circle, CurveOnBoard(*circle, left, right, frame.Width, frame.Height), i == 1});
  }
  return circles;
}

TBox TFixDrawing::Covered() const {
  const double reach = std::max(Arm, Major * Factor);
  return {P.X - reach, P.Y - reach, 2 * reach, 2 * reach};
}

std::optional<TFixDrawing> FixDrawing(const TMapFrame& frame, const TFixGiven& fix,
                                      const TLabelLayout& layout) {
  if (!frame.TrueScale) return std::nullopt;
  TFixCircles circles = FixCircles(frame, fix);
  TFixDrawing drawing;
  drawing.Danger = std::move(circles.Danger);
  drawing.Circles = std::move(circles.Position);
  if (!fix.Position) return drawing;
  const TPoint p = layout.ToDevice(frame.ToMap(fix.P.X, fix.P.Y));
  if (!layout.Page.Contains(p)) return drawing;
  drawing.Position = true;
  drawing.P = p;
  drawing.Arm = layout.PointRadius * 3.5;
  const double units_per_m = layout.UnitsPerCm / static_cast<double>(frame.c);
  drawing.Major = fix.Major * units_per_m;
  drawing.Minor = fix.Minor * units_per_m;
  drawing.Bearing = fix.Bearing;
  drawing.Factor = EllipseMagnification(drawing.Major, layout.PointerLength);
  drawing.Name = std::u16string(kFixName);
  drawing.Note = std::u16string(kFixNote);
  if (drawing.Factor > 1) {
    char factor[32];
    (void)std::snprintf(factor, sizeof factor, "%lld", static_cast<long long>(drawing.Factor));
    const std::string_view digits(factor);
    drawing.Note += std::u16string(kEllipseTimes) + std::u16string(digits.begin(), digits.end());
  }
  return drawing;
}

TFixLabels FixLabels(const TFixDrawing& fix) {
  TFixLabels labels;
  if (fix.Danger) labels.Circles.push_back({fix.Danger->Circle, fix.Danger->Spans});
  for (const TFixCircle& circle : fix.Circles)
    labels.Circles.push_back({circle.Circle, circle.Spans});
  labels.Position = fix.Position;
  labels.P = fix.P;
  labels.Covered = fix.Covered();
  labels.Name = fix.Name;
  labels.Note = fix.Note;
  return labels;
}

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

void AddSheetNote(TLabelPlan& plan, const TLabelLayout& layout, const TTextMeasure& margin,
                  const std::u16string& note) {
  const double height = margin.Ascent() + margin.Descent();
  const double spacing = margin.LineSpacing() * 1.3;
  const TBox& board = plan.Board;
  // Under the last line of the margin text below the board, or where its
  // first line would stand.
  double top = board.Bottom() + layout.Gap + layout.PointerLength + spacing * 1.2 - margin.Ascent();
  bool below_lines = false;
  for (const TLabel& label : plan.Labels) {
    const bool margin_line = label.Kind == TLabelKind::Margin || label.Kind == TLabelKind::Legend;
    if (margin_line && label.Box.Top() > board.Bottom()) {
      top = below_lines ? std::max(top, label.Box.Top() + spacing) : label.Box.Top() + spacing;
      below_lines = true;
    }
  }
  const double width = LegendStroke(margin) + LegendSpace(margin) + margin.Advance(note);
  const auto place = [&](const TBox& box) {
    if (!layout.Page.Contains(box)) return false;
    if (std::any_of(plan.Labels.begin(), plan.Labels.end(),
                    [&](const TLabel& l) { return l.Box.Intersects(box); }))
      return false;
    TLabel label;
    label.Kind = TLabelKind::Fix;
    label.Text = note;
    label.Box = box;
    label.LeftAligned = true;
    plan.Labels.push_back(std::move(label));
    return true;
  };
  for (; top + height <= layout.Page.Bottom(); top += spacing / 4)
    if (place({board.Left(), top, width, height})) return;
  // Where the margin below is full, above the board: on the title's line at
  // the board's right edge, else from the top down, at the right edge, then
  // at the left.
  for (const TLabel& label : plan.Labels)
    if (label.Kind == TLabelKind::Margin && label.Box.Bottom() < board.Top() &&
        place({board.Right() - width, label.Box.Top(), width, height}))
      return;
  const double gap = TextGap(layout);
  for (const double left : {board.Right() - width, board.Left()}) {
    for (double y = layout.Page.Top() + gap; y + height + gap <= board.Top(); y += spacing / 4)
      if (place({left, y, width, height})) return;
  }
}

std::vector<TGroundPoint> EllipsePoints(const TFixGiven& fix, int count) {
  const ext::Ext bearing = static_cast<ext::Ext>(fix.Bearing) * kPi / 180;
  // The major axis towards the bearing (north is X, east is Y), the minor
  // axis a quarter turn from it.
  const ext::Ext ux = ext::cr::cos(bearing), uy = ext::cr::sin(bearing);
  std::vector<TGroundPoint> points;
  for (int i = 0; i < count; ++i) {
    const ext::Ext t = 2 * kPi * i / count;
    const ext::Ext a = static_cast<ext::Ext>(fix.Major) * ext::cr::cos(t);
    const ext::Ext b = static_cast<ext::Ext>(fix.Minor) * ext::cr::sin(t);
    points.push_back({fix.P.X + a * ux - b * uy, fix.P.Y + a * uy + b * ux});
  }
  return points;
}

}  // namespace goniogrid::plot
