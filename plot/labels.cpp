#include "plot/labels.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "numbers/float_to_str.h"
#include "plot/box_index.h"
#include "plot/decimals.h"

namespace goniogrid::plot {
namespace {

// A number as the lists show it.
std::u16string Text(ext::Ext value) {
  return FloatToStr(value);
}

// Where the ray from the board's centre towards p leaves the board.
TPoint EdgeTowards(const TBox& board, const TPoint& p) {
  const TPoint c = board.Centre();
  const TPoint d = p - c;
  double t = 1;
  if (d.X != 0) t = std::min(t, (d.X > 0 ? board.Right() - c.X : board.Left() - c.X) / d.X);
  if (d.Y != 0) t = std::min(t, (d.Y > 0 ? board.Bottom() - c.Y : board.Top() - c.Y) / d.Y);
  return c + d * std::max<double>(t, 0);
}

// Whether the segment passes through the box (Liang-Barsky clipping).
bool SegmentMeetsBox(const TSegment& line, const TBox& box) {
  if (line.Null()) return false;
  double t0 = 0, t1 = 1;
  const double dx = line.Dx(), dy = line.Dy();
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {line.P1.X - box.Left(), box.Right() - line.P1.X, line.P1.Y - box.Top(),
                      box.Bottom() - line.P1.Y};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  return true;
}

// Whether the circle can pass through the box lo <= p <= hi at all: its
// radius lies between the distances of the box's nearest and farthest points
// from its centre (with room for rounding: where it might, SpanMeetsBox
// tells). A cheap test in doubles that spares most curves the exact one.
bool CircleMayMeet(const TCircle& circle, const TMapPoint& lo, const TMapPoint& hi) {
  const double cx = static_cast<double>(circle.Centre.East);
  const double cy = static_cast<double>(circle.Centre.North);
  const double r = static_cast<double>(circle.Radius);
  const double x0 = static_cast<double>(lo.East) - cx, x1 = static_cast<double>(hi.East) - cx;
  const double y0 = static_cast<double>(lo.North) - cy, y1 = static_cast<double>(hi.North) - cy;
  const double near = std::hypot(std::max({x0, 0.0, -x1}), std::max({y0, 0.0, -y1}));
  const double far =
      std::hypot(std::max(std::fabs(x0), std::fabs(x1)), std::max(std::fabs(y0), std::fabs(y1)));
  const double slack =
      1e-9 * (r + std::fabs(cx) + std::fabs(cy) + std::fabs(x0) + std::fabs(y0)) + 1e-9;
  if (!std::isfinite(near) || !std::isfinite(far) || !std::isfinite(slack)) return true;
  return near <= r + slack && far >= r - slack;
}

TBox Grown(const TBox& box, double by) {
  return box.Adjusted(-by, -by, by, by);
}

// How far a tick text may be moved out, in half gaps.
constexpr int kTickSteps = 4;

// The positions along a piece of curve tried for its label, from the middle
// outwards: every twentieth of the piece, or (`fine`) the hundredths between.
std::vector<double> AlongPositions(bool fine) {
  std::vector<double> along;
  if (!fine) along.push_back(0.5);
  for (int i = 1; i <= 49; ++i) {
    if ((i % 5 == 0) == fine || (!fine && i > 45)) continue;
    along.push_back(0.5 - 0.01 * i);
    along.push_back(0.5 + 0.01 * i);
  }
  return along;
}

class TPlanner {
 public:
  TPlanner(const road::TRunRecord& run, const TLabelLayout& layout, const TLabelInput& input)
      : run_(run),
        layout_(layout),
        input_(input),
        frame_(MapFrame(run)),
        taken_(layout.Page),
        small_(*layout.SmallFont),
        label_(*layout.LabelFont),
        margin_(*layout.MarginFont),
        gap_(TextGap(layout)) {
    plan_.Board =
        TBox::Corners(layout.ToDevice({0, frame_.Height}), layout.ToDevice({frame_.Width, 0}))
            .Normalised();
    plan_.Curves = DrawnCurves(run, frame_);
    if (input.View) {
      view_ = input.View->Normalised();
      const double k = layout.UnitsPerCm;
      view_lo_ = {(view_->Left() - layout.SouthWest.X) / k,
                  (layout.SouthWest.Y - view_->Bottom()) / k};
      view_hi_ = {(view_->Right() - layout.SouthWest.X) / k,
                  (layout.SouthWest.Y - view_->Top()) / k};
    }
    if (input.Earlier) plan_.EarlierCurves = DrawnCurves(*input.Earlier, MapFrame(*input.Earlier));
  }

