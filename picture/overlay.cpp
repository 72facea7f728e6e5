#include "picture/overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "picture/style.h"
#include "picture/text.h"
#include "picture/text_measure.h"
#include "picture/texts.h"
#include "plot/families.h"
#include "plot/labels.h"
#include "survey/resection.h"

namespace goniogrid::picture {
namespace {

QString MarkText(char16_t name, float x, float y) {
  return QString(QChar(name)) + Q(texts::kMarkX) + Text(x) + Q(texts::kY) + Text(y) +
         Q(texts::kMarkClose);
}

void StrokeSpans(QPainter& painter, const TFixCircle& circle, const TPictureLayout& layout) {
  for (const plot::TArcSpan& span : circle.Spans) {
    const auto cubics = plot::SpanCubics(circle.Circle, span);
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
  const TLegendEntry last_entry{&last, names.Last.Left, names.Last.Right, false};
  const TLegendEntry earlier_entry{&earlier, names.Earlier.Left, names.Earlier.Right, true};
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

qreal LegendStroke(const QFontMetricsF& metrics) {
  return plot::LegendStroke(TQtTextMeasure(metrics));
}

qreal LegendSpace(const QFontMetricsF& metrics) {
  return plot::LegendSpace(TQtTextMeasure(metrics));
}

std::vector<TNamedMark> NamedMarks(const road::TRunRecord& run, const TPictureOverlay& overlay) {
  const plot::TMapFrame frame = plot::MapFrame(run);
  std::vector<TNamedMark> marks;
  const auto add = [&marks](const plot::TMapPoint& p, QChar name) {
    for (const TNamedMark& m : marks)
      if (m.Point.East == p.East && m.Point.North == p.North) return;
    marks.push_back({p, QString(name)});
  };
  if (overlay.Earlier) {
    for (const TLegendEntry& entry : LegendEntries(run, *overlay.Earlier)) {
      const plot::TMapFrame f = plot::MapFrame(*entry.Run);
      add(f.A, QChar(entry.Left));
      add(f.B, QChar(entry.Right));
    }
  } else {
    add(frame.A, QLatin1Char('A'));
    add(frame.B, QLatin1Char('B'));
  }
  if (overlay.FixMarks && frame.TrueScale) {
    const survey::TFixInput& in = *overlay.FixMarks;
    add(frame.ToMap(in.A.X, in.A.Y), QLatin1Char('A'));
    add(frame.ToMap(in.B.X, in.B.Y), QLatin1Char('B'));
    add(frame.ToMap(in.C.X, in.C.Y), QLatin1Char('C'));
  }
  return marks;
}

TPictureLayout OverlayScreenLayout(const road::TRunRecord& run, const TPictureOverlay& overlay,
                                   const QSizeF& size, const QFont& font,
                                   const QPaintDevice* device, qreal zoom) {
  std::vector<plot::TMapPoint> points;
  for (const TNamedMark& mark : NamedMarks(run, overlay)) points.push_back(mark.Point);
  const int lines = (overlay.Earlier ? 2 : 0) + (overlay.FixMarks && overlay.Fix ? 1 : 0);
  return ScreenLayout(plot::MapFrame(run), size, font, device, lines, points, zoom);
}

QRectF TFixDrawing::Covered() const {
  const qreal reach = std::max(Arm, Major * Factor);
  return QRectF(P - QPointF(reach, reach), P + QPointF(reach, reach));
}

std::optional<TFixDrawing> FixDrawing(const plot::TMapFrame& frame, const TPictureOverlay& overlay,
                                      const TPictureLayout& layout) {
  if (!overlay.FixMarks || !frame.TrueScale) return std::nullopt;
  const survey::TFixInput& marks = *overlay.FixMarks;
  const auto to_map = [&frame](const plot::TGroundPoint& p) { return frame.ToMap(p.X, p.Y); };
  TFixDrawing drawing;
  if (const auto danger = survey::CircleThrough(marks.A, marks.B, marks.C)) {
    const plot::TCircle circle{to_map(danger->Centre), danger->Radius / frame.c};
    drawing.Danger = TFixCircle{circle, plot::CircleOnBoard(circle, frame.Width, frame.Height)};
  }
  if (!overlay.Fix) return drawing;
  const survey::TFix& fix = *overlay.Fix;

  const std::pair<const plot::TGroundPoint*, const plot::TGroundPoint*> pairs[] = {
      {&marks.A, &marks.B}, {&marks.B, &marks.C}};
  const ext::Ext angles[] = {marks.Alpha, marks.Beta};
  for (int i = 0; i < 2; ++i) {
    const plot::TMapPoint left = to_map(*pairs[i].first), right = to_map(*pairs[i].second);
    const auto circle = plot::CurveCircle(left, right, angles[i]);
    if (!circle) continue;
    drawing.Circles.push_back(
        {*circle, plot::CurveOnBoard(*circle, left, right, frame.Width, frame.Height), i == 1});
  }

  const QPointF p = layout.ToDevice(to_map(fix.P));
  if (!layout.Page.contains(p)) return drawing;
  drawing.Position = true;
  drawing.P = p;
  drawing.Arm = layout.PointRadius * 3.5;
  const qreal units_per_m = layout.UnitsPerCm / static_cast<qreal>(frame.c);
  drawing.Major = static_cast<qreal>(fix.Ellipse.Major) * units_per_m;
  drawing.Minor = static_cast<qreal>(fix.Ellipse.Minor) * units_per_m;
  drawing.Bearing = static_cast<qreal>(fix.Ellipse.Bearing);
  drawing.Factor = EllipseMagnification(drawing.Major, layout.PointerLength);
  drawing.Name = Q(texts::kFixName);
  drawing.Note = Q(texts::kFixNote);
  if (drawing.Factor > 1)
    drawing.Note +=
        Q(texts::kEllipseTimes) + QString::number(static_cast<qlonglong>(drawing.Factor));
  return drawing;
}

void PaintFix(QPainter& painter, const TFixDrawing& fix, const TPictureLayout& layout) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  if (fix.Danger) {
    painter.setPen(DashedPen(kDangerColor, layout.ArcLine * 1.5, 6));
    StrokeSpans(painter, *fix.Danger, layout);
  }
  // The position circles thin and dashed, in the colours of the two
  // families.
  for (const TFixCircle& circle : fix.Circles) {
    painter.setPen(
        DashedPen(circle.Second ? kSecondArcColor : kArcColor, layout.ThinLine * 1.2, 4));
    StrokeSpans(painter, circle, layout);
  }
  if (fix.Position) {
    if (fix.Major > 0) {
      painter.save();
      painter.setPen(Pen(kFixColor, layout.ArcLine));
      painter.translate(fix.P);
      // The bearing runs clockwise from north, which is up on the device.
      painter.rotate(fix.Bearing - 90);
      QColor fill = kFixColor;
      fill.setAlpha(40);
      painter.setBrush(fill);
      painter.drawEllipse(QPointF(0, 0), fix.Major * fix.Factor,
                          std::max(fix.Minor * fix.Factor, layout.ThinLine));
      painter.restore();
    }
    painter.setPen(Pen(kFixColor, layout.ArcLine * 1.3));
    painter.drawLine(fix.P - QPointF(fix.Arm, 0), fix.P + QPointF(fix.Arm, 0));
    painter.drawLine(fix.P - QPointF(0, fix.Arm), fix.P + QPointF(0, fix.Arm));
  }
  painter.restore();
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

}  // namespace goniogrid::picture
