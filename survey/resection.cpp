#include "survey/resection.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "compute/extended.h"
#include "numbers/str_to_float.h"
#include "numbers/utf.h"
#include "plot/decimals.h"
#include "plot/fixed_text.h"
#include "survey/angle_text.h"
#include "survey/texts.h"

namespace goniogrid::survey {
namespace {

constexpr ext::Ext kRadian = ext::kRadPerDeg;

// A vector on the map plane: east, north. The quarter turn counter-clockwise
// of (e, n) is (-n, e).
struct TVec {
  ext::Ext E = 0;
  ext::Ext N = 0;
};

TVec operator+(TVec a, TVec b) {
  return {a.E + b.E, a.N + b.N};
}
TVec operator-(TVec a, TVec b) {
  return {a.E - b.E, a.N - b.N};
}
TVec operator*(ext::Ext k, TVec a) {
  return {k * a.E, k * a.N};
}
ext::Ext Dot(TVec a, TVec b) {
  return a.E * b.E + a.N * b.N;
}
ext::Ext Cross(TVec a, TVec b) {
  return a.E * b.N - a.N * b.E;
}
TVec Left(TVec a) {
  return {-a.N, a.E};
}

// Relative to an origin on the ground, so that the large coordinates of a
// national grid cancel before anything is multiplied.
TVec From(const plot::TGroundPoint& origin, const plot::TGroundPoint& p) {
  return {p.Y - origin.Y, p.X - origin.X};
}
plot::TGroundPoint At(const plot::TGroundPoint& origin, TVec v) {
  return {origin.X + v.N, origin.Y + v.E};
}

EFixInput FieldError(std::u16string_view name, TFixField field, std::u16string_view reason) {
  return EFixInput(std::u16string(texts::kFieldOpen) + std::u16string(name) +
                       std::u16string(texts::kFieldClose) + std::u16string(reason),
                   field, reason);
}

EFixInput FieldError(const TFixNames& names, TFixField field, std::u16string_view reason) {
  return FieldError(names[Index(field)], field, reason);
}

ext::Ext ReadNumber(const std::u16string& text, std::u16string_view name, TFixField field) {
  ext::Ext value = 0;
  if (!TryStrToFloat(text, value) || !ext::isfinite(value))
    throw FieldError(name, field, texts::kNotNumber);
  // The grid keeps its marks in single precision: a mark it cannot hold is
  // no mark of a board.
  if (!(ext::fabs(value) <= FLT_MAX)) throw FieldError(name, field, texts::kCoordinateRange);
  return value;
}

ext::Ext ReadNumber(const TFixTexts& texts, const TFixNames& names, TFixField field) {
  return ReadNumber(texts[Index(field)], names[Index(field)], field);
}

ext::Ext ReadAngle(const std::u16string& text, std::u16string_view name, TFixField field) {
  const auto angle = ParseAngle(text);
  if (!angle) throw FieldError(name, field, texts::kNotAngle);
  return *angle;
}

ext::Ext ReadAngle(const TFixTexts& texts, const TFixNames& names, TFixField field) {
  return ReadAngle(texts[Index(field)], names[Index(field)], field);
}

// The angle between the lines along a and b, degrees in [0, 90].
ext::Ext LineAngle(const TVec& a, const TVec& b) {
  const ext::Ext t = ext::cr::atan2(ext::fabs(Cross(a, b)), ext::fabs(Dot(a, b)));
  return t / kRadian;
}

// The bearing of v: degrees clockwise from north, in radians here.
ext::Ext Bearing(TVec v) {
  return ext::cr::atan2(v.E, v.N);
}

}  // namespace

TFixInput ReadFixInput(const TFixTexts& texts, const TFixNames& names) {
  TFixInput in;
  in.A = {ReadNumber(texts, names, TFixField::Xa), ReadNumber(texts, names, TFixField::Ya)};
  in.B = {ReadNumber(texts, names, TFixField::Xb), ReadNumber(texts, names, TFixField::Yb)};
  in.C = {ReadNumber(texts, names, TFixField::Xc), ReadNumber(texts, names, TFixField::Yc)};
  in.Alpha = ReadAngle(texts, names, TFixField::Alpha);
  in.Beta = ReadAngle(texts, names, TFixField::Beta);
  in.Sigma = ReadAngle(texts, names, TFixField::Sigma);
  for (const auto& [field, value] :
       {std::pair{TFixField::Alpha, in.Alpha}, std::pair{TFixField::Beta, in.Beta}}) {
    if (!(value > 0 && value < 180)) throw FieldError(names, field, texts::kAngleRange);
  }
  // Each below 180°, so α + β < 360°: the turns from C to B and from B to A
  // leave room for the turn from A back to C. A standard error of nothing
  // has no ellipse to draw, and one of 10° or more is no sextant's: the
  // linear error ellipse means nothing there.
  if (!(in.Sigma > 0 && in.Sigma < kMostSigma))
    throw FieldError(names, TFixField::Sigma, texts::kSigmaRange);

  const std::pair<const plot::TGroundPoint*, char16_t> marks[] = {
      {&in.A, u'A'}, {&in.B, u'B'}, {&in.C, u'C'}};
  for (size_t i = 0; i < 3; ++i) {
    for (size_t j = i + 1; j < 3; ++j) {
      if (marks[i].first->X == marks[j].first->X && marks[i].first->Y == marks[j].first->Y) {
        throw EFixInput(std::u16string(texts::kMarks) + marks[i].second +
                        std::u16string(texts::kAnd) + marks[j].second +
                        std::u16string(texts::kCoincide));
      }
    }
  }
  // On one line: the turn at B is nothing or a half turn, to within what the
  // coordinates can tell apart.
  const TVec ba = From(in.B, in.A);
  const TVec bc = From(in.B, in.C);
  const ext::Ext sine =
      ext::fabs(Cross(ba, bc)) / (ext::cr::hypot(ba.E, ba.N) * ext::cr::hypot(bc.E, bc.N));
  if (!(sine > plot::k1e12Th)) throw EFixInput(std::u16string(texts::kCollinear));
  return in;
}

void CheckFixField(TFixField field, const std::u16string& text, std::u16string_view name) {
  switch (field) {
    case TFixField::Alpha:
    case TFixField::Beta:
      if (const ext::Ext v = ReadAngle(text, name, field); !(v > 0 && v < 180))
        throw FieldError(name, field, texts::kAngleRange);
      return;
    case TFixField::Sigma:
      if (const ext::Ext v = ReadAngle(text, name, field); !(v > 0 && v < kMostSigma))
        throw FieldError(name, field, texts::kSigmaRange);
      return;
    default:
      (void)ReadNumber(text, name, field);
  }
}

ext::Ext SeenAngle(const plot::TGroundPoint& p, const plot::TGroundPoint& left,
                   const plot::TGroundPoint& right) {
  ext::Ext turn = (Bearing(From(p, left)) - Bearing(From(p, right))) / kRadian;
  turn = ext::fmod(turn, ext::Ext(360));
  if (turn < 0) turn += 360;
  if (turn >= 360) turn = 0;
  return turn;
}

std::optional<TGroundCircle> CircleThrough(const plot::TGroundPoint& a, const plot::TGroundPoint& b,
                                           const plot::TGroundPoint& c) {
  const TVec u = From(b, a);
  const TVec v = From(b, c);
  const ext::Ext d = 2 * Cross(u, v);
  if (!(d != 0) || !ext::isfinite(d)) return std::nullopt;
  const ext::Ext uu = Dot(u, u);
  const ext::Ext vv = Dot(v, v);
  const TVec centre{(v.N * uu - u.N * vv) / d, (u.E * vv - v.E * uu) / d};
  return TGroundCircle{At(b, centre), ext::cr::hypot(centre.E, centre.N)};
}

std::optional<TGroundCircle> PositionCircle(const plot::TGroundPoint& left,
                                            const plot::TGroundPoint& right, ext::Ext angle) {
  if (!(angle > 0 && angle < 180)) return std::nullopt;
  const TVec u = From(left, right);
  const ext::Ext d = ext::cr::hypot(u.E, u.N);
  if (!(d > 0)) return std::nullopt;
  const ext::Ext cot = ext::cr::cos(angle * kRadian) / ext::cr::sin(angle * kRadian);
  const TVec centre = ext::Ext(0.5) * u + (ext::Ext(0.5) * cot) * Left(u);
  return TGroundCircle{At(left, centre), d / (2 * ext::cr::sin(angle * kRadian))};
}

TFix Resect(const TFixInput& in) {
  // Cassini's construction, from B: R is the point of the circle through A,
  // B and P opposite B, on the perpendicular to AB at A; S the point of the
  // circle through B, C and P opposite B, on the perpendicular to BC at C.
  // BR and BS are diameters, so P sees both under a right angle: P is the
  // foot of the perpendicular from B on the line RS.
  const TVec a = From(in.B, in.A);
  const TVec c = From(in.B, in.C);
  const ext::Ext cot_alpha = ext::cr::cos(in.Alpha * kRadian) / ext::cr::sin(in.Alpha * kRadian);
  const ext::Ext cot_beta = ext::cr::cos(in.Beta * kRadian) / ext::cr::sin(in.Beta * kRadian);
  const TVec r = a + cot_alpha * Left(TVec{} - a);
  const TVec s = c + cot_beta * Left(c);
  const TVec rs = s - r;
  const ext::Ext rs2 = Dot(rs, rs);

  // The two circles cross at B and at P under the same angle: the angle
  // between their diameters BR and BS.
  if (!ext::isfinite(rs2) || !ext::isfinite(Dot(r, r)) || !ext::isfinite(Dot(s, s)))
    throw EFixRefused(std::u16string(texts::kBeyondRange));
  const ext::Ext crossing = LineAngle(r, s);
  if (!(rs2 > 0) || !(crossing > 0)) throw EFixRefused(std::u16string(texts::kOnDangerCircle));
  if (crossing < kRefuseCrossing) {
    throw EFixRefused(std::u16string(texts::kDanger) + std::u16string(texts::kCrossingOpen) +
                      Utf8ToUtf16(plot::FixedText(crossing, crossing < plot::kOneTenth ? 3 : 2)) +
                      std::u16string(texts::kCrossingClose));
  }
  const ext::Ext t = -Dot(r, rs) / rs2;
  const TVec p = r + t * rs;

  TFix fix;
  fix.P = At(in.B, p);
  fix.Crossing = crossing;
  fix.NearDanger = crossing < kWeakCrossing;

  // P lies on both circles; it answers the angles only when it lies on the
  // arcs the angles describe. Elsewhere it sees A–B under 180° - α, say: no
  // point answers them as read.
  const auto off = [](ext::Ext seen, ext::Ext wanted) {
    const ext::Ext d = ext::fmod(ext::fabs(seen - wanted), ext::Ext(360));
    return std::min(d, 360 - d);
  };
  if (!(off(SeenAngle(fix.P, in.A, in.B), in.Alpha) < 1) ||
      !(off(SeenAngle(fix.P, in.B, in.C), in.Beta) < 1)) {
    throw EFixRefused(std::u16string(texts::kNoPosition));
  }

  // The error ellipse. A bearing from P to a mark M moves by
  // (-(M - P).N, (M - P).E) / |M - P|^2 radians per metre of P (east, north);
  // α is the bearing of A less that of B, β that of B less that of C. With
  // J the gradients of α and β as rows and σ the same independent error of
  // each angle, the covariance of P is σ² J⁻¹ J⁻ᵀ.
  const auto grad = [&p](const TVec& mark) {
    const TVec d = mark - p;
    const ext::Ext q = Dot(d, d);
    return TVec{-d.N / q, d.E / q};
  };
  const TVec ga = grad(a), gb = grad(TVec{}), gc = grad(c);
  const TVec j1 = ga - gb;  // gradient of α
  const TVec j2 = gb - gc;  // gradient of β
  const ext::Ext det = Cross(j1, j2);
  const ext::Ext sigma = in.Sigma * kRadian;
  // J⁻¹ = [[j2.N, -j1.N], [-j2.E, j1.E]] / det: its columns are the moves of P
  // per radian of α and of β.
  const TVec per_alpha{j2.N / det, -j2.E / det};
  const TVec per_beta{-j1.N / det, j1.E / det};
  const ext::Ext s_ee = sigma * sigma * (per_alpha.E * per_alpha.E + per_beta.E * per_beta.E);
  const ext::Ext s_nn = sigma * sigma * (per_alpha.N * per_alpha.N + per_beta.N * per_beta.N);
  const ext::Ext s_en = sigma * sigma * (per_alpha.E * per_alpha.N + per_beta.E * per_beta.N);
  const ext::Ext mean = (s_ee + s_nn) / 2;
  const ext::Ext half = ext::cr::hypot((s_ee - s_nn) / 2, s_en);
  fix.Ellipse.Major = ext::sqrt(mean + half);
  fix.Ellipse.Minor = ext::sqrt(std::max(ext::Ext(0), mean - half));
  // The major axis at theta counter-clockwise from east; its bearing is
  // 90° - theta.
  const ext::Ext theta = ext::Ext(0.5) * ext::cr::atan2(2 * s_en, s_ee - s_nn);
  ext::Ext bearing = 90 - theta / kRadian;
  bearing = ext::fmod(bearing, ext::Ext(180));
  if (bearing < 0) bearing += 180;
  if (bearing >= 180) bearing -= 180;
  fix.Ellipse.Bearing = bearing;
  return fix;
}

}  // namespace goniogrid::survey
