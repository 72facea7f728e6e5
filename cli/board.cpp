/*
 * Builds the one list of board options and works with it. MakeBoardOptions fills the list from
 * road::kFields, the third mark's two coordinates, the file formats, the two coordinate-system
 * settings and the page options, in that order, and BoardOptions keeps it. Every other function
 * here walks that list. SetBoardOption writes a text onto a board through the option's member
 * pointer or its Set function, chosen by its kind. CheckBoard runs CheckBoardOptions first, so a
 * fault in the options is reported before a missing module.
 */
#include "cli/board.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "cli/board_targets.h"
#include "cli/gis_files.h"
#include "cli/sheets.h"
#include "numbers/utf.h"

namespace goniogrid::cli {
namespace {

// Millimetres: a decimal number, 0 or more, with "." as the separator.
std::string SetMillimetres(std::string_view text, double& mm) {
  // std::chars_format::fixed takes no exponent, so "1e3" stops at the 'e', leaves `end` short and
  // is refused; isfinite refuses any non-finite value that was read.
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() ||
      !std::isfinite(value) || value < 0)
    return "must be a number of millimetres, 0 or more";
  // `mm` is written only on success; a refused text leaves the earlier value on the board.
  mm = value;
  return {};
}

// Drops any earlier copy of `name`, then appends it, so each name appears once, in the order of
// its latest giving. For example, overlap, margin, overlap leaves [margin, overlap]. It runs
// before the text is checked, so a refused text still counts as given.
void Given(TBoard& board, const char* name) {
  board.PageOptionsGiven.erase(
      std::remove(board.PageOptionsGiven.begin(), board.PageOptionsGiven.end(), name),
      board.PageOptionsGiven.end());
  board.PageOptionsGiven.emplace_back(name);
}

void AddPageOptions(std::vector<TBoardOption>& options) {
  // Ties the "500 pages" in the help of "force" to plot::kManyPages.
  static_assert(plot::kManyPages == 500, "the help of --force names the most pages");
  const struct {
    const char* name;
    const char* arg;
    const char* help;
    std::string (*set)(std::string_view text, TBoard& board);
    bool flag;
  } pages[] = {
      {"paper", "NAME",
       "the PDF on pages of A4, A3, A2 or Letter paper at true\n"
       "scale, an assembly page first; without it the PDF is\n"
       "one page of the board's size",
       [](std::string_view text, TBoard& board) -> std::string {
         // A name that is not recognised leaves Paper empty rather than keeping an earlier paper.
         // "paper" is never passed to Given, so it never appears in PageOptionsGiven.
         board.Paper = plot::PaperByName(text);
         if (!board.Paper) return "must be A4, A3, A2 or Letter";
         return {};
       },
       false},
      {"orientation", "O", "portrait, landscape, or auto: the one with the fewer\npages (default)",
       [](std::string_view text, TBoard& board) -> std::string {
         Given(board, "orientation");
         if (text == "portrait") {
           board.Orientation = plot::TOrientation::Portrait;
         } else if (text == "landscape") {
           board.Orientation = plot::TOrientation::Landscape;
         } else if (text == "auto") {
           board.Orientation = plot::TOrientation::Automatic;
         } else {
           return "must be portrait, landscape or auto";
         }
         return {};
       },
       false},
      {"overlap", "MM", "the strip two neighbouring pages share, millimetres\n(default 10)",
       [](std::string_view text, TBoard& board) {
         Given(board, "overlap");
         return SetMillimetres(text, board.OverlapMm);
       },
       false},
      {"margin", "MM", "the edge of the paper the printer leaves blank,\nmillimetres (default 10)",
       [](std::string_view text, TBoard& board) {
         Given(board, "margin");
         return SetMillimetres(text, board.MarginMm);
       },
       false},
      {"force", "",
       "write the PDF on pages also when it makes more than\n"
       "500 pages (the assembly page included), which is\n"
       "refused otherwise; in a batch line \"force\":\"yes\"",
       [](std::string_view text, TBoard& board) -> std::string {
         Given(board, "force");
         // "force" is a flag (true in its row): on the command line it is read as "yes", and in a
         // batch line only "yes" or "no" pass.
         if (text != "yes" && text != "no") return "must be yes or no";
         board.Force = text == "yes";
         return {};
       },
       true},
  };
  // Each row becomes a Pages option, which SetBoardOption hands to the row's `set`.
  for (const auto& page : pages) {
    TBoardOption option{page.name, page.arg, page.help, "Options of the PDF on pages",
                        TBoardOption::Pages};
    option.Set = page.set;
    option.Flag = page.flag;
    options.push_back(option);
  }
}

std::vector<TBoardOption> MakeBoardOptions() {
  std::vector<TBoardOption> options;
  for (const road::TFieldInfo& info : road::kFields) {
    std::string help(info.Meaning);
    if (!info.Unit.empty()) help += ", " + std::string(info.Unit);
    // Pads the help with spaces to 35 characters and always adds at least one space. A
    // 40-character help gets a single space, and the "(default" then starts at its 42nd character.
    help.resize(std::max<size_t>(help.size() + 1, 35), ' ');
    help += "(default " + Utf16ToUtf8(info.Default) + ")";
    // Kind is left at its default, Field, so SetBoardOption stores the text in Fields[Target].
    TBoardOption option{std::string(info.Option), "T", help, "Fields"};
    option.Target = info.Field;
    options.push_back(option);
  }
  // The third mark.
  const struct {
    const char* name;
    std::optional<std::u16string> TBoard::*coordinate;
    const char* help;
  } marks[] = {
      {"xc", &TBoard::Xc,
       "third mark C, X, metres: with --yc the family B-C\n"
       "(from the right point B to C, on the same board and\n"
       "scale) is printed after A-B and drawn beside it on\n"
       "the sheets, in its own colour with a legend of both,\n"
       "and in the DXF, on layers of its own"},
      {"yc", &TBoard::Yc, "third mark C, Y, metres"},
  };
  for (const auto& mark : marks) {
    TBoardOption option{mark.name, "T", mark.help, "Second family", TBoardOption::Mark};
    // SetBoardOption writes through this member pointer, so any text given, even an empty one,
    // makes the optional hold a value.
    option.Coordinate = mark.coordinate;
    options.push_back(option);
  }
  // A new file format is one more row here, its path in TBoard and its
  // writing in WriteBoardFiles.
  const struct {
    const char* name;
    std::string TBoard::*path;
    bool may_write_stdout;
    bool drawn;
    bool geographic;
    const char* help;
  } files[] = {
      {"csv", &TBoard::CsvPath, true, false, false,
       "the table: U;x_cm;y_cm;X_m;Y_m, one row per grid\n"
       "point, UTF-8"},
      {"pdf", &TBoard::PdfPath, false, true, false,
       "the grid at true scale, one map centimetre to one\n"
       "centimetre of paper: one page of the board's size\n"
       "plus a margin, or pages of office paper (--paper)"},
      {"svg", &TBoard::SvgPath, true, true, false, "the same sheet as SVG"},
      {"dxf", &TBoard::DxfPath, true, false, false,
       "the grid for CAD: AutoCAD R12 DXF in ground metres,\n"
       "x east and y north (the board's Y and X)"},
      {"geojson", &TBoard::GeoJsonPath, true, false, true,
       "the grid for GIS: GeoJSON in longitude and latitude\n"
       "on WGS 84; needs --crs"},
      {"kml", &TBoard::KmlPath, true, false, true, "the same as KML; needs --crs"},
  };
  for (const auto& file : files) {
    TBoardOption option{file.name, "FILE", file.help, "File options", TBoardOption::File};
    option.Path = file.path;
    option.MayWriteStdout = file.may_write_stdout;
    option.Drawn = file.drawn;
    option.Geographic = file.geographic;
    options.push_back(option);
  }
  // A Setting shares Path with the files but has a different kind, so WritesFiles and
  // UnavailableFile skip it and an empty text is refused with its Empty reason.
  TBoardOption crs{"crs", "CRS",
                   "the coordinate system the board's coordinates are\n"
                   "in, as PROJ reads it: EPSG:28404, a PROJ string or\n"
                   "WKT",
                   "File options", TBoardOption::Setting};
  crs.Path = &TBoard::Crs;
  crs.Empty = "needs a coordinate system";
  options.push_back(crs);
  TBoardOption operation{"crs-operation", "OP",
                         "the operation from the board's system to WGS 84:\n"
                         "a code or a name --list-operations prints\n"
                         "(EPSG:15865); without it PROJ's own choice",
                         "File options", TBoardOption::Setting};
  operation.Path = &TBoard::CrsOperation;
  operation.Empty = "needs an operation: a code or a name --list-operations prints";
  options.push_back(operation);
  AddPageOptions(options);
  return options;
}

}  // namespace

