#include "geo/geo_transform.h"

#include <proj.h>

#include <cmath>
#include <optional>

#include "geo/proj_files.h"
#include "geo/texts.h"
#include "numbers/utf.h"
#include "plot/fixed_text.h"
#include "x87/ext.h"

namespace goniogrid::geo {
namespace {

struct TPjDelete {
  void operator()(PJ* p) const { proj_destroy(p); }
};
using TPj = std::unique_ptr<PJ, TPjDelete>;

// A PROJ context of its own, whose error log is kept rather than printed.
// It never reaches for the network, whatever PROJ_NETWORK or proj.ini say,
// keeps no cache of grids, and opens only regular files (geo/proj_files.h).
class TContext {
 public:
  TContext() : ctx_(proj_context_create()) {
    // Before anything else: the network setting reads proj.ini.
    OpenRegularFilesOnly(ctx_, &files_);
    proj_log_level(ctx_, PJ_LOG_ERROR);
    proj_log_func(ctx_, this, &TContext::Log);
    proj_context_set_enable_network(ctx_, 0);
    proj_grid_cache_set_enable(ctx_, 0);
  }
  ~TContext() { proj_context_destroy(ctx_); }
  TContext(const TContext&) = delete;
  TContext& operator=(const TContext&) = delete;
  TContext(TContext&&) = delete;
  TContext& operator=(TContext&&) = delete;

  PJ_CONTEXT* get() const { return ctx_; }
  void ClearLog() const { log_.clear(); }
  // The last file PROJ was refused for not being a regular file, or "".
  const std::string& NotRegular() const { return files_.NotRegular; }

  // Why the last call failed: what PROJ logged, without the name of the
  // function that logged it, else the text of its error number.
  std::u16string Reason(int error) const {
    std::string reason = log_;
    if (reason.empty() && error != 0) reason = proj_context_errno_string(ctx_, error);
    if (reason.empty()) return std::u16string(texts::kUnknownReason);
    return Utf8ToUtf16(reason);
  }

 private:
  static void Log(void* data, int level, const char* message) {
    if (level > PJ_LOG_ERROR || message == nullptr) return;
    std::string text = message;
    const size_t colon = text.find(": ");
    if (text.rfind("proj_", 0) == 0 && colon != std::string::npos) text.erase(0, colon + 2);
    static_cast<TContext*>(data)->log_ = text;
  }

