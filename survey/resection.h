// The fix from two angles: three marks A, B, C on shore, the angle α under
// which the observer sees A–B and the angle β under which it sees B–C; the
// position is where the two position circles cross (the three-point fix of
// the station pointer, solved by Cassini's method).
//
// The angles are read as the grid reads its curves: the observer stands on
// the side of A–B where the grid of A–B is drawn (on the left of the
// direction A->B on a north-up map), and on the left of B->C, so that, seen
// from the position, the marks stand from right to left A, B, C: α is the
// turn clockwise from B to A, β the turn clockwise from C to B.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "numbers/exception.h"
#include "plot/ground.h"
#include "x87/ext.h"

namespace goniogrid::survey {

// The marks and the position are ground points (plot/ground.h): X north,
// Y east, metres.

// The fields of a fix, in the order they are read and checked.
enum class TFixField { Xa, Ya, Xb, Yb, Xc, Yc, Alpha, Beta, Sigma };
inline constexpr std::size_t kFixFieldCount = 9;

// The fields' texts as typed, and the names the messages give them ("α",
// "--alpha").
using TFixTexts = std::array<std::u16string, kFixFieldCount>;
using TFixNames = std::array<std::u16string_view, kFixFieldCount>;

constexpr std::size_t Index(TFixField field) {
  return static_cast<std::size_t>(field);
}

// The default standard error of an angle: one minute; it must be above 0°
// and below kMostSigma.
inline constexpr std::u16string_view kDefaultSigma = u"1'";
inline constexpr ext::Ext kMostSigma = 10;

struct TFixInput {
  plot::TGroundPoint A, B, C;
  ext::Ext Alpha = 0;  // degrees
  ext::Ext Beta = 0;   // degrees
  ext::Ext Sigma = 0;  // standard error of each angle, degrees
};

// The input of a fix that cannot be used: a field that is not a number or
// not an angle, an angle out of range, marks that coincide or lie on one
// line. The message names the field or the marks.
// A field's problem also tells the field and the reason alone (the text
// after "Поле «name»: "), for messages of another shape.
class EFixInput : public Exception {
 public:
  using Exception::Exception;
  EFixInput(std::u16string message, TFixField field, std::u16string_view reason)
      : Exception(std::move(message)), Field(field), Reason(reason) {}
  std::optional<TFixField> Field;
  std::u16string Reason;
};

// A fix that cannot be trusted or does not exist: the position on or near
// the danger circle (the circle through A, B and C), or angles that meet in
// no point on the marks' sides.
class EFixRefused : public Exception {
 public:
  using Exception::Exception;
};

// Reads the fields: coordinates as numbers (the build's syntax, "." as the
// decimal separator), α, β and σ as angles (ParseAngle). Checks, in this
// order: each field as it is read (a coordinate at most FLT_MAX in
// magnitude); 0° < α < 180°, 0° < β < 180° (so that α + β < 360°),
// 0° < σ < kMostSigma; no two marks the same; the marks not on one
// line. Throws EFixInput with "Поле «name»: …" or a message naming the marks.
TFixInput ReadFixInput(const TFixTexts& texts, const TFixNames& names);

// One field read and checked alone as ReadFixInput reads and checks it (a
// coordinate, or an angle with its range); throws the same EFixInput.
void CheckFixField(TFixField field, const std::u16string& text, std::u16string_view name);

// The standard error ellipse of the position: semi-axes in metres, and the
// direction of the major axis as a grid bearing (degrees clockwise from
// north, in [0, 180)).
struct TErrorEllipse {
  ext::Ext Major = 0;
  ext::Ext Minor = 0;
  ext::Ext Bearing = 0;
};

// The crossing angle below which the fix is refused, and below which it is
// given with the danger-circle warning, degrees.
inline constexpr ext::Ext kRefuseCrossing = 1;
inline constexpr ext::Ext kWeakCrossing = 10;

struct TFix {
  plot::TGroundPoint P;
  // The angle at which the two position circles cross, degrees, (0, 90].
  ext::Ext Crossing = 0;
  TErrorEllipse Ellipse;
  // The crossing is below kWeakCrossing: the position is near the danger
  // circle, the warning goes with it.
  bool NearDanger = false;
};

// The position. Throws EFixRefused when the construction leaves the range of
// the arithmetic, when the crossing angle is below
// kRefuseCrossing, when the position is undetermined (on the danger circle),
// or when no point sees A–B under α and B–C under β as described above.
TFix Resect(const TFixInput& input);

// The circle through three points: its centre and radius; none when they lie
// on one line.
struct TGroundCircle {
  plot::TGroundPoint Centre;
  ext::Ext Radius = 0;
};
std::optional<TGroundCircle> CircleThrough(const plot::TGroundPoint& a, const plot::TGroundPoint& b,
                                           const plot::TGroundPoint& c);

// The position circle of a pair of marks: the points that see `left`–`right`
// under `angle` degrees, as α sees A–B (the centre on the left of
// left->right when the angle is acute).
std::optional<TGroundCircle> PositionCircle(const plot::TGroundPoint& left,
                                            const plot::TGroundPoint& right, ext::Ext angle);

// The angle under which the observer at p sees `left`–`right`, read as α:
// the turn clockwise from `right` to `left`, degrees in [0, 360).
ext::Ext SeenAngle(const plot::TGroundPoint& p, const plot::TGroundPoint& left,
                   const plot::TGroundPoint& right);

}  // namespace goniogrid::survey
