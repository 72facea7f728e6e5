// The files a board asks for, written from its completed run.
#pragma once

#include "cli/board.h"
#include "road/run_record.h"

namespace goniogrid::cli {

// Writes the CSV, the PDF, the SVG, the DXF, the GeoJSON and the KML the
// board asks for ("-", or a path that names the standard output such as
// /dev/stdout: the standard output; one that names the standard error: the
// standard error, after the output), all or none: every output is
// made in full, and each file staged beside its target, before any goes out;
// a sheet that cannot be made, a coordinate system refused, a board outside
// it or a file that cannot be written leaves every file as it was and prints
// nothing. Then the standard output is written, and last the files are put
// in place by renames. With a third mark the family B–C is built too and
// the sheets and the DXF carry both (the CSV, the GeoJSON and the KML stay
// A–B's). Throws goniogrid::Exception
// (formats::ESaveError for a file that cannot be written, geo::EGeoError for
// the coordinate system; the failure of the build B–C).
void WriteBoardFiles(const TBoard& board, const road::TRunRecord& run);

}  // namespace goniogrid::cli
