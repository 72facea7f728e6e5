/*
 * Turns the board's plane coordinates into longitude and latitude on WGS 84 and back, through one
 * PROJ operation kept in TImpl. The first constructor resolves the system, has PROJ make its
 * default operation to EPSG:4326 and normalizes it. The second constructor may replace that
 * operation with one the user names from the candidates for the board's area. Forward is the
 * shared path for ToLonLat, Candidates and CornerOutside: ToLonLat throws on failure, while
 * CornerOutside returns the reason as text.
 */
#include "geo/geo_transform.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "geo/crs_resolve.h"
#include "geo/proj_context.h"
#include "geo/proj_operations.h"
#include "geo/texts.h"
#include "numbers/utf.h"

namespace goniogrid::geo {
namespace {

// How a point fared on its way to longitude and latitude.
enum class TOutcome { Done, Failed, Outside, NoReturn };

// An operation in a list of choices: its code and name.
std::u16string Listed(const TCrsOperation& operation) {
  // With a code this gives "EPSG:5044 (Pulkovo 1942 to WGS 84 (20))"; without one, the name alone.
  if (operation.Code.empty()) return operation.Name;
  return Utf8ToUtf16(operation.Code) + u" (" + operation.Name + u")";
}

}  // namespace

struct TGeoTransform::TImpl {
  TContext Context;  // first in, last out: the objects below belong to it
  TPj Source;        // the board's system (its horizontal part)
  TPj Wgs84;
  // The operation every point goes through: PROJ's default, normalized, or the chosen candidate.
  // It is never null once a constructor returns.
  TPj Operation;
  // The operation chosen, when one is.
  std::optional<TCrsOperation> Chosen;
  std::u16string Name;
  TArea Area;

  // Failed and NoReturn both end here, with the reason Forward left: PROJ's own, or the round-trip
  // text.
  [[noreturn]] void CannotTransform(const plot::TGroundPoint& p,
                                    const std::u16string& reason) const {
    throw EGeoError(
        texts::FillText(texts::kCannotTransform, {Metres(p.X), Metres(p.Y), Name, reason}));
  }

  // The point forward, checked against the area of use and brought back;
  // `reason` is PROJ's when it fails.
  TOutcome Forward(const plot::TGroundPoint& p, TLonLat& lonlat, std::u16string& reason) const {
    PJ* op = Operation.get();
    const plot::TPlanePoint xy = plot::PlaneXY(p);
    reason = std::u16string(texts::kUnknownReason);
    if (!ext::isfinite(xy.x) || !ext::isfinite(xy.y)) return TOutcome::Failed;
    Context.ClearLog();
    proj_errno_reset(op);
    const PJ_COORD in = proj_coord(static_cast<double>(xy.x), static_cast<double>(xy.y), 0, 0);
    const PJ_COORD out = proj_trans(op, PJ_FWD, in);
    if (proj_errno(op) != 0 || !std::isfinite(out.lp.lam) || !std::isfinite(out.lp.phi)) {
      reason = Context.Reason(proj_errno(op));
      return TOutcome::Failed;
    }
    lonlat = {out.lp.lam, out.lp.phi};
    // lonlat is already set, so an Outside result can still say where the point would fall; the
    // round trip is not tried then.
    if (!Area.Contains(lonlat.Lon, lonlat.Lat)) return TOutcome::Outside;
    const PJ_COORD back = proj_trans(op, PJ_INV, out);
    // The way back must land within 1e-3 of the input in the system's units, a millimetre since
    // Resolve accepts only metres; the negated test also catches NaN.
    if (proj_errno(op) != 0 || !(std::hypot(back.xy.x - in.xy.x, back.xy.y - in.xy.y) <= 1e-3)) {
      reason = std::u16string(texts::kNoReturn);
      return TOutcome::NoReturn;
    }
    return TOutcome::Done;
  }

