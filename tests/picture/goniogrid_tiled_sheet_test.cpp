// The sheet on office paper, read back with poppler's tools: the pages and
// their boxes, the texts on them, the scale bar measured on a rendered page,
// and the board's edges running on from one page into its neighbour.
#include <QBuffer>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest/QtTest>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "numbers/exception.h"
#include "picture/tiled_sheet.h"
#include "poppler.h"
#include "run_capture.h"

namespace goniogrid::picture {
namespace {

constexpr int kDpi = 600;
constexpr double kMmPerPx = 25.4 / kDpi;

int Grey(QRgb p) {
  return qGray(p);
}

// How black a pixel is: 0 for anything coloured or light (the blue curves,
// the grey ticks), up to 255 for black.
int Blackness(QRgb p) {
  const int darkest = std::max({qRed(p), qGreen(p), qBlue(p)});
  return darkest < 100 ? 255 - darkest : 0;
}

// The longest run of marked pixels along any row, with its ends placed within
// the pixel by how much of the end pixel is covered, in millimetres; the
// median over the rows where the run is longest.
double LongestBarMm(const QImage& image) {
  std::vector<double> lengths;
  int longest = 0;
  std::vector<std::pair<int, double>> rows;
  for (int y = 0; y < image.height(); ++y) {
    int best_a = -1, best_b = -1;
    for (int x = 0; x < image.width();) {
      if (Grey(image.pixel(x, y)) >= 250) {
        ++x;
        continue;
      }
      const int a = x;
      while (x < image.width() && Grey(image.pixel(x, y)) < 250) ++x;
      if (x - a > best_b - best_a + 1) {
        best_a = a;
        best_b = x - 1;
      }
    }
    if (best_a < 0 || best_b - best_a < 20) continue;
    const auto cover = [&](int edge, int inside) {
      const double in = 255 - Grey(image.pixel(inside, y));
      return in > 0 ? std::clamp((255 - Grey(image.pixel(edge, y))) / in, 0.0, 1.0) : 1.0;
    };
    const double left = best_a + 1 - cover(best_a, best_a + 4);
    const double right = best_b + cover(best_b, best_b - 4);
    const int n = best_b - best_a + 1;
    longest = std::max(longest, n);
    rows.push_back({n, (right - left) * kMmPerPx});
  }
  for (const auto& [n, mm] : rows)
    if (n >= longest - 1) lengths.push_back(mm);
  if (lengths.empty()) return 0;
  std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
  return lengths[lengths.size() / 2];
}

// The centroid, in millimetres from the image's top or left, of the black
// line running across the image, horizontal (a row) or vertical (a column).
std::optional<double> BlackLineMm(const QImage& image, bool horizontal) {
  const int across = horizontal ? image.height() : image.width();
  const int along = horizontal ? image.width() : image.height();
  std::vector<double> sums(static_cast<size_t>(across), 0);
  for (int i = 0; i < across; ++i)
    for (int j = 0; j < along; ++j)
      sums[static_cast<size_t>(i)] += Blackness(horizontal ? image.pixel(j, i) : image.pixel(i, j));
  const auto peak = std::max_element(sums.begin(), sums.end());
  // Black over most of the way across: a line, not a mark.
  if (*peak < 0.5 * 255 * along) return std::nullopt;
  const int p = static_cast<int>(peak - sums.begin());
  double weight = 0, moment = 0;
  for (int i = std::max(0, p - 8); i <= std::min(across - 1, p + 8); ++i) {
    weight += sums[static_cast<size_t>(i)];
    moment += sums[static_cast<size_t>(i)] * (i + 0.5);
  }
  return moment / weight * kMmPerPx;
}

// The centre of a registration cross in the image: the column and the row
// blackest over the image (its arms), refined to their centroids.
QPointF CrossCentreMm(const QImage& image) {
  const auto centre = [&](bool rows) {
    const int n = rows ? image.height() : image.width();
    std::vector<double> sums(static_cast<size_t>(n), 0);
    for (int i = 0; i < n; ++i) {
      const int m = rows ? image.width() : image.height();
      for (int j = 0; j < m; ++j)
        sums[static_cast<size_t>(i)] += Blackness(rows ? image.pixel(j, i) : image.pixel(i, j));
    }
    const int p = static_cast<int>(std::max_element(sums.begin(), sums.end()) - sums.begin());
    double weight = 0, moment = 0;
    for (int i = std::max(0, p - 5); i <= std::min(n - 1, p + 5); ++i) {
      weight += sums[static_cast<size_t>(i)];
      moment += sums[static_cast<size_t>(i)] * (i + 0.5);
    }
    return moment / weight * kMmPerPx;
  };
  return {centre(false), centre(true)};
}

QString PageText(const QString& pdf, int page) {
  QProcess process;
  process.start(QStringLiteral(GONIOGRID_POPPLER_DIR "/pdftotext"),
                {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), pdf, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The words of a page as pdftotext places them, in points from the page's
// top-left corner.
std::vector<std::pair<QString, QRectF>> PageWords(const QString& pdf, int page) {
  QProcess process;
  process.start(QStringLiteral(GONIOGRID_POPPLER_DIR "/pdftotext"),
                {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(page),
                 QStringLiteral("-l"), QString::number(page), pdf, QStringLiteral("-")});
  process.waitForFinished(60000);
  static const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
  std::vector<std::pair<QString, QRectF>> words;
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  for (auto m = word.globalMatch(html); m.hasNext();) {
    const QRegularExpressionMatch w = m.next();
    words.push_back(
        {w.captured(5), QRectF(QPointF(w.captured(1).toDouble(), w.captured(2).toDouble()),
                               QPointF(w.captured(3).toDouble(), w.captured(4).toDouble()))});
  }
  return words;
}

// The assembly page alone, painted on a PDF page as TiledPdfBytes paints it
// (its paper, no margins, 1200 dots to the inch), with the PDF's bytes.
struct TAssembly {
  TAssemblyPage Shown;
  QByteArray Pdf;
  plot::TTiling Tiling;
};

TAssembly AssemblyOnPdf(const road::TRunRecord& run, const TTileOptions& options) {
  TAssembly assembly;
  assembly.Tiling = TilesFor(run, options);
  QBuffer buffer(&assembly.Pdf);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4),
                  assembly.Tiling.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                  QMarginsF(0, 0, 0, 0)));
  writer.setResolution(1200);
  assembly.Shown = PaintAssemblyPage(writer, run, assembly.Tiling, QStringLiteral("A4"));
  return assembly;
}

TTileOptions Options(plot::TPaper paper, plot::TOrientation orientation) {
  TTileOptions options;
  options.Paper = paper;
  options.Orientation = orientation;
  return options;
}

}  // namespace

class TiledSheetTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // By hand, for the defaults: the sheet is 1560 pt = 550.33 mm square (the
  // 500 mm board and 25 mm margins, to a whole point). A page's window is the
  // paper less 10 mm margins, 9 mm bands above and below and 5 mm at the
  // sides: on A4 upright 180 x 259; the windows step by 10 mm less, so
  // columns 3 x 170 + 10 < 550.33 <= 4 x 170 + 10, rows 2 x 249 + 10 <
  // 550.33 <= 3 x 249 + 10: 12 pages and the assembly page. A3 across:
  // window 390 x 259, 2 columns and 3 rows. A2 upright: 390 x 556, 2 x 1.
  // Letter (215.9 x 279.4): 185.9 x 241.4 upright, 4 x 3; across 249.4 x
  // 177.9, 3 x 4: as many, upright. A board 7 km wide (750.33 mm sheet) on
  // A4: upright 5 x 3, across (window 267 x 172) 3 x 4: across.
  void PagesAndTheirBoxes() {
    using plot::TOrientation;
    using plot::TPaper;
    struct Case {
      const char* what;
      std::initializer_list<std::pair<road::TField, std::u16string>> fields;
      TTileOptions options;
      int pages;
      QSizeF page_pt;
      const char* summary;
    };
    const Case cases[] = {
        {"defaults on A4 upright",
         {},
         Options(TPaper::A4, TOrientation::Portrait),
         13,
         QSizeF(595, 842),
         "12 листов A4, книжная ориентация"},
        {"defaults on A3 across",
         {},
         Options(TPaper::A3, TOrientation::Landscape),
         7,
         QSizeF(1191, 842),
         "6 листов A3, альбомная ориентация"},
        {"defaults on A2, the fewer pages",
         {},
         Options(TPaper::A2, TOrientation::Automatic),
         3,
         QSizeF(1191, 1684),
         "2 листа A2, книжная ориентация"},
        {"defaults on Letter, the fewer pages",
         {},
         Options(TPaper::Letter, TOrientation::Automatic),
         13,
         QSizeF(612, 792),
         "12 листов Letter, книжная ориентация"},
        {"wide board on A4, the fewer pages",
         {{test::F::Ye, u"4557000"}},
         Options(TPaper::A4, TOrientation::Automatic),
         13,
         QSizeF(842, 595),
         "12 листов A4, альбомная ориентация"},
    };
    for (const Case& c : cases) {
      const test::TCapturedRun run = test::CaptureRun(c.fields);
      const test::TPdfFile pdf(TiledPdfBytes(run.Record, c.options));
      const std::vector<QRectF> boxes = test::PdfPageBoxes(pdf.Path());
      QVERIFY2(static_cast<int>(boxes.size()) == c.pages,
               qPrintable(QStringLiteral("%1: %2 pages").arg(c.what).arg(boxes.size())));
      for (const QRectF& box : boxes) QCOMPARE(box, QRectF(QPointF(0, 0), c.page_pt));
      QVERIFY2(PageText(pdf.Path(), 1).contains(QString::fromUtf8(c.summary)), c.what);
    }
  }

  // What each page says: the assembly page its notes, a tile its name and its
  // four neighbours' (the defaults on A4: 4 columns, 3 rows).
  void TextsOnThePages() {
    const test::TCapturedRun run = test::CaptureRun();
    const test::TPdfFile pdf(
        TiledPdfBytes(run.Record, Options(plot::TPaper::A4, plot::TOrientation::Portrait)));
    const QString first = PageText(pdf.Path(), 1);
    for (const char* text :
         {"Сборочный лист", "Гониометрическая сетка, масштаб 1:10000",
          "поля 10 мм, перекрытие 10 мм", "Печатайте в масштабе 100 % («без масштабирования»)",
          "10 см: проверка масштаба печати"})
      QVERIFY2(first.contains(QString::fromUtf8(text)), text);
    // Tile 6, the second page of the second row, is the PDF's seventh page.
    const QString sixth = PageText(pdf.Path(), 7);
    for (const char* text :
         {"ряд 2, колонка 2 — лист 6 из 12", "↑ ряд 1, колонка 2 — лист 2",
          "↓ ряд 3, колонка 2 — лист 10", "↑ ряд 2, колонка 1 — лист 5",
          "↑ ряд 2, колонка 3 — лист 7", "Гониометрическая сетка, масштаб 1:10000",
          "10 см: проверка масштаба печати"})
      QVERIFY2(sixth.contains(QString::fromUtf8(text)), text);
    // A corner tile has two neighbours only.
    const QString corner = PageText(pdf.Path(), 2);
    QVERIFY(corner.contains(QStringLiteral("ряд 1, колонка 1 — лист 1 из 12")));
    QCOMPARE(corner.count(QStringLiteral("ряд ")), 3);
  }

  // The scale bar on the assembly page and on tiles measures 10 cm on paper.
  void ScaleBarIsTenCentimetres() {
    const test::TCapturedRun run = test::CaptureRun();
    struct Case {
      TTileOptions options;
      int page;
      QSizeF paper_mm;
    };
    const Case cases[] = {
        {Options(plot::TPaper::A4, plot::TOrientation::Portrait), 1, QSizeF(210, 297)},
        {Options(plot::TPaper::A4, plot::TOrientation::Portrait), 7, QSizeF(210, 297)},
        {Options(plot::TPaper::A3, plot::TOrientation::Landscape), 4, QSizeF(420, 297)},
    };
    for (const Case& c : cases) {
      const test::TPdfFile pdf(TiledPdfBytes(run.Record, c.options));
      // The foot of the page, below the sheet's window or the notes above it.
      const QRectF foot(0, c.paper_mm.height() - (c.page == 1 ? 22 : 15), c.paper_mm.width(),
                        c.page == 1 ? 17 : 8);
      const QImage image = test::RenderPdfPart(pdf.Path(), c.page, foot, kDpi);
      QVERIFY(!image.isNull());
      const double length = LongestBarMm(image);
      QVERIFY2(std::fabs(length - 100) <= 0.2,
               qPrintable(QStringLiteral("page %1: %2 mm").arg(c.page).arg(length, 0, 'f', 3)));
    }
  }

  // Pages laid one on the other by their crosses: the board's edge on the
  // one goes on where the other shows it. The defaults on A4, by hand: the
  // sheet's windows start 69.83 mm left of and 103.33 mm above the sheet
  // ((550.33 - 690) / 2, (550.33 - 757) / 2); the board's south edge lies
  // 525.17 mm down the sheet, in the third row (window from 394.67 mm), so on
  // the page at 19 + 130.5 = 149.5 mm; its west edge 25.17 mm across, in the
  // first column, on the page at 15 + 95 = 110 mm. Crosses sit 5 mm inside the
  // window's corners: the window is 15..195 across and 19..278 down.
  void EdgesRunOnAcrossTheOverlap() {
    const test::TCapturedRun run = test::CaptureRun();
    const test::TPdfFile pdf(
        TiledPdfBytes(run.Record, Options(plot::TPaper::A4, plot::TOrientation::Portrait)));
    struct Case {
      const char* what;
      int page;          // in the PDF
      QRectF line_part;  // page millimetres: a piece of the overlap the edge crosses
      bool horizontal;
      QPointF cross;   // page millimetres, where the cross should be
      double line_mm;  // where the edge should be, down or across the page
    };
    const Case cases[] = {
        // The south edge through the overlap of tiles 10 and 11 (row 3).
        {"tile 10", 11, QRectF(186, 147.5, 8, 4), true, QPointF(190, 273), 149.5},
        {"tile 11", 12, QRectF(16, 147.5, 8, 4), true, QPointF(20, 273), 149.5},
        // The west edge through the overlap of tiles 1 and 5 (column 1).
        {"tile 1", 2, QRectF(108, 269, 4, 8), false, QPointF(20, 273), 110},
        {"tile 5", 6, QRectF(108, 20, 4, 8), false, QPointF(20, 24), 110},
    };
    double offsets[4] = {};
    for (size_t i = 0; i < 4; ++i) {
      const Case& c = cases[i];
      const QImage line = test::RenderPdfPart(pdf.Path(), c.page, c.line_part, kDpi);
      QVERIFY(!line.isNull());
      const std::optional<double> at = BlackLineMm(line, c.horizontal);
      QVERIFY2(at, c.what);
      const double line_mm = (c.horizontal ? c.line_part.top() : c.line_part.left()) + *at;
      QVERIFY2(std::fabs(line_mm - c.line_mm) <= 0.2,
               qPrintable(QStringLiteral("%1: edge at %2 mm").arg(c.what).arg(line_mm)));
      const QRectF around(c.cross - QPointF(4, 4), QSizeF(8, 8));
      const QPointF cross =
          around.topLeft() + CrossCentreMm(test::RenderPdfPart(pdf.Path(), c.page, around, kDpi));
      QVERIFY2(
          QLineF(cross, c.cross).length() <= 0.2,
          qPrintable(
              QStringLiteral("%1: cross at %2, %3").arg(c.what).arg(cross.x()).arg(cross.y())));
      offsets[i] = line_mm - (c.horizontal ? cross.y() : cross.x());
    }
    // From the cross to the edge, the same on both pages of a pair.
    QVERIFY2(std::fabs(offsets[0] - offsets[1]) <= 0.2,
             qPrintable(QString::number(offsets[0] - offsets[1])));
    QVERIFY2(std::fabs(offsets[2] - offsets[3]) <= 0.2,
             qPrintable(QString::number(offsets[2] - offsets[3])));
  }

  // An earlier run on the same board goes on the pages as a second family:
  // the family B–C from the defaults' B to C (6257000, 4570000) beside the
  // defaults, on A4 upright. By hand, as above: a point x_cm north, y_cm east
  // lies on the sheet at 25.17 + 10 y_cm mm across and 525.17 - 10 x_cm mm
  // down; column c's window starts at -69.83 + 170 c mm, row r's at
  // -103.33 + 249 r mm, and on its page the window starts at 15 mm across and
  // 19 mm down. The tile of row r, column c is the PDF's page 2 + 4 r + c.
  void SecondFamilyOnThePages() {
    const test::TCapturedRun ab = test::CaptureRun();
    const test::TCapturedRun bc = test::CaptureRun({{test::F::Xa, u"6254000"},
                                                    {test::F::Ya, u"4545000"},
                                                    {test::F::Xb, u"6257000"},
                                                    {test::F::Yb, u"4570000"}});
    const TTileOptions options = Options(plot::TPaper::A4, plot::TOrientation::Portrait);
    const test::TPdfFile both(TiledPdfBytes(ab.Record, options, &bc.Record));
    const test::TPdfFile alone(TiledPdfBytes(ab.Record, options));
    QCOMPARE(test::PdfPageBoxes(both.Path()).size(), size_t{13});

    // The assembly page names both base pairs.
    const QString first = PageText(both.Path(), 1);
    for (const char* text : {"A–B: A (X 6255000, Y 4540000), B (X 6254000, Y 4545000)",
                             "B–C: B (X 6254000, Y 4545000), C (X 6257000, Y 4570000)"})
      QVERIFY2(first.contains(QString::fromUtf8(text)), text);
    QVERIFY(!PageText(alone.Path(), 1).contains(QStringLiteral("B–C")));

    // Points of B–C in its colour where they fall well inside a window, and
    // nothing of that colour there without it.
    const auto greenish = [](const QImage& image) {
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
          const QRgb p = image.pixel(x, y);
          if (std::abs(qRed(p) - 0x1e) + std::abs(qGreen(p) - 0x8c) + std::abs(qBlue(p) - 0x3c) <
              60)
            return true;
        }
      }
      return false;
    };
    int checked = 0;
    for (const road::TRunCurve& curve : bc.Record.Curves) {
      for (const auto& [x_cm, y_cm] : curve.Points) {
        if (checked == 6) break;
        const double sx = 25.17 + 10 * static_cast<double>(y_cm);
        const double sy = 525.17 - 10 * static_cast<double>(x_cm);
        const int c = static_cast<int>(std::floor((sx + 69.83) / 170));
        const int r = static_cast<int>(std::floor((sy + 103.33) / 249));
        const double px = 15 + sx - (-69.83 + 170 * c);
        const double py = 19 + sy - (-103.33 + 249 * r);
        // Clear of the overlaps and the window's edges.
        if (c < 0 || c > 3 || r < 0 || r > 2 || px < 30 || px > 180 || py < 35 || py > 262)
          continue;
        const QRectF around(px - 1, py - 1, 2, 2);
        const int page = 2 + 4 * r + c;
        QVERIFY2(greenish(test::RenderPdfPart(both.Path(), page, around, kDpi)),
                 qPrintable(QStringLiteral("page %1 at %2, %3 mm").arg(page).arg(px).arg(py)));
        QVERIFY(!greenish(test::RenderPdfPart(alone.Path(), page, around, kDpi)));
        ++checked;
      }
    }
    QCOMPARE(checked, 6);
  }

  // The pages' numbers on the assembly page: each inside its page's cell
  // (so that no neighbour covers a digit), all of one size, or none with a
  // note. By hand, at the sizes of DejaVu Sans Bold (a digit 0.7 em wide): the
  // defaults on A4 are 12 pages in cells of about 45 x 60 mm: 12 pt, with the
  // row and column beside. The default board at 1:1000 is 30 x 21 pages
  // reduced to about 6 x 9 mm each: "630" needs 3 x 0.7 x 12 pt = 8.9 mm at
  // 12 pt, so a smaller size, and fits at 5 pt (3.7 mm). At 1:500, 60 x 41
  // pages in cells of about 3 x 4.5 mm: "2460" needs 4.9 mm even at 5 pt, so
  // the numbers are left out and the page says so.
  void PageNumbersInsideTheirCells() {
    struct Case {
      const char* what;
      std::initializer_list<std::pair<road::TField, std::u16string>> fields;
      int pages;
      bool shown;
      bool largest;
    };
    const Case cases[] = {
        {"defaults", {}, 12, true, true},
        {"1:1000", {{test::F::Scale, u"1000"}}, 630, true, false},
        {"1:500", {{test::F::Scale, u"500"}}, 2460, false, false},
    };
    const QString note = QStringLiteral("Номера листов на схеме не показаны");
    for (const Case& c : cases) {
      const test::TCapturedRun run = test::CaptureRun(c.fields);
      const TAssembly assembly =
          AssemblyOnPdf(run.Record, Options(plot::TPaper::A4, plot::TOrientation::Automatic));
      const plot::TTiling& tiling = assembly.Tiling;
      const std::vector<QRectF>& cells = assembly.Shown.Cells;
      const TCellLabels& labels = assembly.Shown.Labels;
      QVERIFY2(static_cast<int>(tiling.Tiles.size()) == c.pages, c.what);
      QCOMPARE(cells.size(), tiling.Tiles.size());
      // The cells join row by row, column by column, without overlapping.
      for (int row = 0; row < tiling.Rows; ++row) {
        for (int column = 0; column < tiling.Columns; ++column) {
          const QRectF& cell = cells[static_cast<size_t>(row * tiling.Columns + column)];
          QVERIFY(cell.width() > 0 && cell.height() > 0);
          if (column + 1 < tiling.Columns)
            QVERIFY(std::fabs(cells[static_cast<size_t>(row * tiling.Columns + column + 1)].left() -
                              cell.right()) < 1e-6);
          if (row + 1 < tiling.Rows)
            QVERIFY(
                std::fabs(cells[static_cast<size_t>((row + 1) * tiling.Columns + column)].top() -
                          cell.bottom()) < 1e-6);
        }
      }
      const test::TPdfFile pdf(assembly.Pdf);
      QCOMPARE(PageText(pdf.Path(), 1).contains(note), !c.shown);
      if (!c.shown) {
        QCOMPARE(labels.NumberPt, 0.0);
        QVERIFY(labels.Numbers.empty());
        continue;
      }
      QVERIFY2(labels.NumberPt >= 5 && labels.NumberPt <= 12, c.what);
      QCOMPARE(labels.NumberPt == 12, c.largest);
      QCOMPARE(labels.Numbers.size(), cells.size());
      QCOMPARE(labels.Places.size(), cells.size());
      int places = 0;
      for (size_t i = 0; i < cells.size(); ++i) {
        const TCellLabel& number = labels.Numbers[i];
        QCOMPARE(number.Text, QString::number(i + 1));
        QVERIFY(number.Box.width() > 0);
        QVERIFY2(cells[i].contains(number.Ground) && number.Ground.contains(number.Box),
                 qPrintable(QStringLiteral("%1: page %2").arg(c.what).arg(i + 1)));
        if (!labels.Places[i]) continue;
        ++places;
        QVERIFY(cells[i].contains(labels.Places[i]->Ground));
        QVERIFY(!labels.Places[i]->Ground.intersects(number.Ground));
      }
      QCOMPARE(places == c.pages, c.largest);
    }
  }

  // Read back from the PDF: on the assembly page of the default board at
  // 1:1000 on A4 (630 pages and the assembly page), every page's number is a
  // word of its own, once, inside its page's cell.
  void PageNumbersReadBack() {
    const test::TCapturedRun run = test::CaptureRun({{test::F::Scale, u"1000"}});
    const TTileOptions options = Options(plot::TPaper::A4, plot::TOrientation::Automatic);
    const TAssembly assembly = AssemblyOnPdf(run.Record, options);
    const test::TPdfFile pdf(TiledPdfBytes(run.Record, options));
    QCOMPARE(test::PdfPageBoxes(pdf.Path()).size(), 631u);
    const std::vector<std::pair<QString, QRectF>> words = PageWords(pdf.Path(), 1);
    const qreal pt = 72.0 / 1200;
    for (size_t i = 0; i < assembly.Shown.Cells.size(); ++i) {
      const QRectF& c = assembly.Shown.Cells[i];
      const QRectF cell(c.topLeft() * pt, c.bottomRight() * pt);
      const QString number = QString::number(i + 1);
      const auto inside = std::count_if(words.begin(), words.end(), [&](const auto& word) {
        return word.first == number && cell.contains(word.second);
      });
      QVERIFY2(inside == 1,
               qPrintable(QStringLiteral("page %1: %2 times").arg(number).arg(inside)));
    }
  }

  void Refusals() {
    struct Case {
      const char* what;
      std::initializer_list<std::pair<road::TField, std::u16string>> fields;
      qreal margin, overlap;
      const char* message;
    };
    const Case cases[] = {
        {"margins fill the paper",
         {},
         100,
         10,
         "Поля и перекрытие не оставляют места для чертежа на листе"},
        {"a negative overlap",
         {},
         10,
         -1,
         "Поля и перекрытие должны быть неотрицательными числами миллиметров"},
        // 500 km at 1:10000 is 50 m of paper.
        {"a sheet of 50 m",
         {{test::F::Ye, u"5050000"}, {test::F::Xn, u"6760000"}},
         10,
         10,
         "Чертёж в масштабе занял бы больше 2500 листов этой бумаги"},
        {"no scale",
         {{test::F::Xa, u"6254000"},
          {test::F::Ya, u"4545000"},
          {test::F::Xb, u"6255000"},
          {test::F::Yb, u"4540000"},
          {test::F::Scale, u"0"}},
         10,
         10,
         "Чертёж в масштабе невозможен: знаменатель масштаба равен нулю"},
    };
    for (const Case& c : cases) {
      TTileOptions options;
      options.MarginMm = c.margin;
      options.OverlapMm = c.overlap;
      try {
        TiledPdfBytes(test::CaptureRun(c.fields).Record, options);
        QFAIL(c.what);
      } catch (const Exception& e) {
        QCOMPARE(QString::fromStdU16String(e.Message()), QString::fromUtf8(c.message));
      }
    }
  }
};

}  // namespace goniogrid::picture

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  goniogrid::picture::TiledSheetTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "goniogrid_tiled_sheet_test.moc"
