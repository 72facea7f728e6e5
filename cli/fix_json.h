// A fix as goniogrid-cli fix --json prints it, for one fix and for each row
// of a log.
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "plot/map_frame.h"
#include "road/fields.h"
#include "survey/resection.h"

namespace goniogrid::cli {

// The board of the fields at their scale, for the map centimetres; none when
// a field is not a number or the scale is not positive.
std::optional<plot::TMapFrame> BoardFrame(const road::TFieldTexts& fields);

// The fix's members in their order: "format", the position "x", "y" in
// metres, "x_cm", "y_cm" and "on_board" (with a frame), "crossing", "major",
// "minor", "bearing", "near_danger", and "report", its lines.
nlohmann::ordered_json FixJsonObject(const survey::TFix& fix,
                                     const std::optional<plot::TMapFrame>& frame,
                                     const std::vector<std::u16string>& report);

// {"format":1,"error":message}
nlohmann::ordered_json ErrorJsonObject(const std::u16string& message);

// The object as one line, "\n" after it; text that is not UTF-8 replaced.
std::string JsonLine(const nlohmann::ordered_json& json);

// The fix and the error as one line each.
std::string FixJson(const survey::TFix& fix, const std::optional<plot::TMapFrame>& frame,
                    const std::vector<std::u16string>& report);
std::string ErrorJson(const std::u16string& message);

}  // namespace goniogrid::cli