  // The text of an area-of-use message: the point, the system, the area and
  // where the point would fall.
  std::u16string OutsideText(std::u16string_view pattern, const plot::TGroundPoint& p,
                             const TLonLat& lonlat) const {
    return texts::FillText(
        pattern, {Metres(p.X), Metres(p.Y), Name, Area.Name, Bound(Area.West), Bound(Area.East),
                  Bound(Area.South), Bound(Area.North), Degrees(lonlat.Lon), Degrees(lonlat.Lat)});
  }
};

// Throws EGeoError with Resolve's reason for a refused system, for a missing grid, or when there
// is no operation to WGS 84.
TGeoTransform::TGeoTransform(std::string_view crs) : impl_(std::make_unique<TImpl>()) {
  const TContext& context = impl_->Context;
  PJ_CONTEXT* ctx = context.get();
  TResolved resolved;
  if (const auto reason = Resolve(context, crs, resolved)) throw EGeoError(*reason);
  impl_->Name = resolved.Name;
  impl_->Source = std::move(resolved.Horizontal);

  context.ClearLog();
  impl_->Wgs84.reset(proj_create(ctx, "EPSG:4326"));
  // If WGS 84 or the operation cannot be made, the null operation falls through to the
  // kNoOperation error below.
  const TPj operation(impl_->Wgs84
                          ? proj_create_crs_to_crs_from_pj(ctx, impl_->Source.get(),
                                                           impl_->Wgs84.get(), nullptr, nullptr)
                          : nullptr);
  if (operation) {
    // PROJ makes an operation even when a grid it needs is missing; it
    // would fail on every point as if the point lay outside.
    if (const auto missing = MissingGrid(context, operation.get(), impl_->Name))
      throw EGeoError(*missing);
    // Normalizing puts longitude before latitude in the output, which Forward reads as lp.lam and
    // lp.phi.
    impl_->Operation.reset(proj_normalize_for_visualization(ctx, operation.get()));
  }
  if (!impl_->Operation)
    throw EGeoError(texts::FillText(texts::kNoOperation,
                                    {impl_->Name, context.Reason(proj_context_errno(ctx))}));
  // The area is taken from the source system, not from the operation; Forward tests each point
  // against it.
  impl_->Area = AreaOfUse(context, impl_->Source.get());
}

// Delegates first, so PROJ's default operation is already in place; an empty operation name keeps
// it.
TGeoTransform::TGeoTransform(std::string_view crs, std::string_view operation,
                             const TBoardCorners& board)
    : TGeoTransform(crs) {
  if (operation.empty()) return;
  const TContext& context = impl_->Context;
  PJ_CONTEXT* ctx = context.get();
  // The candidates are those for the board's area; a corner that is not in
  // the system stops here, as it would on its way into the file.
  std::vector<TPj> candidates =
      CandidateOperations(context, impl_->Source.get(), impl_->Wgs84.get(), [&] {
        // The board's box in degrees, through the default operation; ToLonLat throws on a corner
        // that is outside or fails. Infinite starting bounds let the first corner set all four:
        // corners at 20.1 and 20.4 east give West 20.1 and East 20.4.
        TArea area;
        area.Known = true;
        area.West = area.South = std::numeric_limits<double>::infinity();
        area.East = area.North = -std::numeric_limits<double>::infinity();
        for (const plot::TGroundPoint& corner : board) {
          const TLonLat p = ToLonLat(corner);
          area.West = std::min(area.West, p.Lon);
          area.East = std::max(area.East, p.Lon);
          area.South = std::min(area.South, p.Lat);
          area.North = std::max(area.North, p.Lat);
        }
        return area;
      }());
  std::u16string offered;
  // The first candidate the given text names wins, by code in any case or by exact name; Chosen
  // makes Used report it alone.
  for (const TPj& candidate : candidates) {
    const TCrsOperation info = OperationOf(context, candidate.get());
    if (info.Named(operation)) {
      TPj normalized(proj_normalize_for_visualization(ctx, candidate.get()));
      if (!normalized)
        throw EGeoError(texts::FillText(texts::kNoOperation,
                                        {impl_->Name, context.Reason(proj_context_errno(ctx))}));
      impl_->Operation = std::move(normalized);
      impl_->Chosen = info;
      return;
    }
    // The other candidates are gathered for the message, joined by "; ".
    offered += (offered.empty() ? u"" : u"; ") + Listed(info);
  }
  throw EGeoError(
      texts::FillText(texts::kUnknownOperation,
                      {Utf8ToUtf16(operation), impl_->Name,
                       offered.empty() ? std::u16string(texts::kNoCandidates) : offered}));
}

TGeoTransform::~TGeoTransform() = default;

const std::u16string& TGeoTransform::CrsName() const {
  return impl_->Name;
}

// Turns Forward's outcome into a result or an EGeoError: kOutsideArea for a point outside the
// area, kCannotTransform otherwise.
TLonLat TGeoTransform::ToLonLat(const plot::TGroundPoint& p) const {
  const TImpl& impl = *impl_;
  TLonLat lonlat;
  std::u16string reason;
  switch (impl.Forward(p, lonlat, reason)) {
    case TOutcome::Done:
      break;
    case TOutcome::Outside:
      throw EGeoError(impl.OutsideText(texts::kOutsideArea, p, lonlat));
    case TOutcome::Failed:
    case TOutcome::NoReturn:
      impl.CannotTransform(p, reason);
  }
  return lonlat;
}

// Runs only the inverse, with no area check and no round trip; densification uses it to measure
// how far a chord's middle strays on the ground.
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

// PROJ may pick a different operation per point, so each corner is transformed and PROJ is asked
// which operation it used. Duplicates by Key are dropped, keeping first-seen order: four corners
// all through EPSG:5044 give one entry.
std::vector<TCrsOperation> TGeoTransform::Used(const TBoardCorners& board) const {
  if (impl_->Chosen) return {*impl_->Chosen};
  std::vector<TCrsOperation> used;
  PJ* op = impl_->Operation.get();
  for (const plot::TGroundPoint& corner : board) {
    const plot::TPlanePoint xy = plot::PlaneXY(corner);
    (void)proj_trans(op, PJ_FWD,
                     proj_coord(static_cast<double>(xy.x), static_cast<double>(xy.y), 0, 0));
    const TPj last(proj_trans_get_last_used_operation(op));
    if (!last) continue;
    TCrsOperation info = OperationOf(impl_->Context, last.get());
    const bool known = std::any_of(used.begin(), used.end(),
                                   [&](const TCrsOperation& u) { return u.Key() == info.Key(); });
    if (!known) used.push_back(std::move(info));
  }
  return used;
}

// The box spans only the corners Forward passes; with none, it stays unknown and goes to
// CandidateOperations as such.
std::vector<TCrsOperation> TGeoTransform::Candidates(const TBoardCorners& board) const {
  TArea area;
  for (const plot::TGroundPoint& corner : board) {
    TLonLat p;
    std::u16string reason;
    if (impl_->Forward(corner, p, reason) != TOutcome::Done) continue;
    if (!area.Known) {
      area.Known = true;
      area.West = area.East = p.Lon;
      area.South = area.North = p.Lat;
    }
    area.West = std::min(area.West, p.Lon);
    area.East = std::max(area.East, p.Lon);
    area.South = std::min(area.South, p.Lat);
    area.North = std::max(area.North, p.Lat);
  }
  std::vector<TCrsOperation> list;
  for (const TPj& candidate :
       CandidateOperations(impl_->Context, impl_->Source.get(), impl_->Wgs84.get(), area))
    list.push_back(OperationOf(impl_->Context, candidate.get()));
  return list;
}

// Returns the first corner that fails, as the dialog's reason; an empty text means every corner
// transformed, came back and lies in the area.
std::u16string TGeoTransform::CornerOutside(const TBoardCorners& board) const {
  for (const plot::TGroundPoint& corner : board) {
    TLonLat p;
    std::u16string reason;
    switch (impl_->Forward(corner, p, reason)) {
      case TOutcome::Done:
        break;
      case TOutcome::Outside:
        return impl_->OutsideText(texts::kCornerOutside, corner, p);
      case TOutcome::Failed:
      case TOutcome::NoReturn:
        return texts::FillText(texts::kCornerCannot,
                               {Metres(corner.X), Metres(corner.Y), impl_->Name, reason});
    }
  }
  return {};
}

}  // namespace goniogrid::geo
