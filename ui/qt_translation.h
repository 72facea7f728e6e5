// Qt's own texts (the file dialog, the edit fields' menu, the buttons of the
// error box) in Russian for a Russian-speaking user; the program's own texts
// are Russian whatever the locale.
#pragma once

#include <QLocale>

class QCoreApplication;

namespace goniogrid::ui {

// Installs Qt's Russian translation (qtbase_ru from Qt's translations folder,
// Debian's qt6-translations-l10n) into the application when the first
// language of `locale`'s user interface is Russian and the file exists.
// Returns whether it was installed.
bool InstallQtTranslation(QCoreApplication& application, const QLocale& locale = QLocale::system());

}  // namespace goniogrid::ui
