// The "Сетка" picture in the page: the run that completed last (and the one
// before, laid over when it has the same board), drawn as the window draws
// it, with the labels placed by plot/labels.h and measured in the page's
// font (web/page_font.h). The engine's commands "font" and "picture"
// (web/engine.h) are answered here.
#pragma once

#include <string>

#include "road/run_record.h"
#include "web/json.h"

namespace goniogrid::web {

// Keeps a completed run: it becomes the last, the last one before it the
// previous.
void KeepRun(const road::TRunRecord& run);
// Forgets the runs and the font (for tests).
void ForgetPicture();
// The run that completed last and the one before it; none before them.
const road::TRunRecord* LastRun();
const road::TRunRecord* PreviousRun();

std::string FontCommand(const TRequest& request);
std::string PictureCommand(const TRequest& request);
// The true-scale sheet for printing: the "sheet" command (web/engine.h).
std::string SheetCommand(const TRequest& request);
// The same sheet on pages of office paper for printing, with the assembly
// page: the "pages" command (web/engine.h).
std::string PagesCommand(const TRequest& request);

}  // namespace goniogrid::web
