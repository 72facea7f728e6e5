// The submenu "Экспорт для САПР/ГИС": DXF…, GeoJSON…, KML…, in the lists'
// context menu and in the "Сетка" window's.
#pragma once

#include <memory>

#include "road/run_record.h"
#include "survey/fix_given.h"

class QMenu;
class QWidget;

namespace goniogrid::ui {

// Appends the submenu to `menu`; it is disabled without a run. Its entries
// save `run` through SaveRunAs, with `parent` as the dialogs' parent (the DXF
// with `earlier` as a second family, each file with `fix`); a failure goes to
// the error box.
void AddGisExportMenu(QMenu* menu, QWidget* parent, std::shared_ptr<const road::TRunRecord> run,
                      std::shared_ptr<const road::TRunRecord> earlier = nullptr,
                      std::shared_ptr<const survey::TFixShown> fix = nullptr);

}  // namespace goniogrid::ui