  TLabelPlan Plan() {
    AddPointRings(run_);
    if (input_.Earlier) AddPointRings(*input_.Earlier);
    if (Fix() && Fix()->Position) taken_.Add(Fix()->Covered);
    if (layout_.LegendOrigin) PlanScreenLegend();
    PlanTickCandidates();
    for (const TNamedMark& mark : input_.Marks) PlanBase(mark.Point, mark.Name);
    PlanTickLabels();
    PlanEdgeLabels();
    PlanFixName();
    PlanCurveLabels(plan_.Curves, false);
    PlanCurveLabels(plan_.EarlierCurves, true);
    if (layout_.MarginText) PlanMarginText();
    return std::move(plan_);
  }

 private:
  const TBox& Board() const { return plan_.Board; }
  const TFixLabels* Fix() const { return input_.Fix ? &*input_.Fix : nullptr; }

  // The curves a text keeps clear of: all of them (both families and the
  // circles of the fix), those of one family only (a text on a ground of its
  // own over the other family's lines), or none.
  enum class TClearOf { All, Last, Earlier, Nothing };

  // Whether such a curve passes within the clearance of the box.
  bool CurveMeets(const TBox& box, TClearOf clear_of) const {
    if (clear_of == TClearOf::Nothing) return false;
    const TBox b = Grown(box, gap_ / 2);
    const double k = layout_.UnitsPerCm;
    const TMapPoint lo{(b.Left() - layout_.SouthWest.X) / k,
                       (layout_.SouthWest.Y - b.Bottom()) / k};
    const TMapPoint hi{(b.Right() - layout_.SouthWest.X) / k, (layout_.SouthWest.Y - b.Top()) / k};
    const auto meets = [&](const TCircle& circle, const std::vector<TArcSpan>& spans) {
      return CircleMayMeet(circle, lo, hi) &&
             std::any_of(spans.begin(), spans.end(),
                         [&](const TArcSpan& span) { return SpanMeetsBox(circle, span, lo, hi); });
    };
    for (const auto* curves : {&plan_.Curves, &plan_.EarlierCurves}) {
      if (clear_of == (curves == &plan_.Curves ? TClearOf::Earlier : TClearOf::Last)) continue;
      for (const TDrawnCurve& curve : *curves)
        if (meets(curve.Circle, curve.Spans)) return true;
    }
    if (Fix() && clear_of == TClearOf::All) {
      for (const TCirclePieces& circle : Fix()->Circles)
        if (meets(circle.Circle, circle.Spans)) return true;
    }
    return false;
  }

  bool ShaftMeets(const TBox& box) const {
    return std::any_of(plan_.Bases.begin(), plan_.Bases.end(),
                       [&](const TBaseMark& m) { return SegmentMeetsBox(m.Shaft, box); });
  }

  // Wholly on the page, clear of the texts and marks placed and of the curves.
  bool Free(const TBox& box, TClearOf clear_of = TClearOf::All) const {
    return box.Valid() && layout_.Page.Contains(box) && !taken_.Overlaps(Grown(box, gap_ / 2)) &&
           !CurveMeets(box, clear_of);
  }

  TLabel& Add(TLabelKind kind, const std::u16string& text, const TBox& box, bool upwards = false) {
    TLabel label;
    label.Kind = kind;
    label.Text = text;
    label.Box = box;
    label.Upwards = upwards;
    label.Ground = ShaftMeets(box);
    taken_.Add(box);
    plan_.Labels.push_back(label);
    return plan_.Labels.back();
  }

