#include "ui/save_actions.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <optional>
#include <string>

#include "formats/csv_table.h"
#include "formats/dxf.h"
#include "formats/safe_write.h"
#include "geo/geo_features.h"
#include "geo/geojson.h"
#include "geo/kml.h"
#include "picture/sheet_export.h"
#include "picture/tiled_sheet.h"
#include "ui/crs_dialog.h"
#include "ui/qtext.h"
#include "ui/settings.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

std::function<QString(TSaveKind)>& Hook() {
  static std::function<QString(TSaveKind)> hook;
  return hook;
}

struct TSaveDialogTexts {
  std::u16string_view Title;
  std::u16string_view Filter;
  const char* Suffix;
  std::u16string_view Name;
};

TSaveDialogTexts TextsOf(TSaveKind kind) {
  switch (kind) {
    case TSaveKind::Table:
      return {texts::kSaveTableTitle, texts::kSaveTableFilter, "csv", texts::kSaveTableName};
    case TSaveKind::Pdf:
      return {texts::kSavePdfTitle, texts::kSavePdfFilter, "pdf", texts::kSavePdfName};
    case TSaveKind::TiledPdf:
      return {texts::kSaveTiledPdfTitle, texts::kSavePdfFilter, "pdf", texts::kSaveTiledPdfName};
    case TSaveKind::Dxf:
      return {texts::kExportDxfTitle, texts::kExportDxfFilter, "dxf", texts::kExportDxfName};
    case TSaveKind::GeoJson:
      return {texts::kExportGeoJsonTitle, texts::kExportGeoJsonFilter, "geojson",
              texts::kExportGeoJsonName};
    case TSaveKind::Kml:
      return {texts::kExportKmlTitle, texts::kExportKmlFilter, "kml", texts::kExportKmlName};
    case TSaveKind::Svg:
      break;
  }
  return {texts::kSaveSvgTitle, texts::kSaveSvgFilter, "svg", texts::kSaveSvgName};
}

}  // namespace

QString AskSaveName(QWidget* parent, TSaveKind kind) {
  if (Hook()) return Hook()(kind);
  const TSaveDialogTexts dialog_texts = TextsOf(kind);
  QFileDialog dialog(parent, Q(dialog_texts.Title));
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(Q(dialog_texts.Filter));
  dialog.setDefaultSuffix(QLatin1String(dialog_texts.Suffix));
  dialog.setDirectory(KeptFolder(TFolder::Saves));
  dialog.selectFile(Q(dialog_texts.Name));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  QString name = dialog.selectedFiles().constFirst();
  KeepFolder(TFolder::Saves, QFileInfo(name).absolutePath());
  return name;
}

void SetSaveNameHook(std::function<QString(TSaveKind)> hook) {
  Hook() = std::move(hook);
}

void SaveRunAs(QWidget* parent, const road::TRunRecord& run, TSaveKind kind,
               const road::TRunRecord* earlier, const survey::TFixShown* fix) {
  std::optional<geo::TGeoGrid> grid;
  if (kind == TSaveKind::GeoJson || kind == TSaveKind::Kml) {
    const std::optional<geo::TCrsChoice> crs = AskCrs(parent, &run);
    if (!crs) return;
    grid = geo::GeoGrid(run, crs->Crs, fix, crs->Operation);
  }
  const QString name = AskSaveName(parent, kind);
  if (name.isEmpty()) return;
  const std::string path = QFile::encodeName(name).toStdString();
  switch (kind) {
    case TSaveKind::Table:
      formats::SaveCsv(path, run);
      break;
    case TSaveKind::Pdf:
      picture::SavePdf(path, run, earlier, fix);
      break;
    case TSaveKind::Svg:
      picture::SaveSvg(path, run, earlier, fix);
      break;
    case TSaveKind::TiledPdf:
      picture::SaveTiledPdf(path, run, picture::TTileOptions(), earlier, fix);
      break;
    case TSaveKind::Dxf:
      if (fix) {
        const plot::TFixGiven given = survey::FixGiven(*fix);
        formats::SaveDxf(path, run, earlier, &given);
      } else {
        formats::SaveDxf(path, run, earlier);
      }
      break;
    case TSaveKind::GeoJson:
      formats::SafeWriteFile(path, geo::GeoJsonText(*grid));
      break;
    case TSaveKind::Kml:
      formats::SafeWriteFile(path, geo::KmlText(*grid));
      break;
  }
}

}  // namespace goniogrid::ui
