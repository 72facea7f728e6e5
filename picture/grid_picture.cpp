#include "picture/grid_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "picture/labels.h"
#include "picture/overlay.h"
#include "picture/style.h"
#include "picture/text.h"
#include "picture/text_measure.h"
#include "plot/arc.h"
#include "plot/screen_layout.h"

namespace goniogrid::picture {
namespace {

// Whether a box is to be drawn: everything when no part is asked for.
bool Shown(const QRectF& box, const QRectF& visible) {
  return visible.isNull() || box.intersects(visible);
}

// The light ticks along the four edges, inside the board.
void PaintTicks(QPainter& painter, const plot::TMapFrame& frame, const TPictureLayout& layout,
                const QRectF& board, const QRectF& visible) {
  if (!(frame.Width >= 0 && frame.Height >= 0) || !frame.TrueScale) return;
  painter.setPen(Pen(kTickColor, layout.ThinLine));
  const auto east = plot::TickPositions(frame.Width, layout.Ticks.Step);
  const auto north = plot::TickPositions(frame.Height, layout.Ticks.Step);
  const size_t major = static_cast<size_t>(std::max(layout.Ticks.MajorEvery, 1));
  const auto line = [&](const QPointF& from, const QPointF& to) {
    if (Shown(QRectF(from, to).normalized().adjusted(-1, -1, 1, 1), visible))
      painter.drawLine(from, to);
  };
  for (size_t i = 0; i < east.size(); ++i) {
    const qreal length = i % major == 0 ? layout.MajorTickLength : layout.TickLength;
    const qreal x = layout.ToDevice({east[i], 0}).x();
    line(QPointF(x, board.bottom()), QPointF(x, board.bottom() - length));
    line(QPointF(x, board.top()), QPointF(x, board.top() + length));
  }
  for (size_t i = 0; i < north.size(); ++i) {
    const qreal length = i % major == 0 ? layout.MajorTickLength : layout.TickLength;
    const qreal y = layout.ToDevice({0, north[i]}).y();
    line(QPointF(board.left(), y), QPointF(board.left() + length, y));
    line(QPointF(board.right(), y), QPointF(board.right() - length, y));
  }
}

QPainterPath SpanPath(const plot::TCircle& circle, const plot::TArcSpan& span,
                      const TPictureLayout& layout) {
  const auto cubics = plot::SpanCubics(circle, span);
  QPainterPath path(layout.ToDevice(cubics.front().P0));
  for (const plot::TCubic& c : cubics)
    path.cubicTo(layout.ToDevice(c.P1), layout.ToDevice(c.P2), layout.ToDevice(c.P3));
  return path;
}

// The map's box under the visible part of the device.
std::pair<plot::TMapPoint, plot::TMapPoint> MapBox(const QRectF& visible,
                                                   const TPictureLayout& layout) {
  const qreal k = layout.UnitsPerCm;
  return {
      {(visible.left() - layout.SouthWest.x()) / k, (layout.SouthWest.y() - visible.bottom()) / k},
      {(visible.right() - layout.SouthWest.x()) / k, (layout.SouthWest.y() - visible.top()) / k}};
}

// The spans of a circle that are drawn: those that meet the visible part,
// whole, or (cut) only their pieces in it where they reach beyond it.
std::vector<plot::TArcSpan> DrawnSpans(const plot::TCircle& circle,
                                       const std::vector<plot::TArcSpan>& spans,
                                       const TPictureLayout& layout, const QRectF& visible,
                                       TCurveCut cut) {
  if (visible.isNull()) return spans;
  std::vector<plot::TArcSpan> drawn;
  for (const plot::TArcSpan& span : spans) {
    const QRectF around = SpanPath(circle, span, layout).controlPointRect();
    if (!Shown(around, visible)) continue;
    if (cut == TCurveCut::Whole || visible.contains(around)) {
      drawn.push_back(span);
      continue;
    }
    const auto [lo, hi] = MapBox(visible, layout);
    for (const plot::TArcSpan& piece : plot::SpansInBox(circle, {span}, lo, hi))
      drawn.push_back(piece);
  }
  return drawn;
}

void PaintArcs(QPainter& painter, const std::vector<TDrawnCurve>& curves,
               const TPictureLayout& layout, const QRectF& visible, TCurveCut cut,
               const QColor& color) {
  painter.setPen(Pen(color, layout.ArcLine));
  painter.setBrush(Qt::NoBrush);
  for (const TDrawnCurve& curve : curves) {
    for (const plot::TArcSpan& span : DrawnSpans(curve.Circle, curve.Spans, layout, visible, cut))
      painter.drawPath(SpanPath(curve.Circle, span, layout));
  }
}

// The run's points on the device, curve after curve.
std::vector<QPointF> DevicePoints(const road::TRunRecord& run, const TPictureLayout& layout) {
  std::vector<QPointF> points;
  for (const road::TRunCurve& curve : run.Curves)
    for (const auto& [x_cm, y_cm] : curve.Points) points.push_back(layout.ToDevice({y_cm, x_cm}));
  return points;
}

// The box a point's ring is drawn in, with room: what is tested against the
// visible part.
QRectF PointBox(const QPointF& p, qreal r) {
  return {p.x() - 2 * r, p.y() - 2 * r, 4 * r, 4 * r};
}

// Each point a ring with a dot in its centre, of one colour: all the rings
// with one pen, then all the dots with one brush (the same pixels as ring
// and dot point by point, with two changes of style instead of two per point).
// Only the points of `chosen` when given, else all; of those, the ones that
// meet the visible part.
void PaintPoints(QPainter& painter, const std::vector<QPointF>& points,
                 const std::vector<std::size_t>* chosen, const TPictureLayout& layout,
                 const QRectF& visible, const QColor& color) {
  const qreal r = layout.PointRadius;
  const qreal dot = std::max(layout.ThinLine, r / 3);
  const auto each_shown = [&](const auto& draw) {
    const auto one = [&](const QPointF& p) {
      if (Shown(PointBox(p, r), visible)) draw(p);
    };
    if (chosen) {
      for (const std::size_t i : *chosen) one(points[i]);
    } else {
      for (const QPointF& p : points) one(p);
    }
  };
  painter.setPen(Pen(color, layout.ThinLine));
  painter.setBrush(Qt::NoBrush);
  each_shown([&](const QPointF& p) { painter.drawEllipse(p, r, r); });
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  each_shown([&](const QPointF& p) { painter.drawEllipse(p, dot, dot); });
  painter.setBrush(Qt::NoBrush);
}

void PaintPieces(QPainter& painter, const std::vector<TDrawnCurve>& curves,
                 const std::vector<plot::TCurvePiece>& pieces, const TPictureLayout& layout,
                 const QColor& color) {
  painter.setPen(Pen(color, layout.ArcLine));
  painter.setBrush(Qt::NoBrush);
  for (const plot::TCurvePiece& piece : pieces)
    painter.drawPath(SpanPath(curves[piece.Curve].Circle, piece.Span, layout));
}

// A legend line: the stroke of its family's colour, then the text from the
// box's left, on the text's baseline.
void PaintLegendLine(QPainter& painter, const TLabel& label, const QColor& color,
                     const TPictureLayout& layout) {
  const QFontMetricsF metrics(painter.font(), painter.device());
  const qreal stroke = LegendStroke(metrics);
  const qreal baseline = label.Box.top() + metrics.ascent();
  const qreal middle = baseline - metrics.xHeight() / 2;
  painter.setPen(Pen(color, layout.ArcLine * 2));
  painter.drawLine(QPointF(label.Box.left(), middle), QPointF(label.Box.left() + stroke, middle));
  painter.setPen(color);
  painter.drawText(QPointF(label.Box.left() + stroke + LegendSpace(metrics), baseline), label.Text);
}

void PaintBases(QPainter& painter, const std::vector<TBaseMark>& bases,
                const TPictureLayout& layout) {
  for (const TBaseMark& mark : bases) {
    if (mark.Pointer) {
      painter.setPen(Pen(kBaseColor, layout.ArcLine));
      painter.drawLine(mark.Shaft);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBaseColor);
    painter.drawPolygon(mark.Shape);
    painter.setBrush(Qt::NoBrush);
  }
}

void PaintLabel(QPainter& painter, const TLabel& label, const TPictureLayout& layout) {
  const qreal gap = TextGap(layout);
  if (label.Ground)
    painter.fillRect(label.Box.adjusted(-gap / 2, -gap / 2, gap / 2, gap / 2), Qt::white);
  switch (label.Kind) {
    case TLabelKind::Tick:
      painter.setFont(layout.SmallFont);
      painter.setPen(kTickTextColor);
      break;
    case TLabelKind::Curve:
      painter.setFont(layout.LabelFont);
      painter.setPen(label.Earlier ? kSecondArcColor : kArcColor);
      break;
    case TLabelKind::Legend:
      painter.setFont(layout.MarginText ? layout.MarginFont : layout.LabelFont);
      PaintLegendLine(painter, label, label.Earlier ? kSecondArcColor : kArcColor, layout);
      return;
    case TLabelKind::Fix:
      // Its note in the legend's font: the margin's on a sheet.
      painter.setFont(layout.MarginText && label.LeftAligned ? layout.MarginFont
                                                             : layout.LabelFont);
      if (label.LeftAligned) {
        PaintLegendLine(painter, label, kFixColor, layout);
        return;
      }
      painter.setPen(kFixColor);
      break;
    case TLabelKind::BaseName:
      painter.setFont(layout.LabelFont);
      painter.setPen(kBaseColor);
      break;
    case TLabelKind::Margin:
      painter.setFont(layout.MarginFont);
      painter.setPen(kBoardColor);
      break;
    case TLabelKind::Edge:
      painter.setFont(layout.LabelFont);
      painter.setPen(kBoardColor);
      break;
  }
  if (label.Upwards) {
    painter.save();
    painter.translate(label.Box.center());
    painter.rotate(-90);
    DrawCentred(painter, QPointF(0, 0), label.Text);
    painter.restore();
  } else {
    DrawCentred(painter, label.Box.center(), label.Text);
  }
}

// The labels of `chosen` when given, else all; of those, the ones that meet
// the visible part.
void PaintLabels(QPainter& painter, const std::vector<TLabel>& labels,
                 const std::vector<std::size_t>* chosen, const TPictureLayout& layout,
                 const QRectF& visible) {
  const auto one = [&](const TLabel& label) {
    if (Shown(label.Box, visible)) PaintLabel(painter, label, layout);
  };
  if (chosen) {
    for (const std::size_t i : *chosen) one(labels[i]);
  } else {
    for (const TLabel& label : labels) one(label);
  }
}

}  // namespace

TPictureLayout ScreenLayout(const plot::TMapFrame& frame, const QSizeF& size, const QFont& font,
                            const QPaintDevice* device, int legend_lines,
                            const std::vector<plot::TMapPoint>& marks, qreal zoom) {
  TPictureLayout layout;
  layout.LabelFont = font;
  layout.SmallFont = font;
  if (font.pixelSize() > 0) {
    layout.SmallFont.setPixelSize(std::max(7, font.pixelSize() * 5 / 6));
  } else {
    layout.SmallFont.setPointSizeF(std::max(5.5, font.pointSizeF() * 5 / 6));
  }
  layout.MarginFont = font;
  // The room around the board and its size: plot/screen_layout.h, as the
  // page lays out its picture.
  const TQtTextMeasure label(font, device);
  const TQtTextMeasure small(layout.SmallFont, device);
  std::vector<plot::TMapPoint> pointed{frame.A, frame.B};
  pointed.insert(pointed.end(), marks.begin(), marks.end());
  const plot::TScreenLayout screen = plot::ScreenLayout(frame, size.width(), size.height(), label,
                                                        small, legend_lines, pointed, zoom);
  const plot::TLabelLayout& l = screen.Layout;
  layout.Page = QRectF(l.Page.X, l.Page.Y, l.Page.W, l.Page.H);
  layout.UnitsPerCm = l.UnitsPerCm;
  layout.SouthWest = QPointF(l.SouthWest.X, l.SouthWest.Y);
  layout.Gap = l.Gap;
  layout.PointerLength = l.PointerLength;
  layout.PointRadius = l.PointRadius;
  layout.BoardLine = l.BoardLine;
  layout.ArcLine = screen.ArcLine;
  layout.ThinLine = l.ThinLine;
  layout.TickLength = screen.TickLength;
  layout.MajorTickLength = l.MajorTickLength;
  layout.LegendOrigin = QPointF(l.LegendOrigin->X, l.LegendOrigin->Y);
  layout.Ticks = l.Ticks;
  layout.Zoom = screen.Zoom;
  layout.MostZoom = screen.MostZoom;
  return layout;
}

void PaintGridPicture(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                      const TPictureOverlay& overlay) {
  PaintPlannedPicture(painter, run, layout, PlanPicture(run, layout, painter.device(), overlay),
                      QRectF());
}

namespace {

// What of the plan is drawn besides what meets the visible part: a page's
// part, or the points thinned; all when neither.
struct TDrawnPart {
  const TPagePart* Part = nullptr;
  const std::vector<std::size_t>* Points = nullptr;
  const std::vector<std::size_t>* EarlierPoints = nullptr;
};

void PaintPicture(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                  const TPicturePlan& plan, const QRectF& visible, TCurveCut cut,
                  const TDrawnPart& drawn) {
  const plot::TMapFrame frame = plot::MapFrame(run);
  const TPagePart* part = drawn.Part;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  PaintTicks(painter, frame, layout, plan.Board, visible);
  painter.setPen(Pen(kBoardColor, layout.BoardLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(plan.Board);
  // The earlier family first, under the last run's.
  if (part) {
    PaintPieces(painter, plan.EarlierCurves, part->EarlierCurves, layout, kSecondArcColor);
    PaintPieces(painter, plan.Curves, part->Curves, layout, kArcColor);
  } else {
    PaintArcs(painter, plan.EarlierCurves, layout, visible, cut, kSecondArcColor);
    PaintArcs(painter, plan.Curves, layout, visible, cut, kArcColor);
  }
  if (plan.Earlier)
    PaintPoints(painter, DevicePoints(*plan.Earlier, layout),
                part ? &part->EarlierPoints : drawn.EarlierPoints, layout, visible,
                kSecondArcColor);
  PaintPoints(painter, DevicePoints(run, layout), part ? &part->Points : drawn.Points, layout,
              visible, kPointColor);
  if (plan.Fix) {
    if (cut == TCurveCut::ToVisible && !visible.isNull()) {
      // Its circles cut as the curves are.
      TFixDrawing fix = *plan.Fix;
      if (fix.Danger)
        fix.Danger->Spans = DrawnSpans(fix.Danger->Circle, fix.Danger->Spans, layout, visible, cut);
      for (TFixCircle& circle : fix.Circles)
        circle.Spans = DrawnSpans(circle.Circle, circle.Spans, layout, visible, cut);
      PaintFix(painter, fix, layout);
    } else {
      PaintFix(painter, *plan.Fix, layout);
    }
  }
  PaintBases(painter, plan.Bases, layout);
  PaintLabels(painter, plan.Labels, part ? &part->Labels : nullptr, layout, visible);
  painter.restore();
}

plot::TBox Box(const QRectF& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

// The boxes of a run's point rings on the device.
std::vector<plot::TBox> PointBoxes(const road::TRunRecord& run, const TPictureLayout& layout) {
  std::vector<plot::TBox> boxes;
  for (const QPointF& p : DevicePoints(run, layout))
    boxes.push_back(Box(PointBox(p, layout.PointRadius)));
  return boxes;
}

}  // namespace

void PaintPlannedPicture(QPainter& painter, const road::TRunRecord& run,
                         const TPictureLayout& layout, const TPicturePlan& plan,
                         const QRectF& visible, TCurveCut cut) {
  PaintPicture(painter, run, layout, plan, visible, cut, {});
}

std::vector<TPagePart> PageParts(const road::TRunRecord& run, const TPictureLayout& layout,
                                 const TPicturePlan& plan, const std::vector<QRectF>& windows) {
  // The curves are cut in map centimetres, each window widened by a few
  // line widths and a millimetre of the sheet: a cut end there lies beyond
  // the clip, flat caps and all.
  const qreal reach = 4 * layout.ArcLine + layout.UnitsPerCm / 10;
  std::vector<plot::TBox> map_windows, device_windows;
  for (const QRectF& w : windows) {
    const auto [lo, hi] = MapBox(w.adjusted(-reach, -reach, reach, reach), layout);
    map_windows.push_back({static_cast<double>(lo.East), static_cast<double>(lo.North),
                           static_cast<double>(hi.East - lo.East),
                           static_cast<double>(hi.North - lo.North)});
    device_windows.push_back(Box(w));
  }
  std::vector<TPagePart> parts(windows.size());
  const auto curves = plot::PiecesByWindow(plan.Curves, map_windows);
  const auto earlier_curves = plot::PiecesByWindow(plan.EarlierCurves, map_windows);
  const auto points = plot::BoxesByWindow(PointBoxes(run, layout), device_windows);
  std::vector<std::vector<std::size_t>> earlier_points(windows.size());
  if (plan.Earlier)
    earlier_points = plot::BoxesByWindow(PointBoxes(*plan.Earlier, layout), device_windows);
  std::vector<plot::TBox> label_boxes;
  for (const TLabel& label : plan.Labels) label_boxes.push_back(Box(label.Box));
  const auto labels = plot::BoxesByWindow(label_boxes, device_windows);
  for (size_t i = 0; i < windows.size(); ++i) {
    parts[i].Curves = curves[i];
    parts[i].EarlierCurves = earlier_curves[i];
    parts[i].Points = points[i];
    parts[i].EarlierPoints = earlier_points[i];
    parts[i].Labels = labels[i];
  }
  return parts;
}

void PaintPagePart(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                   const TPicturePlan& plan, const QRectF& window, const TPagePart& part) {
  TDrawnPart drawn;
  drawn.Part = &part;
  PaintPicture(painter, run, layout, plan, window, TCurveCut::Whole, drawn);
}

void PaintThinnedPicture(QPainter& painter, const road::TRunRecord& run,
                         const TPictureLayout& layout, const TPicturePlan& plan, qreal spacing) {
  const auto thinned = [&](const road::TRunRecord& r) {
    std::vector<plot::TPoint> points;
    for (const QPointF& p : DevicePoints(r, layout)) points.push_back({p.x(), p.y()});
    return plot::ThinnedPoints(points, spacing);
  };
  const std::vector<std::size_t> kept = thinned(run);
  std::vector<std::size_t> earlier_kept;
  if (plan.Earlier) earlier_kept = thinned(*plan.Earlier);
  TDrawnPart drawn;
  drawn.Points = &kept;
  drawn.EarlierPoints = &earlier_kept;
  PaintPicture(painter, run, layout, plan, QRectF(), TCurveCut::Whole, drawn);
}

}  // namespace goniogrid::picture
