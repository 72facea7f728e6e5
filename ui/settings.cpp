#include "ui/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QVariant>

#include "formats/board_file.h"
#include "plot/tiles.h"

namespace goniogrid::ui {
namespace {

QSettings Store() {
  return QSettings(QStringLiteral("goniogrid"), QStringLiteral("goniogrid"));
}

QString FolderKey(TFolder folder) {
  return folder == TFolder::Saves ? QStringLiteral("folders/saves")
                                  : QStringLiteral("folders/boards");
}

const QString kRecent = QStringLiteral("recent/boards");

}  // namespace

QString KeptFolder(TFolder folder) {
  const QString kept = Store().value(FolderKey(folder)).toString();
  if (!kept.isEmpty() && QFileInfo(kept).isDir()) return kept;
  return QDir::homePath();
}

void KeepFolder(TFolder folder, const QString& path) {
  Store().setValue(FolderKey(folder), path);
}

QString KeptCrs() {
  return Store().value(QStringLiteral("crs")).toString();
}

void KeepCrs(const QString& crs) {
  Store().setValue(QStringLiteral("crs"), crs);
}

picture::TTileOptions KeptTileOptions() {
  QSettings store = Store();
  picture::TTileOptions options;
  // The texts of the board file, so that both read alike.
  const std::string paper = store.value(QStringLiteral("paper/name")).toString().toStdString();
  if (const auto name = plot::PaperByName(paper)) options.Paper = *name;
  const std::string orientation =
      store.value(QStringLiteral("paper/orientation")).toString().toStdString();
  if (const auto kept = formats::OrientationByWord(orientation)) options.Orientation = *kept;
  const auto mm = [&store](const QString& key, qreal& value) {
    if (const auto kept = formats::MillimetresOf(store.value(key).toString().toStdString()))
      value = *kept;
  };
  mm(QStringLiteral("paper/margin"), options.MarginMm);
  mm(QStringLiteral("paper/overlap"), options.OverlapMm);
  return options;
}

void KeepTileOptions(const picture::TTileOptions& options) {
  QSettings store = Store();
  const auto text = [](std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); };
  store.setValue(QStringLiteral("paper/name"), text(plot::PaperName(options.Paper)));
  store.setValue(QStringLiteral("paper/orientation"), text(formats::OrientationWord(options.Orientation)));
  store.setValue(QStringLiteral("paper/margin"),
                 QString::fromStdString(formats::MillimetresText(options.MarginMm)));
  store.setValue(QStringLiteral("paper/overlap"),
                 QString::fromStdString(formats::MillimetresText(options.OverlapMm)));
}

QByteArray KeptGeometry() {
  return Store().value(QStringLiteral("window/geometry")).toByteArray();
}

void KeepGeometry(const QByteArray& geometry) {
  Store().setValue(QStringLiteral("window/geometry"), geometry);
}

QStringList RecentBoards() {
  QStringList recent;
  for (const QString& path : Store().value(kRecent).toStringList())
    if (QFileInfo(path).isFile() && !recent.contains(path) && recent.size() < kMostRecentBoards)
      recent.append(path);
  return recent;
}

void AddRecentBoard(const QString& path) {
  QStringList recent = RecentBoards();
  const QString absolute = QFileInfo(path).absoluteFilePath();
  recent.removeAll(absolute);
  recent.prepend(absolute);
  while (recent.size() > kMostRecentBoards) recent.removeLast();
  Store().setValue(kRecent, recent);
}

}  // namespace goniogrid::ui
