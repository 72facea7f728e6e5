#include "picture/svg_writer.h"

#include <QBrush>
#include <QFont>
#include <QIODevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <charconv>
#include <string>
#include <string_view>

namespace goniogrid::picture {

// Writes the marks as SVG elements into a buffer that goes to the device
// whenever it has filled.
class TSvgPaintEngine : public QPaintEngine {
 public:
  TSvgPaintEngine(QIODevice& out, const QSize& size, int dpi, const QString& title,
                  const QString& description)
      : QPaintEngine(QPaintEngine::PaintEngineFeatures(QPaintEngine::AllFeatures) &
                     ~QPaintEngine::PatternBrush & ~QPaintEngine::PerspectiveTransform &
                     ~QPaintEngine::ConicalGradientFill & ~QPaintEngine::PorterDuff),
        out_(out),
        size_(size),
        dpi_(dpi),
        title_(title),
        description_(description) {}

  bool begin(QPaintDevice*) override {
    buffer_.reserve(kBufferSize + 4096);
    Put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"");
    Number(size_.width() * 25.4 / dpi_);
    Put("mm\" height=\"");
    Number(size_.height() * 25.4 / dpi_);
    Put("mm\"\n viewBox=\"0 0 ");
    Number(size_.width());
    Put(" ");
    Number(size_.height());
    Put("\"\n xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n"
        "<title>");
    Text(title_);
    Put("</title>\n<desc>");
    Text(description_);
    Put("</desc>\n");
    return true;
  }

