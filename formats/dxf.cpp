#include "formats/dxf.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "numbers/float_to_str.h"
#include "numbers/utf.h"
#include "plot/decimals.h"
#include "plot/families.h"
#include "plot/fixed_text.h"
#include "plot/ground.h"
#include "x87/ext.h"

namespace goniogrid::formats {
namespace {

// Where along an arc a label is tried, in order: 0.5, 0.35, 0.65, 0.2, 0.8,
// 0.1, 0.9, rounded to extended.
constexpr ext::Ext kAlong[] = {
    ext::FromBits(0x3FFE, 0x8000000000000000), ext::FromBits(0x3FFD, 0xB333333333333333),
    ext::FromBits(0x3FFE, 0xA666666666666666), ext::FromBits(0x3FFC, 0xCCCCCCCCCCCCCCCD),
    ext::FromBits(0x3FFE, 0xCCCCCCCCCCCCCCCD), plot::kOneTenth,
    ext::FromBits(0x3FFE, 0xE666666666666666)};

struct TLayer {
  const char* Name;
  int Colour;  // AutoCAD colour index
};

constexpr TLayer kLayers[] = {
    {"0", 7}, {"BOARD", 7}, {"GRID_CURVES", 5}, {"GRID_POINTS", 1}, {"GRID_LABELS", 5}, {"BASE", 3},
};
// The earlier family's, after those.
constexpr TLayer kSecondLayers[] = {
    {"GRID2_CURVES", 94}, {"GRID2_POINTS", 94}, {"GRID2_LABELS", 94}};

// The layers of one family's curves, points and labels.
struct TFamilyLayers {
  const char* Curves;
  const char* Points;
  const char* Labels;
};
// The fix's, last.
constexpr TLayer kFixLayer{"FIX", 6};
// Vertices of the error ellipse's polyline.
constexpr int kEllipseVertices = 72;

constexpr TFamilyLayers kFirstFamily{"GRID_CURVES", "GRID_POINTS", "GRID_LABELS"};
constexpr TFamilyLayers kSecondFamily{"GRID2_CURVES", "GRID2_POINTS", "GRID2_LABELS"};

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
  void Length(int code, ext::Ext value) { Code(code, plot::FixedText(value, 6)); }
  void Angle(int code, ext::Ext degrees) { Code(code, plot::FixedText(degrees, 10)); }
  // x, y, z = 0 under the codes 10 + k, 20 + k, 30 + k.
  void Point(const plot::TPlanePoint& p, int k = 0) {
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
ext::Ext Degrees(ext::Ext radians) {
  ext::Ext d = ext::fmod(radians * 180 / plot::kPi, ext::Ext(360));
  if (d < 0) d += 360;
  if (d >= 360) d = 0;
  return d;
}

struct TBox {
  static constexpr ext::Ext kFar = std::numeric_limits<ext::Ext>::infinity();
  ext::Ext MinX = kFar, MinY = kFar, MaxX = -kFar, MaxY = -kFar;
  void Add(const plot::TPlanePoint& p) {
    if (!ext::isfinite(p.x) || !ext::isfinite(p.y)) return;
    MinX = std::min(MinX, p.x);
    MinY = std::min(MinY, p.y);
    MaxX = std::max(MaxX, p.x);
    MaxY = std::max(MaxY, p.y);
  }
};

struct TLabel {
  plot::TPlanePoint At;
  ext::Ext Rotation = 0;  // degrees
};

// A curve's label: centred on the curve along it, never upside down (its
// angle in (-90, 90] degrees), at the first place where a box of the text's size lies on the board:
// the middle of the longest piece, then further along it, then the other
// pieces; else the middle of the longest piece.
std::optional<TLabel> PlaceLabel(const plot::TGroundCurve& curve, const plot::TGroundGrid& grid,
                                 ext::Ext height, size_t chars) {
  if (curve.Pieces.empty()) return std::nullopt;
  std::vector<plot::TArcSpan> pieces = curve.Pieces;
  std::stable_sort(
      pieces.begin(), pieces.end(),
      [](const plot::TArcSpan& a, const plot::TArcSpan& b) { return a.Sweep > b.Sweep; });
  const plot::TPlanePoint sw = plot::PlaneXY(grid.Board[0]);
  const plot::TPlanePoint ne = plot::PlaneXY(grid.Board[2]);
  const ext::Ext half_length = chars * height / 2;
  const ext::Ext half_height = height / 2;
  const auto at = [&](const plot::TArcSpan& piece, ext::Ext along) {
    const ext::Ext angle = piece.Start + piece.Sweep * along;
    // The tangent turns a quarter ahead of the radius; kept in (-90, 90].
    ext::Ext rotation = ext::remainder(Degrees(angle) + 90, ext::Ext(180));
    if (rotation <= -90) rotation += 180;
    return TLabel{plot::PlaneXY(curve.At(angle)), rotation};
  };
  const auto fits = [&](const TLabel& label) {
    const ext::Ext r = label.Rotation * plot::kPi / 180;
    const ext::Ext ux = ext::cr::cos(r), uy = ext::cr::sin(r);
    for (const int a : {-1, 1}) {
      for (const int b : {-1, 1}) {
        const ext::Ext x = label.At.x + a * half_length * ux - b * half_height * uy;
        const ext::Ext y = label.At.y + a * half_length * uy + b * half_height * ux;
        if (!(x >= sw.x && x <= ne.x && y >= sw.y && y <= ne.y)) return false;
      }
    }
    return true;
  };
  for (const plot::TArcSpan& piece : pieces) {
    for (const ext::Ext along : kAlong) {
      const TLabel label = at(piece, along);
      if (fits(label)) return label;
    }
  }
  return at(pieces.front(), ext::Ext(0.5));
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

void WriteTables(TDxf& dxf, bool second_family, bool fix) {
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
  std::vector<TLayer> layers(std::begin(kLayers), std::end(kLayers));
  if (second_family)
    layers.insert(layers.end(), std::begin(kSecondLayers), std::end(kSecondLayers));
  if (fix) layers.push_back(kFixLayer);
  dxf.Int(70, static_cast<int>(layers.size()));
  for (const TLayer& layer : layers) {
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
  dxf.Length(42, ext::Ext(2.5));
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
void CentredText(TDxf& dxf, const char* layer, const TLabel& label, ext::Ext height,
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

// One family: an ARC per board piece of each curve, a POINT per grid point,
// a TEXT per curve with pieces on the board.
void WriteFamily(TDxf& dxf, const plot::TGroundGrid& grid, const TFamilyLayers& layers,
                 ext::Ext height) {
  for (const plot::TGroundCurve& curve : grid.Curves) {
    for (const plot::TArcSpan& piece : curve.Pieces) {
      dxf.Entity("ARC", layers.Curves);
      dxf.Point(plot::PlaneXY(curve.Centre));
      dxf.Length(40, curve.Radius);
      dxf.Angle(50, Degrees(piece.Start));
      dxf.Angle(51, Degrees(piece.Start + piece.Sweep));
    }
  }
  for (const plot::TGroundCurve& curve : grid.Curves) {
    for (const plot::TGroundGridPoint& p : curve.Points) {
      dxf.Entity("POINT", layers.Points);
      dxf.Point(plot::PlaneXY(p.Ground));
    }
  }
  for (const plot::TGroundCurve& curve : grid.Curves) {
    // The angle and the degree sign, as CAD codes it.
    const std::string text = Utf16ToUtf8(FloatToStr(curve.U)) + "%%d";
    if (const auto label = PlaceLabel(curve, grid, height, text.size() - 2))
      CentredText(dxf, layers.Labels, *label, height, text);
  }
}

// A mark of BASE: where it stands and its name.
struct TNamedPoint {
  std::string Name;
  plot::TGroundPoint At;
};

// A and B of the record; with an earlier family the marks of both, each once,
// named as NameFamilies names them.
std::vector<TNamedPoint> BaseMarks(const road::TRunRecord& record, const plot::TGroundGrid& grid,
                                   const road::TRunRecord* earlier,
                                   const plot::TGroundGrid* earlier_grid) {
  if (!earlier) return {{"A", grid.A}, {"B", grid.B}};
  const plot::TTwoFamilies names = plot::NameFamilies(record.Geometry, earlier->Geometry);
  const std::pair<char16_t, plot::TGroundPoint> all[] = {{names.Last.Left, grid.A},
                                                         {names.Last.Right, grid.B},
                                                         {names.Earlier.Left, earlier_grid->A},
                                                         {names.Earlier.Right, earlier_grid->B}};
  std::vector<TNamedPoint> marks;
  for (const auto& [letter, p] : all) {
    const std::string name(1, static_cast<char>(letter));
    if (std::none_of(marks.begin(), marks.end(),
                     [&](const TNamedPoint& m) { return m.Name == name; }))
      marks.push_back({name, p});
  }
  // In the order of their names.
  std::sort(marks.begin(), marks.end(),
            [](const TNamedPoint& a, const TNamedPoint& b) { return a.Name < b.Name; });
  return marks;
}

// The fix's marks that are not among the base points already, by place.
void AddFixMarks(std::vector<TNamedPoint>& marks, const plot::TFixGiven& fix) {
  for (const auto& [name, p] :
       {std::pair{"A", fix.A}, std::pair{"B", fix.B}, std::pair{"C", fix.C}}) {
    if (std::none_of(marks.begin(), marks.end(),
                     [&p = p](const TNamedPoint& m) { return m.At.X == p.X && m.At.Y == p.Y; }))
      marks.push_back({name, p});
  }
}

// The layer FIX: the circles, the ellipse, the position and its name.
void WriteFix(TDxf& dxf, const road::TRunRecord& record, const plot::TFixGiven& fix,
              ext::Ext height) {
  if (fix.DangerCentre) {
    dxf.Entity("CIRCLE", kFixLayer.Name);
    dxf.Point(plot::PlaneXY(*fix.DangerCentre));
    dxf.Length(40, fix.DangerRadius);
  }
  const plot::TMapFrame frame = plot::MapFrame(record);
  if (frame.TrueScale) {
    // The position circles cut to the board on the map, whose angles are
    // the ground's.
    for (const plot::TFixCircle& circle : plot::FixCircles(frame, fix).Position) {
      const plot::TGroundPoint centre =
          plot::GroundOfListed(frame, circle.Circle.Centre.North, circle.Circle.Centre.East);
      for (const plot::TArcSpan& piece : circle.Spans) {
        dxf.Entity("ARC", kFixLayer.Name);
        dxf.Point(plot::PlaneXY(centre));
        dxf.Length(40, circle.Circle.Radius * frame.c);
        dxf.Angle(50, Degrees(piece.Start));
        dxf.Angle(51, Degrees(piece.Start + piece.Sweep));
      }
    }
  }
  if (!fix.Position) return;
  if (fix.Major > 0) {
    dxf.Entity("POLYLINE", kFixLayer.Name);
    dxf.Int(66, 1);
    dxf.Point({0, 0});
    dxf.Int(70, 1);  // closed
    for (const plot::TGroundPoint& p : plot::EllipsePoints(fix, kEllipseVertices)) {
      dxf.Entity("VERTEX", kFixLayer.Name);
      dxf.Point(plot::PlaneXY(p));
    }
    dxf.Entity("SEQEND", kFixLayer.Name);
  }
  dxf.Entity("POINT", kFixLayer.Name);
  dxf.Point(plot::PlaneXY(fix.P));
  const plot::TPlanePoint xy = plot::PlaneXY(fix.P);
  dxf.Entity("TEXT", kFixLayer.Name);
  dxf.Point({xy.x + height / 2, xy.y + height / 2});
  dxf.Length(40, height);
  dxf.Code(1, "P");
}

}  // namespace

std::string DxfText(const road::TRunRecord& record, const road::TRunRecord* earlier,
                    const plot::TFixGiven* fix) {
  const plot::TGroundGrid grid = plot::GroundGrid(record);
  const std::optional<plot::TGroundGrid> earlier_grid =
      earlier ? std::optional<plot::TGroundGrid>(plot::GroundGrid(*earlier)) : std::nullopt;
  std::vector<TNamedPoint> marks =
      BaseMarks(record, grid, earlier, earlier_grid ? &*earlier_grid : nullptr);
  if (fix) AddFixMarks(marks, *fix);
  const TGridGeometry& g = record.Geometry;
  // 2.5 mm on the map; without a scale, a sixtieth of the board's diagonal.
  ext::Ext height = ext::Ext(0.25) * grid.c;
  if (!grid.TrueScale || !(height > 0)) {
    height =
        ext::cr::hypot(static_cast<ext::Ext>(g.Xn) - g.Xs, static_cast<ext::Ext>(g.Ye) - g.Yw) / 60;
    if (!(height > 0) || !ext::isfinite(height)) height = 1;
  }

  // The base points' labels: beside each point, up and to the right.
  const auto base_label = [&](const plot::TGroundPoint& p) {
    const plot::TPlanePoint xy = plot::PlaneXY(p);
    return plot::TPlanePoint{xy.x + height / 2, xy.y + height / 2};
  };
  TBox box;
  for (const plot::TGroundPoint& corner : grid.Board) box.Add(plot::PlaneXY(corner));
  for (const TNamedPoint& mark : marks) {
    box.Add(plot::PlaneXY(mark.At));
    const plot::TPlanePoint label = base_label(mark.At);
    box.Add({label.x + height, label.y + height});
  }
  if (fix && fix->Position) box.Add(plot::PlaneXY(fix->P));
  if (!ext::isfinite(box.MinX)) box = TBox{0, 0, 0, 0};

  TDxf dxf;
  WriteHeader(dxf, box);
  WriteTables(dxf, earlier != nullptr, fix != nullptr);
  dxf.Code(0, "SECTION");
  dxf.Code(2, "ENTITIES");

  dxf.Entity("POLYLINE", "BOARD");
  dxf.Int(66, 1);
  dxf.Point({0, 0});
  dxf.Int(70, 1);  // closed
  for (const plot::TGroundPoint& corner : grid.Board) {
    dxf.Entity("VERTEX", "BOARD");
    dxf.Point(plot::PlaneXY(corner));
  }
  dxf.Entity("SEQEND", "BOARD");

  WriteFamily(dxf, grid, kFirstFamily, height);
  if (earlier_grid) WriteFamily(dxf, *earlier_grid, kSecondFamily, height);
  for (const TNamedPoint& mark : marks) {
    dxf.Entity("POINT", "BASE");
    dxf.Point(plot::PlaneXY(mark.At));
    dxf.Entity("TEXT", "BASE");
    dxf.Point(base_label(mark.At));
    dxf.Length(40, height);
    dxf.Code(1, mark.Name);
  }
  if (fix) WriteFix(dxf, record, *fix, height);
  dxf.Code(0, "ENDSEC");
  dxf.Code(0, "EOF");
  return dxf.Take();
}

}  // namespace goniogrid::formats
