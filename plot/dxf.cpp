#include "plot/dxf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "numbers/float_to_str.h"
#include "numbers/utf.h"
#include "plot/fixed_text.h"
#include "plot/ground.h"
#include "plot/safe_write.h"

namespace goniogrid::plot {
namespace {

constexpr long double kPi = 3.141592653589793238462643383279502884L;

struct TLayer {
  const char* Name;
  int Colour;  // AutoCAD colour index
};

constexpr TLayer kLayers[] = {
    {"0", 7}, {"BOARD", 7}, {"GRID_CURVES", 5}, {"GRID_POINTS", 1}, {"GRID_LABELS", 5}, {"BASE", 3},
};

// Group code and value pairs, one per line each.
class TDxf {
 public:
  void Code(int code, const std::string& value) {
    // Right-aligned in three columns, as CAD writes them.
    const std::string text = std::to_string(code);
    if (text.size() < 3) out_.append(3 - text.size(), ' ');
    out_ += text;
    out_ += '\n';
    out_ += value;
    out_ += '\n';
  }
  void Int(int code, int value) { Code(code, std::to_string(value)); }
  void Length(int code, long double value) { Code(code, FixedText(value, 6)); }
  void Angle(int code, long double degrees) { Code(code, FixedText(degrees, 10)); }
  // x, y, z = 0 under the codes 10 + k, 20 + k, 30 + k.
  void Point(const TPlanePoint& p, int k = 0) {
    Length(10 + k, p.x);
    Length(20 + k, p.y);
    Length(30 + k, 0);
  }
  void Entity(const char* type, const char* layer) {
    Code(0, type);
    Code(8, layer);
  }
  std::string Take() { return std::move(out_); }

 private:
  std::string out_;
};

// Degrees in [0, 360).
long double Degrees(long double radians) {
  long double d = std::fmod(radians * 180 / kPi, 360.0L);
  if (d < 0) d += 360;
  if (d >= 360) d = 0;
  return d;
}

struct TBox {
  static constexpr long double kFar = std::numeric_limits<long double>::infinity();
  long double MinX = kFar, MinY = kFar, MaxX = -kFar, MaxY = -kFar;
  void Add(const TPlanePoint& p) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
    MinX = std::min(MinX, p.x);
    MinY = std::min(MinY, p.y);
    MaxX = std::max(MaxX, p.x);
    MaxY = std::max(MaxY, p.y);
  }
};

struct TLabel {
  TPlanePoint At;
  long double Rotation = 0;  // degrees
};

// A curve's label: centred on the curve along it, never upside down (its
// angle in (-90, 90] degrees), at the first place where a box of the text's size lies on the board:
// the middle of the longest piece, then further along it, then the other
// pieces; else the middle of the longest piece.
std::optional<TLabel> PlaceLabel(const TGroundCurve& curve, const TGroundGrid& grid,
                                 long double height, size_t chars) {
  if (curve.Pieces.empty()) return std::nullopt;
  std::vector<TArcSpan> pieces = curve.Pieces;
  std::stable_sort(pieces.begin(), pieces.end(),
                   [](const TArcSpan& a, const TArcSpan& b) { return a.Sweep > b.Sweep; });
  const TPlanePoint sw = PlaneXY(grid.Board[0]);
  const TPlanePoint ne = PlaneXY(grid.Board[2]);
  const long double half_length = chars * height / 2;
  const long double half_height = height / 2;
  const auto at = [&](const TArcSpan& piece, long double along) {
    const long double angle = piece.Start + piece.Sweep * along;
    // The tangent turns a quarter ahead of the radius; kept in (-90, 90].
    long double rotation = std::remainder(Degrees(angle) + 90, 180.0L);
    if (rotation <= -90) rotation += 180;
    return TLabel{PlaneXY(curve.At(angle)), rotation};
  };
  const auto fits = [&](const TLabel& label) {
    const long double r = label.Rotation * kPi / 180;
    const long double ux = std::cos(r), uy = std::sin(r);
    for (const int a : {-1, 1}) {
      for (const int b : {-1, 1}) {
        const long double x = label.At.x + a * half_length * ux - b * half_height * uy;
        const long double y = label.At.y + a * half_length * uy + b * half_height * ux;
        if (!(x >= sw.x && x <= ne.x && y >= sw.y && y <= ne.y)) return false;
      }
    }
    return true;
  };
  for (const TArcSpan& piece : pieces) {
    for (const long double along : {0.5L, 0.35L, 0.65L, 0.2L, 0.8L, 0.1L, 0.9L}) {
      const TLabel label = at(piece, along);
      if (fits(label)) return label;
    }
  }
  return at(pieces.front(), 0.5L);
}

void WriteHeader(TDxf& dxf, const TBox& box) {
  dxf.Code(0, "SECTION");
  dxf.Code(2, "HEADER");
  dxf.Code(9, "$ACADVER");
  dxf.Code(1, "AC1009");
  dxf.Code(9, "$INSUNITS");
  dxf.Int(70, 6);
  dxf.Code(9, "$EXTMIN");
  dxf.Point({box.MinX, box.MinY});
  dxf.Code(9, "$EXTMAX");
  dxf.Point({box.MaxX, box.MaxY});
  dxf.Code(9, "$LIMMIN");
  dxf.Length(10, box.MinX);
  dxf.Length(20, box.MinY);
  dxf.Code(9, "$LIMMAX");
  dxf.Length(10, box.MaxX);
  dxf.Length(20, box.MaxY);
  dxf.Code(0, "ENDSEC");
}

void WriteTables(TDxf& dxf) {
  dxf.Code(0, "SECTION");
  dxf.Code(2, "TABLES");
  dxf.Code(0, "TABLE");
  dxf.Code(2, "LTYPE");
  dxf.Int(70, 1);
  dxf.Code(0, "LTYPE");
  dxf.Code(2, "CONTINUOUS");
  dxf.Int(70, 0);
  dxf.Code(3, "Solid line");
  dxf.Int(72, 65);
  dxf.Int(73, 0);
  dxf.Length(40, 0);
  dxf.Code(0, "ENDTAB");

  dxf.Code(0, "TABLE");
  dxf.Code(2, "LAYER");
  dxf.Int(70, static_cast<int>(std::size(kLayers)));
  for (const TLayer& layer : kLayers) {
    dxf.Code(0, "LAYER");
    dxf.Code(2, layer.Name);
    dxf.Int(70, 0);
    dxf.Int(62, layer.Colour);
    dxf.Code(6, "CONTINUOUS");
  }
  dxf.Code(0, "ENDTAB");

  dxf.Code(0, "TABLE");
  dxf.Code(2, "STYLE");
  dxf.Int(70, 1);
  dxf.Code(0, "STYLE");
  dxf.Code(2, "STANDARD");
  dxf.Int(70, 0);
  dxf.Length(40, 0);
  dxf.Length(41, 1);
  dxf.Length(50, 0);
  dxf.Int(71, 0);
  dxf.Length(42, 2.5L);
  dxf.Code(3, "txt");
  dxf.Code(4, "");
  dxf.Code(0, "ENDTAB");
  dxf.Code(0, "ENDSEC");

  dxf.Code(0, "SECTION");
  dxf.Code(2, "BLOCKS");
  dxf.Code(0, "ENDSEC");
}

// Text whose middle is at the point (justified middle-centre: both the first
// and the alignment point are given, at the same place).
void CentredText(TDxf& dxf, const char* layer, const TLabel& label, long double height,
                 const std::string& text) {
  dxf.Entity("TEXT", layer);
  dxf.Point(label.At);
  dxf.Length(40, height);
  dxf.Code(1, text);
  dxf.Angle(50, label.Rotation);
  dxf.Int(72, 1);
  dxf.Point(label.At, 1);
  dxf.Int(73, 2);
}

}  // namespace

