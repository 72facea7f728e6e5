#include "cli/sheets.h"

#include <QGuiApplication>
#include <QtGlobal>
#include <cstdio>
#include <string>

#include "picture/sheet_export.h"
#include "plot/safe_write.h"

namespace goniogrid::cli {
namespace {

// Qt's own notes (missing runtime folders and the like) stay off stderr,
// which carries the program's messages only.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    (void)std::fprintf(stderr, "goniogrid-cli: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

bool CanWriteSheets() {
  return true;
}

void WriteSheets(const TOptions& options, const road::TRunRecord& run,
                 const road::TRunRecord* second) {
  if (options.PdfPath.empty() && options.SvgPath.empty()) return;
  // Fonts need a GUI application; it draws off screen, whatever the display.
  qInstallMessageHandler(QuietMessages);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "goniogrid-cli";
  static char* argv[] = {name, nullptr};
  QGuiApplication application(argc, argv);
  if (!options.SvgPath.empty()) {
    const QByteArray svg = picture::SvgBytes(run, second);
    const std::string_view bytes(svg.constData(), static_cast<size_t>(svg.size()));
    if (options.SvgPath == "-") {
      plot::WriteStdout(bytes);
    } else {
      plot::SafeWriteFile(options.SvgPath, bytes);
    }
  }
  if (!options.PdfPath.empty()) picture::SavePdf(options.PdfPath, run, second);
}

}  // namespace goniogrid::cli
