#include "picture/overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "picture/box_index.h"
#include "picture/style.h"
#include "picture/text.h"
#include "picture/texts.h"
#include "plot/arc.h"
#include "plot/families.h"
#include "plot/resection.h"

namespace goniogrid::picture {
namespace {

QString MarkText(char16_t name, float x, float y) {
  return QString(QChar(name)) + Q(texts::kMarkX) + Text(x) + Q(texts::kY) + Text(y) +
         Q(texts::kMarkClose);
}

void StrokeSpans(QPainter& painter, const plot::TCircle& circle,
                 const std::vector<plot::TArcSpan>& spans, const TPictureLayout& layout) {
  for (const plot::TArcSpan& span : spans) {
    const auto cubics = plot::SpanCubics(circle, span);
    if (cubics.empty()) continue;
    QPainterPath path(layout.ToDevice(cubics.front().P0));
    for (const plot::TCubic& c : cubics)
      path.cubicTo(layout.ToDevice(c.P1), layout.ToDevice(c.P2), layout.ToDevice(c.P3));
    painter.drawPath(path);
  }
}

}  // namespace

std::vector<TLegendEntry> LegendEntries(const road::TRunRecord& last,
                                        const road::TRunRecord& earlier) {
  const plot::TTwoFamilies names = plot::NameFamilies(last.Geometry, earlier.Geometry);
  const TLegendEntry last_entry{&last, names.Last.Left, names.Last.Right, kArcColor};
  const TLegendEntry earlier_entry{&earlier, names.Earlier.Left, names.Earlier.Right,
                                   kSecondArcColor};
  if (names.EarlierFirst) return {earlier_entry, last_entry};
  return {last_entry, earlier_entry};
}

QString FamilyText(const TLegendEntry& entry) {
  const TGridGeometry& g = entry.Run->Geometry;
  QString text = QString(QChar(entry.Left)) + Q(texts::kPairDash) + QChar(entry.Right) +
                 Q(texts::kPairColon) + MarkText(entry.Left, g.Xa, g.Ya) +
                 Q(texts::kMarkSeparator) + MarkText(entry.Right, g.Xb, g.Yb);
  const auto& curves = entry.Run->Curves;
  if (!curves.empty()) {
    text += Q(texts::kCurvesFrom) + Text(curves.front().U) + Q(texts::kCurvesTo) +
            Text(curves.back().U) + QChar(0x00B0);
  }
  return text;
}

QRectF PaintLegend(QPainter& painter, const std::vector<TLegendEntry>& entries, const QFont& font,
                   const QPointF& origin, qreal line_width) {
  painter.save();
  painter.setFont(font);
  const QFontMetricsF metrics(font, painter.device());
  const qreal line = metrics.lineSpacing() * 1.2;
  const qreal stroke = metrics.horizontalAdvance(QStringLiteral("MM"));
  const qreal gap = metrics.horizontalAdvance(QLatin1Char(' '));
  QRectF covered;
  for (size_t i = 0; i < entries.size(); ++i) {
    const qreal top = origin.y() + line * static_cast<qreal>(i);
    const qreal middle = top + metrics.ascent() - metrics.xHeight() / 2;
    painter.setPen(Pen(entries[i].Color, line_width * 2));
    painter.drawLine(QPointF(origin.x(), middle), QPointF(origin.x() + stroke, middle));
    const QString text = FamilyText(entries[i]);
    painter.setPen(entries[i].Color);
    painter.drawText(QPointF(origin.x() + stroke + gap, top + metrics.ascent()), text);
    covered = covered.united(
        QRectF(origin.x(), top, stroke + gap + metrics.horizontalAdvance(text), metrics.height()));
  }
  painter.restore();
  return covered;
}

qreal EllipseMagnification(qreal major_units, qreal least) {
  if (!(major_units > 0) || !std::isfinite(major_units)) return 1;
  qreal decade = 1;
  while (decade < 1e12) {
    for (const qreal step : {1, 2, 5})
      if (major_units * decade * step >= least) return decade * step;
    decade *= 10;
  }
  return decade;
}

void PaintFix(QPainter& painter, const plot::TMapFrame& frame, const TPictureOverlay& overlay,
              const TPictureLayout& layout, const QRectF& board, TBoxIndex& taken) {
  if (!overlay.FixMarks || !frame.TrueScale) return;
  const plot::TFixInput& marks = *overlay.FixMarks;
  const auto to_map = [&frame](const plot::TGroundPoint& p) { return frame.ToMap(p.X, p.Y); };
  painter.save();
  painter.setBrush(Qt::NoBrush);

  // The danger circle: where the fix is weak or fails.
  if (const auto danger = plot::CircleThrough(marks.A, marks.B, marks.C)) {
    const plot::TCircle circle{to_map(danger->Centre), danger->Radius / frame.c};
    painter.setPen(DashedPen(kDangerColor, layout.ArcLine * 1.5, 6));
    StrokeSpans(painter, circle, plot::CircleOnBoard(circle, frame.Width, frame.Height), layout);
  }
  if (!overlay.Fix) {
    painter.restore();
    return;
  }
  const plot::TFix& fix = *overlay.Fix;

  // The two position circles through the position, thin and dashed in the
  // colours of the two families.
  const std::pair<const plot::TGroundPoint*, const plot::TGroundPoint*> pairs[] = {
      {&marks.A, &marks.B}, {&marks.B, &marks.C}};
  const long double angles[] = {marks.Alpha, marks.Beta};
  const QColor colors[] = {kArcColor, kSecondArcColor};
  for (int i = 0; i < 2; ++i) {
    const plot::TMapPoint left = to_map(*pairs[i].first), right = to_map(*pairs[i].second);
    const auto circle = plot::CurveCircle(left, right, angles[i]);
    if (!circle) continue;
    painter.setPen(DashedPen(colors[i], layout.ThinLine * 1.2, 4));
    StrokeSpans(painter, *circle,
                plot::CurveOnBoard(*circle, left, right, frame.Width, frame.Height), layout);
  }

  const QPointF p = layout.ToDevice(to_map(fix.P));
  if (!layout.Page.contains(p)) {
    painter.restore();
    return;
  }
  // The ellipse: the semi-axes in device units; the major axis at its
  // bearing, clockwise from north (up) on the device.
  const qreal units_per_m = layout.UnitsPerCm / static_cast<qreal>(frame.c);
  const qreal major = static_cast<qreal>(fix.Ellipse.Major) * units_per_m;
  const qreal minor = static_cast<qreal>(fix.Ellipse.Minor) * units_per_m;
  const qreal factor = EllipseMagnification(major, layout.PointerLength);
  painter.setPen(Pen(kFixColor, layout.ArcLine));
  if (major > 0) {
    painter.save();
    painter.translate(p);
    painter.rotate(static_cast<qreal>(fix.Ellipse.Bearing) - 90);
    QColor fill = kFixColor;
    fill.setAlpha(40);
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(0, 0), major * factor, std::max(minor * factor, layout.ThinLine));
    painter.restore();
  }
  // The position: a cross.
  const qreal arm = layout.PointRadius * 3.5;
  painter.setPen(Pen(kFixColor, layout.ArcLine * 1.3));
  painter.drawLine(p - QPointF(arm, 0), p + QPointF(arm, 0));
  painter.drawLine(p - QPointF(0, arm), p + QPointF(0, arm));
  const qreal reach = std::max(arm, major * factor);
  taken.Add(QRectF(p - QPointF(reach, reach), p + QPointF(reach, reach)));

