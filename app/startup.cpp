#include "app/startup.h"

#include <QIcon>
#include <QString>
#include <memory>

#include "app/command_line.h"
#include "road/about.h"
#include "ui/application.h"
#include "ui/main.h"

// The icon lives in a static library: its resources are pulled in by name.
static void InitResources() {
  Q_INIT_RESOURCE(goniogrid);
}

namespace goniogrid {

int RunGoniogrid(int& argc, char** argv) {
  using ui::Form1;
  using ui::TApplication;
  using ui::TForm1;
  TApplication application(argc, argv);
  // Qt has taken its own options out of argv; the window takes no others.
  if (const auto status = RefuseOtherArguments(argc, argv)) return *status;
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

  auto window = std::make_unique<TForm1>();
  Form1 = window.get();
  Form1->show();
  const int status = TApplication::exec();
  Form1 = nullptr;
  return status;
}

}  // namespace goniogrid
