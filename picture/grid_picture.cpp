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
#include "picture/overlay.h"
#include "picture/style.h"
#include "picture/text.h"
#include "plot/arc.h"
#include "plot/resection.h"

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
               const TPictureLayout& layout, const QColor& color) {
  painter.setPen(Pen(color, layout.ArcLine));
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

void PaintPoints(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                 const QColor& color) {
  const qreal r = layout.PointRadius;
  const qreal dot = std::max(layout.ThinLine, r / 3);
  for (const road::TRunCurve& curve : run.Curves) {
    for (const auto& [x_cm, y_cm] : curve.Points) {
      const QPointF p = layout.ToDevice({y_cm, x_cm});
      painter.setPen(Pen(color, layout.ThinLine));
      painter.setBrush(Qt::NoBrush);
      painter.drawEllipse(p, r, r);
      painter.setPen(Qt::NoPen);
      painter.setBrush(color);
      painter.drawEllipse(p, dot, dot);
    }
  }
  painter.setBrush(Qt::NoBrush);
}

// The base points of the families and the marks of a fix, each once, with
// its name.
struct TNamedMark {
  plot::TMapPoint Point;
  QString Name;
};

std::vector<TNamedMark> Marks(const plot::TMapFrame& frame, const std::vector<TLegendEntry>& legend,
                              const TPictureOverlay& overlay) {
  std::vector<TNamedMark> marks;
  const auto add = [&marks](const plot::TMapPoint& p, QChar name) {
    for (const TNamedMark& m : marks)
      if (m.Point.East == p.East && m.Point.North == p.North) return;
    marks.push_back({p, QString(name)});
  };
  if (legend.empty()) {
    add(frame.A, QLatin1Char('A'));
    add(frame.B, QLatin1Char('B'));
  }
  for (const TLegendEntry& entry : legend) {
    const plot::TMapFrame f = plot::MapFrame(*entry.Run);
    add(f.A, QChar(entry.Left));
    add(f.B, QChar(entry.Right));
  }
  if (overlay.FixMarks) {
    const plot::TFixInput& in = *overlay.FixMarks;
    add(frame.ToMap(in.A.X, in.A.Y), QLatin1Char('A'));
    add(frame.ToMap(in.B.X, in.B.Y), QLatin1Char('B'));
    add(frame.ToMap(in.C.X, in.C.Y), QLatin1Char('C'));
  }
  return marks;
}

}  // namespace

TPictureLayout ScreenLayout(const plot::TMapFrame& frame, const QSizeF& size, const QFont& font,
                            QPaintDevice* device, int legend_lines) {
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

  // Room for the edge labels, and for the pointers with their names; above
  // them the legend.
  const qreal margin = layout.Gap + std::max(line, layout.PointerLength + line) + layout.Gap;
  const qreal legend = legend_lines > 0 ? metrics.lineSpacing() * 1.2 * legend_lines : 0;
  layout.LegendOrigin = QPointF(layout.Gap, layout.Gap);
  const qreal room_w = std::max<qreal>(size.width() - 2 * margin, 1);
  const qreal room_h = std::max<qreal>(size.height() - 2 * margin - legend, 1);
  const qreal w = std::fabs(static_cast<double>(frame.Width));
  const qreal h = std::fabs(static_cast<double>(frame.Height));
  qreal k = std::min(w > 0 ? room_w / w : INFINITY, h > 0 ? room_h / h : INFINITY);
  if (!std::isfinite(k) || !(k > 0)) k = 1;
  layout.UnitsPerCm = k;
  const QPointF centre(size.width() / 2, (size.height() + legend) / 2);
  layout.SouthWest = QPointF(centre.x() - static_cast<qreal>(frame.Width) * k / 2,
                             centre.y() + static_cast<qreal>(frame.Height) * k / 2);
  layout.Ticks = plot::ChooseTicks(k, 5);
  return layout;
}

void PaintGridPicture(QPainter& painter, const road::TRunRecord& run, const TPictureLayout& layout,
                      const TPictureOverlay& overlay) {
  const plot::TMapFrame frame = plot::MapFrame(run);
  const QRectF board = BoardRect(frame, layout);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  const road::TRunRecord* earlier = overlay.Earlier;
  const std::vector<TLegendEntry> legend =
      earlier ? LegendEntries(run, *earlier) : std::vector<TLegendEntry>{};

  TBoxIndex taken(board);
  AddPointMarks(run, layout, taken);
  if (earlier) AddPointMarks(*earlier, layout, taken);
  for (const QRectF& label : PaintTicks(painter, frame, layout, board, taken)) taken.Add(label);
  painter.setPen(Pen(kBoardColor, layout.BoardLine));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(board);

  // The earlier family first, under the last run's.
  const std::vector<TDrawnCurve> curves = DrawnCurves(run, frame);
  const std::vector<TDrawnCurve> earlier_curves =
      earlier ? DrawnCurves(*earlier, plot::MapFrame(*earlier)) : std::vector<TDrawnCurve>{};
  PaintArcs(painter, earlier_curves, layout, kSecondArcColor);
  PaintArcs(painter, curves, layout, kArcColor);
  if (earlier) PaintPoints(painter, *earlier, layout, kSecondArcColor);
  PaintPoints(painter, run, layout, kPointColor);
  PaintFix(painter, frame, overlay, layout, board, taken);
  PaintCurveLabels(painter, curves, layout, board, taken, kArcColor);
  PaintCurveLabels(painter, earlier_curves, layout, board, taken, kSecondArcColor);
  std::vector<QRectF> pointers;
  for (const TNamedMark& mark : Marks(frame, legend, overlay))
    pointers.push_back(PaintBasePoint(painter, layout, board, mark.Point, mark.Name));
  PaintEdgeLabels(painter, run, layout, board, pointers);
  if (layout.MarginText) {
    PaintMarginText(painter, run, layout, board, legend);
  } else if (!legend.empty()) {
    PaintLegend(painter, legend, layout.LabelFont, layout.LegendOrigin, layout.ArcLine);
  }
  painter.restore();
}

}  // namespace goniogrid::picture
