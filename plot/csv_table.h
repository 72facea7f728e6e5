// The table of a completed run as CSV.
#pragma once

#include <string>

#include "ui/build_command.h"

namespace goniogrid::plot {

// UTF-8: the header "U;x_cm;y_cm", then one row per grid point in the order of
// the lists: the angle of the curve the point belongs to, then its x and y,
// all three exactly as the lists show them; each line ends with "\n".
std::string CsvTable(const TRunRecord& record);

}  // namespace goniogrid::plot
