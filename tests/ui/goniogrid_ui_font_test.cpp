// Where the window looks for a Tahoma that fontconfig does not index: the
// configured folder, then wine/fonts under each XDG data folder, then WineHQ's
// folders in /opt; the first that holds tahoma.ttf is used.
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "tests/ui/ui_test_support.h"
#include "ui/application_font.h"

using goniogrid::ui::FirstTahomaFolder;
using goniogrid::ui::TahomaFolders;

namespace {

void Touch(const QString& path) {
  QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class TestFont : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // The XDG data folders in their order, each once, between the configured
  // folder and /opt.
  void foldersFollowTheXdgDataFolders() {
    const QByteArray saved = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", "/srv/a/share:/srv/c/share:/srv/b/share/:/srv/c/share");
    const QStringList folders = TahomaFolders();
    qputenv("XDG_DATA_DIRS", saved);

    QCOMPARE(folders.value(0), QStringLiteral(GONIOGRID_TAHOMA_DIR));
    const auto at = [&](const char* folder) { return folders.indexOf(QLatin1String(folder)); };
    QVERIFY2(at("/srv/a/share/wine/fonts") >= 1, qPrintable(folders.join(u' ')));
    QVERIFY(at("/srv/a/share/wine/fonts") < at("/srv/c/share/wine/fonts"));
    QVERIFY(at("/srv/c/share/wine/fonts") < at("/srv/b/share/wine/fonts"));
    QVERIFY(at("/srv/b/share/wine/fonts") < at("/opt/wine-stable/share/wine/fonts"));
    QCOMPARE(folders.count(QStringLiteral("/srv/c/share/wine/fonts")), 1);
    QStringList unique = folders;
    QCOMPARE(unique.removeDuplicates(), 0);
  }

  void firstFolderWithTheRegularFace() {
    QTemporaryDir dir;
    const QString none = dir.filePath(QStringLiteral("none"));
    const QString bold_only = dir.filePath(QStringLiteral("bold"));
    const QString first = dir.filePath(QStringLiteral("first"));
    const QString second = dir.filePath(QStringLiteral("second"));
    QVERIFY(QDir().mkpath(none));
    Touch(bold_only + QStringLiteral("/tahomabd.ttf"));
    Touch(first + QStringLiteral("/tahoma.ttf"));
    Touch(second + QStringLiteral("/tahoma.ttf"));
    // A folder named like the font is no font.
    QVERIFY(QDir().mkpath(none + QStringLiteral("/tahoma.ttf/x")));

    QCOMPARE(FirstTahomaFolder({none, bold_only, first, second}), first);
    QCOMPARE(FirstTahomaFolder({second, first}), second);
    QCOMPARE(FirstTahomaFolder({none, bold_only, dir.filePath(QStringLiteral("missing"))}),
             QString());
    QCOMPARE(FirstTahomaFolder({}), QString());
  }

  // With fonts-wine installed the application's font is a real Tahoma.
  void applicationFontIsTahoma() {
    QVERIFY(goniogrid::ui::EnsureTahoma());
    QCOMPARE(QFontInfo(goniogrid::ui::ApplicationFont()).family(), QStringLiteral("Tahoma"));
  }
};

GONIOGRID_UI_TEST_MAIN(TestFont)

#include "goniogrid_ui_font_test.moc"
