// The files of a board that the page offers for download, the same bytes as
// goniogrid-cli writes for the same field texts (web/engine.h tells the
// requests and answers).
#pragma once

#include <string>

#include "web/json.h"

namespace goniogrid::web {

// "csv", "dxf", "json": the board built again from its fields, and its file.
std::string CsvAnswer(const TRequest& request);
std::string DxfAnswer(const TRequest& request);
std::string JsonAnswer(const TRequest& request);

}  // namespace goniogrid::web
