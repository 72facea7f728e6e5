// A row of JSON Lines read with nlohmann-json, for formats::TLogReader.
// Header only, as formats/board_file_read.h: the formats library itself
// links no JSON reader; the programs that read logs compile this.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "formats/log_reader.h"
#include "formats/log_texts.h"
#include "numbers/utf.h"

namespace goniogrid::formats {

// The row's cells from a line that holds a JSON object: a string is the
// cell's text, a number the shortest text that reads back as the same
// double (the digits written, for numbers of up to 15 significant digits),
// null none; or its problem (not JSON, not an object, an unknown key, a
// value of another kind).
inline void ReadJsonLogRow(std::string_view line, survey::TLogRow& row) {
  const nlohmann::json object = nlohmann::json::parse(line, nullptr, false);
  if (object.is_discarded()) {
    row.Problem = log_texts::kNotJson;
    return;
  }
  if (!object.is_object()) {
    row.Problem = log_texts::kNotObject;
    return;
  }
  for (const auto& [key, value] : object.items()) {
    const std::optional<survey::TLogColumn> column = LogColumnNamed(key);
    if (!column) {
      row.Problem = std::u16string(log_texts::kUnknownKey) + Utf8ToUtf16(key) +
                    std::u16string(log_texts::kColumnsAre) + LogColumnList();
      return;
    }
    std::string text;
    if (value.is_string()) {
      text = value.get<std::string>();
    } else if (value.is_number()) {
      // The shortest text that reads back as the same double: the digits
      // written, for numbers of up to 15 significant digits.
      text = value.dump();
    } else if (!value.is_null()) {
      row.Problem = std::u16string(log_texts::kKeyOpen) + Utf8ToUtf16(key) +
                    std::u16string(log_texts::kBadValue);
      return;
    }
    if (!text.empty()) row.Cells[survey::Index(*column)] = Utf8ToUtf16(text);
  }
}

}  // namespace goniogrid::formats