  void AddPointRings(const road::TRunRecord& run) {
    const double r = layout_.PointRadius + layout_.ThinLine;
    for (const road::TRunCurve& curve : run.Curves) {
      for (const auto& [x_cm, y_cm] : curve.Points) {
        const TPoint p = layout_.ToDevice({y_cm, x_cm});
        taken_.Add(TBox{p.X - r, p.Y - r, 2 * r, 2 * r});
      }
    }
  }

  // The point itself with its name beside it where it lies on the page, else
  // a pointer from the board's edge towards it with the name at its head.
  void PlanBase(const TMapPoint& point, const std::u16string& name) {
    const double r = layout_.PointRadius * 1.6;
    const TPoint p = layout_.ToDevice(point);
    const bool finite = std::isfinite(p.X) && std::isfinite(p.Y);
    const TBox size = CentredBox(label_, TPoint{0, 0}, name);
    TBaseMark mark;
    if (finite && layout_.Page.Contains(p)) {
      mark.Shape = {p + TPoint{0, -r * 1.2}, p + TPoint{r, r * 0.8}, p + TPoint{-r, r * 0.8}};
      taken_.Add(BoundingBox(mark.Shape));
      plan_.Bases.push_back(mark);
      // Right of it, left, above, below.
      const double side = r * 1.4 + size.Width() / 2;
      const double up = r * 1.2 + gap_ + size.Height() / 2;
      for (const TPoint offset :
           {TPoint{side, -r * 0.4}, TPoint{-side, -r * 0.4}, TPoint{0, -up}, TPoint{0, up}}) {
        const TBox box = size.Translated(p + offset);
        if (Free(box)) {
          Add(TLabelKind::BaseName, name, box);
          return;
        }
      }
      return;
    }
    TPoint d = finite ? p - Board().Centre() : TPoint{0, 0};
    const double length = std::hypot(d.X, d.Y);
    if (!(length > 0)) return;
    d /= length;
    const TPoint from = EdgeTowards(Board(), Board().Centre() + d * length);
    // Across the tick texts of the south and west edges, the head beyond them.
    const double near = 1e-9 * std::max<double>(1, Board().Width() + Board().Height());
    double beyond = 0;
    if (!south_.empty() && from.Y >= Board().Bottom() - near)
      beyond = TickReach(layout_, small_.Height());
    if (!west_.empty() && from.X <= Board().Left() + near)
      beyond = std::max(beyond, TickReach(layout_, west_width_));
    const TPoint to = from + d * (layout_.PointerLength + beyond);
    const TPoint across{-d.Y, d.X};
    const double head = layout_.PointerLength * 0.35;
    mark.Pointer = true;
    mark.Shaft = TSegment{from, to - d * head * 0.5};
    mark.Shape = {to, to - d * head + across * head * 0.45, to - d * head - across * head * 0.45};
    taken_.Add(BoundingBox(mark.Shape));
    plan_.Bases.push_back(mark);
    const double reach =
        size.Width() / 2 * std::fabs(d.X) + size.Height() / 2 * std::fabs(d.Y) + gap_;
    const TBox box = size.Translated(to + d * reach);
    if (Free(box)) Add(TLabelKind::BaseName, name, box);
  }

  // The major ticks of the south and west edges and their texts.
  void PlanTickCandidates() {
    if (!(frame_.Width >= 0 && frame_.Height >= 0) || !frame_.TrueScale) return;
    const auto east = TickPositions(frame_.Width, layout_.Ticks.Step);
    const auto north = TickPositions(frame_.Height, layout_.Ticks.Step);
    const size_t major = static_cast<size_t>(std::max(layout_.Ticks.MajorEvery, 1));
    const double edge = layout_.BoardLine / 2 + gap_;
    // Under the south edge, centred on its tick; the corner's 0 here only.
    for (size_t i = 0; i < east.size(); i += major) {
      const std::u16string text = Text(east[i]);
      const double x = layout_.ToDevice({east[i], 0}).X;
      const TBox box = CentredBox(small_, TPoint{x, 0}, text);
      south_.push_back({text, box.Translated(0, Board().Bottom() + edge - box.Top())});
    }
    // Left of the west edge, level with its tick, ending at the edge.
    for (size_t i = major; i < north.size(); i += major) {
      const std::u16string text = Text(north[i]);
      const double y = layout_.ToDevice({0, north[i]}).Y;
      const TBox box = CentredBox(small_, TPoint{0, y}, text);
      west_.push_back({text, box.Translated(Board().Left() - edge - box.Right(), 0)});
      west_width_ = std::max(west_width_, box.Width());
    }
  }

