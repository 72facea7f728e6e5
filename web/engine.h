// What the page asks of the program, and the answers, as JSON texts (see
// web/json.h): a table of commands, each a request of named texts.
//
// "build" (also when "command" is absent): the keys of the nine fields as
// goniogrid-cli names its options ("xs" .. "yb", "scale"), each the field's
// text as typed; an absent key keeps the field's default. The answer:
//   {"lines":[["24","24"],["20.0238891601563","0.00446917146444321"],…],
//    "captions":["Начальный угол 24","Конечный угол 14"]}
// or, when the build failed, the lines it made before the failure and the
// error box's text, in full and as the box shows it (a huge quoted text
// shortened):
//   {"lines":[["24","24"]],"error":"Floating point division by zero.",
//    "shown":"Floating point division by zero."}
// A request that is not one of these is answered {"fault":"…"}.
#pragma once

#include <string>
#include <string_view>

namespace goniogrid::web {

// Sets the numbers' decimal separator to "." as the window does when it is
// created; called once before the first request.
void StartEngine();

std::string Answer(std::string_view request);

}  // namespace goniogrid::web