  PJ_CONTEXT* ctx_;
  mutable std::string log_;
  TProjFiles files_;
};

std::string_view Trim(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The text as quoted in a message: a long WKT cut short.
std::u16string Quoted(std::string_view text) {
  std::u16string quoted = Utf8ToUtf16(text);
  if (quoted.size() > 60) quoted.replace(57, std::u16string::npos, u"…");
  return quoted;
}

std::u16string NameOf(const PJ* obj) {
  const char* name = proj_get_name(obj);
  return Utf8ToUtf16(name ? name : "");
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char ch) { return ch >= 'A' && ch <= 'Z' ? char(ch - 'A' + 'a') : ch; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

std::u16string KindOf(PJ_TYPE type) {
  switch (type) {
    case PJ_TYPE_ELLIPSOID:
      return u"эллипсоид";
    case PJ_TYPE_PRIME_MERIDIAN:
      return u"начальный меридиан";
    case PJ_TYPE_GEODETIC_REFERENCE_FRAME:
    case PJ_TYPE_DYNAMIC_GEODETIC_REFERENCE_FRAME:
    case PJ_TYPE_VERTICAL_REFERENCE_FRAME:
    case PJ_TYPE_DYNAMIC_VERTICAL_REFERENCE_FRAME:
    case PJ_TYPE_DATUM_ENSEMBLE:
    case PJ_TYPE_TEMPORAL_DATUM:
    case PJ_TYPE_ENGINEERING_DATUM:
    case PJ_TYPE_PARAMETRIC_DATUM:
      return u"датум";
    case PJ_TYPE_CONVERSION:
    case PJ_TYPE_TRANSFORMATION:
    case PJ_TYPE_CONCATENATED_OPERATION:
    case PJ_TYPE_OTHER_COORDINATE_OPERATION:
      return u"операция пересчёта координат";
    default:
      return u"другой объект PROJ";
  }
}

std::u16string NoDatabase() {
  std::string folders = proj_info().searchpath ? proj_info().searchpath : "";
  for (size_t colon = folders.find(':'); colon != std::string::npos;
       colon = folders.find(':', colon + 2))
    folders.replace(colon, 1, ", ");
  return texts::FillText(texts::kNoDatabase, {Utf8ToUtf16(folders)});
}

// The grids the operation needs that PROJ cannot open (one named with "@"
// is optional and may be missing): the reason, naming the first.
std::optional<std::u16string> MissingGrid(const TContext& context, const PJ* operation,
                                          const std::u16string& crs_name) {
  PJ_CONTEXT* ctx = context.get();
  const int count = proj_coordoperation_get_grid_used_count(ctx, operation);
  for (int i = 0; i < count; ++i) {
    const char* name = nullptr;
    int available = 0;
    if (!proj_coordoperation_get_grid_used(ctx, operation, i, &name, nullptr, nullptr, nullptr,
                                           nullptr, nullptr, &available) ||
        available || name == nullptr || name[0] == '@')
      continue;
    const std::string& refused = context.NotRegular();
    const std::string_view grid = name;
    if (!refused.empty() &&
        (refused == grid || (refused.size() > grid.size() && refused.ends_with(grid) &&
                             refused[refused.size() - grid.size() - 1] == '/')))
      return texts::FillText(texts::kGridNotFile, {crs_name, Utf8ToUtf16(refused)});
    return texts::FillText(texts::kMissingGrid, {crs_name, Utf8ToUtf16(grid)});
  }
  return std::nullopt;
}

// The system as PROJ reads it, and the part the board's coordinates are in.
struct TResolved {
  TPj Horizontal;  // a compound system's first part, else the system; may be bound
  std::u16string Name;
};

// Reads and checks the system; the reason when it is refused.
std::optional<std::u16string> Resolve(const TContext& context, std::string_view given,
                                      TResolved& resolved) {
  const std::string_view text = Trim(given);
  if (text.empty()) return std::u16string(texts::kNoCrs);
  std::string input(text);
  // "+proj=tmerc ..." alone is an operation to PROJ; as a system it needs
  // "+type=crs", as cs2cs assumes.
  if ((input[0] == '+' || input.rfind("proj=", 0) == 0) &&
      input.find("type=crs") == std::string::npos)
    input += " +type=crs";

  PJ_CONTEXT* ctx = context.get();
  // Without its database PROJ knows no system; say so, not that it does
  // not know this one.
  if (proj_context_get_database_path(ctx) == nullptr) return NoDatabase();
  context.ClearLog();
  TPj crs(proj_create(ctx, input.c_str()));
  if (!crs)
    return texts::FillText(texts::kUnknownCrs,
                           {Quoted(text), context.Reason(proj_context_errno(ctx))});
  if (!proj_is_crs(crs.get()))
    return texts::FillText(texts::kNotCrs, {Quoted(text), KindOf(proj_get_type(crs.get()))});
  // A bare name is looked up loosely ("foo" finds "Amersfoort"): only an
  // exact match counts.
  const bool bare_name = text.find_first_of(":=+[{") == std::string_view::npos;
  const char* found = proj_get_name(crs.get());
  if (bare_name && !SameName(text, found ? found : ""))
    return texts::FillText(texts::kApproximateName, {Quoted(text), NameOf(crs.get())});

  TPj horizontal = proj_get_type(crs.get()) == PJ_TYPE_COMPOUND_CRS
                       ? TPj(proj_crs_get_sub_crs(ctx, crs.get(), 0))
                       : std::move(crs);
  if (!horizontal) return texts::FillText(texts::kUnknownCrs, {Quoted(text), context.Reason(0)});
  // The system itself under its bound to WGS 84 (+towgs84).
  TPj base;
  if (proj_get_type(horizontal.get()) == PJ_TYPE_BOUND_CRS)
    base.reset(proj_get_source_crs(ctx, horizontal.get()));
  const PJ* system = base ? base.get() : horizontal.get();
  const std::u16string name = NameOf(system);

  switch (proj_get_type(system)) {
    case PJ_TYPE_PROJECTED_CRS:
      break;
    case PJ_TYPE_GEOGRAPHIC_CRS:
    case PJ_TYPE_GEOGRAPHIC_2D_CRS:
    case PJ_TYPE_GEOGRAPHIC_3D_CRS:
      return texts::FillText(texts::kGeographicCrs, {Quoted(text), name});
    default:
      return texts::FillText(texts::kNotProjected, {Quoted(text), name});
  }

  const TPj cs(proj_crs_get_coordinate_system(ctx, system));
  if (!cs || proj_cs_get_axis_count(ctx, cs.get()) != 2)
    return texts::FillText(texts::kNotProjected, {Quoted(text), name});
  bool north = false;
  bool east = false;
  for (int i = 0; i < 2; ++i) {
    const char* direction = nullptr;
    const char* unit = nullptr;
    double factor = 0;
    if (!proj_cs_get_axis_info(ctx, cs.get(), i, nullptr, nullptr, &direction, &factor, &unit,
                               nullptr, nullptr))
      return texts::FillText(texts::kNotProjected, {Quoted(text), name});
    if (factor != 1)
      return texts::FillText(texts::kNotMetres, {name, Utf8ToUtf16(unit ? unit : "?")});
    const std::string_view dir = direction ? direction : "";
    north = north || SameName(dir, "north");
    east = east || SameName(dir, "east");
  }
  if (!north || !east) return texts::FillText(texts::kNotNorthEast, {name});

  resolved.Horizontal = std::move(horizontal);
  resolved.Name = name;
  return std::nullopt;
}

std::u16string Metres(ext::Ext v) {
  return Utf8ToUtf16(plot::FixedText(v, 3));
}
std::u16string Degrees(double v) {
  return Utf8ToUtf16(plot::FixedText(v, 6));
}
// A bound of an area of use: as short as it is given (24, 30.01).
std::u16string Bound(double v) {
  std::string text = plot::FixedText(v, 6);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return Utf8ToUtf16(text);
}

}  // namespace

TCrsCheck CheckCrs(std::string_view text) {
  TContext context;
  TResolved resolved;
  TCrsCheck check;
  if (const auto reason = Resolve(context, text, resolved)) {
    check.Reason = *reason;
  } else {
    check.Valid = true;
    check.Name = resolved.Name;
  }
  return check;
}

struct TGeoTransform::TImpl {
  TContext Context;  // first in, last out: the objects below belong to it
  TPj Operation;
  std::u16string Name;
  bool HasArea = false;
  double West = 0, South = 0, East = 0, North = 0;
  std::u16string AreaName;

  [[noreturn]] void CannotTransform(const plot::TGroundPoint& p,
                                    const std::u16string& reason) const {
    throw EGeoError(
        texts::FillText(texts::kCannotTransform, {Metres(p.X), Metres(p.Y), Name, reason}));
  }
};

TGeoTransform::TGeoTransform(std::string_view crs) : impl_(std::make_unique<TImpl>()) {
  const TContext& context = impl_->Context;
  PJ_CONTEXT* ctx = context.get();
  TResolved resolved;
  if (const auto reason = Resolve(context, crs, resolved)) throw EGeoError(*reason);
  impl_->Name = resolved.Name;

  context.ClearLog();
  const TPj wgs84(proj_create(ctx, "EPSG:4326"));
  const TPj operation(wgs84 ? proj_create_crs_to_crs_from_pj(ctx, resolved.Horizontal.get(),
                                                             wgs84.get(), nullptr, nullptr)
                            : nullptr);
  if (operation) {
    // PROJ makes an operation even when a grid it needs is missing; it
    // would fail on every point as if the point lay outside.
    if (const auto missing = MissingGrid(context, operation.get(), impl_->Name))
      throw EGeoError(*missing);
    impl_->Operation.reset(proj_normalize_for_visualization(ctx, operation.get()));
  }
  if (!impl_->Operation)
    throw EGeoError(texts::FillText(texts::kNoOperation,
                                    {impl_->Name, context.Reason(proj_context_errno(ctx))}));

  // The area of use of the system, or of the system under its bound.
  const char* area_name = nullptr;
  double w = 0, s = 0, e = 0, n = 0;
  bool has = proj_get_area_of_use(ctx, resolved.Horizontal.get(), &w, &s, &e, &n, &area_name);
  if (!has && proj_get_type(resolved.Horizontal.get()) == PJ_TYPE_BOUND_CRS) {
    const TPj base(proj_get_source_crs(ctx, resolved.Horizontal.get()));
    has = base && proj_get_area_of_use(ctx, base.get(), &w, &s, &e, &n, &area_name);
  }
  // PROJ gives -1000 for a bound it does not know.
  if (has && w > -1000 && s > -1000 && e > -1000 && n > -1000) {
    impl_->HasArea = true;
    impl_->West = w;
    impl_->South = s;
    impl_->East = e;
    impl_->North = n;
    std::string name = area_name ? area_name : "";
    while (!name.empty() && name.back() == '.') name.pop_back();
    impl_->AreaName = Utf8ToUtf16(name);
  }
}

TGeoTransform::~TGeoTransform() = default;

const std::u16string& TGeoTransform::CrsName() const {
  return impl_->Name;
}

TLonLat TGeoTransform::ToLonLat(const plot::TGroundPoint& p) const {
  const TImpl& impl = *impl_;
  PJ* op = impl.Operation.get();
  const plot::TPlanePoint xy = plot::PlaneXY(p);
  if (!ext::isfinite(xy.x) || !ext::isfinite(xy.y))
    impl.CannotTransform(p, std::u16string(texts::kUnknownReason));
  impl.Context.ClearLog();
  proj_errno_reset(op);
  const PJ_COORD in = proj_coord(static_cast<double>(xy.x), static_cast<double>(xy.y), 0, 0);
  const PJ_COORD out = proj_trans(op, PJ_FWD, in);
  if (proj_errno(op) != 0 || !std::isfinite(out.lp.lam) || !std::isfinite(out.lp.phi))
    impl.CannotTransform(p, impl.Context.Reason(proj_errno(op)));
  const TLonLat lonlat{out.lp.lam, out.lp.phi};
  if (impl.HasArea) {
    // An area across the antimeridian has its west bound east of its east one.
    const bool lon_in = impl.West <= impl.East ? lonlat.Lon >= impl.West && lonlat.Lon <= impl.East
                                               : lonlat.Lon >= impl.West || lonlat.Lon <= impl.East;
    const bool lat_in = lonlat.Lat >= impl.South && lonlat.Lat <= impl.North;
    if (!lon_in || !lat_in)
      throw EGeoError(texts::FillText(
          texts::kOutsideArea,
          {Metres(p.X), Metres(p.Y), impl.Name, impl.AreaName, Bound(impl.West), Bound(impl.East),
           Bound(impl.South), Bound(impl.North), Degrees(lonlat.Lon), Degrees(lonlat.Lat)}));
  }
  const PJ_COORD back = proj_trans(op, PJ_INV, out);
  if (proj_errno(op) != 0 || !(std::hypot(back.xy.x - in.xy.x, back.xy.y - in.xy.y) <= 1e-3))
    impl.CannotTransform(p, std::u16string(texts::kNoReturn));
  return lonlat;
}

plot::TGroundPoint TGeoTransform::ToGround(const TLonLat& p) const {
  PJ* op = impl_->Operation.get();
  impl_->Context.ClearLog();
  proj_errno_reset(op);
  const PJ_COORD out = proj_trans(op, PJ_INV, proj_coord(p.Lon, p.Lat, 0, 0));
  if (proj_errno(op) != 0 || !std::isfinite(out.xy.x) || !std::isfinite(out.xy.y))
    throw EGeoError(texts::FillText(
        texts::kCannotReturn,
        {Degrees(p.Lon), Degrees(p.Lat), impl_->Name, impl_->Context.Reason(proj_errno(op))}));
  return plot::GroundOfPlane({out.xy.x, out.xy.y});
}

}  // namespace goniogrid::geo