  // Each beside its tick, or moved out a little where a point ring at the
  // edge is in the way.
  void PlanTickLabels() {
    for (const auto& [edge, away] :
         {std::pair{&south_, TPoint{0, 1}}, std::pair{&west_, TPoint{-1, 0}}}) {
      for (const auto& [text, box] : *edge) {
        for (int step = 0; step <= kTickSteps; ++step) {
          const TBox at = box.Translated(away * (step * gap_ / 2));
          if (Free(at)) {
            Add(TLabelKind::Tick, text, at);
            break;
          }
        }
      }
    }
  }

  // How far the tick texts placed reach beyond the south or the west edge.
  double TicksBeyond(bool south) const {
    double reach = 0;
    for (const TLabel& label : plan_.Labels) {
      if (label.Kind != TLabelKind::Tick) continue;
      if (south && label.Box.Top() >= Board().Bottom())
        reach = std::max(reach, label.Box.Bottom() - Board().Bottom());
      if (!south && label.Box.Right() <= Board().Left())
        reach = std::max(reach, Board().Left() - label.Box.Left());
    }
    return reach;
  }

  // The four edge coordinates outside the board, beyond the tick texts, each
  // in the middle of its edge unless a base mark is there: then a quarter of
  // the way along.
  void PlanEdgeLabels() {
    const TGridGeometry& g = run_.Geometry;
    const double half = (label_.Ascent() + label_.Descent()) / 2;
    const double south = std::max(layout_.Gap, TicksBeyond(true) + gap_) + half;
    const double west = std::max(layout_.Gap, TicksBeyond(false) + gap_) + half;
    constexpr double kAlong[] = {0.5, 0.25, 0.75};
    const std::pair<double, std::u16string> rows[] = {
        {Board().Top() - layout_.Gap - half, Text(g.Xn)}, {Board().Bottom() + south, Text(g.Xs)}};
    for (const auto& [y, text] : rows) {
      for (const double along : kAlong) {
        const TBox box =
            CentredBox(label_, TPoint{Board().Left() + Board().Width() * along, y}, text);
        if (Free(box) && !ShaftMeets(box)) {
          Add(TLabelKind::Edge, text, box);
          break;
        }
      }
    }
    // The west and east edges read upwards, along the edge.
    const std::pair<double, std::u16string> columns[] = {
        {Board().Left() - west, Text(g.Yw)}, {Board().Right() + layout_.Gap + half, Text(g.Ye)}};
    for (const auto& [x, text] : columns) {
      const double width = label_.Advance(text);
      for (const double along : kAlong) {
        const TBox box{x - half, Board().Bottom() - Board().Height() * along - width / 2, 2 * half,
                       width};
        if (Free(box) && !ShaftMeets(box)) {
          Add(TLabelKind::Edge, text, box, true);
          break;
        }
      }
    }
  }

  // The legend of two families at the window's top left, a line each, and
  // under it the line of a fix; each cut short with "…" where the window is
  // too narrow.
  void PlanScreenLegend() {
    struct TLine {
      std::u16string Text;
      TLabelKind Kind;
      bool Earlier;
    };
    std::vector<TLine> lines;
    for (const TLegendLine& entry : input_.Legend)
      lines.push_back({entry.Text, TLabelKind::Legend, entry.Earlier});
    if (Fix() && Fix()->Position) lines.push_back({Fix()->Note, TLabelKind::Fix, false});
    const double lead = LegendStroke(label_) + LegendSpace(label_);
    const double height = label_.Ascent() + label_.Descent();
    TPoint at = *layout_.LegendOrigin;
    for (const TLine& line : lines) {
      const std::u16string text = label_.Elided(line.Text, layout_.Page.Right() - at.X - lead);
      const TBox box{at.X, at.Y, lead + label_.Advance(text), height};
      if (!text.empty() && layout_.Page.Contains(box)) {
        TLabel& label = Add(line.Kind, text, box);
        label.LeftAligned = true;
        label.Earlier = line.Earlier;
      }
      at.Y += label_.LineSpacing() * 1.2;
    }
  }

