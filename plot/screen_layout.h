// The picture of a board on a screen: the board fitted into a view, with
// room around it for the edge labels, the tick texts and the pointers towards
// the marks off the board, and above it for the lines of a legend; or a
// given number of times as large as fitted, the picture then as large as the
// board needs (and at least the view). The window's "Сетка" and the page lay
// out their pictures with it; the texts measured through TTextMeasure.
#pragma once

#include <vector>

#include "plot/labels.h"
#include "plot/map_frame.h"
#include "plot/text_measure.h"

namespace goniogrid::plot {

struct TScreenLayout {
  // The fonts are those given; the margin text's is the label font.
  TLabelLayout Layout;
  double ArcLine = 1.2;
  double TickLength = 3;
  // Device units of a map centimetre with the board fitted, and the zoom
  // taken (the one asked for, within what the picture allows).
  double Fit = 1;
  double Zoom = 1;
  // The largest zoom the picture allows: 500 device units a map centimetre,
  // or a picture of 200,000 units a side, whichever comes first (1 when
  // even the fitted board is as large).
  double MostZoom = 1;
};

// `label` is the font of the picture's texts, `small` that of its tick
// texts; `marks` the points the picture points at (the base points first).
// A zoom of 1 fits the board; a larger zoom is taken up to MostZoom, a
// smaller one down to a tenth. The major ticks are as close together as
// their texts allow, a digit's width apart at least.
TScreenLayout ScreenLayout(const TMapFrame& frame, double view_width, double view_height,
                           const TTextMeasure& label, const TTextMeasure& small,
                           int legend_lines, const std::vector<TMapPoint>& marks,
                           double zoom = 1);

}  // namespace goniogrid::plot
