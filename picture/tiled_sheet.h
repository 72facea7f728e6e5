// The true-scale sheet on office paper: an assembly page with the whole grid
// reduced and the pages outlined, then one page per tile of the sheet, each at
// one map centimetre to one centimetre of paper, with crop marks, registration
// crosses, its name, its neighbours' names, a 10 cm scale bar and the title.
// An earlier run on the same board goes on every page as a second family, as
// on the one-page sheet.
#pragma once

#include <QByteArray>
#include <QRectF>
#include <QString>
#include <string>
#include <vector>

#include "picture/page_labels.h"
#include "plot/tiles.h"
#include "road/run_record.h"
#include "survey/fix_given.h"

class QPagedPaintDevice;
class QPaintDevice;

namespace goniogrid::picture {

inline constexpr qreal kTileMarginMm = plot::kDefaultMargin;
inline constexpr qreal kTileOverlapMm = plot::kDefaultOverlap;

struct TTileOptions {
  plot::TPaper Paper = plot::TPaper::A4;
  plot::TOrientation Orientation = plot::TOrientation::Automatic;
  qreal MarginMm = kTileMarginMm;
  qreal OverlapMm = kTileOverlapMm;
};

// The margin, the overlap and the bands a page keeps for its notes.
plot::TTileFrame TileFrame(qreal margin_mm, qreal overlap_mm);

// The run's sheet cut into pages of the paper, upright or turned as asked
// (Automatic: the fewer pages). Throws goniogrid::Exception when the run has
// no scale, the margin and the overlap leave no room, or the pages would be
// too many.
plot::TTiling TilesFor(const road::TRunRecord& run, plot::TPaperSize upright,
                       plot::TOrientation orientation, qreal margin_mm, qreal overlap_mm);
plot::TTiling TilesFor(const road::TRunRecord& run, const TTileOptions& options);

// "ряд 2, колонка 3 — лист 6 из 12"
QString TileName(const plot::TTiling& tiling, const plot::TTile& tile);

// "13 листов A4, ..." — how the pages are made, for the assembly page and the
// dialogs; `paper` names the paper ("A4"), empty for a printer's own.
QString TilingSummary(const plot::TTiling& tiling, const QString& paper);

// Paints the assembly page and then the tiles on a device whose pages are the
// tiling's paper, laid out from the paper's corner with no margin of their own
// (a PDF writer with zero margins, a printer in full-page mode). With
// `earlier`, a run on the same board (plot::SameBoard), both families; with
// `fix`, the fix on every page as on the one-page sheet.
void PaintTiledPages(QPagedPaintDevice& device, const road::TRunRecord& run,
                     const plot::TTiling& tiling, const QString& paper,
                     const road::TRunRecord* earlier = nullptr,
                     const survey::TFixShown* fix = nullptr);

// The pages as the assembly page shows them, in its device's units: each
// page's cut reduced (its cell) and the labels in the cells.
struct TAssemblyPage {
  std::vector<QRectF> Cells;
  TCellLabels Labels;
};

// Paints the assembly page alone, as PaintTiledPages does, on any device.
TAssemblyPage PaintAssemblyPage(QPaintDevice& device, const road::TRunRecord& run,
                                const plot::TTiling& tiling, const QString& paper,
                                const road::TRunRecord* earlier = nullptr,
                                const survey::TFixShown* fix = nullptr);

// The PDF of the tiles; throws goniogrid::Exception as TilesFor.
QByteArray TiledPdfBytes(const road::TRunRecord& run, const TTileOptions& options,
                         const road::TRunRecord* earlier = nullptr,
                         const survey::TFixShown* fix = nullptr);

// Written safely; throws formats::ESaveError naming the file on failure.
void SaveTiledPdf(const std::string& path, const road::TRunRecord& run, const TTileOptions& options,
                  const road::TRunRecord* earlier = nullptr,
                  const survey::TFixShown* fix = nullptr);

}  // namespace goniogrid::picture