  // The position's name beside its cross and ellipse: towards the board's
  // middle, the other side, above, below, a little further out each round;
  // where curves leave no clear place, on a paper-coloured ground over them,
  // and where the grid points leave none either, over those, clear of the
  // texts only.
  void PlanFixName() {
    if (!Fix() || !Fix()->Position) return;
    const TFixLabels& fix = *Fix();
    const TBox size = CentredBox(label_, TPoint{0, 0}, fix.Name);
    const TBox& covered = fix.Covered;
    const double side = fix.P.X <= Board().Centre().X ? 1 : -1;
    std::vector<TBox> places;
    for (int round = 0; round < 8; ++round) {
      const double out = gap_ * (1 + 2 * round);
      const double dx = covered.Width() / 2 + out + size.Width() / 2;
      const double dy = covered.Height() / 2 + out + size.Height() / 2;
      for (const TPoint offset : {TPoint{side * dx, 0}, TPoint{-side * dx, 0}, TPoint{0, -dy},
                                  TPoint{0, dy}, TPoint{side * dx, -dy}, TPoint{side * dx, dy},
                                  TPoint{-side * dx, -dy}, TPoint{-side * dx, dy}})
        places.push_back(size.Translated(fix.P + offset));
    }
    for (const TBox& box : places) {
      if (Free(box)) {
        Add(TLabelKind::Fix, fix.Name, box);
        return;
      }
    }
    for (const TBox& box : places) {
      if (Free(box, TClearOf::Nothing)) {
        Add(TLabelKind::Fix, fix.Name, box).Ground = true;
        return;
      }
    }
    for (const TBox& box : places) {
      const TBox grown = Grown(box, gap_ / 2);
      const bool clear = !grown.Intersects(covered) &&
                         std::none_of(plan_.Labels.begin(), plan_.Labels.end(),
                                      [&](const TLabel& l) { return grown.Intersects(l.Box); });
      if (layout_.Page.Contains(box) && clear) {
        Add(TLabelKind::Fix, fix.Name, box).Ground = true;
        return;
      }
    }
  }

  // Each curve's angle beside it, inside the board clear of the ticks (and
  // in the view, when one is given): on its longest piece as near the middle
  // as it fits, outside the circle or inside; with two families, where no
  // place is clear of both, clear of its own family on a paper-coloured
  // ground over the other's lines; left out when no piece has room.
  void PlanCurveLabels(const std::vector<TDrawnCurve>& curves, bool earlier) {
    const double in = layout_.MajorTickLength + gap_;
    const TBox inner = Board().Adjusted(in, in, -in, -in);
    // With two families, where their curves lie close together, the finer
    // positions find room clear of both that the coarse ones miss; one family,
    // and a place on a ground of its own, keep to the coarse ones, which cost
    // a sixth as much where no place is found.
    static const std::vector<double> kCoarse = AlongPositions(false);
    static const std::vector<double> kFine = AlongPositions(true);
    const TClearOf own = earlier ? TClearOf::Earlier : TClearOf::Last;
    for (const TDrawnCurve& curve : curves) {
      const std::u16string text = Text(curve.U) + u'\u00B0';
      const TBox size = CentredBox(label_, TPoint{0, 0}, text);
      std::vector<TArcSpan> spans = curve.Spans;
      std::stable_sort(spans.begin(), spans.end(),
                       [](const auto& a, const auto& b) { return a.Sweep > b.Sweep; });
      // In a view, also the pieces of the curve in it: where the curve is
      // many times as long as the view, the positions along its whole pieces
      // can all miss it.
      std::vector<TArcSpan> seen;
      if (view_) {
        seen = SpansInBox(curve.Circle, spans, view_lo_, view_hi_);
        std::stable_sort(seen.begin(), seen.end(),
                         [](const auto& a, const auto& b) { return a.Sweep > b.Sweep; });
      }
      const auto place = [&](TClearOf clear_of, bool fine) -> std::optional<TBox> {
        const struct {
          const std::vector<TArcSpan>* Pieces;
          const std::vector<double>* Positions;
        } rounds[] = {{&spans, &kCoarse}, {&spans, fine ? &kFine : nullptr}, {&seen, &kCoarse}};
        for (const auto& round : rounds) {
          if (round.Positions == nullptr) continue;
          for (const TArcSpan& span : *round.Pieces) {
            for (const double along : *round.Positions) {
              const ext::Ext angle = span.Start + span.Sweep * along;
              const TPoint on = layout_.ToDevice(PointAt(curve.Circle, angle));
              for (const int side : {1, -1}) {
                // Away from the curve along its normal (north is up).
                const double dx = side * std::cos(static_cast<double>(angle));
                const double dy = -side * std::sin(static_cast<double>(angle));
                const double reach = (size.Width() / 2 + gap_) * std::fabs(dx) +
                                     (size.Height() / 2 + gap_) * std::fabs(dy);
                const TBox at = size.Translated(on + TPoint{dx, dy} * reach);
                if (inner.Contains(at) && (!view_ || view_->Contains(at)) && Free(at, clear_of))
                  return at;
              }
            }
          }
        }
        return std::nullopt;
      };
      if (const std::optional<TBox> box = place(TClearOf::All, input_.Earlier != nullptr)) {
        Add(TLabelKind::Curve, text, *box).Earlier = earlier;
      } else if (input_.Earlier) {
        if (const std::optional<TBox> over = place(own, false)) {
          TLabel& label = Add(TLabelKind::Curve, text, *over);
          label.Earlier = earlier;
          label.Ground = true;
        }
      }
    }
  }

