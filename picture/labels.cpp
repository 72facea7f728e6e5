#include "picture/labels.h"

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "picture/box_index.h"
#include "picture/text.h"
#include "plot/ticks.h"

namespace goniogrid::picture {
namespace {

// Where the ray from the board's centre towards p leaves the board.
QPointF EdgeTowards(const QRectF& board, const QPointF& p) {
  const QPointF c = board.center();
  const QPointF d = p - c;
  qreal t = 1;
  if (d.x() != 0)
    t = std::min(t, (d.x() > 0 ? board.right() - c.x() : board.left() - c.x()) / d.x());
  if (d.y() != 0)
    t = std::min(t, (d.y() > 0 ? board.bottom() - c.y() : board.top() - c.y()) / d.y());
  return c + d * std::max<qreal>(t, 0);
}

// Whether the segment passes through the box (Liang-Barsky clipping).
bool SegmentMeetsBox(const QLineF& line, const QRectF& box) {
  if (line.isNull()) return false;
  qreal t0 = 0, t1 = 1;
  const qreal dx = line.dx(), dy = line.dy();
  const qreal p[] = {-dx, dx, -dy, dy};
  const qreal q[] = {line.x1() - box.left(), box.right() - line.x1(), line.y1() - box.top(),
                     box.bottom() - line.y1()};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const qreal r = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, r);
    } else {
      t1 = std::min(t1, r);
    }
    if (t0 > t1) return false;
  }
  return true;
}

