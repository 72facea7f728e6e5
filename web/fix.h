// The page's "Засечка": the position from two angles between three marks,
// A and B the base points of the grid last built, as the window's fix takes
// them from the grid it shows (web/engine.h tells the requests and answers).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "plot/map_frame.h"
#include "road/fields.h"
#include "survey/resection.h"
#include "web/json.h"

namespace goniogrid::web {

// "base": the texts of A and B as the fix shows them.
std::string BaseAnswer(const TRequest& request);

// "fix": the report or the message, with the numbers the picture draws.
std::string FixAnswer(const TRequest& request);

// A fix's request read: the board's fields and the texts of the fix.
struct TFixRequest {
  road::TFieldTexts Fields;
  survey::TFixTexts Texts;
};

// The request's keys of the board and of C, α, β and σ (absent: 1');
// `command` names the request in the fault answered for a key that is
// neither.
std::optional<std::string> ReadFix(const TRequest& request, TFixRequest& read,
                                   std::string_view command);
// The board's map, and A and B as the fix takes them: the texts of the
// base points as the grid keeps them. Throws goniogrid::Exception for a
// board that is not numbers.
void BaseOfBoard(TFixRequest& read, plot::TMapFrame& frame);
// The marks and angles; throws survey::EFixInput with the window's names of
// the fields.
survey::TFixInput ReadFixInput(const TFixRequest& read);

// A JSON number that reads back as the same double (the shortest such
// text); null for what is not finite, as JSON has no such number.
std::string JsonNumber(double value);

}  // namespace goniogrid::web
