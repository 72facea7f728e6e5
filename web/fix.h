// The page's "Засечка": the position from two angles between three marks,
// A and B the base points of the grid last built, as the window's fix takes
// them from the grid it shows (web/engine.h tells the requests and answers).
#pragma once

#include <string>

#include "web/json.h"

namespace goniogrid::web {

// "base": the texts of A and B as the fix shows them.
std::string BaseAnswer(const TRequest& request);

// "fix": the report or the message, with the numbers the picture draws.
std::string FixAnswer(const TRequest& request);

// A JSON number that reads back as the same double (the shortest such
// text); null for what is not finite, as JSON has no such number.
std::string JsonNumber(double value);

}  // namespace goniogrid::web
