// The board's coordinate system through PROJ: checked as the user gives it,
// and the transformation of ground points to longitude and latitude on
// WGS 84 for GeoJSON and KML.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "geo/crs_operation.h"
#include "numbers/exception.h"
#include "plot/ground.h"

namespace goniogrid::geo {

// A coordinate system refused, or a point that cannot be transformed; the
// message says which and why.
class EGeoError : public Exception {
 public:
  using Exception::Exception;
};

struct TCrsCheck {
  bool Valid = false;
  std::u16string Name;    // PROJ's name of the system, when valid
  std::u16string Reason;  // why it is refused, when not
};

// Whether the board's coordinates can be in the system `text`: anything PROJ
// reads (an authority code such as "EPSG:28404", a PROJ string with or
// without "+type=crs", WKT, PROJJSON, a name PROJ knows exactly), that is a
// projected system (of a compound one, its horizontal part) with both axes
// in metres pointing north and east. Blanks around the text are ignored; an
// empty text is refused with texts::kNoCrs.
TCrsCheck CheckCrs(std::string_view text);

// Degrees on WGS 84.
struct TLonLat {
  double Lon = 0;
  double Lat = 0;
};

// The board's corners on the ground, south-west, south-east, north-east,
// north-west (plot::TGroundGrid::Board).
using TBoardCorners = std::array<plot::TGroundPoint, 4>;

// Ground points of the board's system to WGS 84 and back, by the operation
// PROJ chooses for the pair (proj_create_crs_to_crs) or one chosen among
// PROJ's candidates, normalised for visualisation: easting, northing in;
// longitude, latitude out.
class TGeoTransform {
 public:
  // By the operation PROJ chooses for each point. Throws EGeoError with
  // CheckCrs' reason when the system is refused, or when PROJ has no
  // operation to WGS 84.
  explicit TGeoTransform(std::string_view crs);
  // By the candidate for the board (Candidates) that `operation` names
  // (TCrsOperation::Named), or PROJ's choice when it is empty. Throws
  // EGeoError as above; with an operation also with ToLonLat's reason for
  // the first corner that cannot be transformed, and, when no candidate has
  // that name, with the reason listing those there are.
  TGeoTransform(std::string_view crs, std::string_view operation, const TBoardCorners& board);
  ~TGeoTransform();
  TGeoTransform(const TGeoTransform&) = delete;
  TGeoTransform& operator=(const TGeoTransform&) = delete;
  TGeoTransform(TGeoTransform&&) = delete;
  TGeoTransform& operator=(TGeoTransform&&) = delete;

  // Throws EGeoError when PROJ cannot transform the point, when the inverse
  // does not bring it back within a millimetre, or when it falls outside the
  // system's area of use as PROJ gives it (when it gives one).
  TLonLat ToLonLat(const plot::TGroundPoint& p) const;
  // The inverse, unchecked but for PROJ's own failure (EGeoError).
  plot::TGroundPoint ToGround(const TLonLat& p) const;

  const std::u16string& CrsName() const;

  // The operations that take the board to WGS 84: the one chosen, or those
  // PROJ chooses at the four corners, each once in the corners' order (one,
  // unless the board straddles the edge of an operation's area).
  std::vector<TCrsOperation> Used(const TBoardCorners& board) const;
  // PROJ's operations to WGS 84 meant for the board's area or a part of it,
  // the most fit first (geo/proj_operations.h).
  std::vector<TCrsOperation> Candidates(const TBoardCorners& board) const;
  // Why a corner of the board cannot be in the system (the first of them:
  // outside its area of use, or beyond what PROJ can transform), or "".
  std::u16string CornerOutside(const TBoardCorners& board) const;

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace goniogrid::geo
