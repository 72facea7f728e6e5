#include "cli/fix_json.h"

#include "formats/board_json.h"
#include "numbers/str_to_float.h"
#include "numbers/utf.h"
#include "road/run_record.h"

namespace goniogrid::cli {

std::optional<plot::TMapFrame> BoardFrame(const road::TFieldTexts& fields) {
  using road::TField;
  const TField board[] = {TField::Xs, TField::Xn, TField::Yw, TField::Ye, TField::Scale};
  ext::Ext v[std::size(board)];
  for (size_t i = 0; i < std::size(board); ++i)
    if (!TryStrToFloat(fields[board[i]], v[i]) || !ext::isfinite(v[i])) return std::nullopt;
  road::TRunRecord record;
  // As the build keeps them: the edges in single precision, the scale as read.
  record.Geometry.Xs = static_cast<float>(v[0]);
  record.Geometry.Xn = static_cast<float>(v[1]);
  record.Geometry.Yw = static_cast<float>(v[2]);
  record.Geometry.Ye = static_cast<float>(v[3]);
  record.ScaleDenominator = v[4];
  const plot::TMapFrame frame = plot::MapFrame(record);
  if (!frame.TrueScale || !ext::isfinite(frame.Width) || !ext::isfinite(frame.Height))
    return std::nullopt;
  return frame;
}

// Numbers in metres, map centimetres and degrees beside the lines of the
// report.
nlohmann::ordered_json FixJsonObject(const survey::TFix& fix,
                                     const std::optional<plot::TMapFrame>& frame,
                                     const std::vector<std::u16string>& report) {
  nlohmann::ordered_json json;
  json["format"] = formats::kJsonFormat;
  const auto number = [](ext::Ext v) { return static_cast<double>(v); };
  json["x"] = number(fix.P.X);
  json["y"] = number(fix.P.Y);
  if (frame) {
    const plot::TMapPoint p = frame->ToMap(fix.P.X, fix.P.Y);
    json["x_cm"] = number(p.North);
    json["y_cm"] = number(p.East);
    json["on_board"] =
        p.North >= 0 && p.North <= frame->Height && p.East >= 0 && p.East <= frame->Width;
  }
  json["crossing"] = number(fix.Crossing);
  json["major"] = number(fix.Ellipse.Major);
  json["minor"] = number(fix.Ellipse.Minor);
  json["bearing"] = number(fix.Ellipse.Bearing);
  json["near_danger"] = fix.NearDanger;
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (const std::u16string& line : report) lines.push_back(Utf16ToUtf8(line));
  json["report"] = lines;
  return json;
}

nlohmann::ordered_json ErrorJsonObject(const std::u16string& message) {
  nlohmann::ordered_json json;
  json["format"] = formats::kJsonFormat;
  json["error"] = Utf16ToUtf8(message);
  return json;
}

std::string JsonLine(const nlohmann::ordered_json& json) {
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string FixJson(const survey::TFix& fix, const std::optional<plot::TMapFrame>& frame,
                    const std::vector<std::u16string>& report) {
  return JsonLine(FixJsonObject(fix, frame, report));
}

std::string ErrorJson(const std::u16string& message) {
  return JsonLine(ErrorJsonObject(message));
}

}  // namespace goniogrid::cli