  // The title above the board, the base points and the angles below it,
  // clear of what lies there.
  void PlanMarginText() {
    const double height = margin_.Ascent() + margin_.Descent();
    const auto line = [&](const std::u16string& text, double x, double top) {
      return TBox{x, top, margin_.Advance(text), height};
    };
    const TBox& page = layout_.Page;
    const std::u16string& title = input_.Title;
    const double width = margin_.Advance(title);
    const double top = page.Top() + (Board().Top() - page.Top()) * 0.4 - margin_.Ascent();
    for (const TBox& box :
         {line(title, Board().Left(), top), line(title, Board().Right() - width, top),
          line(title, Board().Left(), page.Top() + gap_)}) {
      if (Free(box) && !ShaftMeets(box)) {
        Add(TLabelKind::Margin, title, box);
        break;
      }
    }
    // The lines below, moved down past a pointer and its name: the base
    // points and the angles, or the legend of two families.
    struct TLine {
      std::u16string Text;
      TLabelKind Kind = TLabelKind::Margin;
      bool Earlier = false;
    };
    std::vector<TLine> lines;
    for (const TLegendLine& entry : input_.Legend)
      lines.push_back({entry.Text, TLabelKind::Legend, entry.Earlier});
    if (lines.empty()) lines = {{input_.BasePoints}, {input_.Angles}};
    const double lead = input_.Legend.empty() ? 0 : LegendStroke(margin_) + LegendSpace(margin_);
    const double spacing = margin_.LineSpacing() * 1.3;
    const double below = spacing * static_cast<double>(lines.size() - 1) + height;
    double first =
        Board().Bottom() + layout_.Gap + layout_.PointerLength + spacing * 1.2 - margin_.Ascent();
    for (; first + below <= page.Bottom(); first += spacing / 4) {
      std::vector<TBox> boxes;
      for (size_t i = 0; i < lines.size(); ++i) {
        TBox box = line(lines[i].Text, Board().Left(), first + spacing * static_cast<double>(i));
        box.W = box.Width() + lead;
        boxes.push_back(box);
      }
      if (std::all_of(boxes.begin(), boxes.end(),
                      [&](const TBox& box) { return Free(box) && !ShaftMeets(box); })) {
        for (size_t i = 0; i < lines.size(); ++i) {
          TLabel& label = Add(lines[i].Kind, lines[i].Text, boxes[i]);
          label.LeftAligned = lines[i].Kind == TLabelKind::Legend;
          label.Earlier = lines[i].Earlier;
        }
        break;
      }
    }
  }

