#include "picture/labels.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <optional>

#include "picture/box_index.h"
#include "picture/style.h"
#include "picture/text.h"

namespace goniogrid::picture {
namespace {

bool Overlaps(const QRectF& box, const std::vector<QRectF>& taken) {
  return std::any_of(taken.begin(), taken.end(),
                     [&box](const QRectF& t) { return t.intersects(box); });
}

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

}  // namespace

// Outside the circle where the label fits, else inside.
void PaintCurveLabels(QPainter& painter, const std::vector<TDrawnCurve>& curves,
                      const TPictureLayout& layout, const QRectF& board, TBoxIndex& taken,
                      const QColor& color) {
  painter.setFont(layout.LabelFont);
  painter.setPen(color);
  const QFontMetricsF metrics(layout.LabelFont, painter.device());
  const qreal gap = std::max(layout.ArcLine, layout.Gap / 3);
  const QRectF inner = board.adjusted(gap, gap, -gap, -gap);
  constexpr double kAlong[] = {0.5, 0.35, 0.65, 0.2, 0.8, 0.1, 0.9};
  for (const TDrawnCurve& curve : curves) {
    const QString text = Text(curve.U) + QChar(0x00B0);
    const auto longest =
        std::max_element(curve.Spans.begin(), curve.Spans.end(),
                         [](const auto& a, const auto& b) { return a.Sweep < b.Sweep; });
    const QRectF size = CentredBox(metrics, QPointF(0, 0), text);
    std::optional<QRectF> chosen;
    for (const int side : {1, -1}) {
      for (const double along : kAlong) {
        const long double angle = longest->Start + longest->Sweep * along;
        const QPointF on = layout.ToDevice(plot::PointAt(curve.Circle, angle));
        // Outwards from the centre, on the device (north is up).
        const qreal dx = side * std::cos(static_cast<double>(angle));
        const qreal dy = -side * std::sin(static_cast<double>(angle));
        const qreal reach =
            (size.width() / 2 + gap) * std::fabs(dx) + (size.height() / 2 + gap) * std::fabs(dy);
        const QRectF box = size.translated(on + QPointF(dx, dy) * reach);
        if (inner.contains(box) && !taken.Overlaps(box)) {
          chosen = box;
          break;
        }
      }
      if (chosen) break;
    }
    if (!chosen) continue;
    taken.Add(*chosen);
    DrawCentred(painter, chosen->center(), text);
  }
}

QRectF PaintBasePoint(QPainter& painter, const TPictureLayout& layout, const QRectF& board,
                      const plot::TMapPoint& point, const QString& name) {
  painter.setFont(layout.LabelFont);
  const QFontMetricsF metrics(layout.LabelFont, painter.device());
  const qreal r = layout.PointRadius * 1.6;
  const QPointF p = layout.ToDevice(point);
  const bool finite = std::isfinite(p.x()) && std::isfinite(p.y());
  if (finite && layout.Page.contains(p)) {
    // The point itself: a triangle with its name beside it.
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBaseColor);
    painter.drawPolygon(
        QPolygonF({p + QPointF(0, -r * 1.2), p + QPointF(r, r * 0.8), p + QPointF(-r, r * 0.8)}));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(kBaseColor);
    painter.drawText(p + QPointF(r * 1.4, -r * 0.4), name);
    return QRectF(p - QPointF(r, r * 1.2),
                  p + QPointF(r * 1.4 + metrics.horizontalAdvance(name), r))
        .normalized();
  }
  // A pointer from the board's edge towards the point.
  QPointF d = finite ? p - board.center() : QPointF(0, 0);
  const qreal length = std::hypot(d.x(), d.y());
  if (!(length > 0)) return QRectF();
  d /= length;
  const QPointF from = EdgeTowards(board, board.center() + d * length);
  const QPointF to = from + d * layout.PointerLength;
  const QPointF across(-d.y(), d.x());
  const qreal head = layout.PointerLength * 0.35;
  painter.setPen(Pen(kBaseColor, layout.ArcLine));
  painter.drawLine(from, to - d * head * 0.5);
  painter.setPen(Qt::NoPen);
  painter.setBrush(kBaseColor);
  painter.drawPolygon(
      QPolygonF({to, to - d * head + across * head * 0.45, to - d * head - across * head * 0.45}));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(kBaseColor);
  const QRectF box = CentredBox(metrics, QPointF(0, 0), name);
  const qreal reach = box.width() / 2 * std::fabs(d.x()) + box.height() / 2 * std::fabs(d.y());
  const QPointF centre = to + d * (reach + layout.ThinLine * 2);
  DrawCentred(painter, centre, name);
  return QRectF(from, to).normalized().united(box.translated(centre));
}