const std::vector<TBoardOption>& BoardOptions() {
  // Built on the first call only; the pointers FindBoardOption returns point into this static
  // vector and stay valid for the rest of the run.
  static const std::vector<TBoardOption> options = MakeBoardOptions();
  return options;
}

const TBoardOption* FindBoardOption(std::string_view name) {
  // A linear search that returns the first option with exactly this name.
  for (const TBoardOption& option : BoardOptions())
    if (option.Name == name) return &option;
  return nullptr;
}

std::string SetBoardOption(const TBoardOption& option, std::string_view text, TBoard& board) {
  switch (option.Kind) {
    case TBoardOption::Field:
      // A field's text is stored as UTF-16 without any check here; an empty text is accepted.
      board.Fields[option.Target] = Utf8ToUtf16(text);
      return {};
    case TBoardOption::File:
      if (text.empty()) return "needs a file name";
      board.*option.Path = text;
      return {};
    case TBoardOption::Mark:
      board.*option.Coordinate = Utf8ToUtf16(text);
      return {};
    case TBoardOption::Setting:
      if (text.empty()) return option.Empty;
      board.*option.Path = text;
      return {};
    case TBoardOption::Pages:
      return option.Set(text, board);
  }
  // Reached only for a Kind outside the five cases; it refuses nothing.
  return {};
}