  bool end() override {
    CloseGroup();
    Put("</svg>\n");
    Flush();
    return !failed_;
  }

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
    for (int i = 0; i < count; ++i) {
      const QRectF& r = rects[i];
      Put("<rect x=\"");
      Number(r.x());
      Put("\" y=\"");
      Number(r.y());
      Put("\" width=\"");
      Number(r.width());
      Put("\" height=\"");
      Number(r.height());
      Put("\"/>\n");
    }
    Spill();
  }

  void drawLines(const QLineF* lines, int count) override {
    Group(false);
    for (int i = 0; i < count; ++i) {
      const QLineF& l = lines[i];
      Put("<line x1=\"");
      Number(l.x1());
      Put("\" y1=\"");
      Number(l.y1());
      Put("\" x2=\"");
      Number(l.x2());
      Put("\" y2=\"");
      Number(l.y2());
      Put("\"/>\n");
    }
    Spill();
  }

  void drawEllipse(const QRectF& r) override {
    Group(false);
    const QPointF c = r.center();
    if (r.width() == r.height()) {
      Put("<circle cx=\"");
      Number(c.x());
      Put("\" cy=\"");
      Number(c.y());
      Put("\" r=\"");
      Number(r.width() / 2);
    } else {
      Put("<ellipse cx=\"");
      Number(c.x());
      Put("\" cy=\"");
      Number(c.y());
      Put("\" rx=\"");
      Number(r.width() / 2);
      Put("\" ry=\"");
      Number(r.height() / 2);
    }
    Put("\"/>\n");
    Spill();
  }

  void drawPath(const QPainterPath& path) override {
    Group(false);
    Put("<path");
    if (brush_.style() != Qt::NoBrush)
      Put(path.fillRule() == Qt::OddEvenFill ? " fill-rule=\"evenodd\"" : " fill-rule=\"nonzero\"");
    Put(" d=\"");
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      switch (e.type) {
        case QPainterPath::MoveToElement:
          Put(i == 0 ? "M" : " M");
          break;
        case QPainterPath::LineToElement:
          Put(" L");
          break;
        case QPainterPath::CurveToElement:
          Put(" C");
          break;
        case QPainterPath::CurveToDataElement:
          Put(" ");
          break;
      }
      Number(e.x);
      Put(",");
      Number(e.y);
    }
    Put("\"/>\n");
    Spill();
  }

  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    Group(false);
    if (mode == PolylineMode) {
      Put("<polyline points=\"");
    } else {
      Put(mode == OddEvenMode ? "<polygon fill-rule=\"evenodd\" points=\""
                              : "<polygon fill-rule=\"nonzero\" points=\"");
    }
    for (int i = 0; i < count; ++i) {
      if (i > 0) Put(" ");
      Number(points[i].x());
      Put(",");
      Number(points[i].y());
    }
    Put("\"/>\n");
    Spill();
  }

  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    Group(true);
    Put("<text x=\"");
    Number(p.x());
    Put("\" y=\"");
    Number(p.y());
    Put("\">");
    Text(item.text());
    Put("</text>\n");
    Spill();
  }

  // The sheets hold no images.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}

  Type type() const override { return QPaintEngine::SVG; }

 private:
  static constexpr std::size_t kBufferSize = 1 << 16;

  void Put(std::string_view text) { buffer_.append(text); }

  // At most six significant digits, as Qt's own SVG has them.
  void Number(qreal v) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, v, std::chars_format::general, 6);
    buffer_.append(text, result.ptr);
  }

  // Character data or an attribute value: the markup characters escaped.
  void Text(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    for (const char c : utf8) {
      switch (c) {
        case '&':
          Put("&amp;");
          break;
        case '<':
          Put("&lt;");
          break;
        case '>':
          Put("&gt;");
          break;
        case '"':
          Put("&quot;");
          break;
        default:
          buffer_.push_back(c);
      }
    }
  }

  void Color(const QColor& color) { buffer_.append(color.name().toLatin1().constData()); }

  // The attributes of the group that the next mark needs: a shape's pen and
  // brush, or a text's colour (the pen's) and font; the transform when there
  // is one.
  std::string StyleOf(bool text) {
    std::string saved;
    saved.swap(buffer_);
    if (text) {
      Put("fill=\"");
      Color(pen_.color());
      Put("\"");
      if (pen_.color().alpha() != 255) {
        Put(" fill-opacity=\"");
        Number(pen_.color().alphaF());
        Put("\"");
      }
      Put(" stroke=\"none\" xml:space=\"preserve\" font-family=\"");
      Text(font_.family());
      Put("\" font-size=\"");
      Number(font_.pointSizeF() > 0 ? font_.pointSizeF() * dpi_ / 72 : font_.pixelSize());
      Put("\" font-weight=\"");
      Number(font_.weight());
      Put("\" font-style=\"");
      Put(font_.style() == QFont::StyleNormal   ? "normal"
          : font_.style() == QFont::StyleItalic ? "italic"
                                                : "oblique");
      Put("\"");
    } else {
      Fill();
      Stroke();
    }
    if (!transform_.isIdentity()) {
      Put(" transform=\"matrix(");
      Number(transform_.m11());
      Put(",");
      Number(transform_.m12());
      Put(",");
      Number(transform_.m21());
      Put(",");
      Number(transform_.m22());
      Put(",");
      Number(transform_.dx());
      Put(",");
      Number(transform_.dy());
      Put(")\"");
    }
    saved.swap(buffer_);
    return saved;
  }

  void Fill() {
    if (brush_.style() == Qt::NoBrush) {
      Put("fill=\"none\"");
      return;
    }
    Put("fill=\"");
    Color(brush_.color());
    Put("\"");
    if (brush_.color().alpha() != 255) {
      Put(" fill-opacity=\"");
      Number(brush_.color().alphaF());
      Put("\"");
    }
  }

  void Stroke() {
    if (pen_.style() == Qt::NoPen) {
      Put(" stroke=\"none\"");
      return;
    }
    Put(" stroke=\"");
    Color(pen_.color());
    Put("\"");
    if (pen_.color().alpha() != 255) {
      Put(" stroke-opacity=\"");
      Number(pen_.color().alphaF());
      Put("\"");
    }
    Put(" stroke-width=\"");
    Number(pen_.widthF() > 0 ? pen_.widthF() : 1);
    Put("\"");
    switch (pen_.capStyle()) {
      case Qt::FlatCap:
        Put(" stroke-linecap=\"butt\"");
        break;
      case Qt::RoundCap:
        Put(" stroke-linecap=\"round\"");
        break;
      default:
        Put(" stroke-linecap=\"square\"");
    }
    switch (pen_.joinStyle()) {
      case Qt::RoundJoin:
        Put(" stroke-linejoin=\"round\"");
        break;
      case Qt::BevelJoin:
        Put(" stroke-linejoin=\"bevel\"");
        break;
      default:
        Put(" stroke-linejoin=\"miter\" stroke-miterlimit=\"");
        Number(pen_.miterLimit());
        Put("\"");
    }
    if (pen_.style() != Qt::SolidLine) {
      Put(" stroke-dasharray=\"");
      const QList<qreal> pattern = pen_.dashPattern();
      const qreal unit = pen_.widthF() > 0 ? pen_.widthF() : 1;
      for (qsizetype i = 0; i < pattern.size(); ++i) {
        if (i > 0) Put(",");
        Number(pattern[i] * unit);
      }
      Put("\"");
    }
  }

  // Opens a group for the next mark unless the open one has its style.
  void Group(bool text) {
    if (style_known_ && group_open_ && text == group_is_text_) return;
    std::string style = StyleOf(text);
    style_known_ = true;
    if (group_open_ && text == group_is_text_ && style == group_style_) return;
    CloseGroup();
    Put("<g ");
    Put(style);
    Put(">\n");
    group_style_ = std::move(style);
    group_is_text_ = text;
    group_open_ = true;
  }

  void CloseGroup() {
    if (!group_open_) return;
    Put("</g>\n");
    group_open_ = false;
  }

  // The buffer goes out whenever it has filled.
  void Spill() {
    if (buffer_.size() >= kBufferSize) Flush();
  }

  void Flush() {
    if (!failed_ && out_.write(buffer_.data(), static_cast<qint64>(buffer_.size())) !=
                        static_cast<qint64>(buffer_.size()))
      failed_ = true;
    buffer_.clear();
  }

  QIODevice& out_;
  QSize size_;
  int dpi_;
  QString title_, description_;
  std::string buffer_;
  bool failed_ = false;

  QPen pen_;
  QBrush brush_;
  QTransform transform_;
  QFont font_;
  // Whether the open group's style is still the state's.
  bool style_known_ = false;
  bool group_open_ = false;
  bool group_is_text_ = false;
  std::string group_style_;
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
