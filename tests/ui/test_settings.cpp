// Compiled into every window test: what the window keeps between runs
// (QSettings) goes to a temporary folder of the test's, removed at its end,
// never to the user's own settings, and each run starts with none.
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

namespace {

void KeepSettingsInATemporaryFolder() {
  static QTemporaryDir folder;
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, folder.path());
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(KeepSettingsInATemporaryFolder)
