// "Печать…" and "Сохранить PDF по листам…": the sheet at true scale on the
// paper of an office printer, an assembly page first. `earlier`, a run on the
// same board, goes on the pages as a second family, and a fix over them.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "picture/tiled_sheet.h"
#include "road/run_record.h"
#include "survey/fix_given.h"

class QMenu;
class QPrinter;
class QWidget;

namespace goniogrid::ui {

// Adds "Сохранить PDF по листам…" and "Печать…" for the run, disabled when
// there is none.
void AddPaperActions(QMenu* menu, QWidget* parent,
                     const std::shared_ptr<const road::TRunRecord>& run,
                     const std::shared_ptr<const road::TRunRecord>& earlier = nullptr,
                     const std::shared_ptr<const survey::TFixShown>& fix = nullptr);

// The assembly page and the tiles at true scale on the printer's paper as it
// is set (its size and orientation), within 10 mm of the paper's edge or the
// printer's own margin where that is wider. Throws goniogrid::Exception when
// there are no pages to make.
void PrintTiles(QPrinter& printer, const road::TRunRecord& run,
                const road::TRunRecord* earlier = nullptr, const survey::TFixShown* fix = nullptr);

// "Печать…": the preview of the pages on the printer's paper with the note to
// print at 100 %; printing from it goes through the system's print dialog.
void PrintRun(QWidget* parent, const road::TRunRecord& run,
              const road::TRunRecord* earlier = nullptr, const survey::TFixShown* fix = nullptr);

// "Сохранить PDF по листам…": the paper and the rest chosen, then the file
// name, then the PDF, written safely. Nothing when either is cancelled.
void SaveTiledPdfAs(QWidget* parent, const road::TRunRecord& run,
                    const road::TRunRecord* earlier = nullptr,
                    const survey::TFixShown* fix = nullptr);

// Answers in place of the dialog of the choices while set (tests); none
// cancels. Pass nullptr to bring the dialog back.
void SetTileOptionsHook(std::function<std::optional<picture::TTileOptions>()> hook);

}  // namespace goniogrid::ui
