// The grid as a drawing for CAD: AutoCAD R12 ASCII DXF in ground metres,
// north up (x east, y north: the board's Y and X).
#pragma once

#include <string>

#include "plot/overlay.h"
#include "road/run_record.h"

namespace goniogrid::formats {

// HEADER ($ACADVER AC1009, $INSUNITS 6 = metres, $EXTMIN/$EXTMAX around the
// board, the base points and their labels), TABLES (line type CONTINUOUS, the
// layers, text style STANDARD), ENTITIES:
// - BOARD: the board as a closed POLYLINE, corners counter-clockwise from the
//   south-west;
// - GRID_CURVES: an ARC per board piece of each curve (centre, radius, start
//   and end angle in degrees counter-clockwise from east);
// - GRID_POINTS: a POINT per grid point;
// - GRID_LABELS: a TEXT "23%%d" (23°) per curve with pieces on the board,
//   centred on the curve inside the board, along it;
// - BASE: A and B as POINTs with TEXTs "A" and "B".
// With `earlier`, a run on the same board (SameBoard), its family goes beside
// the record's on layers of its own, GRID2_CURVES, GRID2_POINTS and
// GRID2_LABELS (colour 94, a green, as the second family of the sheets), and
// BASE holds the marks of both families once each, named as the legend of the
// sheets names them (NameFamilies: A, B, C).
// With `fix`, a layer FIX (colour 6, magenta) after those: the position as a
// POINT with a TEXT "P", its standard error ellipse at true size as a closed
// POLYLINE of 72 vertices, the danger circle through the marks as a CIRCLE,
// and the two position circles as an ARC per board piece (on a board with a
// scale); the fix's marks not among the base points go on BASE too.
// Coordinates to the micrometre, angles to 1e-10 degree; text height 2.5 mm
// on the map at the run's scale. Lines end with "\n".
std::string DxfText(const road::TRunRecord& record, const road::TRunRecord* earlier = nullptr,
                    const plot::TFixGiven* fix = nullptr);

// Written safely; throws ESaveError when the file cannot be written.
void SaveDxf(const std::string& path, const road::TRunRecord& record,
             const road::TRunRecord* earlier = nullptr, const plot::TFixGiven* fix = nullptr);

}  // namespace goniogrid::formats
