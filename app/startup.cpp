#include "app/startup.h"

#include <QFile>
#include <QIcon>
#include <QString>
#include <QTimer>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "road/about.h"
#include "ui/application.h"
#include "ui/board_actions.h"
#include "ui/main.h"

// The icon lives in a static library: its resources are pulled in by name.
static void InitResources() {
  Q_INIT_RESOURCE(goniogrid);
}

namespace goniogrid {

int RunGoniogrid(int& argc, char** argv) {
  using ui::Form1;
  using ui::TApplication;
  TApplication application(argc, argv);
  // Qt has taken its own options out of argv; the window takes a board file.
  std::optional<std::string> board;
  if (const auto status = TakeArguments(argc, argv, board)) return *status;
  InitResources();
  // The title is not set: the error box's caption comes from the executable.
  TApplication::setApplicationVersion(QStringLiteral(GONIOGRID_VERSION));
  // The about data beside the version: licence and copyright.
  application.setProperty("license", QString::fromLatin1(road::kLicense.data(),
                                                         road::kLicense.size()));
  application.setProperty("copyright", QString::fromLatin1(road::kCopyright.data(),
                                                           road::kCopyright.size()));
  TApplication::setDesktopFileName(QStringLiteral("goniogrid"));
  TApplication::setWindowIcon(QIcon(QStringLiteral(":/goniogrid/goniogrid.svg")));
  TApplication::setQuitOnLastWindowClosed(true);

  const auto form = std::make_unique<ui::TForm1>();
  Form1 = form.get();
  form->show();
  // The board file opens once the window is up, so that a file that is not
  // a board is told over it.
  if (board) {
    QTimer::singleShot(0, form.get(), [&form, &board] {
      ui::CallHandler([&] { form->BoardFiles()->Open(QFile::decodeName(board->c_str())); });
    });
  }
  const int status = TApplication::exec();
  Form1 = nullptr;
  return status;
}

}  // namespace goniogrid
