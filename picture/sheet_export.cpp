#include "picture/sheet_export.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <exception>
#include <string_view>

#include "formats/csv_table.h"
#include "formats/safe_write.h"
#include "numbers/exception.h"
#include "numbers/float_to_str.h"
#include "picture/overlay.h"
#include "picture/svg_writer.h"
#include "picture/text.h"
#include "picture/texts.h"

namespace goniogrid::picture {
namespace {

constexpr qreal kPointsPerCm = 72 / 2.54;
// The largest page a PDF reader must open: 200 inches.
constexpr int kLargestPdfPagePt = 14400;
constexpr qreal kPdfDpi = 1200;
// One SVG unit is one point, so that the sheet's size is whole units.
constexpr qreal kSvgDpi = 72;
// Ticks along one edge of a sheet, at most.
constexpr qreal kMostTicks = 2000;

QString Cm(int points) {
  return QString::fromStdU16String(FloatToStr(std::round(points / kPointsPerCm * 10) / 10));
}

void Paint(QPaintDevice& device, const road::TRunRecord& run, const road::TRunRecord* earlier,
           const survey::TFixShown* fix, const TSheet& sheet, qreal dpi) {
  QPainter painter;
  if (!painter.begin(&device)) throw Exception(std::u16string(texts::kCannotPaint));
  const TPictureOverlay overlay = SheetOverlay(earlier, fix);
  PaintGridPicture(painter, run, SheetLayout(plot::MapFrame(run), sheet, dpi), overlay);
  painter.end();
}

std::string Bytes(const QByteArray& data) {
  return std::string(data.constData(), data.size());
}

// Hands what is written to a file's piece writer. The writer's failure
// (ESaveError) is kept, not thrown through Qt's painting, and ends the
// writing; Rethrow hands it on.
class TPieceDevice : public QIODevice {
 public:
  explicit TPieceDevice(const formats::TPieceWriter& write) : write_(write) {
    open(QIODevice::WriteOnly);
  }

  void Rethrow() const {
    if (error_) std::rethrow_exception(error_);
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (error_) return -1;
    try {
      write_(std::string_view(data, static_cast<size_t>(size)));
    } catch (...) {
      error_ = std::current_exception();
      return -1;
    }
    return size;
  }

 private:
  const formats::TPieceWriter& write_;
  std::exception_ptr error_;
};

}  // namespace

TSheet SheetFor(const plot::TMapFrame& frame) {
  if (!frame.TrueScale) throw Exception(std::u16string(texts::kNoScale));
  const qreal board_w = std::fabs(static_cast<qreal>(frame.Width)) * kPointsPerCm;
  const qreal board_h = std::fabs(static_cast<qreal>(frame.Height)) * kPointsPerCm;
  const qreal margin = kSheetMarginMm / 10 * kPointsPerCm;
  const qreal page_w = std::ceil(board_w + 2 * margin);
  const qreal page_h = std::ceil(board_h + 2 * margin);
  if (!(page_w < 1e9 && page_h < 1e9)) throw Exception(std::u16string(texts::kSheetTooLarge));
  TSheet sheet;
  sheet.SizePt = QSize(static_cast<int>(page_w), static_cast<int>(page_h));
  // Centred also when an edge pair is given the wrong way round.
  sheet.SouthWestPt = QPointF(page_w / 2 - static_cast<qreal>(frame.Width) * kPointsPerCm / 2,
                              page_h / 2 + static_cast<qreal>(frame.Height) * kPointsPerCm / 2);
  return sheet;
}

TPictureLayout SheetLayout(const plot::TMapFrame& frame, const TSheet& sheet, qreal dpi) {
  const qreal per_pt = dpi / 72;
  const qreal per_mm = dpi / 25.4;
  TPictureLayout layout;
  layout.UnitsPerCm = dpi / 2.54;
  layout.SouthWest = sheet.SouthWestPt * per_pt;
  layout.Page = QRectF(0, 0, sheet.SizePt.width() * per_pt, sheet.SizePt.height() * per_pt);
  layout.LabelFont = SheetFont(9);
  layout.SmallFont = SheetFont(6.5);
  layout.MarginFont = SheetFont(10);
  layout.BoardLine = 0.3 * per_mm;
  layout.ArcLine = 0.25 * per_mm;
  layout.ThinLine = 0.12 * per_mm;
  layout.PointRadius = 0.6 * per_mm;
  layout.TickLength = 1.5 * per_mm;
  layout.MajorTickLength = 3 * per_mm;
  layout.Gap = 3 * per_mm;
  layout.PointerLength = 8 * per_mm;
  layout.MarginText = true;
  const qreal longest = std::max(std::fabs(static_cast<qreal>(frame.Width)),
                                 std::fabs(static_cast<qreal>(frame.Height)));
  layout.Ticks =
      plot::ChooseTicks(layout.UnitsPerCm, std::max(0.9, longest / kMostTicks) * layout.UnitsPerCm);
  return layout;
}

QByteArray PdfBytes(const road::TRunRecord& run, const road::TRunRecord* earlier,
                    const survey::TFixShown* fix) {
  const TSheet sheet = SheetFor(plot::MapFrame(run));
  if (sheet.SizePt.width() > kLargestPdfPagePt || sheet.SizePt.height() > kLargestPdfPagePt) {
    throw Exception(std::u16string(texts::kPdfSheet) + Cm(sheet.SizePt.width()).toStdU16String() +
                    std::u16string(texts::kPdfTimes) + Cm(sheet.SizePt.height()).toStdU16String() +
                    std::u16string(texts::kPdfTooLarge));
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(
        QPageSize(QSizeF(sheet.SizePt), QPageSize::Point, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    writer.setResolution(static_cast<int>(kPdfDpi));
    writer.setTitle(SheetTitle(run));
    writer.setCreator(QStringLiteral("goniogrid"));
    Paint(writer, run, earlier, fix, sheet, kPdfDpi);
  }
  return data;
}

void WriteSvg(QIODevice& out, const road::TRunRecord& run, const road::TRunRecord* earlier,
              const survey::TFixShown* fix) {
  const TSheet sheet = SheetFor(plot::MapFrame(run));
  QString description;
  if (earlier) {
    QStringList lines;
    for (const TLegendEntry& entry : LegendEntries(run, *earlier))
      lines << picture::FamilyText(entry);
    description = lines.join(QLatin1Char('\n'));
  } else {
    description = SheetBasePoints(run) + QLatin1Char('\n') + SheetAngles(run);
  }
  TSvgWriter writer(out, sheet.SizePt, static_cast<int>(kSvgDpi), SheetTitle(run), description);
  Paint(writer, run, earlier, fix, sheet, kSvgDpi);
}

QByteArray SvgBytes(const road::TRunRecord& run, const road::TRunRecord* earlier,
                    const survey::TFixShown* fix) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  WriteSvg(buffer, run, earlier, fix);
  return data;
}

void SavePdf(const std::string& path, const road::TRunRecord& run, const road::TRunRecord* earlier,
             const survey::TFixShown* fix) {
  formats::SafeWriteFile(path, Bytes(PdfBytes(run, earlier, fix)));
}

void SaveSvg(const std::string& path, const road::TRunRecord& run, const road::TRunRecord* earlier,
             const survey::TFixShown* fix) {
  formats::TFileBatch files;
  files.Add(path, [&run, earlier, fix](const formats::TPieceWriter& write) {
    TPieceDevice device(write);
    WriteSvg(device, run, earlier, fix);
    device.Rethrow();
  });
  files.Commit();
}

}  // namespace goniogrid::picture
