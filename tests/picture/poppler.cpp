#include "poppler.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUuid>
#include <cmath>

namespace goniogrid::test {
namespace {

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(QStringLiteral(GONIOGRID_POPPLER_DIR "/") + program, arguments);
  if (!process.waitForFinished(60000) || process.exitCode() != 0) return QString();
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

std::vector<QRectF> PdfPageBoxes(const QString& pdf) {
  const QString info = Run(QStringLiteral("pdfinfo"),
                           {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                            QStringLiteral("100000"), QStringLiteral("-box"), pdf});
  std::vector<QRectF> boxes;
  const QRegularExpression line(QStringLiteral(
      R"(Page\s+(\d+)\s+MediaBox:\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+)\s+([-\d.]+))"));
  auto matches = line.globalMatch(info);
  while (matches.hasNext()) {
    const QRegularExpressionMatch m = matches.next();
    const double x0 = m.captured(2).toDouble(), y0 = m.captured(3).toDouble();
    boxes.push_back(QRectF(x0, y0, m.captured(4).toDouble() - x0, m.captured(5).toDouble() - y0));
  }
  return boxes;
}

QImage RenderPdfPart(const QString& pdf, int page, const QRectF& part_mm, int dpi) {
  const QTemporaryDir dir;
  const double px = dpi / 25.4;
  const QString out = dir.path() + QStringLiteral("/part");
  const QStringList arguments = {QStringLiteral("-r"),
                                 QString::number(dpi),
                                 QStringLiteral("-f"),
                                 QString::number(page),
                                 QStringLiteral("-l"),
                                 QString::number(page),
                                 QStringLiteral("-x"),
                                 QString::number(std::lround(part_mm.x() * px)),
                                 QStringLiteral("-y"),
                                 QString::number(std::lround(part_mm.y() * px)),
                                 QStringLiteral("-W"),
                                 QString::number(std::lround(part_mm.width() * px)),
                                 QStringLiteral("-H"),
                                 QString::number(std::lround(part_mm.height() * px)),
                                 QStringLiteral("-png"),
                                 QStringLiteral("-singlefile"),
                                 pdf,
                                 out};
  QProcess process;
  process.start(QStringLiteral(GONIOGRID_POPPLER_DIR "/pdftoppm"), arguments);
  if (!process.waitForFinished(120000) || process.exitCode() != 0) return QImage();
  return QImage(out + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

TPdfFile::TPdfFile(const QByteArray& pdf)
    : path_(QDir::tempPath() + QStringLiteral("/goniogrid_test_") +
            QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".pdf")) {
  QFile file(path_);
  if (file.open(QIODevice::WriteOnly)) file.write(pdf);
}

TPdfFile::~TPdfFile() {
  QFile::remove(path_);
}

}  // namespace goniogrid::test
