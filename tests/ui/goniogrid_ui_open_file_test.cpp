// goniogrid FILE: the window opens with the board of the file; a file that
// is not a board is told over the window, which then has the fresh board.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest/QtTest>

#include "app/startup.h"
#include "tests/ui/ui_test_support.h"
#include "ui/edit_field.h"
#include "ui/main.h"

namespace {

using goniogrid::ui::Form1;

struct TSeen {
  QString edit1, edit9;
  QString box;
  bool window_visible_at_box = false;
};

TSeen* seen = nullptr;

// Waits for the fields to change (or the error box to be answered), then
// closes the window.
void WatchTheWindow() {
  auto* watcher = new goniogrid::test::TErrorBoxWatcher;
  auto* timer = new QTimer(qApp);
  auto* elapsed = new QElapsedTimer;
  elapsed->start();
  QObject::connect(timer, &QTimer::timeout, [watcher, timer, elapsed] {
    if (Form1 == nullptr) return;
    const bool changed = Form1->Edit9->text() != QStringLiteral("10000");
    if (!changed && watcher->Boxes().empty() && elapsed->elapsed() < 10000) return;
    timer->stop();
    seen->edit1 = Form1->Edit1->text();
    seen->edit9 = Form1->Edit9->text();
    if (!watcher->Boxes().empty()) seen->box = watcher->Boxes().front().Text;
    seen->window_visible_at_box = Form1->isVisible();
    delete watcher;
    delete elapsed;
    Form1->close();
  });
  timer->start(10);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(WatchTheWindow)

class TestOpenFile : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void opensTheBoardOfTheCommandLine() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("доска.goniogrid"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"format\": \"goniogrid-board 1\", \"xs\": \"6261000\", \"scale\": \"25000\"}\n");
    file.close();
    TSeen observed;
    seen = &observed;
    QByteArray name = QByteArrayLiteral("goniogrid");
    QByteArray board = QFile::encodeName(path);
    char* argv[] = {name.data(), board.data(), nullptr};
    int argc = 2;
    QCOMPARE(goniogrid::RunGoniogrid(argc, argv), 0);
    seen = nullptr;
    QCOMPARE(observed.edit1, QStringLiteral("6261000"));
    QCOMPARE(observed.edit9, QStringLiteral("25000"));
    QCOMPARE(observed.box, QString());
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TestOpenFile test;
  return QTest::qExec(&test, argc, argv);
}

#include "goniogrid_ui_open_file_test.moc"
