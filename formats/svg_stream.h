// The SVG of a true-scale sheet as it is written, mark by mark, never held
// whole: the document's head, an element for each mark, a group for each
// run of marks in one style (a new group only where the style changes),
// numbers to at most six significant digits. The sheets Qt paints
// (picture/svg_writer.h) and the page's own sheet (web/sheet_svg.h) are
// written through it, so that the two are the same bytes.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace goniogrid::formats {

// A colour as "#rrggbb", with its opacity (0 to 1) where it is not opaque.
struct TSvgColor {
  std::string Name;
  std::optional<double> Opacity;
};

enum class TSvgCap { Butt, Round, Square };
enum class TSvgJoin { Miter, Round, Bevel };

// An outline.
struct TSvgStroke {
  TSvgColor Color;
  // A width of 0 is a hairline, written one unit wide.
  double Width = 0;
  TSvgCap Cap = TSvgCap::Square;
  TSvgJoin Join = TSvgJoin::Bevel;
  double MiterLimit = 2;  // written with a mitred join
  // The lengths of the dashes and the gaps between them, in line widths;
  // none for a solid line.
  std::optional<std::vector<double>> Dashes;
};

// The font of a text.
struct TSvgFont {
  std::string Family;  // UTF-8
  double Size = 0;     // in units
  double Weight = 400;
  std::string_view Style = "normal";  // or "italic", "oblique"
};

// What a group gives the marks in it.
struct TSvgStyle {
  // A shape's fill (none: not filled), or a text's colour.
  std::optional<TSvgColor> Fill;
  // A shape's outline (none: not outlined); a text has none.
  std::optional<TSvgStroke> Stroke;
  // Set for a group of texts.
  std::optional<TSvgFont> Font;
  // The matrix (m11, m12, m21, m22, dx, dy) from the marks' units to the
  // sheet's, where it is not the identity.
  std::optional<std::array<double, 6>> Transform;
};

// How a path goes on to its next point.
enum class TSvgStep { Move, Line, Curve, CurveData };
// What a list of points draws.
enum class TSvgPoints { Polyline, PolygonEvenOdd, PolygonNonZero };

// A number as the sheets write it: the shortest of %g at six significant
// digits, "." before the fraction whatever the locale.
void AppendSvgNumber(std::string& out, double value);
// Character data or an attribute value (UTF-8) with its markup characters
// escaped.
void AppendSvgText(std::string& out, std::string_view utf8);
// The attributes of a group in that style, as they stand after "<g ".
std::string SvgGroupAttributes(const TSvgStyle& style);

class TSvgStream {
 public:
  // Takes a piece of the document; false when it could not be written,
  // after which nothing more is handed to it.
  using TSink = std::function<bool(std::string_view)>;

  // The document goes to `sink` in pieces of about 64 KiB, the rest at
  // Finish.
  explicit TSvgStream(TSink sink);

  // The head: a sheet `width` by `height` units of `dpi` to the inch, its
  // title and description (UTF-8).
  void Start(double width, double height, double dpi, std::string_view title,
             std::string_view description);
  // Closes the open group and the document and hands on what is left;
  // false when the sink failed on any piece.
  bool Finish();

  // The group of the next marks: the open one while it has this style,
  // else a new one.
  void Group(const TSvgStyle& style);
  // Whether a group of texts (or of shapes) is open.
  bool InGroup(bool texts) const { return group_open_ && group_is_text_ == texts; }

  void Rect(double x, double y, double w, double h);
  void Line(double x1, double y1, double x2, double y2);
  // The ellipse that fills a box (a circle in a square box).
  void Ellipse(double x, double y, double w, double h);
  // A path, step by step; a filled one names its fill rule.
  void BeginPath(bool filled, bool even_odd);
  void PathStep(TSvgStep step, double x, double y);
  void EndPath();
  // A polyline or a polygon, point by point.
  void BeginPoints(TSvgPoints kind);
  void Point(double x, double y);
  void EndPoints();
  // A text from a point on its baseline (UTF-8).
  void Text(double x, double y, std::string_view utf8);

 private:
  void Put(std::string_view text) { buffer_.append(text); }
  void Number(double value) { AppendSvgNumber(buffer_, value); }
  void CloseGroup();
  // Hands the buffer on once it has filled.
  void Spill();
  void Flush();

  TSink sink_;
  std::string buffer_;
  bool failed_ = false;
  bool group_open_ = false;
  bool group_is_text_ = false;
  std::string group_style_;
  std::size_t points_ = 0;  // of the path or the list of points being written
};

}  // namespace goniogrid::formats
