// The grid at true scale: one sheet of the board's size plus a margin, one map
// centimetre to one centimetre of paper, as PDF or SVG; and the table as CSV.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QPointF>
#include <QSize>
#include <string>

#include "picture/grid_picture.h"
#include "plot/map_frame.h"
#include "road/run_record.h"
#include "survey/fix_given.h"

namespace goniogrid::picture {

// The margin around the board on a sheet, at least.
inline constexpr qreal kSheetMarginMm = 25;

// A sheet in whole points (1/72 inch): the board's true size plus at least
// the margin on each side, the board centred.
struct TSheet {
  QSize SizePt;
  QPointF SouthWestPt;  // the board's south-west corner, from the sheet's top-left
};

// Throws goniogrid::Exception when the run has no scale to draw at (a scale
// denominator of 0).
TSheet SheetFor(const plot::TMapFrame& frame);

// The picture on a sheet whose device has `dpi` units per inch. Ticks every
// centimetre, or coarser on a board so large that there would be more than
// 2000 along an edge.
TPictureLayout SheetLayout(const plot::TMapFrame& frame, const TSheet& sheet, qreal dpi);

// The whole files. Throw goniogrid::Exception when the sheet cannot be made.
// With `earlier`, a run on the same board (plot::SameBoard), the sheet
// carries both families and their legend; with `fix`, the fix as the "Сетка"
// window draws it (P, its error ellipse enlarged as there with the note under
// the margin text, the position circles and the danger circle).
QByteArray PdfBytes(const road::TRunRecord& run, const road::TRunRecord* earlier = nullptr,
                    const survey::TFixShown* fix = nullptr);
QByteArray SvgBytes(const road::TRunRecord& run, const road::TRunRecord* earlier = nullptr,
                    const survey::TFixShown* fix = nullptr);

// The SVG written to `out` (open for writing) as it is painted, never held
// whole: the marks of one kind in one group. Throws goniogrid::Exception
// when the sheet cannot be made.
void WriteSvg(QIODevice& out, const road::TRunRecord& run,
              const road::TRunRecord* earlier = nullptr, const survey::TFixShown* fix = nullptr);

// Written safely (a temporary file beside the target, then renamed); throw
// formats::ESaveError naming the file on failure.
void SavePdf(const std::string& path, const road::TRunRecord& run,
             const road::TRunRecord* earlier = nullptr, const survey::TFixShown* fix = nullptr);
void SaveSvg(const std::string& path, const road::TRunRecord& run,
             const road::TRunRecord* earlier = nullptr, const survey::TFixShown* fix = nullptr);

}  // namespace goniogrid::picture
