#include "geo/crs_resolve.h"

#include "geo/geo_transform.h"
#include "geo/texts.h"
#include "numbers/utf.h"

namespace goniogrid::geo {
namespace {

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

}  // namespace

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

TArea AreaOfUse(const TContext& context, const PJ* horizontal) {
  PJ_CONTEXT* ctx = context.get();
  // The area of use of the system, or of the system under its bound.
  const char* area_name = nullptr;
  double w = 0, s = 0, e = 0, n = 0;
  bool has = proj_get_area_of_use(ctx, horizontal, &w, &s, &e, &n, &area_name);
  if (!has && proj_get_type(horizontal) == PJ_TYPE_BOUND_CRS) {
    const TPj base(proj_get_source_crs(ctx, horizontal));
    has = base && proj_get_area_of_use(ctx, base.get(), &w, &s, &e, &n, &area_name);
  }
  TArea area;
  // PROJ gives -1000 for a bound it does not know.
  if (has && w > -1000 && s > -1000 && e > -1000 && n > -1000) {
    area.Known = true;
    area.West = w;
    area.South = s;
    area.East = e;
    area.North = n;
    area.Name = AreaName(area_name);
  }
  return area;
}

std::u16string AreaName(const char* name) {
  std::string text = name ? name : "";
  while (!text.empty() && text.back() == '.') text.pop_back();
  return Utf8ToUtf16(text);
}

bool TArea::Contains(double lon, double lat) const {
  if (!Known) return true;
  // An area across the antimeridian has its west bound east of its east one.
  const bool lon_in = West <= East ? lon >= West && lon <= East : lon >= West || lon <= East;
  return lon_in && lat >= South && lat <= North;
}

}  // namespace goniogrid::geo
