#include "web/fix.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "compute/extended.h"
#include "numbers/exception.h"
#include "numbers/float_to_str.h"
#include "numbers/str_to_float.h"
#include "numbers/utf.h"
#include "plot/arc.h"
#include "plot/map_frame.h"
#include "road/fields.h"
#include "survey/fix_report.h"
#include "survey/resection.h"

namespace goniogrid::web {
namespace {

// The fields as the fix's messages name them, in the order of
// survey::TFixField: as the window names them.
constexpr std::u16string_view kFieldNames[] = {u"A: X", u"A: Y", u"B: X", u"B: Y", u"C: X",
                                               u"C: Y", u"α",    u"β",    u"σ угла"};
// The keys of C, α, β and σ in a request.
constexpr std::pair<std::string_view, survey::TFixField> kFixKeys[] = {
    {"xc", survey::TFixField::Xc},
    {"yc", survey::TFixField::Yc},
    {"alpha", survey::TFixField::Alpha},
    {"beta", survey::TFixField::Beta},
    {"sigma", survey::TFixField::Sigma},
};

std::string Fault(std::string_view why) {
  return "{\"fault\":" + Quoted(Utf8ToUtf16(why)) + "}";
}

// The run a completed build of the fields would keep, as far as the fix
// needs it: the edges and the base points in single precision, as the build
// reads them, and the scale.
road::TRunRecord BoardOf(const road::TFieldTexts& fields) {
  using road::TField;
  const auto coordinate = [&fields](TField field) { return ext::Single(StrToFloat(fields[field])); };
  road::TRunRecord record;
  TGridGeometry& g = record.Geometry;
  g.Xs = coordinate(TField::Xs);
  g.Xn = coordinate(TField::Xn);
  g.Yw = coordinate(TField::Yw);
  g.Ye = coordinate(TField::Ye);
  g.Xa = coordinate(TField::Xa);
  g.Ya = coordinate(TField::Ya);
  g.Xb = coordinate(TField::Xb);
  g.Yb = coordinate(TField::Yb);
  record.ScaleDenominator = StrToFloat(fields[TField::Scale]);
  return record;
}

// The board's keys of a request into its fields; the other keys, of the
// fix, into `texts` when given. A text for a key that is neither: a fault.
std::optional<std::string> ReadFixRequest(const TRequest& request, road::TFieldTexts& fields,
                                          survey::TFixTexts* texts, std::string_view command) {
  for (const auto& [key, text] : request) {
    if (key == "command") continue;
    bool known = false;
    for (const road::TFieldInfo& info : road::kFields) {
      if (info.Option == key) {
        fields[info.Field] = text;
        known = true;
      }
    }
    for (const auto& [name, field] : kFixKeys) {
      if (texts != nullptr && name == key) {
        (*texts)[survey::Index(field)] = text;
        known = true;
      }
    }
    if (!known) return Fault(std::string(command) + ": unknown key \"" + key + "\"");
  }
  return std::nullopt;
}

std::u16string Text(float value) {
  return FloatToStr(ext::Ext(value));
}

double Number(ext::Ext value) {
  return static_cast<double>(value);
}

// {"x_cm":…,"y_cm":…}: a point on the map, north and east of the south-west
// corner.
std::string MapPoint(const plot::TMapPoint& p) {
  return "\"x_cm\":" + JsonNumber(Number(p.North)) + ",\"y_cm\":" + JsonNumber(Number(p.East));
}

// {"x_cm":…,"y_cm":…,"r_cm":…,"spans":[[start,sweep],…]}
std::string Circle(const plot::TCircle& circle, const std::vector<plot::TArcSpan>& spans) {
  std::string out = "{" + MapPoint(circle.Centre) + ",\"r_cm\":" + JsonNumber(Number(circle.Radius)) +
                    ",\"spans\":[";
  for (size_t i = 0; i < spans.size(); ++i) {
    if (i > 0) out += ',';
    out += "[" + JsonNumber(Number(spans[i].Start)) + "," + JsonNumber(Number(spans[i].Sweep)) + "]";
  }
  return out + "]}";
}

// {"x":…,"y":…}: a ground point, metres.
std::string GroundPoint(const plot::TGroundPoint& p) {
  return "\"x\":" + JsonNumber(Number(p.X)) + ",\"y\":" + JsonNumber(Number(p.Y));
}

// The marks in metres and on the map, the angles as read, and the danger
// circle through the marks.
std::string Marks(const survey::TFixInput& in, const plot::TMapFrame& frame) {
  std::string out = ",\"marks\":[";
  const plot::TGroundPoint* marks[] = {&in.A, &in.B, &in.C};
  for (size_t i = 0; i < 3; ++i)
    out += (i > 0 ? ",{" : "{") + GroundPoint(*marks[i]) + "," +
           MapPoint(frame.ToMap(marks[i]->X, marks[i]->Y)) + "}";
  out += "],\"alpha\":" + JsonNumber(Number(in.Alpha)) + ",\"beta\":" + JsonNumber(Number(in.Beta)) +
         ",\"sigma\":" + JsonNumber(Number(in.Sigma));
  if (const auto danger = survey::CircleThrough(in.A, in.B, in.C)) {
    const plot::TCircle circle{frame.ToMap(danger->Centre.X, danger->Centre.Y),
                               danger->Radius / frame.c};
    std::string map = Circle(circle, plot::CircleOnBoard(circle, frame.Width, frame.Height));
    out += ",\"danger\":{" + GroundPoint(danger->Centre) + ",\"r\":" +
           JsonNumber(Number(danger->Radius)) + "," + map.substr(1);
  }
  return out;
}

// The two position circles through the position, A–B's and B–C's.
std::string Circles(const survey::TFixInput& in, const plot::TMapFrame& frame) {
  const std::pair<const plot::TGroundPoint*, const plot::TGroundPoint*> pairs[] = {
      {&in.A, &in.B}, {&in.B, &in.C}};
  const ext::Ext angles[] = {in.Alpha, in.Beta};
  std::string out = ",\"circles\":[";
  for (int i = 0; i < 2; ++i) {
    const plot::TMapPoint left = frame.ToMap(pairs[i].first->X, pairs[i].first->Y);
    const plot::TMapPoint right = frame.ToMap(pairs[i].second->X, pairs[i].second->Y);
    const auto circle = plot::CurveCircle(left, right, angles[i]);
    if (i > 0) out += ',';
    out += circle ? Circle(*circle,
                           plot::CurveOnBoard(*circle, left, right, frame.Width, frame.Height))
                  : "null";
  }
  return out + "]";
}

std::string Bool(bool value) {
  return value ? "true" : "false";
}

}  // namespace

std::string JsonNumber(double value) {
  if (!(value - value == 0)) return "null";
  // The fewest significant digits that read back as the value.
  char text[40];
  for (int digits = 1;; ++digits) {
    (void)std::snprintf(text, sizeof text, "%.*g", digits, value);
    if (digits >= 17 || std::strtod(text, nullptr) == value) return text;
  }
}

std::string BaseAnswer(const TRequest& request) {
  road::TFieldTexts fields = road::DefaultFieldTexts();
  if (const auto fault = ReadFixRequest(request, fields, nullptr, "base")) return *fault;
  try {
    const TGridGeometry g = BoardOf(fields).Geometry;
    return "{\"a\":[" + Quoted(Text(g.Xa)) + "," + Quoted(Text(g.Ya)) + "],\"b\":[" +
           Quoted(Text(g.Xb)) + "," + Quoted(Text(g.Yb)) + "]}";
  } catch (const Exception& failure) {
    return "{\"error\":" + Quoted(failure.Message()) + "}";
  }
}

std::optional<std::string> ReadFix(const TRequest& request, TFixRequest& read,
                                   std::string_view command) {
  read.Fields = road::DefaultFieldTexts();
  read.Texts[survey::Index(survey::TFixField::Sigma)] = survey::kDefaultSigma;
  return ReadFixRequest(request, read.Fields, &read.Texts, command);
}

void BaseOfBoard(TFixRequest& read, plot::TMapFrame& frame) {
  const road::TRunRecord board = BoardOf(read.Fields);
  frame = plot::MapFrame(board);
  // A and B as the window shows them: the base points' texts.
  using survey::TFixField;
  read.Texts[survey::Index(TFixField::Xa)] = Text(board.Geometry.Xa);
  read.Texts[survey::Index(TFixField::Ya)] = Text(board.Geometry.Ya);
  read.Texts[survey::Index(TFixField::Xb)] = Text(board.Geometry.Xb);
  read.Texts[survey::Index(TFixField::Yb)] = Text(board.Geometry.Yb);
}

survey::TFixInput ReadFixInput(const TFixRequest& read) {
  survey::TFixNames names;
  for (size_t i = 0; i < names.size(); ++i) names[i] = kFieldNames[i];
  return survey::ReadFixInput(read.Texts, names);
}

std::string FixAnswer(const TRequest& request) {
  TFixRequest read;
  if (const auto fault = ReadFix(request, read, "fix")) return *fault;
  plot::TMapFrame frame;
  try {
    BaseOfBoard(read, frame);
  } catch (const Exception& failure) {
    return "{\"error\":" + Quoted(failure.Message()) + "}";
  }
  std::optional<survey::TFixInput> input;
  try {
    input = ReadFixInput(read);
    const survey::TFix fix = survey::Resect(*input);
    std::string out = "{\"report\":[";
    const std::vector<std::u16string> report = survey::FixReport(*input, fix, &frame);
    for (size_t i = 0; i < report.size(); ++i) out += (i > 0 ? "," : "") + Quoted(report[i]);
    out += "],\"x\":" + JsonNumber(Number(fix.P.X)) + ",\"y\":" + JsonNumber(Number(fix.P.Y));
    if (frame.TrueScale) {
      const plot::TMapPoint p = frame.ToMap(fix.P.X, fix.P.Y);
      out += "," + MapPoint(p) + ",\"on_board\":" +
             Bool(p.North >= 0 && p.North <= frame.Height && p.East >= 0 && p.East <= frame.Width);
    }
    out += ",\"crossing\":" + JsonNumber(Number(fix.Crossing)) +
           ",\"major\":" + JsonNumber(Number(fix.Ellipse.Major)) +
           ",\"minor\":" + JsonNumber(Number(fix.Ellipse.Minor)) +
           ",\"bearing\":" + JsonNumber(Number(fix.Ellipse.Bearing)) +
           ",\"near_danger\":" + Bool(fix.NearDanger);
    if (frame.TrueScale) {
      out += ",\"major_cm\":" + JsonNumber(Number(fix.Ellipse.Major / frame.c)) +
             ",\"minor_cm\":" + JsonNumber(Number(fix.Ellipse.Minor / frame.c));
      out += Marks(*input, frame) + Circles(*input, frame);
    }
    return out + "}";
  } catch (const Exception& failure) {
    // Bad input leaves nothing to draw; a refused fix keeps its marks and
    // the danger circle, as the window's picture shows them.
    const bool refused = dynamic_cast<const survey::EFixRefused*>(&failure) != nullptr;
    std::string out = "{\"error\":" + Quoted(failure.Message()) + ",\"refused\":" + Bool(refused);
    if (refused && input && frame.TrueScale) out += Marks(*input, frame);
    return out + "}";
  }
}

}  // namespace goniogrid::web
