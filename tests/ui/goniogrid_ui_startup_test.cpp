// Start-up and shutdown: the order of start-up, the one window, the title of
// the error box from the executable's name, and closing during a build.
#include <QIcon>
#include <QMenuBar>
#include <QtTest/QtTest>
#include <memory>

#include "app/startup.h"
#include "numbers/format_settings.h"
#include "tests/ui/ui_test_support.h"
#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/push_button.h"
#include "ui/size_label.h"

namespace {

using goniogrid::ui::Form1;

// What the program looked like at each step, recorded while it runs.
struct TObserved {
  bool application_object = false;
  int shows = 0;
  char16_t separator_at_show = 0;
  bool form_complete_at_show = false;
  bool form_is_global_at_show = false;
  QStringList visible_windows;
  QStringList visible_classes;
  bool global_is_the_window = false;
  bool menu_bar_on_the_window = false;
  QString version;
  QString application_name;
  QString license;
  QString copyright;
  bool has_icon = false;
  QString error_title;
  QString error_text;
  int lines_at_close = -1;
  int lines_at_quit = -1;
  QString label1_at_quit;
  bool visible_at_quit = true;
};

TObserved* observed = nullptr;

// Sees the main window being shown.
class TShowProbe : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && qobject_cast<goniogrid::ui::TForm1*>(watched) != nullptr) {
      auto* form = static_cast<goniogrid::ui::TForm1*>(watched);
      ++observed->shows;
      observed->separator_at_show = goniogrid::FormatSettings.DecimalSeparator;
      observed->form_is_global_at_show = form == Form1;
      observed->form_complete_at_show =
          form->ListBox2 != nullptr && form->Edit9 != nullptr && form->Label2 != nullptr;
    }
    return false;
  }
};

// What the user does once the window is up.
void UseTheWindow() {
  observed->application_object = qobject_cast<goniogrid::ui::TApplication*>(qApp) != nullptr;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->isVisible()) continue;
    observed->visible_windows.append(widget->objectName());
    observed->visible_classes.append(QString::fromLatin1(widget->metaObject()->className()));
    if (widget == Form1) observed->global_is_the_window = true;
  }
  observed->menu_bar_on_the_window =
      Form1->menuBar()->isVisible() && Form1->menuBar()->window() == Form1;
  observed->version = QCoreApplication::applicationVersion();
  observed->application_name = QCoreApplication::applicationName();
  observed->license = qApp->property("license").toString();
  observed->copyright = qApp->property("copyright").toString();
  observed->has_icon = !Form1->windowIcon().isNull();

  {
    goniogrid::test::TErrorBoxWatcher boxes;
    Form1->Edit1->setText(QStringLiteral("x"));
    Form1->Button1->click();
    if (!boxes.Boxes().empty()) {
      observed->error_title = boxes.Boxes().front().Title;
      observed->error_text = boxes.Boxes().front().Text;
    }
    Form1->Edit1->setText(QStringLiteral("6260000"));
  }

  // Close the window in the middle of a build.
  goniogrid::test::TWhenDuringEvents closing([] { return Form1->ListBox1->Count() >= 10; },
                                             [] {
                                               observed->lines_at_close = Form1->ListBox1->Count();
                                               Form1->close();
                                             });
  Form1->Button1->click();
}

void AtStartUp() {
  qApp->installEventFilter(new TShowProbe(qApp));
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
    observed->lines_at_quit = Form1->ListBox1->Count();
    observed->label1_at_quit = Form1->Label1->Caption();
    observed->visible_at_quit = Form1->isVisible();
  });
  QTimer::singleShot(0, qApp, &UseTheWindow);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(AtStartUp)

class TestStartup : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void startUpAndCloseDuringABuild() {
    TObserved seen;
    observed = &seen;
    // The user's locale gave a comma; the window's creation makes it ".".
    goniogrid::FormatSettings.DecimalSeparator = u',';
    char name[] = "/opt/some.dir/GonioGrid.Bin.x";
    char* argv[] = {name, nullptr};
    int argc = 1;
    const int status = goniogrid::RunGoniogrid(argc, argv);
    observed = nullptr;

    QCOMPARE(status, 0);
    QVERIFY(seen.application_object);
    QCOMPARE(seen.shows, 1);
    QVERIFY(seen.form_complete_at_show);
    QVERIFY(seen.form_is_global_at_show);
    QCOMPARE(seen.separator_at_show, u'.');
    // The one window: the form itself, with its menu bar.
    QCOMPARE(seen.visible_windows, QStringList{"Form1"});
    QCOMPARE(seen.visible_classes, QStringList{"goniogrid::ui::TForm1"});
    QVERIFY(seen.global_is_the_window);
    QVERIFY(seen.menu_bar_on_the_window);
    QCOMPARE(seen.version, QStringLiteral("1.1.0"));
    QCOMPARE(seen.license, QStringLiteral("MIT"));
    QCOMPARE(seen.copyright, QStringLiteral("Copyright (c) 2026 The goniogrid authors"));
    QVERIFY(seen.has_icon);
    QCOMPARE(seen.error_title, QStringLiteral("Goniogrid"));
    QCOMPARE(seen.error_text, QStringLiteral("'x' is not a valid floating point value."));
    // Closing let the build run to its end before the program ended.
    QVERIFY(seen.lines_at_close >= 10 && seen.lines_at_close < 83);
    QCOMPARE(seen.lines_at_quit, 83);
    QCOMPARE(seen.label1_at_quit, QStringLiteral("Начальный угол 24"));
    QVERIFY(!seen.visible_at_quit);
    QVERIFY(Form1 == nullptr);
  }
};

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  TestStartup test;
  return QTest::qExec(&test, argc, argv);
}

#include "goniogrid_ui_startup_test.moc"
