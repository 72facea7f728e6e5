#include "picture/svg_writer.h"

#include <QBrush>
#include <QFont>
#include <QIODevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <string_view>

#include "formats/svg_stream.h"

namespace goniogrid::picture {
namespace {

std::string Utf8(const QString& text) {
  return text.toStdString();
}

formats::TSvgColor SvgColor(const QColor& color) {
  formats::TSvgColor svg{color.name().toStdString(), std::nullopt};
  if (color.alpha() != 255) svg.Opacity = color.alphaF();
  return svg;
}

formats::TSvgStroke SvgStroke(const QPen& pen) {
  formats::TSvgStroke stroke;
  stroke.Color = SvgColor(pen.color());
  stroke.Width = pen.widthF();
  switch (pen.capStyle()) {
    case Qt::FlatCap:
      stroke.Cap = formats::TSvgCap::Butt;
      break;
    case Qt::RoundCap:
      stroke.Cap = formats::TSvgCap::Round;
      break;
    default:
      stroke.Cap = formats::TSvgCap::Square;
  }
  switch (pen.joinStyle()) {
    case Qt::RoundJoin:
      stroke.Join = formats::TSvgJoin::Round;
      break;
    case Qt::BevelJoin:
      stroke.Join = formats::TSvgJoin::Bevel;
      break;
    default:
      stroke.Join = formats::TSvgJoin::Miter;
      stroke.MiterLimit = pen.miterLimit();
  }
  if (pen.style() != Qt::SolidLine) {
    const QList<qreal> pattern = pen.dashPattern();
    stroke.Dashes = std::vector<double>(pattern.begin(), pattern.end());
  }
  return stroke;
}

}  // namespace

// Hands the marks to the SVG stream (formats/svg_stream.h) in the painter's
// style; the stream's pieces go to the device.
class TSvgPaintEngine : public QPaintEngine {
 public:
  TSvgPaintEngine(QIODevice& out, const QSize& size, int dpi, const QString& title,
                  const QString& description)
      : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures) &
                     ~QPaintEngine::PatternBrush & ~QPaintEngine::PerspectiveTransform &
                     ~QPaintEngine::ConicalGradientFill & ~QPaintEngine::PorterDuff),
        svg_([&out](std::string_view piece) {
          return out.write(piece.data(), static_cast<qint64>(piece.size())) ==
                 static_cast<qint64>(piece.size());
        }),
        size_(size),
        dpi_(dpi),
        title_(title),
        description_(description) {}

  bool begin(QPaintDevice*) override {
    svg_.Start(size_.width(), size_.height(), dpi_, Utf8(title_), Utf8(description_));
    return true;
  }

  bool end() override { return svg_.Finish(); }

  void updateState(const QPaintEngineState& state) override {
    const QPaintEngine::DirtyFlags flags = state.state();
    if (flags & DirtyPen) pen_ = state.pen();
    if (flags & DirtyBrush) brush_ = state.brush();
    if (flags & DirtyTransform) transform_ = state.transform();
    if (flags & DirtyFont) font_ = state.font();
    if (flags & (DirtyPen | DirtyBrush | DirtyTransform | DirtyFont)) style_known_ = false;
  }

  void drawRects(const QRectF* rects, int count) override {
    Group(false);
    for (int i = 0; i < count; ++i) svg_.Rect(rects[i].x(), rects[i].y(), rects[i].width(), rects[i].height());
  }

  void drawLines(const QLineF* lines, int count) override {
    Group(false);
    for (int i = 0; i < count; ++i) svg_.Line(lines[i].x1(), lines[i].y1(), lines[i].x2(), lines[i].y2());
  }

  void drawEllipse(const QRectF& r) override {
    Group(false);
    svg_.Ellipse(r.x(), r.y(), r.width(), r.height());
  }

  void drawPath(const QPainterPath& path) override {
    Group(false);
    svg_.BeginPath(brush_.style() != Qt::NoBrush, path.fillRule() == Qt::OddEvenFill);
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      formats::TSvgStep step = formats::TSvgStep::Move;
      switch (e.type) {
        case QPainterPath::MoveToElement:
          step = formats::TSvgStep::Move;
          break;
        case QPainterPath::LineToElement:
          step = formats::TSvgStep::Line;
          break;
        case QPainterPath::CurveToElement:
          step = formats::TSvgStep::Curve;
          break;
        case QPainterPath::CurveToDataElement:
          step = formats::TSvgStep::CurveData;
          break;
      }
      svg_.PathStep(step, e.x, e.y);
    }
    svg_.EndPath();
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    Group(false);
    svg_.BeginPoints(mode == PolylineMode  ? formats::TSvgPoints::Polyline
                     : mode == OddEvenMode ? formats::TSvgPoints::PolygonEvenOdd
                                           : formats::TSvgPoints::PolygonNonZero);
    for (int i = 0; i < count; ++i) svg_.Point(points[i].x(), points[i].y());
    svg_.EndPoints();
  }

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    Group(true);
    svg_.Text(p.x(), p.y(), Utf8(item.text()));
  }

  // The sheets hold no images.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

  Type type() const override { return QPaintEngine::SVG; }

 private:
  // The style of the group that the next mark needs: a shape's pen and
  // brush, or a text's colour (the pen's) and font; the transform when there
  // is one.
  formats::TSvgStyle StyleOf(bool text) const {
    formats::TSvgStyle style;
    if (text) {
      style.Fill = SvgColor(pen_.color());
      formats::TSvgFont& font = style.Font.emplace();
      font.Family = Utf8(font_.family());
      font.Size = font_.pointSizeF() > 0 ? font_.pointSizeF() * dpi_ / 72 : font_.pixelSize();
      font.Weight = font_.weight();
      font.Style = font_.style() == QFont::StyleNormal   ? "normal"
                   : font_.style() == QFont::StyleItalic ? "italic"
                                                         : "oblique";
    } else {
      if (brush_.style() != Qt::NoBrush) style.Fill = SvgColor(brush_.color());
      if (pen_.style() != Qt::NoPen) style.Stroke = SvgStroke(pen_);
    }
    if (!transform_.isIdentity()) {
      style.Transform = {transform_.m11(), transform_.m12(), transform_.m21(),
                         transform_.m22(), transform_.dx(),  transform_.dy()};
    }
    return style;
  }

  // A new group for the next mark unless the open one has its style; the
  // style is worked out again only after the painter changed its state.
  void Group(bool text) {
    if (style_known_ && svg_.InGroup(text)) return;
    svg_.Group(StyleOf(text));
    style_known_ = true;
  }

  formats::TSvgStream svg_;
  QSize size_;
  int dpi_;
  QString title_, description_;

  QPen pen_;
  QBrush brush_;
  QTransform transform_;
  QFont font_;
  // Whether the open group's style is still the state's.
  bool style_known_ = false;
};

TSvgWriter::TSvgWriter(QIODevice& out, const QSize& size, int dpi, const QString& title,
                       const QString& description)
    : size_(size),
      dpi_(dpi),
      engine_(std::make_unique<TSvgPaintEngine>(out, size, dpi, title, description)) {}

TSvgWriter::~TSvgWriter() = default;

QPaintEngine* TSvgWriter::paintEngine() const {
  return engine_.get();
}

int TSvgWriter::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return size_.width();
    case PdmHeight:
      return size_.height();
    case PdmWidthMM:
      return qRound(size_.width() * 25.4 / dpi_);
    case PdmHeightMM:
      return qRound(size_.height() * 25.4 / dpi_);
    case PdmNumColors:
      return -1;  // every colour: 0xffffffff read as an int
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return dpi_;
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      return static_cast<int>(1 * QPaintDevice::devicePixelRatioFScale());
    default:
      return QPaintDevice::metric(metric);
  }
}

}  // namespace goniogrid::picture
