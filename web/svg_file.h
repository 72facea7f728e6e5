// The page's SVG sheet download: the "svg" command (web/engine.h), the file
// goniogrid-cli writes with --svg FILE for the grid the picture shows, and
// with a fix the one goniogrid-cli fix writes.
#pragma once

#include <string>

#include "web/json.h"

namespace goniogrid::web {

std::string SvgCommand(const TRequest& request);

}  // namespace goniogrid::web
