// Reading a board file (formats/board_file.h) with nlohmann-json. Header
// only: the formats library itself links no JSON reader, so that a build
// for another platform takes it whole; the programs that open board files
// (goniogrid, goniogrid-cli) link nlohmann-json and compile this.
#pragma once

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "formats/board_file.h"

namespace goniogrid::formats {

namespace board_file_detail {

// "line 3, column 1" and the words after it, from nlohmann's message
// "[json.exception.parse_error.101] parse error at line 3, column 1: syntax
// error while parsing ...".
inline TBoardFileFault NotJsonFault(const nlohmann::json::exception& e) {
  TBoardFileFault fault = Fault(TBoardFileFault::NotJson);
  std::string_view text = e.what();
  const size_t at = text.find(" at line ");
  if (at != std::string_view::npos) {
    fault.Line = std::strtol(text.data() + at + 9, nullptr, 10);
    const size_t column = text.find(", column ", at);
    if (column != std::string_view::npos)
      fault.Column = std::strtol(text.data() + column + 9, nullptr, 10);
    const size_t words = text.find(": ", at);
    if (words != std::string_view::npos) text.remove_prefix(words + 2);
  } else if (const size_t end = text.find("] "); end != std::string_view::npos) {
    text.remove_prefix(end + 2);
  }
  fault.Detail = text;
  return fault;
}

}  // namespace board_file_detail

// Reads the board from the file's text; the fault when it is not a board
// file (then `board` is left as it was). The format is looked at before the
// keys: a file of another program or version is told as such.
inline std::optional<TBoardFileFault> ParseBoardFile(std::string_view text, TBoardFile& board) {
  if (text.size() > kMaxBoardFileBytes) return Fault(TBoardFileFault::TooLarge);
  std::set<std::string> keys;
  std::string repeated;
  const auto note_key = [&](int depth, nlohmann::ordered_json::parse_event_t event,
                            nlohmann::ordered_json& parsed) {
    if (depth == 1 && event == nlohmann::ordered_json::parse_event_t::key && repeated.empty() &&
        !keys.insert(parsed.get_ref<const std::string&>()).second)
      repeated = parsed.get_ref<const std::string&>();
    return true;
  };
  nlohmann::ordered_json object;
  try {
    object = nlohmann::ordered_json::parse(text, note_key);
  } catch (const nlohmann::json::exception& e) {
    return board_file_detail::NotJsonFault(e);
  }
  if (!object.is_object()) return Fault(TBoardFileFault::NotObject);
  if (!repeated.empty()) return KeyFault(TBoardFileFault::RepeatedKey, repeated);
  for (const auto& [key, value] : object.items()) {
    if (!value.is_string()) return KeyFault(TBoardFileFault::NotString, key);
    if (value.get_ref<const std::string&>().find('\0') != std::string::npos)
      return KeyFault(TBoardFileFault::NulCharacter, key);
  }
  const auto format = object.find("format");
  if (format == object.end()) return Fault(TBoardFileFault::NoFormat);
  if (format->get_ref<const std::string&>() != kBoardFileFormat)
    return KeyFault(TBoardFileFault::OtherFormat, "format", format->get<std::string>());
  TBoardFile read;
  for (const auto& [key, value] : object.items()) {
    if (key == "format") continue;
    if (auto fault = SetBoardFileKey(key, value.get_ref<const std::string&>(), read)) return fault;
  }
  if (read.Xc.has_value() != read.Yc.has_value()) return Fault(TBoardFileFault::MarkHalf);
  board = std::move(read);
  return std::nullopt;
}

// Reads the regular file at `path` and parses it.
inline std::optional<TBoardFileFault> ReadBoardFile(const std::string& path, TBoardFile& board) {
  std::string text;
  if (auto fault = ReadBoardFileBytes(path, text)) return fault;
  return ParseBoardFile(text, board);
}

}  // namespace goniogrid::formats
