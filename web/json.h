// The page's requests and answers: JSON in ASCII, every other character
// written as \u escapes of its UTF-16 code units, so that a text the page
// holds (a lone surrogate included) crosses unchanged in both directions.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace goniogrid::web {

// A request: one JSON object whose values are all strings, its members in
// the order given. Empty when the text is not such an object or a key is
// given twice.
using TRequest = std::vector<std::pair<std::string, std::u16string>>;
std::optional<TRequest> ReadRequest(std::string_view json);

// A JSON string of the text, quotes included.
std::string Quoted(std::u16string_view text);

}  // namespace goniogrid::web