QRectF Grown(const QRectF& box, qreal by) {
  return box.adjusted(-by, -by, by, by);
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
  TPlanner(const road::TRunRecord& run, const TPictureLayout& layout, const QPaintDevice* device,
           const TPictureOverlay& overlay)
      : run_(run),
        layout_(layout),
        overlay_(overlay),
        frame_(plot::MapFrame(run)),
        taken_(layout.Page),
        small_(layout.SmallFont, device),
        label_(layout.LabelFont, device),
        margin_(layout.MarginFont, device),
        gap_(TextGap(layout)) {
    plan_.Board = QRectF(layout.ToDevice({0, frame_.Height}), layout.ToDevice({frame_.Width, 0}))
                      .normalized();
    plan_.Curves = DrawnCurves(run, frame_);
    if (overlay.Earlier) {
      plan_.Earlier = overlay.Earlier;
      plan_.EarlierCurves = DrawnCurves(*overlay.Earlier, plot::MapFrame(*overlay.Earlier));
      legend_ = LegendEntries(run, *overlay.Earlier);
    }
    plan_.Fix = FixDrawing(frame_, overlay, layout);
  }

  TPicturePlan Plan() {
    AddPointRings(run_);
    if (plan_.Earlier) AddPointRings(*plan_.Earlier);
    if (plan_.Fix && plan_.Fix->Position) taken_.Add(plan_.Fix->Covered());
    if (layout_.LegendOrigin) PlanScreenLegend();
    PlanTickCandidates();
    for (const TNamedMark& mark : NamedMarks(run_, overlay_)) PlanBase(mark.Point, mark.Name);
    PlanTickLabels();
    PlanEdgeLabels();
    PlanFixName();
    PlanCurveLabels(plan_.Curves, false);
    PlanCurveLabels(plan_.EarlierCurves, true);
    if (layout_.MarginText) PlanMarginText();
    return std::move(plan_);
  }

 private:
  const QRectF& Board() const { return plan_.Board; }

  // The curves a text keeps clear of: all of them (both families and the
  // circles of the fix), those of one family only (a text on a ground of its
  // own over the other family's lines), or none.
  enum class TClearOf { All, Last, Earlier, Nothing };

  // Whether such a curve passes within the clearance of the box.
  bool CurveMeets(const QRectF& box, TClearOf clear_of) const {
    if (clear_of == TClearOf::Nothing) return false;
    const QRectF b = Grown(box, gap_ / 2);
    const qreal k = layout_.UnitsPerCm;
    const plot::TMapPoint lo{(b.left() - layout_.SouthWest.x()) / k,
                             (layout_.SouthWest.y() - b.bottom()) / k};
    const plot::TMapPoint hi{(b.right() - layout_.SouthWest.x()) / k,
                             (layout_.SouthWest.y() - b.top()) / k};
    const auto meets = [&](const plot::TCircle& circle, const std::vector<plot::TArcSpan>& spans) {
      return std::any_of(spans.begin(), spans.end(), [&](const plot::TArcSpan& span) {
        return plot::SpanMeetsBox(circle, span, lo, hi);
      });
    };
    for (const auto* curves : {&plan_.Curves, &plan_.EarlierCurves}) {
      if (clear_of == (curves == &plan_.Curves ? TClearOf::Earlier : TClearOf::Last)) continue;
      for (const TDrawnCurve& curve : *curves)
        if (meets(curve.Circle, curve.Spans)) return true;
    }
    if (plan_.Fix && clear_of == TClearOf::All) {
      if (plan_.Fix->Danger && meets(plan_.Fix->Danger->Circle, plan_.Fix->Danger->Spans))
        return true;
      for (const TFixCircle& circle : plan_.Fix->Circles)
        if (meets(circle.Circle, circle.Spans)) return true;
    }
    return false;
  }

  bool ShaftMeets(const QRectF& box) const {
    return std::any_of(plan_.Bases.begin(), plan_.Bases.end(),
                       [&](const TBaseMark& m) { return SegmentMeetsBox(m.Shaft, box); });
  }

  // Wholly on the page, clear of the texts and marks placed and of the curves.
  bool Free(const QRectF& box, TClearOf clear_of = TClearOf::All) const {
    return box.isValid() && layout_.Page.contains(box) && !taken_.Overlaps(Grown(box, gap_ / 2)) &&
           !CurveMeets(box, clear_of);
  }

  TLabel& Add(TLabelKind kind, const QString& text, const QRectF& box, bool upwards = false) {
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
    const qreal r = layout_.PointRadius + layout_.ThinLine;
    for (const road::TRunCurve& curve : run.Curves) {
      for (const auto& [x_cm, y_cm] : curve.Points) {
        const QPointF p = layout_.ToDevice({y_cm, x_cm});
        taken_.Add(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r));
      }
    }
  }

  // The point itself with its name beside it where it lies on the page, else
  // a pointer from the board's edge towards it with the name at its head.
  void PlanBase(const plot::TMapPoint& point, const QString& name) {
    const qreal r = layout_.PointRadius * 1.6;
    const QPointF p = layout_.ToDevice(point);
    const bool finite = std::isfinite(p.x()) && std::isfinite(p.y());
    const QRectF size = CentredBox(label_, QPointF(0, 0), name);
    TBaseMark mark;
    if (finite && layout_.Page.contains(p)) {
      mark.Shape =
          QPolygonF({p + QPointF(0, -r * 1.2), p + QPointF(r, r * 0.8), p + QPointF(-r, r * 0.8)});
      taken_.Add(mark.Shape.boundingRect());
      plan_.Bases.push_back(mark);
      // Right of it, left, above, below.
      const qreal side = r * 1.4 + size.width() / 2;
      const qreal up = r * 1.2 + gap_ + size.height() / 2;
      for (const QPointF offset :
           {QPointF(side, -r * 0.4), QPointF(-side, -r * 0.4), QPointF(0, -up), QPointF(0, up)}) {
        const QRectF box = size.translated(p + offset);
        if (Free(box)) {
          Add(TLabelKind::BaseName, name, box);
          return;
        }
      }
      return;
    }
    QPointF d = finite ? p - Board().center() : QPointF(0, 0);
    const qreal length = std::hypot(d.x(), d.y());
    if (!(length > 0)) return;
    d /= length;
    const QPointF from = EdgeTowards(Board(), Board().center() + d * length);
    // Across the tick texts of the south and west edges, the head beyond them.
    const qreal near = 1e-9 * std::max<qreal>(1, Board().width() + Board().height());
    qreal beyond = 0;
    if (!south_.empty() && from.y() >= Board().bottom() - near)
      beyond = TickReach(layout_, small_.height());
    if (!west_.empty() && from.x() <= Board().left() + near)
      beyond = std::max(beyond, TickReach(layout_, west_width_));
    const QPointF to = from + d * (layout_.PointerLength + beyond);
    const QPointF across(-d.y(), d.x());
    const qreal head = layout_.PointerLength * 0.35;
    mark.Pointer = true;
    mark.Shaft = QLineF(from, to - d * head * 0.5);
    mark.Shape =
        QPolygonF({to, to - d * head + across * head * 0.45, to - d * head - across * head * 0.45});
    taken_.Add(mark.Shape.boundingRect());
    plan_.Bases.push_back(mark);
    const qreal reach =
        size.width() / 2 * std::fabs(d.x()) + size.height() / 2 * std::fabs(d.y()) + gap_;
    const QRectF box = size.translated(to + d * reach);
    if (Free(box)) Add(TLabelKind::BaseName, name, box);
  }

  // The major ticks of the south and west edges and their texts.
  void PlanTickCandidates() {
    if (!(frame_.Width >= 0 && frame_.Height >= 0) || !frame_.TrueScale) return;
    const auto east = plot::TickPositions(frame_.Width, layout_.Ticks.Step);
    const auto north = plot::TickPositions(frame_.Height, layout_.Ticks.Step);
    const size_t major = static_cast<size_t>(std::max(layout_.Ticks.MajorEvery, 1));
    const qreal edge = layout_.BoardLine / 2 + gap_;
    // Under the south edge, centred on its tick; the corner's 0 here only.
    for (size_t i = 0; i < east.size(); i += major) {
      const QString text = Text(east[i]);
      const qreal x = layout_.ToDevice({east[i], 0}).x();
      const QRectF box = CentredBox(small_, QPointF(x, 0), text);
      south_.push_back({text, box.translated(0, Board().bottom() + edge - box.top())});
    }
    // Left of the west edge, level with its tick, ending at the edge.
    for (size_t i = major; i < north.size(); i += major) {
      const QString text = Text(north[i]);
      const qreal y = layout_.ToDevice({0, north[i]}).y();
      const QRectF box = CentredBox(small_, QPointF(0, y), text);
      west_.push_back({text, box.translated(Board().left() - edge - box.right(), 0)});
      west_width_ = std::max(west_width_, box.width());
    }
  }

  // Each beside its tick, or moved out a little where a point ring at the
  // edge is in the way.
  void PlanTickLabels() {
    for (const auto& [edge, away] :
         {std::pair{&south_, QPointF(0, 1)}, std::pair{&west_, QPointF(-1, 0)}}) {
      for (const auto& [text, box] : *edge) {
        for (int step = 0; step <= kTickSteps; ++step) {
          const QRectF at = box.translated(away * (step * gap_ / 2));
          if (Free(at)) {
            Add(TLabelKind::Tick, text, at);
            break;
          }
        }
      }
    }
  }

  // How far the tick texts placed reach beyond the south or the west edge.
  qreal TicksBeyond(bool south) const {
    qreal reach = 0;
    for (const TLabel& label : plan_.Labels) {
      if (label.Kind != TLabelKind::Tick) continue;
      if (south && label.Box.top() >= Board().bottom())
        reach = std::max(reach, label.Box.bottom() - Board().bottom());
      if (!south && label.Box.right() <= Board().left())
        reach = std::max(reach, Board().left() - label.Box.left());
    }
    return reach;
  }

  // The four edge coordinates outside the board, beyond the tick texts, each
  // in the middle of its edge unless a base mark is there: then a quarter of
  // the way along.
  void PlanEdgeLabels() {
    const TGridGeometry& g = run_.Geometry;
    const qreal half = (label_.ascent() + label_.descent()) / 2;
    const qreal south = std::max(layout_.Gap, TicksBeyond(true) + gap_) + half;
    const qreal west = std::max(layout_.Gap, TicksBeyond(false) + gap_) + half;
    constexpr double kAlong[] = {0.5, 0.25, 0.75};
    const std::pair<qreal, QString> rows[] = {{Board().top() - layout_.Gap - half, Text(g.Xn)},
                                              {Board().bottom() + south, Text(g.Xs)}};
    for (const auto& [y, text] : rows) {
      for (const double along : kAlong) {
        const QRectF box =
            CentredBox(label_, QPointF(Board().left() + Board().width() * along, y), text);
        if (Free(box) && !ShaftMeets(box)) {
          Add(TLabelKind::Edge, text, box);
          break;
        }
      }
    }
    // The west and east edges read upwards, along the edge.
    const std::pair<qreal, QString> columns[] = {
        {Board().left() - west, Text(g.Yw)}, {Board().right() + layout_.Gap + half, Text(g.Ye)}};
    for (const auto& [x, text] : columns) {
      const qreal width = label_.horizontalAdvance(text);
      for (const double along : kAlong) {
        const QRectF box(x - half, Board().bottom() - Board().height() * along - width / 2,
                         2 * half, width);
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
      QString Text;
      TLabelKind Kind;
      bool Earlier;
    };
    std::vector<TLine> lines;
    for (const TLegendEntry& entry : legend_)
      lines.push_back({FamilyText(entry), TLabelKind::Legend, entry.Earlier});
    if (plan_.Fix && plan_.Fix->Position)
      lines.push_back({plan_.Fix->Note, TLabelKind::Fix, false});
    const qreal lead = LegendStroke(label_) + LegendSpace(label_);
    const qreal height = label_.ascent() + label_.descent();
    QPointF at = *layout_.LegendOrigin;
    for (const TLine& line : lines) {
      const QString text =
          label_.elidedText(line.Text, Qt::ElideRight, layout_.Page.right() - at.x() - lead);
      const QRectF box(at, QSizeF(lead + label_.horizontalAdvance(text), height));
      if (!text.isEmpty() && layout_.Page.contains(box)) {
        TLabel& label = Add(line.Kind, text, box);
        label.LeftAligned = true;
        label.Earlier = line.Earlier;
      }
      at.ry() += label_.lineSpacing() * 1.2;
    }
  }

  // The position's name beside its cross and ellipse: towards the board's
  // middle, the other side, above, below, a little further out each round;
  // where curves leave no clear place, on a paper-coloured ground over them,
  // and where the grid points leave none either, over those, clear of the
  // texts only.
  void PlanFixName() {
    if (!plan_.Fix || !plan_.Fix->Position) return;
    const TFixDrawing& fix = *plan_.Fix;
    const QRectF size = CentredBox(label_, QPointF(0, 0), fix.Name);
    const QRectF covered = fix.Covered();
    const qreal side = fix.P.x() <= Board().center().x() ? 1 : -1;
    std::vector<QRectF> places;
    for (int round = 0; round < 8; ++round) {
      const qreal out = gap_ * (1 + 2 * round);
      const qreal dx = covered.width() / 2 + out + size.width() / 2;
      const qreal dy = covered.height() / 2 + out + size.height() / 2;
      for (const QPointF offset : {QPointF(side * dx, 0), QPointF(-side * dx, 0), QPointF(0, -dy),
                                   QPointF(0, dy), QPointF(side * dx, -dy), QPointF(side * dx, dy),
                                   QPointF(-side * dx, -dy), QPointF(-side * dx, dy)})
        places.push_back(size.translated(fix.P + offset));
    }
    for (const QRectF& box : places) {
      if (Free(box)) {
        Add(TLabelKind::Fix, fix.Name, box);
        return;
      }
    }
    for (const QRectF& box : places) {
      if (Free(box, TClearOf::Nothing)) {
        Add(TLabelKind::Fix, fix.Name, box).Ground = true;
        return;
      }
    }
    for (const QRectF& box : places) {
      const QRectF grown = Grown(box, gap_ / 2);
      const bool clear = !grown.intersects(covered) &&
                         std::none_of(plan_.Labels.begin(), plan_.Labels.end(),
                                      [&](const TLabel& l) { return grown.intersects(l.Box); });
      if (layout_.Page.contains(box) && clear) {
        Add(TLabelKind::Fix, fix.Name, box).Ground = true;
        return;
      }
    }
  }

  // Each curve's angle beside it, inside the board clear of the ticks: on
  // its longest piece as near the middle as it fits, outside the circle or
  // inside; with two families, where no place is clear of both, clear of its
  // own family on a paper-coloured ground over the other's lines; left out
  // when no piece has room.
  void PlanCurveLabels(const std::vector<TDrawnCurve>& curves, bool earlier) {
    const qreal in = layout_.MajorTickLength + gap_;
    const QRectF inner = Board().adjusted(in, in, -in, -in);
    // With two families, where their curves lie close together, the finer
    // positions find room clear of both that the coarse ones miss; one family,
    // and a place on a ground of its own, keep to the coarse ones, which cost
    // a sixth as much where no place is found.
    static const std::vector<double> kCoarse = AlongPositions(false);
    static const std::vector<double> kFine = AlongPositions(true);
    const TClearOf own = earlier ? TClearOf::Earlier : TClearOf::Last;
    for (const TDrawnCurve& curve : curves) {
      const QString text = Text(curve.U) + QChar(0x00B0);
      const QRectF size = CentredBox(label_, QPointF(0, 0), text);
      std::vector<plot::TArcSpan> spans = curve.Spans;
      std::stable_sort(spans.begin(), spans.end(),
                       [](const auto& a, const auto& b) { return a.Sweep > b.Sweep; });
      const auto place = [&](TClearOf clear_of, bool fine) -> std::optional<QRectF> {
        for (const auto* positions : {&kCoarse, &kFine}) {
          if (positions == &kFine && !fine) break;
          for (const plot::TArcSpan& span : spans) {
            for (const double along : *positions) {
              const ext::Ext angle = span.Start + span.Sweep * along;
              const QPointF on = layout_.ToDevice(plot::PointAt(curve.Circle, angle));
              for (const int side : {1, -1}) {
                // Away from the curve along its normal (north is up).
                const qreal dx = side * std::cos(static_cast<double>(angle));
                const qreal dy = -side * std::sin(static_cast<double>(angle));
                const qreal reach = (size.width() / 2 + gap_) * std::fabs(dx) +
                                    (size.height() / 2 + gap_) * std::fabs(dy);
                const QRectF at = size.translated(on + QPointF(dx, dy) * reach);
                if (inner.contains(at) && Free(at, clear_of)) return at;
              }
            }
          }
        }
        return std::nullopt;
      };
      if (const std::optional<QRectF> box = place(TClearOf::All, plan_.Earlier != nullptr)) {
        Add(TLabelKind::Curve, text, *box).Earlier = earlier;
      } else if (plan_.Earlier) {
        if (const std::optional<QRectF> over = place(own, false)) {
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
    const qreal height = margin_.ascent() + margin_.descent();
    const auto line = [&](const QString& text, qreal x, qreal top) {
      return QRectF(x, top, margin_.horizontalAdvance(text), height);
    };
    const QRectF& page = layout_.Page;
    const QString title = SheetTitle(run_);
    const qreal width = margin_.horizontalAdvance(title);
    const qreal top = page.top() + (Board().top() - page.top()) * 0.4 - margin_.ascent();
    for (const QRectF& box :
         {line(title, Board().left(), top), line(title, Board().right() - width, top),
          line(title, Board().left(), page.top() + gap_)}) {
      if (Free(box) && !ShaftMeets(box)) {
        Add(TLabelKind::Margin, title, box);
        break;
      }
    }
    // The lines below, moved down past a pointer and its name: the base
    // points and the angles, or the legend of two families.
    struct TLine {
      QString Text;
      TLabelKind Kind = TLabelKind::Margin;
      bool Earlier = false;
    };
    std::vector<TLine> lines;
    for (const TLegendEntry& entry : legend_)
      lines.push_back({FamilyText(entry), TLabelKind::Legend, entry.Earlier});
    if (lines.empty()) lines = {{SheetBasePoints(run_)}, {SheetAngles(run_)}};
    const qreal lead = legend_.empty() ? 0 : LegendStroke(margin_) + LegendSpace(margin_);
    const qreal spacing = margin_.lineSpacing() * 1.3;
    const qreal below = spacing * static_cast<qreal>(lines.size() - 1) + height;
    qreal first =
        Board().bottom() + layout_.Gap + layout_.PointerLength + spacing * 1.2 - margin_.ascent();
    for (; first + below <= page.bottom(); first += spacing / 4) {
      std::vector<QRectF> boxes;
      for (size_t i = 0; i < lines.size(); ++i) {
        QRectF box = line(lines[i].Text, Board().left(), first + spacing * static_cast<qreal>(i));
        box.setWidth(box.width() + lead);
        boxes.push_back(box);
      }
      if (std::all_of(boxes.begin(), boxes.end(),
                      [&](const QRectF& box) { return Free(box) && !ShaftMeets(box); })) {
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
  const TPictureLayout& layout_;
  const TPictureOverlay& overlay_;
  const plot::TMapFrame frame_;
  std::vector<TLegendEntry> legend_;
  TPicturePlan plan_;
  TBoxIndex taken_;
  const QFontMetricsF small_;
  const QFontMetricsF label_;
  const QFontMetricsF margin_;
  const qreal gap_;
  std::vector<std::pair<QString, QRectF>> south_;
  std::vector<std::pair<QString, QRectF>> west_;
  qreal west_width_ = 0;
};

}  // namespace

std::vector<TDrawnCurve> DrawnCurves(const road::TRunRecord& run, const plot::TMapFrame& frame) {
  std::vector<TDrawnCurve> curves;
  for (const road::TRunCurve& curve : run.Curves) {
    const auto circle = plot::CurveCircle(frame.A, frame.B, curve.U);
    if (!circle) continue;
    TDrawnCurve drawn{curve.U, *circle,
                      plot::CurveOnBoard(*circle, frame.A, frame.B, frame.Width, frame.Height)};
    if (!drawn.Spans.empty()) curves.push_back(std::move(drawn));
  }
  return curves;
}

qreal TextGap(const TPictureLayout& layout) {
  return std::max(2 * layout.ThinLine, layout.Gap / 4);
}

qreal TickReach(const TPictureLayout& layout, qreal size) {
  const qreal gap = TextGap(layout);
  return layout.BoardLine / 2 + gap + kTickSteps * gap / 2 + size + gap;
}

TPicturePlan PlanPicture(const road::TRunRecord& run, const TPictureLayout& layout,
                         const QPaintDevice* device, const TPictureOverlay& overlay) {
  return TPlanner(run, layout, device, overlay).Plan();
}

}  // namespace goniogrid::picture
