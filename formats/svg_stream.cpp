/*
 * Builds an SVG document as text in buffer_ and hands it to the sink in pieces, so a sheet is
 * never held whole. Start writes the head, then Group, the single marks and the Begin/step/End
 * pairs for paths and point lists append elements, and Finish closes the open group and the
 * document and hands on the rest. Each finished element calls Spill, which hands the buffer on
 * once it reaches 64 KiB. After the sink first fails, no later piece reaches it but the buffer is
 * still emptied, and Finish reports the failure. Group and CloseGroup share group_open_,
 * group_is_text_ and group_style_; the path and point methods share the points_ counter.
 */
#include "formats/svg_stream.h"

#include <charconv>
#include <cstdio>
#include <utility>

namespace goniogrid::formats {
namespace {

// Spill hands the buffer on only after an element has taken it to this size or past it, so a piece
// can run over by one element's text.
constexpr std::size_t kBufferSize = 1 << 16;

// The attributes of the ends and corners of a stroke, in the order of
// their kinds.
constexpr std::string_view kCaps[] = {" stroke-linecap=\"butt\"", " stroke-linecap=\"round\"",
                                      " stroke-linecap=\"square\""};
// Both tables are indexed by the enum's underlying value, so their order must stay that of TSvgCap
// (Butt, Round, Square) and TSvgJoin (Miter, Round, Bevel).
constexpr std::string_view kJoins[] = {" stroke-linejoin=\"miter\"", " stroke-linejoin=\"round\"",
                                       " stroke-linejoin=\"bevel\""};

// Writes no leading space; callers add it. A fill with opacity 0.5 gives fill="#rrggbb"
// fill-opacity="0.5".
void AppendColor(std::string& out, std::string_view attribute, const TSvgColor& color) {
  out += attribute;
  out += "=\"";
  out += color.Name;
  out += '"';
  if (color.Opacity) {
    out += ' ';
    out += attribute;
    out += "-opacity=\"";
    AppendSvgNumber(out, *color.Opacity);
    out += '"';
  }
}

void AppendStroke(std::string& out, const TSvgStroke& stroke) {
  out += ' ';
  AppendColor(out, "stroke", stroke.Color);
  // A width of 0 or less is written as 1, and the dashes below are scaled by this same value.
  const double width = stroke.Width > 0 ? stroke.Width : 1;
  out += " stroke-width=\"";
  AppendSvgNumber(out, width);
  out += '"';
  out += kCaps[static_cast<std::size_t>(stroke.Cap)];
  out += kJoins[static_cast<std::size_t>(stroke.Join)];
  if (stroke.Join == TSvgJoin::Miter) {
    out += " stroke-miterlimit=\"";
    AppendSvgNumber(out, stroke.MiterLimit);
    out += '"';
  }
  if (stroke.Dashes) {
    out += " stroke-dasharray=\"";
    for (std::size_t i = 0; i < stroke.Dashes->size(); ++i) {
      if (i > 0) out += ',';
      // Dashes are stored in line widths, so {4, 2} at width 0.5 are written as "2,1".
      AppendSvgNumber(out, (*stroke.Dashes)[i] * width);
    }
    out += '"';
  }
}

}  // namespace

// General format at six significant digits: 0.1234567 gives "0.123457", 2.50 gives "2.5" and
// 1234567 gives "1.23457e+06". Forty characters hold any such text.
void AppendSvgNumber(std::string& out, double value) {
  char text[40];
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, 6);
  out.append(text, result.ptr);
#else
  // Without a floating-point to_chars (the page's C++ library) printf's %g,
  // which it gives the same digits; the page never leaves the C locale.
  const int n = std::snprintf(text, sizeof text, "%.6g", value);
  out.append(text, static_cast<std::size_t>(n));
#endif
}

