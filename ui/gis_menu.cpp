#include "ui/gis_menu.h"

#include <QMenu>
#include <utility>

#include "ui/application.h"
#include "ui/qtext.h"
#include "ui/save_actions.h"
#include "ui/texts.h"

namespace goniogrid::ui {

void AddGisExportMenu(QMenu* menu, QWidget* parent, std::shared_ptr<const road::TRunRecord> run,
                      std::shared_ptr<const road::TRunRecord> earlier,
                      std::shared_ptr<const survey::TFixShown> fix) {
  menu->addSeparator();
  QMenu* submenu = menu->addMenu(Q(texts::kGisExport));
  submenu->menuAction()->setEnabled(run != nullptr);
  const std::pair<std::u16string_view, TSaveKind> entries[] = {
      {texts::kExportDxf, TSaveKind::Dxf},
      {texts::kExportGeoJson, TSaveKind::GeoJson},
      {texts::kExportKml, TSaveKind::Kml},
  };
  for (const auto& [text, kind] : entries) {
    QAction* action = submenu->addAction(Q(text));
    action->setEnabled(run != nullptr);
    QObject::connect(
        action, &QAction::triggered, submenu, [parent, run, earlier, fix, kind = kind] {
          CallHandler([&] { SaveRunAs(parent, *run, kind, earlier.get(), fix.get()); });
        });
  }
}

}  // namespace goniogrid::ui
