#include "ui/application_font.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QStandardPaths>

namespace goniogrid::ui {
namespace {

const QString kFamily = QStringLiteral("Tahoma");
const QString kRegular = QStringLiteral("tahoma.ttf");
const QString kBold = QStringLiteral("tahomabd.ttf");

}  // namespace

QStringList TahomaFolders() {
  QStringList folders{QStringLiteral(GONIOGRID_TAHOMA_DIR)};
  for (const QString& data :
       QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
    folders.append(data + QStringLiteral("/wine/fonts"));
  }
  for (const char* wine : {"wine-stable", "wine-staging", "wine-devel"}) {
    folders.append(QStringLiteral("/opt/%1/share/wine/fonts").arg(QLatin1String(wine)));
  }
  QStringList unique;
  for (const QString& folder : folders) {
    const QString clean = QDir::cleanPath(folder);
    if (!clean.isEmpty() && !unique.contains(clean)) unique.append(clean);
  }
  return unique;
}

QString FirstTahomaFolder(const QStringList& folders) {
  for (const QString& folder : folders) {
    if (QFileInfo(QDir(folder).filePath(kRegular)).isFile()) return folder;
  }
  return QString();
}

bool EnsureTahoma() {
  if (QFontDatabase::hasFamily(kFamily)) return true;
  const QString folder = FirstTahomaFolder(TahomaFolders());
  if (folder.isEmpty()) return false;
  const QDir dir(folder);
  for (const QString& file : {kRegular, kBold}) {
    QFontDatabase::addApplicationFont(dir.filePath(file));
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
