#include "cli/sheets.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdio>
#include <string>
#include <string_view>

#include "picture/sheet_export.h"
#include "picture/tiled_sheet.h"
#include "plot/safe_write.h"

namespace goniogrid::cli {
namespace {

// Qt's own notes (missing runtime folders and the like) stay off stderr,
// which carries the program's messages only.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    (void)std::fprintf(stderr, "goniogrid-cli: %s\n", message.toLocal8Bit().constData());
}

// The application that fonts need, made once for all the boards of a run; it
// draws off screen, whatever the display, and lives until the process ends.
void StartApplication() {
  static int argc = 1;
  static char name[] = "goniogrid-cli";
  static char* argv[] = {name, nullptr};
  static const QGuiApplication* const application = [] {
    qInstallMessageHandler(QuietMessages);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QGuiApplication(argc, argv);
  }();
  (void)application;
}

}  // namespace

bool CanWriteSheets() {
  return true;
}

void AddSheets(const TBoard& board, const road::TRunRecord& run, const road::TRunRecord* second,
               plot::TFileBatch& files, std::string& to_stdout) {
  if (board.PdfPath.empty() && board.SvgPath.empty()) return;
  StartApplication();
  if (!board.SvgPath.empty()) {
    const QByteArray svg = picture::SvgBytes(run, second);
    const std::string_view bytes(svg.constData(), static_cast<size_t>(svg.size()));
    if (board.SvgPath == "-") {
      to_stdout.append(bytes);
    } else {
      files.Add(board.SvgPath, bytes);
    }
  }
  if (!board.PdfPath.empty()) {
    QByteArray pdf;
    if (board.Paper) {
      picture::TTileOptions options;
      options.Paper = *board.Paper;
      options.Orientation = board.Orientation;
      options.MarginMm = board.MarginMm;
      options.OverlapMm = board.OverlapMm;
      pdf = picture::TiledPdfBytes(run, options, second);
    } else {
      pdf = picture::PdfBytes(run, second);
    }
    files.Add(board.PdfPath, std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
  }
}

}  // namespace goniogrid::cli
