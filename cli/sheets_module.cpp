// goniogrid-sheets.so: the PDF and SVG sheets of goniogrid-cli, drawn by the
// window's painting, loaded by the program only when a board asks for one.
#include "cli/sheets_module.h"

#include <stdlib.h>

#include <QGuiApplication>
#include <QIODevice>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "cli/module_entry.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/utf.h"
#include "picture/sheet_export.h"
#include "picture/tiled_sheet.h"

namespace goniogrid::cli {
namespace {

// Qt's own notes (missing runtime folders and the like) stay off stderr,
// which carries the program's messages only.
void QuietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg)
    (void)std::fprintf(stderr, "goniogrid-cli: %s\n", message.toLocal8Bit().constData());
}

// Without XDG_RUNTIME_DIR Qt makes itself a runtime folder in the temporary
// folder (runtime-USER) and leaves it there: a private one of the run's
// instead, removed when the process ends.
void PrivateRuntimeFolder() {
  if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return;
  static std::string folder;
  std::string pattern = (std::filesystem::temp_directory_path() / "goniogrid-cli-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return;  // Qt's own, then
  folder = pattern;
  qputenv("XDG_RUNTIME_DIR", folder.c_str());
  (void)std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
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
    PrivateRuntimeFolder();
    return new QGuiApplication(argc, argv);
  }();
  (void)application;
}

// Hands what is written to the program's output, as it comes.
class TOutputDevice : public QIODevice {
 public:
  explicit TOutputDevice(const TModuleOutput& output) : output_(output) {
    open(QIODevice::WriteOnly);
  }

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 size) override {
    if (stopped_ || !output_.Put(output_.Receiver, data, static_cast<std::size_t>(size))) {
      stopped_ = true;
      return -1;
    }
    return size;
  }

 private:
  TModuleOutput output_;
  bool stopped_ = false;
};

void Put(const QByteArray& bytes, QIODevice& device) {
  (void)device.write(bytes);
}

// Refuses more pages than plot::kManyPages unless the board forces them,
// before any is drawn.
void CheckPageCount(const TBoard& board, const road::TRunRecord& run,
                    const picture::TTileOptions& options) {
  if (board.Force) return;
  const size_t pages = plot::PdfPageCount(picture::TilesFor(run, options));
  if (pages <= static_cast<size_t>(plot::kManyPages)) return;
  throw Exception(Utf8ToUtf16("--paper " + std::string(plot::PaperName(options.Paper)) + " makes " +
                              std::to_string(pages) + " pages (more than " +
                              std::to_string(plot::kManyPages) +
                              "): use a larger paper or a smaller scale (a larger --scale), "
                              "or give --force"));
}

void Draw(const TSheetRequest& request) {
  FormatSettings.DecimalSeparator = request.DecimalSeparator;
  StartApplication();
  TOutputDevice device(request.Output);
  const road::TRunRecord& run = *request.Run;
  const TBoard& board = *request.Board;
  const survey::TFixShown* fix = board.Fix ? &*board.Fix : nullptr;
  if (request.Kind == TSheetKind::Svg) {
    picture::WriteSvg(device, run, request.Second, fix);
    return;
  }
  if (board.Paper) {
    picture::TTileOptions options;
    options.Paper = *board.Paper;
    options.Orientation = board.Orientation;
    options.MarginMm = board.MarginMm;
    options.OverlapMm = board.OverlapMm;
    CheckPageCount(board, run, options);
    Put(picture::TiledPdfBytes(run, options, request.Second, fix), device);
  } else {
    Put(picture::PdfBytes(run, request.Second, fix), device);
  }
}

}  // namespace
}  // namespace goniogrid::cli

const char goniogrid_module_version[] = GONIOGRID_VERSION;

GONIOGRID_MODULE_EXPORT void goniogrid_sheets_draw(const goniogrid::cli::TSheetRequest& request,
                                                   goniogrid::cli::TModuleAnswer& answer) {
  goniogrid::cli::Answer(answer, [&request] { goniogrid::cli::Draw(request); });
}
