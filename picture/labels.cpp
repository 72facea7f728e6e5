#include "picture/labels.h"

#include <utility>

#include "picture/text.h"
#include "picture/text_measure.h"

namespace goniogrid::picture {
namespace {

plot::TPoint FromQt(const QPointF& p) {
  return {p.x(), p.y()};
}

plot::TBox FromQt(const QRectF& r) {
  return {r.x(), r.y(), r.width(), r.height()};
}

QPointF ToQt(const plot::TPoint& p) {
  return {p.X, p.Y};
}

QRectF ToQt(const plot::TBox& b) {
  return {b.X, b.Y, b.W, b.H};
}

}  // namespace

plot::TLabelLayout LabelLayout(const TPictureLayout& layout) {
  plot::TLabelLayout l;
  l.UnitsPerCm = layout.UnitsPerCm;
  l.SouthWest = FromQt(layout.SouthWest);
  l.Page = FromQt(layout.Page);
  l.BoardLine = layout.BoardLine;
  l.ThinLine = layout.ThinLine;
  l.PointRadius = layout.PointRadius;
  l.MajorTickLength = layout.MajorTickLength;
  l.Ticks = layout.Ticks;
  l.Gap = layout.Gap;
  l.PointerLength = layout.PointerLength;
  l.MarginText = layout.MarginText;
  if (layout.LegendOrigin) l.LegendOrigin = FromQt(*layout.LegendOrigin);
  return l;
}

qreal TextGap(const TPictureLayout& layout) {
  return plot::TextGap(LabelLayout(layout));
}

qreal TickReach(const TPictureLayout& layout, qreal size) {
  return plot::TickReach(LabelLayout(layout), size);
}

TPicturePlan PlanPicture(const road::TRunRecord& run, const TPictureLayout& layout,
                         const QPaintDevice* device, const TPictureOverlay& overlay,
                         const QRectF& view) {
  const TQtTextMeasure label(layout.LabelFont, device);
  const TQtTextMeasure small(layout.SmallFont, device);
  const TQtTextMeasure margin(layout.MarginFont, device);
  plot::TLabelLayout label_layout = LabelLayout(layout);
  label_layout.LabelFont = &label;
  label_layout.SmallFont = &small;
  label_layout.MarginFont = &margin;

  TPicturePlan plan;
  plot::TLabelInput input;
  if (overlay.Earlier) {
    plan.Earlier = overlay.Earlier;
    input.Earlier = overlay.Earlier;
    for (const TLegendEntry& entry : LegendEntries(run, *overlay.Earlier))
      input.Legend.push_back({plot::FamilyText(entry), entry.Earlier});
  }
  plan.Fix = FixDrawing(plot::MapFrame(run), overlay, layout);
  if (plan.Fix) input.Fix = plot::FixLabels(*plan.Fix);
  for (const TNamedMark& mark : NamedMarks(run, overlay))
    input.Marks.push_back({mark.Point, mark.Name.toStdU16String()});
  if (!view.isNull()) input.View = FromQt(view);
  if (layout.MarginText) {
    input.Title = SheetTitle(run).toStdU16String();
    input.BasePoints = SheetBasePoints(run).toStdU16String();
    input.Angles = SheetAngles(run).toStdU16String();
  }

  plot::TLabelPlan placed = plot::PlanLabels(run, label_layout, input);
  // A sheet says under its margin text how much the ellipse is enlarged, as
  // the screen does under its legend.
  if (layout.MarginText && plan.Fix && plan.Fix->Position)
    plot::AddSheetNote(placed, label_layout, margin, plan.Fix->Note);
  plan.Board = ToQt(placed.Board);
  plan.Curves = std::move(placed.Curves);
  plan.EarlierCurves = std::move(placed.EarlierCurves);
  for (const plot::TBaseMark& base : placed.Bases) {
    TBaseMark mark;
    mark.Pointer = base.Pointer;
    for (const plot::TPoint& p : base.Shape) mark.Shape << ToQt(p);
    mark.Shaft = QLineF(ToQt(base.Shaft.P1), ToQt(base.Shaft.P2));
    plan.Bases.push_back(mark);
  }
  for (const plot::TLabel& l : placed.Labels) {
    plan.Labels.push_back({l.Kind, QString::fromStdU16String(l.Text), ToQt(l.Box), l.Upwards,
                           l.LeftAligned, l.Ground, l.Earlier});
  }
  return plan;
}

}  // namespace goniogrid::picture
