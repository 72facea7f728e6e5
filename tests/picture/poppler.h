// PDF files looked at through poppler's command-line tools (poppler-utils):
// the page boxes as pdfinfo reads them, a part of a page as pdftoppm draws it.
#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <vector>

namespace goniogrid::test {

// The MediaBox of every page, in points; empty when pdfinfo fails.
std::vector<QRectF> PdfPageBoxes(const QString& pdf);

// The part of a page (from 1) from its top-left corner, in millimetres,
// drawn at `dpi`; a null image when pdftoppm fails.
QImage RenderPdfPart(const QString& pdf, int page, const QRectF& part_mm, int dpi);

// The bytes of a PDF in a temporary file that lives as long as the object.
class TPdfFile {
 public:
  explicit TPdfFile(const QByteArray& pdf);
  ~TPdfFile();
  TPdfFile(const TPdfFile&) = delete;
  TPdfFile& operator=(const TPdfFile&) = delete;
  const QString& Path() const { return path_; }

 private:
  QString path_;
};

}  // namespace goniogrid::test