// Each in the middle of its edge unless a pointer is there: then a quarter of
// the way along.
void PaintEdgeLabels(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                     const QRectF& board, const std::vector<QRectF>& pointers) {
  const TGridGeometry& g = run.Geometry;
  painter.setFont(layout.LabelFont);
  painter.setPen(kBoardColor);
  const QFontMetricsF metrics(layout.LabelFont, painter.device());
  const qreal half = (metrics.ascent() + metrics.descent()) / 2;
  const qreal reach = layout.Gap + half;
  constexpr double kAlong[] = {0.5, 0.25, 0.75};
  // Along the north and south edges, west to east.
  const std::pair<qreal, QString> rows[] = {{board.top() - reach, Text(g.Xn)},
                                            {board.bottom() + reach, Text(g.Xs)}};
  for (const auto& [y, text] : rows) {
    const auto at = [&, &y = y, &text = text](double along) {
      return CentredBox(metrics, QPointF(board.left() + board.width() * along, y), text);
    };
    QRectF box = at(0.5);
    for (const double along : kAlong) {
      if (!Overlaps(at(along), pointers)) {
        box = at(along);
        break;
      }
    }
    DrawCentred(painter, box.center(), text);
  }
  // The west and east edges read upwards, along the edge.
  const std::pair<qreal, QString> columns[] = {{board.left() - reach, Text(g.Yw)},
                                               {board.right() + reach, Text(g.Ye)}};
  for (const auto& [x, text] : columns) {
    const qreal width = metrics.horizontalAdvance(text);
    const auto at = [&, &x = x](double along) {
      return QRectF(x - half, board.bottom() - board.height() * along - width / 2, 2 * half, width);
    };
    QRectF box = at(0.5);
    for (const double along : kAlong) {
      if (!Overlaps(at(along), pointers)) {
        box = at(along);
        break;
      }
    }
    painter.save();
    painter.translate(box.center());
    painter.rotate(-90);
    DrawCentred(painter, QPointF(0, 0), text);
    painter.restore();
  }
}

void PaintMarginText(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                     const QRectF& board, const std::vector<TLegendEntry>& legend) {
  painter.setFont(layout.MarginFont);
  painter.setPen(kBoardColor);
  const QFontMetricsF metrics(layout.MarginFont, painter.device());
  const qreal top_margin = board.top() - layout.Page.top();
  painter.drawText(QPointF(board.left(), layout.Page.top() + top_margin * 0.4), SheetTitle(run));
  const qreal line = metrics.lineSpacing() * 1.3;
  // Below the south edge's label and any pointer there.
  const qreal first = board.bottom() + layout.Gap + layout.PointerLength + line * 1.2;
  if (!legend.empty()) {
    PaintLegend(painter, legend, layout.MarginFont, QPointF(board.left(), first - metrics.ascent()),
                layout.ArcLine);
    return;
  }
  painter.drawText(QPointF(board.left(), first), SheetBasePoints(run));
  painter.drawText(QPointF(board.left(), first + line), SheetAngles(run));
}

}  // namespace goniogrid::picture