  QString name = Q(texts::kFixName);
  if (factor > 1) {
    name += QStringLiteral(" (") + Q(texts::kEllipseTimes) +
            QString::number(static_cast<qlonglong>(factor)) + QLatin1Char(')');
  }
  painter.setFont(layout.LabelFont);
  const QFontMetricsF metrics(layout.LabelFont, painter.device());
  // Beside the cross, on the side of the board's centre, clear of the ellipse
  // where the board leaves room.
  const qreal side = p.x() <= board.center().x() ? 1 : -1;
  const qreal width = metrics.horizontalAdvance(name);
  const qreal turn = (static_cast<qreal>(fix.Ellipse.Bearing) - 90) * M_PI / 180;
  const qreal half_width = std::hypot(major * factor * std::cos(turn), minor * factor * std::sin(turn));
  const qreal off = std::max(arm, half_width) + arm * 0.4;
  const QPointF at(side > 0 ? p.x() + off : p.x() - off - width, p.y() - arm * 0.6);
  const QRectF box(at.x(), at.y() - metrics.ascent(), width, metrics.height());
  // On a light ground, so that it reads over the curves.
  QColor ground(Qt::white);
  ground.setAlpha(210);
  painter.setPen(Qt::NoPen);
  painter.setBrush(ground);
  painter.drawRect(box.adjusted(-layout.ThinLine * 2, 0, layout.ThinLine * 2, 0));
  painter.setBrush(Qt::NoBrush);
  painter.setPen(kFixColor);
  painter.drawText(at, name);
  taken.Add(box);
  painter.restore();
}

}  // namespace goniogrid::picture
