// One board of goniogrid-cli: the texts of its fields and the files its grid
// is written to; set by the options of a command line or by a batch line.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plot/tiles.h"
#include "road/fields.h"
#include "survey/fix_given.h"

namespace goniogrid::cli {

struct TBoard {
  road::TFieldTexts Fields = road::DefaultFieldTexts();
  // The files to write the completed run to; empty when not asked for, "-"
  // for the standard output.
  std::string CsvPath;
  std::string PdfPath;
  std::string SvgPath;
  // A third mark C ("xc", "yc"): the family B–C, from the right point B to
  // C on the same board and scale, goes beside A–B: printed after it, and on
  // the sheets and in the DXF as a second family.
  std::optional<std::u16string> Xc, Yc;
  std::string DxfPath;
  std::string GeoJsonPath;
  std::string KmlPath;
  // The coordinate system of the board for GeoJSON and KML, as PROJ reads it.
  std::string Crs;
  // The operation to WGS 84 ("crs-operation"): a code or a name that
  // --list-operations prints; empty for PROJ's own choice.
  std::string CrsOperation;
  // The PDF on pages of office paper (--paper), at true scale with an
  // assembly page first; without a paper one page of the board's size.
  std::optional<plot::TPaper> Paper;
  plot::TOrientation Orientation = plot::TOrientation::Automatic;
  double OverlapMm = plot::kDefaultOverlap;
  double MarginMm = plot::kDefaultMargin;
  // More pages than plot::kManyPages made all the same (--force).
  bool Force = false;
  // The options of the pages given besides the paper ("overlap"), in order.
  std::vector<std::string> PageOptionsGiven;
  // A fix drawn on the sheets and written into the DXF, the GeoJSON and the
  // KML (goniogrid-cli fix with file options), once it is computed.
  std::optional<survey::TFixShown> Fix;
};

// An option that sets a part of a board. On the command line it is
// "--name TEXT" or "--name=TEXT"; in a batch line it is the key "name" with
// the text as its string value.
struct TBoardOption {
  // A Mark is a coordinate of the third mark; a Setting is a text of the
  // board that is neither a field nor a file; Pages are the options of the
  // PDF's office paper.
  enum TKind { Field, Mark, File, Setting, Pages };

  std::string Name;     // without dashes: "xs", "csv"
  std::string ArgName;  // in --help: "T", "FILE"
  std::string Help;     // the --help line after the name
  std::string Group;    // the --help section it is listed under
  TKind Kind = Field;
  road::TField Target = road::TField::Xs;   // a Field: which one
  std::string TBoard::*Path = nullptr;      // a File or a Setting: where its text goes
  bool MayWriteStdout = false;              // a File: "-" is the standard output
  bool Drawn = false;                       // a File: a sheet drawn with Qt
  bool Geographic = false;                  // a File: longitude and latitude, through PROJ
  std::optional<std::u16string> TBoard::*Coordinate = nullptr;  // a Mark
  // A flag takes no text on the command line (it is read as "yes"); in a
  // batch line its value is "yes" or "no".
  bool Flag = false;
  // Pages: reads the text onto the board, returns the reason it is refused.
  std::string (*Set)(std::string_view text, TBoard& board) = nullptr;
  // A Setting: why an empty text is refused.
  const char* Empty = nullptr;
};

// Every board option, in the order of --help: the nine fields (from
// road::kFields), the third mark, then the files, then the pages of the PDF.
const std::vector<TBoardOption>& BoardOptions();

// The option named exactly `name` (no dashes), or nullptr.
const TBoardOption* FindBoardOption(std::string_view name);

// Sets the option's text on the board. Returns the reason it is refused
// ("needs a file name"), to follow the option's name, or an empty string.
std::string SetBoardOption(const TBoardOption& option, std::string_view text, TBoard& board);

// Whether the board asks for any file.
bool WritesFiles(const TBoard& board);

// The fields of the family B–C: the board's, with the right point as the
// left one and the third mark as the right one. The board must have it.
road::TFieldTexts SecondFamilyFields(const TBoard& board);

// The options of a board, checked together: the third mark's two
// coordinates both or neither; the files' targets as CheckTargets
// (cli/board_targets.h) checks them: at most one file to the standard
// output, and none when `stdout_taken` (the standard output carries JSON),
// no two to one file; GeoJSON and KML only with a coordinate system; the
// options of the pages only with --paper, and --paper only with --pdf, and
// a margin and an overlap that leave room on the page. Returns the reason,
// naming options with `name` ("--csv" or "\"csv\""), or an empty string.
std::string CheckBoardOptions(const TBoard& board, bool stdout_taken,
                              std::string (*name)(const TBoardOption& option));

// Why this program cannot make a file the board asks for: the module that
// draws sheets or writes GeoJSON and KML is missing, damaged or cannot be
// loaded (cli/modules.h), or this build has none. A fault of the
// installation, not of the options. The reason names the option with `name`;
// an empty string when every file can be made.
std::string UnavailableFile(const TBoard& board, std::string (*name)(const TBoardOption& option));

// CheckBoardOptions, then UnavailableFile.
std::string CheckBoard(const TBoard& board, bool stdout_taken,
                       std::string (*name)(const TBoardOption& option));

}  // namespace goniogrid::cli
