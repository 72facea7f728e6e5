// The files for CAD and GIS of goniogrid-cli: DXF, GeoJSON and KML.
#pragma once

#include <string>

#include "cli/board.h"
#include "formats/safe_write.h"
#include "road/run_record.h"

namespace goniogrid::cli {

// Why this program cannot write GeoJSON or KML (its GIS module, opened on
// the first call, is missing or cannot be loaded: cli/modules.h), or an
// empty string when it can.
std::string GisMissing();

// --list-operations: builds the board's grid and prints the operations PROJ
// offers from its system to WGS 84, one per line. Returns the exit status:
// 1, with the message on stderr, when the build fails, the system is
// refused, the board lies outside it, or the GIS module is missing.
int PrintOperations(const TBoard& board);

// Makes the DXF, the GeoJSON and the KML the board asks for and stages them
// in `files`; one for the standard output is appended to `to_stdout`
// instead. With `second`, a run on the same board, the DXF carries both
// families. Throws goniogrid::Exception (geo::EGeoError when the coordinate
// system is refused or the board does not fit it, formats::ESaveError for a
// file that cannot be written) before anything is written.
void AddGisFiles(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
                 formats::TFileBatch& files, std::string& to_stdout);

}  // namespace goniogrid::cli
