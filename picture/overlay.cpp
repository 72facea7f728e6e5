#include "picture/overlay.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "picture/labels.h"
#include "picture/style.h"
#include "picture/text.h"
#include "picture/text_measure.h"
#include "plot/labels.h"
#include "survey/fix_given.h"

namespace goniogrid::picture {
namespace {

QPointF ToQt(const plot::TPoint& p) {
  return {p.X, p.Y};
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

QString FamilyText(const TLegendEntry& entry) {
  return QString::fromStdU16String(plot::FamilyText(entry));
}

qreal LegendStroke(const QFontMetricsF& metrics) {
  return plot::LegendStroke(TQtTextMeasure(metrics));
}

qreal LegendSpace(const QFontMetricsF& metrics) {
  return plot::LegendSpace(TQtTextMeasure(metrics));
}

TPictureOverlay SheetOverlay(const road::TRunRecord* earlier, const survey::TFixShown* fix) {
  TPictureOverlay overlay;
  overlay.Earlier = earlier;
  if (fix) {
    overlay.FixMarks = &fix->Marks;
    overlay.Fix = fix->Fix ? &*fix->Fix : nullptr;
  }
  return overlay;
}

std::optional<plot::TFixGiven> OverlayFix(const TPictureOverlay& overlay) {
  if (!overlay.FixMarks) return std::nullopt;
  return survey::FixGiven(*overlay.FixMarks, overlay.Fix);
}

std::vector<TNamedMark> NamedMarks(const road::TRunRecord& run, const TPictureOverlay& overlay) {
  const std::optional<plot::TFixGiven> fix = OverlayFix(overlay);
  std::vector<TNamedMark> marks;
  for (const plot::TNamedMark& mark : plot::NamedMarks(run, overlay.Earlier, fix ? &*fix : nullptr))
    marks.push_back({mark.Point, QString::fromStdU16String(mark.Name)});
  return marks;
}

TPictureLayout OverlayScreenLayout(const road::TRunRecord& run, const TPictureOverlay& overlay,
                                   const QSizeF& size, const QFont& font,
                                   const QPaintDevice* device, qreal zoom) {
  std::vector<plot::TMapPoint> points;
  for (const TNamedMark& mark : NamedMarks(run, overlay)) points.push_back(mark.Point);
  const std::optional<plot::TFixGiven> fix = OverlayFix(overlay);
  const int lines = plot::LegendLines(overlay.Earlier, fix ? &*fix : nullptr);
  return ScreenLayout(plot::MapFrame(run), size, font, device, lines, points, zoom);
}

std::optional<TFixDrawing> FixDrawing(const plot::TMapFrame& frame, const TPictureOverlay& overlay,
                                      const TPictureLayout& layout) {
  const std::optional<plot::TFixGiven> fix = OverlayFix(overlay);
  if (!fix) return std::nullopt;
  return plot::FixDrawing(frame, *fix, LabelLayout(layout));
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
    const QPointF p = ToQt(fix.P);
    if (fix.Major > 0) {
      painter.save();
      painter.setPen(Pen(kFixColor, layout.ArcLine));
      painter.translate(p);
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
    painter.drawLine(p - QPointF(fix.Arm, 0), p + QPointF(fix.Arm, 0));
    painter.drawLine(p - QPointF(0, fix.Arm), p + QPointF(0, fix.Arm));
  }
  painter.restore();
}

}  // namespace goniogrid::picture
