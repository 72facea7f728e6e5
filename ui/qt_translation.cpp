#include "ui/qt_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace goniogrid::ui {

bool InstallQtTranslation(QCoreApplication& application, const QLocale& locale) {
  // Any other language would mix with the Russian of the window itself.
  const QStringList languages = locale.uiLanguages();
  if (languages.isEmpty() || QLocale(languages.constFirst()).language() != QLocale::Russian) {
    return false;
  }
  auto* translator = new QTranslator(&application);
  if (!translator->load(QStringLiteral("qtbase_ru"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  return QCoreApplication::installTranslator(translator);
}

}  // namespace goniogrid::ui
