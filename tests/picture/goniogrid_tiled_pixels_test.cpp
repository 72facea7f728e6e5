// The tiled sheet looks on paper as it looked when every page drew every
// curve whole that touched it: each page, drawn by pdftoppm at 150 dpi,
// against the same page of the PDFs kept in tiled_reference/ (made so, by
// this test run with GONIOGRID_TILED_REFERENCE_OUT=DIR on that painting), on
// a board with one family, one with two, and one with a fix; and pdftotext
// reads every page's texts as it read them.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest/QtTest>
#include <algorithm>
#include <cstdlib>
#include <optional>

#include "picture/tiled_sheet.h"
#include "run_capture.h"
#include "survey/resection.h"

namespace goniogrid::picture {
namespace {

using test::F;

constexpr int kDpi = 150;

// Where the pages may differ. The same curves are cut into pieces of other
// lengths, so their Bezier pieces are flattened at other points and an edge
// of a line can move by a small fraction of a pixel: anti-aliasing then
// changes that pixel by as much. A pixel differs when a channel moves by
// more than 8 of 255 (a thirtieth of a pixel's coverage); no pixel may move
// by more than 48 (a line shifted by a fifth of a pixel, far less than any
// dropped or added piece: a line of a curve is 0.3 mm, two pixels, full
// colour); and of the 2.2 million pixels of an A4 page at 150 dpi at most
// one in 10,000 may differ (a missing ring alone is about 60 of them, a
// missing centimetre of curve about 120).
constexpr int kNoise = 8;
constexpr int kMostChange = 48;
constexpr double kMostDiffering = 1e-4;

struct TBoard {
  const char* Name;
  road::TRunRecord Run;
  std::optional<road::TRunRecord> Earlier;
  std::optional<survey::TFixShown> Fix;
};

// The default board at 1:20000 (five pages of A4), alone, with the family
// B–C of a third mark C, and with a fix from C.
std::vector<TBoard> Boards() {
  const auto scale = std::pair{F::Scale, std::u16string(u"20000")};
  std::vector<TBoard> boards;
  boards.push_back({"one", test::CaptureRun({scale}).Record, std::nullopt, std::nullopt});
  // The family from B to C: B taken as the left point, C as the right.
  const road::TRunRecord bc = test::CaptureRun({scale,
                                                {F::Xa, u"6254000"},
                                                {F::Ya, u"4545000"},
                                                {F::Xb, u"6257000"},
                                                {F::Yb, u"4570000"}})
                                  .Record;
  boards.push_back({"two", test::CaptureRun({scale}).Record, bc, std::nullopt});
  const survey::TFixTexts texts{u"6255000", u"4540000", u"6254000",
                                u"4545000", u"6257000", u"4570000",
                                u"30",      u"40",      std::u16string(survey::kDefaultSigma)};
  const survey::TFixNames names{u"xa", u"ya",    u"xb",   u"yb",   u"xc",
                                u"yc", u"alpha", u"beta", u"sigma"};
  const survey::TFixInput marks = survey::ReadFixInput(texts, names);
  boards.push_back({"fix", test::CaptureRun({scale}).Record, bc,
                    survey::TFixShown{marks, survey::Resect(marks)}});
  return boards;
}

QByteArray Pdf(const TBoard& board) {
  return TiledPdfBytes(board.Run, TTileOptions{}, board.Earlier ? &*board.Earlier : nullptr,
                       board.Fix ? &*board.Fix : nullptr);
}

QString Poppler(const char* tool) {
  return QStringLiteral(GONIOGRID_POPPLER_DIR "/") + QLatin1String(tool);
}

int PageCount(const QString& pdf) {
  QProcess process;
  process.start(Poppler("pdfinfo"), {pdf});
  process.waitForFinished(60000);
  for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split('\n'))
    if (line.startsWith(QStringLiteral("Pages:"))) return line.mid(6).trimmed().toInt();
  return 0;
}

QImage Render(const QString& pdf, int page, const QString& folder) {
  const QString base = folder + QStringLiteral("/page");
  QProcess process;
  process.start(Poppler("pdftoppm"),
                {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-f"),
                 QString::number(page), QStringLiteral("-l"), QString::number(page),
                 QStringLiteral("-singlefile"), QStringLiteral("-png"), pdf, base});
  process.waitForFinished(120000);
  return QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

QString Text(const QString& pdf, int page) {
  QProcess process;
  process.start(Poppler("pdftotext"),
                {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                 QString::number(page), pdf, QStringLiteral("-")});
  process.waitForFinished(60000);
  return QString::fromUtf8(process.readAllStandardOutput());
}

struct TDifference {
  int Largest = 0;       // the largest change of a channel
  qint64 Differing = 0;  // pixels changed by more than kNoise
};

TDifference Compare(const QImage& a, const QImage& b) {
  TDifference d;
  for (int y = 0; y < a.height(); ++y) {
    const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
    const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
    for (int x = 0; x < a.width(); ++x) {
      const int change =
          std::max({std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))});
      d.Largest = std::max(d.Largest, change);
      if (change > kNoise) ++d.Differing;
    }
  }
  return d;
}

}  // namespace

