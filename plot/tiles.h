// A true-scale sheet cut into pages of an office printer's paper: which part
// of the sheet each page shows, where its neighbours overlap it, and where the
// pages are cut when they are put together. All lengths in millimetres; the
// sheet is measured from its top-left corner, x rightwards, y downwards, as it
// lies on the paper.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "x87/ext.h"

namespace goniogrid::plot {

enum class TPaper { A4, A3, A2, Letter };
enum class TOrientation { Automatic, Portrait, Landscape };

struct TPaperSize {
  ext::Ext Width = 0;
  ext::Ext Height = 0;
};

// The paper upright (portrait): A4 210 x 297, A3 297 x 420, A2 420 x 594,
// Letter 215.9 x 279.4.
TPaperSize PaperSize(TPaper paper);

// The paper turned as asked: landscape puts the longer side across. Automatic
// is taken as portrait here; TileSheetOn chooses.
TPaperSize Oriented(TPaperSize upright, TOrientation orientation);

// The paper by its name, "A4", "a3", "Letter" (any case); none for another.
std::optional<TPaper> PaperByName(std::string_view name);
std::string_view PaperName(TPaper paper);

struct TMmRect {
  ext::Ext Left = 0;
  ext::Ext Top = 0;
  ext::Ext Width = 0;
  ext::Ext Height = 0;

  ext::Ext Right() const { return Left + Width; }
  ext::Ext Bottom() const { return Top + Height; }
};

// The margin and the overlap unless chosen otherwise, millimetres.
inline constexpr double kDefaultMargin = 10;
inline constexpr double kDefaultOverlap = 10;

// How the pages are laid out, besides the paper.
struct TTileFrame {
  // The edge of the paper the printer cannot print on, each side.
  ext::Ext Margin = kDefaultMargin;
  // The strip two neighbouring pages both show.
  ext::Ext Overlap = kDefaultOverlap;
  // Bands inside the printable area kept for the page's own notes (its name,
  // its neighbours, the scale bar), each side; the sheet is shown between them.
  ext::Ext BandTop = 0;
  ext::Ext BandBottom = 0;
  ext::Ext BandLeft = 0;
  ext::Ext BandRight = 0;
};

// One page of the sheet.
struct TTile {
  int Row = 0;     // from 0, top to bottom
  int Column = 0;  // from 0, left to right
  int Number = 0;  // from 1, row by row
  // The part of the sheet the page shows.
  TMmRect Window;
  // Where the page is cut when the pages are put together: the middle of the
  // overlap with each neighbour, the window's own edge where it has none.
  // The cuts of all the pages join without gap or overlap.
  TMmRect Cut;
};

struct TTiling {
  TPaperSize Paper;  // as printed (turned for landscape)
  bool Landscape = false;
  TTileFrame Frame;
  // Where a page shows its window of the sheet, on the paper.
  TMmRect WindowOnPage;
  int Rows = 0;
  int Columns = 0;
  std::vector<TTile> Tiles;  // row by row

  // The tile at a row and column; null beyond the grid.
  const TTile* At(int row, int column) const;
};

enum class TTilingFault {
  None,
  // The margin and the bands leave no window, or one no wider than the overlap.
  NoRoom,
  // More pages than kMostTiles.
  TooManyPages,
  // A length that is negative or not finite.
  BadLength,
};

inline constexpr int kMostTiles = 2500;

// The bands of a printed page, millimetres: two lines of text above the
// window, a line and the scale bar below it, one turned line at each side.
inline constexpr double kPageBandTop = 9;
inline constexpr double kPageBandBottom = 9;
inline constexpr double kPageBandSide = 5;
// From the window to the nearest line of text in a band; the crop marks'
// length and the marks' line width.
inline constexpr double kPageBandGap = 1.2;
inline constexpr double kPageCropMark = 3;
inline constexpr double kPageMarkLine = 0.15;

// The marks of a page, millimetres on the page: the crop marks on the cut
// lines within the overlaps, out in the bands (above and below the window for
// a neighbour at the left or right, beside it for one above or below), and a
// registration cross in each corner of the window that lies in an overlap with
// a neighbour, in the middle of the corner's square, so that the neighbours
// show it at the same place.
struct TPageLine {
  double X1, Y1, X2, Y2;
};
struct TPageMarks {
  std::vector<TPageLine> Cuts;
  std::vector<std::pair<double, double>> Crosses;  // their centres
  double CrossArm = 0;                             // the ring's diameter too
};
TPageMarks PageMarks(const TTiling& tiling, const TTile& tile);

// The frame of printed pages: the margin and the overlap given, the bands
// above.
TTileFrame PageFrame(ext::Ext margin, ext::Ext overlap);

// The most pages of a PDF (the assembly page and the tiles) made without the
// user's plain consent: more are refused by the command line unless forced,
// and asked about by the window.
inline constexpr int kManyPages = 500;

// The pages of the PDF of a tiling: the assembly page and the tiles.
inline std::size_t PdfPageCount(const TTiling& tiling) {
  return tiling.Tiles.size() + 1;
}

struct TTilingResult {
  TTiling Tiling;
  TTilingFault Fault = TTilingFault::None;
};

// Cuts a sheet of the given size into pages of the given paper, turned as
// given. Columns of windows stepping by the window's width less the overlap,
// as few as cover the sheet's width (one at least), and the same for rows; the
// run of windows is centred on the sheet, so that what they show beyond it is
// shared equally by both sides.
TTilingResult TileSheet(ext::Ext sheet_width, ext::Ext sheet_height, const TPaperSize& paper,
                        const TTileFrame& frame);

// The same with the orientation as asked; Automatic takes the one that needs
// fewer pages, portrait when both need as many.
TTilingResult TileSheetOn(ext::Ext sheet_width, ext::Ext sheet_height, const TPaperSize& upright,
                          TOrientation orientation, const TTileFrame& frame);

// Whether pages of the paper, turned as asked (Automatic: either way), leave
// a window wider than the overlap within the margin and the bands.
bool PageHasRoom(const TPaperSize& upright, TOrientation orientation, const TTileFrame& frame);

}  // namespace goniogrid::plot
