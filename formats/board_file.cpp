/*
 * Turns a board into its file's key/value entries and text, parses one key's text back onto a
 * board, and words the faults a board file can have. SetBoardFileKey sends each key to the road
 * field whose option it names, to the mark C, to the coordinate system, or to the page settings,
 * which it parses with PaperByName, OrientationByWord and MillimetresOf. BoardFileEntries lists
 * the keys in a fixed order, and BoardFileText wraps them in a JSON object after "format".
 * BoardFileFaultText gives the English reason for each fault kind.
 */
#include "formats/board_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "formats/board_json.h"
#include "formats/safe_write.h"
#include "numbers/utf.h"

namespace goniogrid::formats {

TBoardFileFault Fault(TBoardFileFault::TKind kind) {
  TBoardFileFault fault;
  fault.Kind = kind;
  return fault;
}

namespace {

// These two arrays are parallel, so index i pairs a word with an orientation; they must keep the
// same order and length, and index 0, "auto", is also the fallback word.
constexpr const char* kOrientationWords[] = {"auto", "portrait", "landscape"};
constexpr plot::TOrientation kOrientations[] = {
    plot::TOrientation::Automatic, plot::TOrientation::Portrait, plot::TOrientation::Landscape};


// The index returned points into road::kFields, not into the board's texts; kFields[i].Field maps
// it there.
std::optional<size_t> FieldIndexOf(std::string_view key) {
  for (size_t i = 0; i < road::kFieldCount; ++i)
    if (road::kFields[i].Option == key) return i;
  return std::nullopt;
}

}  // namespace

TBoardFileFault KeyFault(TBoardFileFault::TKind kind, const std::string& key,
                         std::string detail) {
  TBoardFileFault fault = Fault(kind);
  fault.Key = key;
  fault.Detail = std::move(detail);
  return fault;
}

std::optional<TBoardFileFault> SetBoardFileKey(const std::string& key, const std::string& text,
                                               TBoardFile& board) {
  // Field option names are tried before any of the fixed keys below.
  if (const auto field = FieldIndexOf(key)) {
    board.Fields[road::kFields[*field].Field] = Utf8ToUtf16(text);
  } else if (key == "xc") {
    // Each of xc and yc is set alone here, and this function never reports MarkHalf.
    board.Xc = Utf8ToUtf16(text);
  } else if (key == "yc") {
    board.Yc = Utf8ToUtf16(text);
  } else if (key == "crs") {
    board.Crs = text;
  } else if (key == "crs-operation") {
    board.CrsOperation = text;
  } else if (key == "paper") {
    // An unknown paper name still resets board.Paper to empty before the fault returns, so a
    // failing key can change the board.
    board.Paper = plot::PaperByName(text);
    if (!board.Paper) return KeyFault(TBoardFileFault::BadValue, key, text);
  } else if (key == "orientation") {
    const auto orientation = OrientationByWord(text);
    if (!orientation) return KeyFault(TBoardFileFault::BadValue, key, text);
    board.Orientation = *orientation;
  } else if (key == "overlap" || key == "margin") {
    const auto mm = MillimetresOf(text);
    if (!mm) return KeyFault(TBoardFileFault::BadValue, key, text);
    (key == "overlap" ? board.OverlapMm : board.MarginMm) = *mm;
  } else {
    // "format" also ends here, as an unknown key.
    return KeyFault(TBoardFileFault::UnknownKey, key);
  }
  return std::nullopt;
}

std::string_view OrientationWord(plot::TOrientation orientation) {
  for (size_t i = 0; i < std::size(kOrientations); ++i)
    if (kOrientations[i] == orientation) return kOrientationWords[i];
  // An orientation not in the table is written as "auto".
  return kOrientationWords[0];
}

std::optional<plot::TOrientation> OrientationByWord(std::string_view word) {
  for (size_t i = 0; i < std::size(kOrientations); ++i)
    if (word == kOrientationWords[i]) return kOrientations[i];
  return std::nullopt;
}

std::string MillimetresText(double mm) {
  // 400 characters hold the longest fixed-notation double: DBL_MAX has 309 integer digits, and the
  // smallest subnormal needs about 340 characters.
  std::array<char, 400> buffer{};
  // Fixed notation with no precision gives the shortest text that reads back to the same double:
  // 7.5 gives "7.5" and 10 gives "10".
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), mm, std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

std::optional<double> MillimetresOf(std::string_view text) {
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // Fixed format has no exponent, so "1e3" stops at 'e' and fails the end check, as "7.5mm" does.
  // isfinite rejects "inf" and "nan", and a minus sign is refused through value < 0.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value) || value < 0)
    return std::nullopt;
  return value;
}

std::vector<std::pair<std::string, std::string>> BoardFileEntries(const TBoardFile& board) {
  std::vector<std::pair<std::string, std::string>> entries;
  // Every road field is written, even at its default, in the order of kFields.
  for (const road::TFieldInfo& info : road::kFields)
    entries.emplace_back(info.Option, Utf16ToUtf8(board.Fields[info.Field]));
  // A mark C with only one coordinate set is left out entirely.
  if (board.Xc && board.Yc) {
    entries.emplace_back("xc", Utf16ToUtf8(*board.Xc));
    entries.emplace_back("yc", Utf16ToUtf8(*board.Yc));
  }
  if (!board.Crs.empty()) entries.emplace_back("crs", board.Crs);
  if (!board.Crs.empty() && !board.CrsOperation.empty())
    entries.emplace_back("crs-operation", board.CrsOperation);
  // Orientation, overlap and margin are written only with a paper, whatever their values.
  if (board.Paper) {
    entries.emplace_back("paper", plot::PaperName(*board.Paper));
    entries.emplace_back("orientation", OrientationWord(board.Orientation));
    entries.emplace_back("overlap", MillimetresText(board.OverlapMm));
    entries.emplace_back("margin", MillimetresText(board.MarginMm));
  }
  return entries;
}

std::string BoardFileText(const TBoardFile& board) {
  // "format" comes first, and every value, numbers included, is written as a JSON string. Keys are
  // joined in as they stand.
  std::string text = "{\n  \"format\": " + JsonString(Utf8ToUtf16(kBoardFileFormat));
  for (const auto& [key, value] : BoardFileEntries(board))
    text += ",\n  \"" + key + "\": " + JsonString(Utf8ToUtf16(value));
  return text + "\n}\n";
}

void SaveBoardFile(const std::string& path, const TBoardFile& board) {
  // An ESaveError from the write passes through to the caller.
  SafeWriteFile(path, BoardFileText(board));
}

std::string BoardFileFaultText(const TBoardFileFault& fault) {
  const std::string key = "\"" + fault.Key + "\"";
  switch (fault.Kind) {
    case TBoardFileFault::Unreadable:
      // Error holds the errno the reader saved.
      return std::strerror(fault.Error);
    case TBoardFileFault::NotRegular:
      return "not a regular file";
    case TBoardFileFault::TooLarge:
      return "larger than " + std::to_string(kMaxBoardFileBytes) + " bytes";
    case TBoardFileFault::NotJson:
      // A Line of 0 means no position is known, so the position is left out.
      if (fault.Line > 0)
        return "not JSON: line " + std::to_string(fault.Line) + ", column " +
               std::to_string(fault.Column) + ": " + fault.Detail;
      return "not JSON: " + fault.Detail;
    case TBoardFileFault::NotObject:
      return "not a JSON object";
    case TBoardFileFault::RepeatedKey:
      return "the key " + key + " is given twice";
    case TBoardFileFault::NotString:
      return "the value of " + key + " is not a string";
    case TBoardFileFault::NulCharacter:
      return "the value of " + key + " contains a NUL character";
    case TBoardFileFault::UnknownKey:
      return "unknown key " + key;
    case TBoardFileFault::NoFormat:
      return "no \"format\" key (\"format\": \"" + std::string(kBoardFileFormat) + "\")";
    case TBoardFileFault::OtherFormat:
      return "the format is \"" + fault.Detail + "\", not \"" + std::string(kBoardFileFormat) +
             "\"";
    case TBoardFileFault::BadValue:
      if (fault.Key == "paper") return key + " must be A4, A3, A2 or Letter";
      if (fault.Key == "orientation") return key + " must be portrait, landscape or auto";
      // Any key other than paper and orientation, such as overlap or margin, gets the millimetre
      // message.
      return key + " must be a number of millimetres, 0 or more";
    case TBoardFileFault::MarkHalf:
      return "\"xc\" and \"yc\" go together";
  }
  // Reached only for a Kind outside the enumerators, which gives an empty text.
  return {};
}

}  // namespace goniogrid::formats