std::string DxfText(const road::TRunRecord& record) {
  const TGroundGrid grid = GroundGrid(record);
  const TGridGeometry& g = record.Geometry;
  // 2.5 mm on the map; without a scale, a sixtieth of the board's diagonal.
  long double height = 0.25L * grid.c;
  if (!grid.TrueScale || !(height > 0)) {
    height =
        std::hypot(static_cast<long double>(g.Xn) - g.Xs, static_cast<long double>(g.Ye) - g.Yw) /
        60;
    if (!(height > 0) || !std::isfinite(height)) height = 1;
  }

  // The base points' labels: beside each point, up and to the right.
  const auto base_label = [&](const TGroundPoint& p) {
    const TPlanePoint xy = PlaneXY(p);
    return TPlanePoint{xy.x + height / 2, xy.y + height / 2};
  };
  TBox box;
  for (const TGroundPoint& corner : grid.Board) box.Add(PlaneXY(corner));
  for (const TGroundPoint& p : {grid.A, grid.B}) {
    box.Add(PlaneXY(p));
    const TPlanePoint label = base_label(p);
    box.Add({label.x + height, label.y + height});
  }
  if (!std::isfinite(box.MinX)) box = TBox{0, 0, 0, 0};

  TDxf dxf;
  WriteHeader(dxf, box);
  WriteTables(dxf);
  dxf.Code(0, "SECTION");
  dxf.Code(2, "ENTITIES");

  dxf.Entity("POLYLINE", "BOARD");
  dxf.Int(66, 1);
  dxf.Point({0, 0});
  dxf.Int(70, 1);  // closed
  for (const TGroundPoint& corner : grid.Board) {
    dxf.Entity("VERTEX", "BOARD");
    dxf.Point(PlaneXY(corner));
  }
  dxf.Entity("SEQEND", "BOARD");

  for (const TGroundCurve& curve : grid.Curves) {
    for (const TArcSpan& piece : curve.Pieces) {
      dxf.Entity("ARC", "GRID_CURVES");
      dxf.Point(PlaneXY(curve.Centre));
      dxf.Length(40, curve.Radius);
      dxf.Angle(50, Degrees(piece.Start));
      dxf.Angle(51, Degrees(piece.Start + piece.Sweep));
    }
  }
  for (const TGroundCurve& curve : grid.Curves) {
    for (const TGroundGridPoint& p : curve.Points) {
      dxf.Entity("POINT", "GRID_POINTS");
      dxf.Point(PlaneXY(p.Ground));
    }
  }
  for (const TGroundCurve& curve : grid.Curves) {
    // The angle and the degree sign, as CAD codes it.
    const std::string text = Utf16ToUtf8(FloatToStr(curve.U)) + "%%d";
    if (const auto label = PlaceLabel(curve, grid, height, text.size() - 2))
      CentredText(dxf, "GRID_LABELS", *label, height, text);
  }
  for (const auto& [name, p] : {std::pair{"A", grid.A}, std::pair{"B", grid.B}}) {
    dxf.Entity("POINT", "BASE");
    dxf.Point(PlaneXY(p));
    dxf.Entity("TEXT", "BASE");
    dxf.Point(base_label(p));
    dxf.Length(40, height);
    dxf.Code(1, name);
  }
  dxf.Code(0, "ENDSEC");
  dxf.Code(0, "EOF");
  return dxf.Take();
}

void SaveDxf(const std::string& path, const road::TRunRecord& record) {
  SafeWriteFile(path, DxfText(record));
}

}  // namespace goniogrid::plot
