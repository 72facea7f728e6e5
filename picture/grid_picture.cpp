#include "picture/grid_picture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "picture/box_index.h"
#include "picture/labels.h"
#include "picture/style.h"
#include "picture/text.h"
#include "plot/arc.h"

namespace goniogrid::picture {
namespace {

QRectF BoardRect(const plot::TMapFrame& frame, const TPictureLayout& layout) {
  return QRectF(layout.ToDevice({0, frame.Height}), layout.ToDevice({frame.Width, 0})).normalized();
}

// Draws the ticks; a tick label that would cover a point mark is left out.
// Returns the boxes of the labels drawn.
std::vector<QRectF> PaintTicks(QPainter& painter, const plot::TMapFrame& frame,
                               const TPictureLayout& layout, const QRectF& board,
                               const TBoxIndex& marks) {
  std::vector<QRectF> labels;
  if (!(frame.Width >= 0 && frame.Height >= 0) || !frame.TrueScale) return labels;
  painter.setPen(Pen(kTickColor, layout.ThinLine));
  const auto east = plot::TickPositions(frame.Width, layout.Ticks.Step);
  const auto north = plot::TickPositions(frame.Height, layout.Ticks.Step);
  const auto length = [&](size_t i) {
    return i % static_cast<size_t>(layout.Ticks.MajorEvery) == 0 ? layout.MajorTickLength
                                                                 : layout.TickLength;
  };
  for (size_t i = 0; i < east.size(); ++i) {
    const qreal x = layout.ToDevice({east[i], 0}).x();
    painter.drawLine(QPointF(x, board.bottom()), QPointF(x, board.bottom() - length(i)));
    painter.drawLine(QPointF(x, board.top()), QPointF(x, board.top() + length(i)));
  }
  for (size_t i = 0; i < north.size(); ++i) {
    const qreal y = layout.ToDevice({0, north[i]}).y();
    painter.drawLine(QPointF(board.left(), y), QPointF(board.left() + length(i), y));
    painter.drawLine(QPointF(board.right(), y), QPointF(board.right() - length(i), y));
  }

  // The major ticks of the south and west edges carry their centimetres,
  // inside the board; the corner's 0 is left out.
  painter.setFont(layout.SmallFont);
  painter.setPen(kTickTextColor);
  const QFontMetricsF metrics(layout.SmallFont, painter.device());
  const qreal gap = layout.ThinLine * 2;
  const size_t major = static_cast<size_t>(layout.Ticks.MajorEvery);
  for (size_t i = major; i < east.size(); i += major) {
    const QString text = Text(east[i]);
    const qreal x = layout.ToDevice({east[i], 0}).x();
    const QRectF box = CentredBox(
        metrics, QPointF(x, board.bottom() - layout.MajorTickLength - gap - metrics.height() / 2),
        text);
    if (box.right() > board.right()) break;
    if (marks.Overlaps(box)) continue;
    DrawCentred(painter, box.center(), text);
    labels.push_back(box);
  }
  for (size_t i = major; i < north.size(); i += major) {
    const QString text = Text(north[i]);
    const qreal y = layout.ToDevice({0, north[i]}).y();
    const QRectF box(board.left() + layout.MajorTickLength + gap, y - metrics.height() / 2,
                     metrics.horizontalAdvance(text), metrics.height());
    if (box.top() < board.top()) break;
    if (marks.Overlaps(box)) continue;
    DrawCentred(painter, box.center(), text);
    labels.push_back(box);
  }
  return labels;
}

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

void PaintArcs(QPainter& painter, const std::vector<TDrawnCurve>& curves,
               const TPictureLayout& layout) {
  painter.setPen(Pen(kArcColor, layout.ArcLine));
  painter.setBrush(Qt::NoBrush);
  for (const TDrawnCurve& curve : curves) {
    for (const plot::TArcSpan& span : curve.Spans) {
      const auto cubics = plot::SpanCubics(curve.Circle, span);
      QPainterPath path(layout.ToDevice(cubics.front().P0));
      for (const plot::TCubic& c : cubics)
        path.cubicTo(layout.ToDevice(c.P1), layout.ToDevice(c.P2), layout.ToDevice(c.P3));
      painter.drawPath(path);
    }
  }
}

void AddPointMarks(const road::TRunRecord& run, const TPictureLayout& layout, TBoxIndex& marks) {
  const qreal r = layout.PointRadius + layout.ThinLine;
  for (const road::TRunCurve& curve : run.Curves) {
    for (const auto& [x_cm, y_cm] : curve.Points) {
      const QPointF p = layout.ToDevice({y_cm, x_cm});
      marks.Add(QRectF(p.x() - r, p.y() - r, 2 * r, 2 * r));
    }
  }
}

void PaintPoints(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout) {
  const qreal r = layout.PointRadius;
  const qreal dot = std::max(layout.ThinLine, r / 3);
  for (const road::TRunCurve& curve : run.Curves) {
    for (const auto& [x_cm, y_cm] : curve.Points) {
      const QPointF p = layout.ToDevice({y_cm, x_cm});
      painter.setPen(Pen(kPointColor, layout.ThinLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(p, r, r);
      painter.setPen(Qt::NoPen);
      painter.setBrush(kPointColor);
      painter.drawEllipse(p, dot, dot);
    }
  }
  painter.setBrush(Qt::NoBrush);
}

}  // namespace

TPictureLayout ScreenLayout(const plot::TMapFrame& frame, const QSizeF& size, const QFont& font,
                            QPaintDevice* device) {
  TPictureLayout layout;
  layout.Page = QRectF(QPointF(0, 0), size);
  layout.LabelFont = font;
  layout.SmallFont = font;
  if (font.pixelSize() > 0) {
    layout.SmallFont.setPixelSize(std::max(7, font.pixelSize() * 5 / 6));
  } else {
    layout.SmallFont.setPointSizeF(std::max(5.5, font.pointSizeF() * 5 / 6));
  }
  layout.MarginFont = font;
  const QFontMetricsF metrics(font, device);
  const qreal line = metrics.height();
  layout.Gap = std::round(line / 3);
  layout.PointerLength = std::round(line * 1.5);
  layout.PointRadius = 2.5;
  layout.BoardLine = 1;
  layout.ArcLine = 1.2;
  layout.ThinLine = 1;
  layout.TickLength = 3;
  layout.MajorTickLength = 6;

  // Room for the edge labels, and for the pointers with their names.
  const qreal margin = layout.Gap + std::max(line, layout.PointerLength + line) + layout.Gap;
  const qreal room_w = std::max<qreal>(size.width() - 2 * margin, 1);
  const qreal room_h = std::max<qreal>(size.height() - 2 * margin, 1);
  const qreal w = std::fabs(static_cast<double>(frame.Width));
  const qreal h = std::fabs(static_cast<double>(frame.Height));
  qreal k = std::min(w > 0 ? room_w / w : INFINITY, h > 0 ? room_h / h : INFINITY);
  if (!std::isfinite(k) || !(k > 0)) k = 1;
  layout.UnitsPerCm = k;
  const QPointF centre(size.width() / 2, size.height() / 2);
  layout.SouthWest = QPointF(centre.x() - static_cast<qreal>(frame.Width) * k / 2,
                             centre.y() + static_cast<qreal>(frame.Height) * k / 2);
  layout.Ticks = plot::ChooseTicks(k, 5);
  return layout;
}

void PaintGridPicture(QPainter& painter, const road::TRunRecord& run,
                      const TPictureLayout& layout) {
  const plot::TMapFrame frame = plot::MapFrame(run);
  const QRectF board = BoardRect(frame, layout);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);

  TBoxIndex taken(board);
  AddPointMarks(run, layout, taken);
  for (const QRectF& label : PaintTicks(painter, frame, layout, board, taken)) taken.Add(label);
  painter.setPen(Pen(kBoardColor, layout.BoardLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(board);

  const std::vector<TDrawnCurve> curves = DrawnCurves(run, frame);
  PaintArcs(painter, curves, layout);
  PaintPoints(painter, run, layout);
  PaintCurveLabels(painter, curves, layout, board, taken);
  const std::vector<QRectF> pointers = {
      PaintBasePoint(painter, layout, board, frame.A, QStringLiteral("A")),
      PaintBasePoint(painter, layout, board, frame.B, QStringLiteral("B"))};
  PaintEdgeLabels(painter, run, layout, board, pointers);
  if (layout.MarginText) PaintMarginText(painter, run, layout, board);
  painter.restore();
}

}  // namespace goniogrid::picture
