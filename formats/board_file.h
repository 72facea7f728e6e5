// The board file (.goniogrid): one board as a JSON object with the keys of a
// goniogrid-cli --batch line, as strings, and "format":
//   {"format": "goniogrid-board 1", "xs": "6260000", ..., "scale": "10000",
//    "xc": "6257000", "yc": "4570000", "crs": "EPSG:28404",
//    "crs-operation": "EPSG:15865",
//    "paper": "A4", "orientation": "auto", "overlap": "10", "margin": "10"}
// The nine field texts stand as typed; C, the coordinate system and the
// paper settings only when the board has them. No file to write is named.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plot/tiles.h"
#include "road/fields.h"

namespace goniogrid::formats {

inline constexpr std::string_view kBoardFileFormat = "goniogrid-board 1";
// A board takes well under a kilobyte; a larger file is not one.
inline constexpr size_t kMaxBoardFileBytes = 1 << 20;

struct TBoardFile {
  road::TFieldTexts Fields = road::DefaultFieldTexts();
  // The third mark C of the family B–C: both or neither.
  std::optional<std::u16string> Xc, Yc;
  // The coordinate system as PROJ reads it; empty for none.
  std::string Crs;
  // Its operation to WGS 84 ("crs-operation": an EPSG code or a name that
  // goniogrid-cli --list-operations prints); empty for PROJ's own choice.
  std::string CrsOperation;
  // The pages of office paper; the rest of the settings only with a paper.
  std::optional<plot::TPaper> Paper;
  plot::TOrientation Orientation = plot::TOrientation::Automatic;
  double OverlapMm = plot::kDefaultOverlap;
  double MarginMm = plot::kDefaultMargin;

  bool operator==(const TBoardFile&) const = default;
};

// Why a text or a file is not a board file.
struct TBoardFileFault {
  enum TKind {
    Unreadable,    // the file cannot be opened or read: Error is errno
    NotRegular,    // a folder, a device, a pipe
    TooLarge,      // more than kMaxBoardFileBytes
    NotJson,       // Line and Column where the reading stopped, Detail its words
    NotObject,     // JSON, but not an object
    RepeatedKey,   // Key given twice
    NotString,     // Key's value is not a string
    NulCharacter,  // Key's value holds a NUL character
    UnknownKey,    // Key is none of the board's
    NoFormat,      // no "format" key
    OtherFormat,   // Detail is the format the file names
    BadValue,      // Key's value (Detail) is not one the key takes
    MarkHalf,      // "xc" without "yc" or the other way round
  };
  TKind Kind = NotJson;
  std::string Key;
  std::string Detail;
  int Error = 0;
  long Line = 0;
  long Column = 0;
};

// The keys of the board after "format", in the file's order, with their
// texts as goniogrid-cli's options take them ("overlap": "7.5").
std::vector<std::pair<std::string, std::string>> BoardFileEntries(const TBoardFile& board);

// The file's text: the object with one key to a line, UTF-8, ending in a
// newline, its strings escaped as nlohmann-json escapes them
// (formats/board_json.h).
std::string BoardFileText(const TBoardFile& board);

// Reading (formats/board_file_read.h) in its steps: a fault of a kind, and
// of a kind about a key.
TBoardFileFault Fault(TBoardFileFault::TKind kind);
TBoardFileFault KeyFault(TBoardFileFault::TKind kind, const std::string& key,
                         std::string detail = {});
// Sets one key's text on the board ("format" is not a key of the board);
// the fault when the key takes no such text or is none of the board's.
std::optional<TBoardFileFault> SetBoardFileKey(const std::string& key, const std::string& text,
                                               TBoardFile& board);
// The bytes of the regular file at `path`, at most kMaxBoardFileBytes.
std::optional<TBoardFileFault> ReadBoardFileBytes(const std::string& path, std::string& text);

// Writes the board's file safely (formats/safe_write.h); throws ESaveError.
void SaveBoardFile(const std::string& path, const TBoardFile& board);

// Why, in English, after "is not a board file: ": "unknown key \"csv\"".
std::string BoardFileFaultText(const TBoardFileFault& fault);

// The texts of the page settings as the file and goniogrid-cli's options
// write them, and back; none for a text that is not one.
std::string_view OrientationWord(plot::TOrientation orientation);
std::optional<plot::TOrientation> OrientationByWord(std::string_view word);
std::string MillimetresText(double mm);
// A decimal number, 0 or more, with "." as the separator.
std::optional<double> MillimetresOf(std::string_view text);

}  // namespace goniogrid::formats