// Escapes only & < > and the double quote; the apostrophe is kept, so this is fit only for
// attribute values in double quotes, as every attribute here is. Bytes above 127 pass through
// unchanged, which keeps multi-byte UTF-8 whole.
void AppendSvgText(std::string& out, std::string_view utf8) {
  for (const char c : utf8) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

// The result starts without a space because it follows "<g ". A text group gets its fill,
// stroke="none", whitespace kept and the font, with Style written unescaped. A shape group writes
// "none" for an absent fill or stroke.
std::string SvgGroupAttributes(const TSvgStyle& style) {
  std::string out;
  if (style.Font) {
    const TSvgFont& font = *style.Font;
    // A text group without a fill is black and fully opaque.
    AppendColor(out, "fill", style.Fill.value_or(TSvgColor{"#000000", std::nullopt}));
    out += " stroke=\"none\" xml:space=\"preserve\" font-family=\"";
    AppendSvgText(out, font.Family);
    out += "\" font-size=\"";
    AppendSvgNumber(out, font.Size);
    out += "\" font-weight=\"";
    AppendSvgNumber(out, font.Weight);
    out += "\" font-style=\"";
    out += font.Style;
    out += '"';
  } else {
    if (style.Fill) {
      AppendColor(out, "fill", *style.Fill);
    } else {
      out += "fill=\"none\"";
    }
    if (style.Stroke) {
      AppendStroke(out, *style.Stroke);
    } else {
      out += " stroke=\"none\"";
    }
  }
  if (style.Transform) {
    out += " transform=\"matrix(";
    for (std::size_t i = 0; i < style.Transform->size(); ++i) {
      if (i > 0) out += ',';
      AppendSvgNumber(out, (*style.Transform)[i]);
    }
    out += ")\"";
  }
  return out;
}

TSvgStream::TSvgStream(TSink sink) : sink_(std::move(sink)) {
  buffer_.reserve(kBufferSize + 4096);
}

// The physical size is in millimetres, units × 25.4 / dpi: 960 units at 96 dpi give 254 mm. The
// viewBox keeps one user unit per sheet unit. The head waits in the buffer until the first Spill
// or Finish.
void TSvgStream::Start(double width, double height, double dpi, std::string_view title,
                       std::string_view description) {
  Put("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n<svg width=\"");
  Number(width * 25.4 / dpi);
  Put("mm\" height=\"");
  Number(height * 25.4 / dpi);
  Put("mm\"\n viewBox=\"0 0 ");
  Number(width);
  Put(" ");
  Number(height);
  Put("\"\n xmlns=\"http://www.w3.org/2000/svg\" version=\"1.2\" baseProfile=\"tiny\">\n"
      "<title>");
  AppendSvgText(buffer_, title);
  Put("</title>\n<desc>");
  AppendSvgText(buffer_, description);
  Put("</desc>\n");
}

// Hands on the rest of the buffer whatever its size.
bool TSvgStream::Finish() {
  CloseGroup();
  Put("</svg>\n");
  Flush();
  return !failed_;
}

// Styles are compared by their attribute text and by kind (text or shape), so two equal styles
// share one group. The attributes are built even when the open group is kept.
void TSvgStream::Group(const TSvgStyle& style) {
  const bool text = style.Font.has_value();
  std::string attributes = SvgGroupAttributes(style);
  if (InGroup(text) && attributes == group_style_) return;
  CloseGroup();
  Put("<g ");
  Put(attributes);
  Put(">\n");
  group_style_ = std::move(attributes);
  group_is_text_ = text;
  group_open_ = true;
}

void TSvgStream::Rect(double x, double y, double w, double h) {
  Put("<rect x=\"");
  Number(x);
  Put("\" y=\"");
  Number(y);
  Put("\" width=\"");
  Number(w);
  Put("\" height=\"");
  Number(h);
  Put("\"/>\n");
  Spill();
}

void TSvgStream::Line(double x1, double y1, double x2, double y2) {
  Put("<line x1=\"");
  Number(x1);
  Put("\" y1=\"");
  Number(y1);
  Put("\" x2=\"");
  Number(x2);
  Put("\" y2=\"");
  Number(y2);
  Put("\"/>\n");
  Spill();
}

// Turns the box into a centre and radii: the box (0, 0, 10, 4) gives cx 5, cy 2, rx 5, ry 2. Only
// an exactly square box gives a circle.
void TSvgStream::Ellipse(double x, double y, double w, double h) {
  const double cx = x + w / 2, cy = y + h / 2;
  if (w == h) {
    Put("<circle cx=\"");
    Number(cx);
    Put("\" cy=\"");
    Number(cy);
    Put("\" r=\"");
    Number(w / 2);
  } else {
    Put("<ellipse cx=\"");
    Number(cx);
    Put("\" cy=\"");
    Number(cy);
    Put("\" rx=\"");
    Number(w / 2);
    Put("\" ry=\"");
    Number(h / 2);
  }
  Put("\"/>\n");
  Spill();
}

// The fill rule is written only for a filled path. points_ is reset so that the first Move has no
// leading space.
void TSvgStream::BeginPath(bool filled, bool even_odd) {
  Put("<path");
  if (filled) Put(even_odd ? " fill-rule=\"evenodd\"" : " fill-rule=\"nonzero\"");
  Put(" d=\"");
  points_ = 0;
}

// Move, Line and Curve write their letter before "x,y". CurveData writes only the point, so a
// Curve step and two CurveData steps give " Cx1,y1 x2,y2 x,y", and Move(0,0) then Line(10,0) give
// "M0,0 L10,0".
void TSvgStream::PathStep(TSvgStep step, double x, double y) {
  switch (step) {
    case TSvgStep::Move:
      Put(points_ == 0 ? "M" : " M");
      break;
    case TSvgStep::Line:
      Put(" L");
      break;
    case TSvgStep::Curve:
      Put(" C");
      break;
    case TSvgStep::CurveData:
      Put(" ");
      break;
  }
  Number(x);
  Put(",");
  Number(y);
  ++points_;
}

void TSvgStream::EndPath() {
  Put("\"/>\n");
  Spill();
}

void TSvgStream::BeginPoints(TSvgPoints kind) {
  switch (kind) {
    case TSvgPoints::Polyline:
      Put("<polyline points=\"");
      break;
    case TSvgPoints::PolygonEvenOdd:
      Put("<polygon fill-rule=\"evenodd\" points=\"");
      break;
    case TSvgPoints::PolygonNonZero:
      Put("<polygon fill-rule=\"nonzero\" points=\"");
      break;
  }
  points_ = 0;
}

// Points are parted by spaces: "0,0 10,0 10,5".
void TSvgStream::Point(double x, double y) {
  if (points_ > 0) Put(" ");
  Number(x);
  Put(",");
  Number(y);
  ++points_;
}

void TSvgStream::EndPoints() {
  Put("\"/>\n");
  Spill();
}

// The font comes from the open group, whose xml:space="preserve" keeps the text's spaces.
void TSvgStream::Text(double x, double y, std::string_view utf8) {
  Put("<text x=\"");
  Number(x);
  Put("\" y=\"");
  Number(y);
  Put("\">");
  AppendSvgText(buffer_, utf8);
  Put("</text>\n");
  Spill();
}

void TSvgStream::CloseGroup() {
  if (!group_open_) return;
  Put("</g>\n");
  group_open_ = false;
}

// It is called only after a whole element, so each piece but the last ends between elements.
void TSvgStream::Spill() {
  if (buffer_.size() >= kBufferSize) Flush();
}

// After a failure the buffer is still emptied, so memory does not grow, and the sink is not called
// again.
void TSvgStream::Flush() {
  if (!failed_ && !buffer_.empty() && !sink_(buffer_)) failed_ = true;
  buffer_.clear();
}

}  // namespace goniogrid::formats