bool WritesFiles(const TBoard& board) {
  for (const TBoardOption& option : BoardOptions())
    if (option.Kind == TBoardOption::File && !(board.*option.Path).empty()) return true;
  return false;
}

road::TFieldTexts SecondFamilyFields(const TBoard& board) {
  // Copies every field, then moves B into the place of A and C into the place of B. An absent
  // coordinate of C becomes an empty text.
  road::TFieldTexts fields = board.Fields;
  fields[road::TField::Xa] = board.Fields[road::TField::Xb];
  fields[road::TField::Ya] = board.Fields[road::TField::Yb];
  fields[road::TField::Xb] = board.Xc.value_or(std::u16string());
  fields[road::TField::Yb] = board.Yc.value_or(std::u16string());
  return fields;
}

std::string UnavailableFile(const TBoard& board,
                            std::string (*name)(const TBoardOption& option)) {
  // Goes through the options in list order and returns the first asked-for file whose module is
  // missing, so pdf is named before svg.
  for (const TBoardOption& option : BoardOptions()) {
    if (option.Kind != TBoardOption::File || (board.*option.Path).empty()) continue;
    if (option.Drawn) {
      if (const std::string missing = SheetsMissing(); !missing.empty())
        return name(option) + ": " + missing;
    }
    if (option.Geographic) {
      if (const std::string missing = GisMissing(); !missing.empty())
        return name(option) + ": " + missing;
    }
  }
  return {};
}

std::string CheckBoard(const TBoard& board, bool stdout_taken,
                       std::string (*name)(const TBoardOption& option)) {
  if (std::string reason = CheckBoardOptions(board, stdout_taken, name); !reason.empty())
    return reason;
  return UnavailableFile(board, name);
}

std::string CheckBoardOptions(const TBoard& board, bool stdout_taken,
                              std::string (*name)(const TBoardOption& option)) {
  // Requires both coordinates of C or neither; an empty text still counts as given.
  if (board.Xc.has_value() != board.Yc.has_value())
    return name(*FindBoardOption("xc")) + " and " + name(*FindBoardOption("yc")) + " go together";
  if (std::string reason = CheckTargets(board, stdout_taken, name); !reason.empty())
    return reason;
  // Longitude and latitude need the system the board is in.
  if (board.Crs.empty()) {
    // crs-operation also needs --crs, because the operation starts from the board's system.
    for (const char* gis : {"geojson", "kml", "crs-operation"}) {
      const TBoardOption* option = FindBoardOption(gis);
      if (!(board.*option->Path).empty())
        return name(*option) + " needs the coordinate system of the board: give it with " +
               name(*FindBoardOption("crs")) +
               ", for example EPSG:28404 (an EPSG code, a PROJ string or WKT)";
    }
  }
  // Names the page option whose latest giving came first. For example, --overlap without --paper
  // gives "--overlap needs --paper".
  if (!board.PageOptionsGiven.empty() && !board.Paper)
    return name(*FindBoardOption(board.PageOptionsGiven.front())) + " needs " +
           name(*FindBoardOption("paper"));
  // The paper only shapes the PDF, so it needs --pdf.
  if (board.Paper && board.PdfPath.empty())
    return name(*FindBoardOption("paper")) + " needs " + name(*FindBoardOption("pdf"));
  if (board.Paper) {
    // A margin or an overlap that leaves no window on the page is as wrong
    // as one below 0: the pages need nothing of the grid to know it.
    const plot::TPaperSize paper = plot::PaperSize(*board.Paper);
    // Asks the plot code whether this paper, orientation, margin and the given overlap leave a
    // window on the page.
    const auto room = [&](ext::Ext overlap) {
      return plot::PageHasRoom(paper, board.Orientation, plot::PageFrame(board.MarginMm, overlap));
    };
    if (!room(board.OverlapMm)) {
      // When the overlap fails, the same page is retried with no overlap. If it has room then, the
      // overlap is blamed; otherwise the margin alone fills the page and is named.
      const char* culprit = room(0) ? "overlap" : "margin";
      return name(*FindBoardOption(culprit)) + " leaves no room for the grid on a page of " +
             std::string(plot::PaperName(*board.Paper)) + " paper";
    }
  }
  return {};
}

}  // namespace goniogrid::cli