class TiledPixelsTest : public QObject {
  Q_OBJECT

 private slots:
  void PagesLookAsBefore() {
    const QString out = qEnvironmentVariable("GONIOGRID_TILED_REFERENCE_OUT");
    for (const TBoard& board : Boards()) {
      const QByteArray pdf = Pdf(board);
      const QString name = QLatin1String(board.Name) + QStringLiteral(".pdf");
      if (!out.isEmpty()) {
        QFile file(out + QLatin1Char('/') + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pdf);
        continue;
      }
      QTemporaryDir folder;
      QVERIFY(folder.isValid());
      const QString now = folder.filePath(name);
      {
        QFile file(now);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pdf);
      }
      const QString before = QStringLiteral(GONIOGRID_TILED_REFERENCE "/") + name;
      const int pages = PageCount(before);
      QVERIFY2(pages > 1, qPrintable(before));
      QCOMPARE(PageCount(now), pages);
      for (int page = 1; page <= pages; ++page) {
        const QString where = name + QStringLiteral(" page ") + QString::number(page);
        QCOMPARE(Text(now, page), Text(before, page));
        const QImage a = Render(before, page, folder.path());
        const QImage b = Render(now, page, folder.path());
        QVERIFY2(!a.isNull() && !b.isNull(), qPrintable(where));
        QCOMPARE(b.size(), a.size());
        const TDifference d = Compare(a, b);
        const qint64 most = static_cast<qint64>(kMostDiffering * a.width() * a.height());
        QVERIFY2(d.Largest <= kMostChange,
                 qPrintable(where + QStringLiteral(": a pixel changed by ") +
                            QString::number(d.Largest)));
        QVERIFY2(d.Differing <= most,
                 qPrintable(where + QStringLiteral(": ") + QString::number(d.Differing) +
                            QStringLiteral(" pixels differ")));
      }
    }
    if (!out.isEmpty()) QSKIP("the reference PDFs written");
  }

  // The comparison sees a fault of the size it must catch: a page with one
  // ring of a point left out is not the page.
  void ComparisonSeesOneMissingPoint() {
    const TBoard board = Boards().front();
    road::TRunRecord fewer = board.Run;
    // The first curve with a point on it loses its first point.
    for (road::TRunCurve& curve : fewer.Curves) {
      if (curve.Points.empty()) continue;
      curve.Points.erase(curve.Points.begin());
      break;
    }
    QTemporaryDir folder;
    const QString a = folder.filePath(QStringLiteral("a.pdf"));
    const QString b = folder.filePath(QStringLiteral("b.pdf"));
    for (const auto& [path, run] :
         {std::pair{a, &board.Run}, std::pair{b, static_cast<const road::TRunRecord*>(&fewer)}}) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(TiledPdfBytes(*run, TTileOptions{}));
    }
    bool seen = false;
    for (int page = 2; page <= PageCount(a); ++page) {
      const TDifference d = Compare(Render(a, page, folder.path()), Render(b, page, folder.path()));
      if (d.Differing > 0) seen = true;
      // One ring and dot of full colour.
      if (d.Differing > 0) QVERIFY(d.Largest > kMostChange);
    }
    QVERIFY(seen);
  }
};

}  // namespace goniogrid::picture

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  goniogrid::picture::TiledPixelsTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "goniogrid_tiled_pixels_test.moc"
