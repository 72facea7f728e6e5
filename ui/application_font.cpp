#include "ui/application_font.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>

namespace goniogrid::ui {
namespace {

const QString kFamily = QStringLiteral("Tahoma");

}  // namespace

bool EnsureTahoma() {
  if (QFontDatabase::hasFamily(kFamily)) return true;
  const QString folder = QStringLiteral(GONIOGRID_TAHOMA_DIR);
  for (const char* file : {"/tahoma.ttf", "/tahomabd.ttf"}) {
    QFontDatabase::addApplicationFont(folder + QLatin1String(file));
  }
  return QFontDatabase::hasFamily(kFamily);
}

QFont ApplicationFont() {
  QFont font(kFamily);
  font.setPixelSize(11);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

}  // namespace goniogrid::ui
