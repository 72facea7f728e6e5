// The board's coordinate system through PROJ: checked as the user gives it,
// and the transformation of ground points to longitude and latitude on
// WGS 84 for GeoJSON and KML.
#pragma once

#include <memory>
#include <string>
#include <string_view>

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

// Ground points of the board's system to WGS 84 and back, by the operation
// PROJ chooses for the pair (proj_create_crs_to_crs), normalised for
// visualisation: easting, northing in; longitude, latitude out.
class TGeoTransform {
 public:
  // Throws EGeoError with CheckCrs' reason when the system is refused, or when
  // PROJ has no operation to WGS 84.
  explicit TGeoTransform(std::string_view crs);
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

 private:
  struct TImpl;
  std::unique_ptr<TImpl> impl_;
};

}  // namespace goniogrid::geo