  const road::TRunRecord& run_;
  const TLabelLayout& layout_;
  const TLabelInput& input_;
  const TMapFrame frame_;
  TLabelPlan plan_;
  TBoxIndex taken_;
  const TTextMeasure& small_;
  const TTextMeasure& label_;
  const TTextMeasure& margin_;
  const double gap_;
  // The part of the page in view, where the curves' angles are placed,
  // and it on the map.
  std::optional<TBox> view_;
  TMapPoint view_lo_, view_hi_;
  std::vector<std::pair<std::u16string, TBox>> south_;
  std::vector<std::pair<std::u16string, TBox>> west_;
  double west_width_ = 0;
};

}  // namespace

TBox CentredBox(const TTextMeasure& measure, const TPoint& centre, std::u16string_view text) {
  const double width = measure.Advance(text);
  const double height = measure.Ascent() + measure.Descent();
  return {centre.X - width / 2, centre.Y - height / 2, width, height};
}

std::vector<TDrawnCurve> DrawnCurves(const road::TRunRecord& run, const TMapFrame& frame) {
  std::vector<TDrawnCurve> curves;
  for (const road::TRunCurve& curve : run.Curves) {
    const auto circle = CurveCircle(frame.A, frame.B, curve.U);
    if (!circle) continue;
    TDrawnCurve drawn{curve.U, *circle,
                      CurveOnBoard(*circle, frame.A, frame.B, frame.Width, frame.Height)};
    if (!drawn.Spans.empty()) curves.push_back(std::move(drawn));
  }
  return curves;
}

std::vector<TArcSpan> SpansInBox(const TCircle& circle, const std::vector<TArcSpan>& spans,
                                 const TMapPoint& lo, const TMapPoint& hi) {
  std::vector<TArcSpan> parts;
  if (!(lo.East <= hi.East && lo.North <= hi.North)) return parts;
  // The whole circle cut to the box, with the box's corner lo at 0.
  const TCircle shifted{{circle.Centre.East - lo.East, circle.Centre.North - lo.North},
                        circle.Radius};
  const std::vector<TArcSpan> in_box =
      CircleOnBoard(shifted, hi.East - lo.East, hi.North - lo.North);
  const ext::Ext two_pi = 2 * kPi;
  for (const TArcSpan& span : spans) {
    if (!(span.Sweep > 0)) continue;
    std::vector<TArcSpan> pieces;
    for (const TArcSpan& box : in_box) {
      // The box's piece from the span's start: [d, d + sweep), and the part
      // of it past a whole turn, which comes round to the span's start.
      ext::Ext d = ext::fmod(box.Start - span.Start, two_pi);
      if (d < 0) d += two_pi;
      const ext::Ext end = d + box.Sweep;
      if (d < span.Sweep) pieces.push_back({d, std::min(end, span.Sweep) - d});
      if (end > two_pi) pieces.push_back({0, std::min(end - two_pi, span.Sweep)});
    }
    std::sort(pieces.begin(), pieces.end(),
              [](const TArcSpan& a, const TArcSpan& b) { return a.Start < b.Start; });
    for (const TArcSpan& piece : pieces)
      if (piece.Sweep > 0) parts.push_back({span.Start + piece.Start, piece.Sweep});
  }
  return parts;
}

double TextGap(const TLabelLayout& layout) {
  return std::max(2 * layout.ThinLine, layout.Gap / 4);
}

double TickReach(const TLabelLayout& layout, double size) {
  const double gap = TextGap(layout);
  return layout.BoardLine / 2 + gap + kTickSteps * gap / 2 + size + gap;
}

double LegendStroke(const TTextMeasure& font) {
  return font.Advance(u"MM");
}

double LegendSpace(const TTextMeasure& font) {
  return font.CharAdvance(u' ');
}

TLabelPlan PlanLabels(const road::TRunRecord& run, const TLabelLayout& layout,
                      const TLabelInput& input) {
  return TPlanner(run, layout, input).Plan();
}

}  // namespace goniogrid::plot
