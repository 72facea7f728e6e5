#include "ui/save_actions.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <string>

#include "ui/grid_export.h"

namespace goniogrid {
namespace {

std::function<QString(TSaveKind)>& Hook() {
  static std::function<QString(TSaveKind)> hook;
  return hook;
}

struct TSaveDialogTexts {
  const char16_t* Title;
  const char16_t* Filter;
  const char* Suffix;
  const char16_t* Name;
};

TSaveDialogTexts TextsOf(TSaveKind kind) {
  switch (kind) {
    case TSaveKind::Table:
      return {u"Сохранить таблицу", u"Таблица CSV (*.csv);;Все файлы (*)", "csv", u"сетка.csv"};
    case TSaveKind::Pdf:
      return {u"Сохранить как PDF", u"Документ PDF (*.pdf);;Все файлы (*)", "pdf", u"сетка.pdf"};
    case TSaveKind::Svg:
      break;
  }
  return {u"Сохранить как SVG", u"Рисунок SVG (*.svg);;Все файлы (*)", "svg", u"сетка.svg"};
}

QString AskFileName(QWidget* parent, TSaveKind kind) {
  if (Hook()) return Hook()(kind);
  // The folder of the last save, for the rest of the session.
  static QString folder = QDir::homePath();
  const TSaveDialogTexts texts = TextsOf(kind);
  QFileDialog dialog(parent, QString::fromUtf16(texts.Title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QString::fromUtf16(texts.Filter));
  dialog.setDefaultSuffix(QLatin1String(texts.Suffix));
  dialog.setDirectory(folder);
  dialog.selectFile(QString::fromUtf16(texts.Name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  QString name = dialog.selectedFiles().constFirst();
  folder = QFileInfo(name).absolutePath();
  return name;
}

}  // namespace

void SetSaveNameHook(std::function<QString(TSaveKind)> hook) {
  Hook() = std::move(hook);
}

void SaveRunAs(QWidget* parent, const TRunRecord& run, TSaveKind kind) {
  const QString name = AskFileName(parent, kind);
  if (name.isEmpty()) return;
  const std::string path = QFile::encodeName(name).toStdString();
  switch (kind) {
    case TSaveKind::Table:
      SaveCsv(path, run);
      break;
    case TSaveKind::Pdf:
      SavePdf(path, run);
      break;
    case TSaveKind::Svg:
      SaveSvg(path, run);
      break;
  }
}

}  // namespace goniogrid
