// The table of a completed run as CSV, and its file.
#pragma once

#include <string>

#include "road/run_record.h"

namespace goniogrid::formats {

// UTF-8: the header "U;x_cm;y_cm;X_m;Y_m", then one row per grid point in the
// order of the lists: the angle of the curve the point belongs to, then its x
// and y, all three exactly as the lists show them, then its ground X (north)
// and Y (east) in metres (GroundOfListed) to the millimetre, with a "." as
// the decimal separator; each line ends with "\n".
std::string CsvTable(const road::TRunRecord& record);

// The table written safely (a temporary file beside the target, then
// renamed); throws ESaveError naming the file on failure.
void SaveCsv(const std::string& path, const road::TRunRecord& record);

}  // namespace goniogrid::formats
