// The main window's design: defaults, geometry, fonts, focus and keyboard,
// resizing and scaling.
#include <QFontInfo>
#include <QMenuBar>
#include <QScrollBar>
#include <QtTest/QtTest>
#include <memory>

#include "numbers/format_settings.h"
#include "tests/ui/ui_test_support.h"
#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/panel.h"
#include "ui/push_button.h"
#include "ui/size_label.h"

using goniogrid::ui::TForm1;

class TestMainWindow : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  QWidget* Control(const QString& name) const {
    if (name == QLatin1String("Form1")) return form_.get();
    return form_->findChild<QWidget*>(name);
  }

  void Show() {
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

  // Resizes the window so that its client area gets the size.
  void ResizeClient(const QSize& size) {
    form_->resize(size.width(), size.height() + form_->menuBar()->height());
    QTRY_COMPARE(form_->ClientArea()->size(), size);
  }

  static void PressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus != nullptr);
    QTest::keyClick(focus, key, modifiers);
  }

 private Q_SLOTS:
  void init() {
    form_ = std::make_unique<TForm1>();
    goniogrid::ui::Form1 = form_.get();
  }

  void cleanup() {
    goniogrid::ui::Form1 = nullptr;
    form_.reset();
  }

  void startState() {
    const std::pair<QString, QString> defaults[] = {
        {"Edit1", "6260000"}, {"Edit2", "6265000"}, {"Edit3", "4550000"},
        {"Edit4", "4555000"}, {"Edit5", "6255000"}, {"Edit6", "4540000"},
        {"Edit7", "6254000"}, {"Edit8", "4545000"}, {"Edit9", "10000"}};
    for (const auto& [name, text] : defaults) {
      auto* edit = qobject_cast<goniogrid::ui::TEditField*>(Control(name));
      QVERIFY2(edit != nullptr, qPrintable(name));
      QCOMPARE(edit->text(), text);
    }
    QCOMPARE(form_->ListBox1->Count(), 0);
    QCOMPARE(form_->ListBox2->Count(), 0);
    QCOMPARE(form_->Label1->Caption(), QStringLiteral("Левый пункт"));
    QCOMPARE(form_->Label2->Caption(), QStringLiteral("Правый пункт"));
    QCOMPARE(form_->Panel1->Caption(), QStringLiteral("Планшет"));
    QCOMPARE(form_->Panel2->Caption(), QString());
    QCOMPARE(form_->Button1->text(), QStringLiteral("Построить"));
    QCOMPARE(form_->windowTitle(), QStringLiteral("Построение гониометрической сетки"));
    QVERIFY(form_->isWindow());
    QCOMPARE(form_->objectName(), QStringLiteral("Form1"));
    QVERIFY(!form_->isVisible());
  }

  void formCreateSetsTheDecimalSeparator() {
    goniogrid::FormatSettings.DecimalSeparator = u',';
    TForm1 other;
    QCOMPARE(goniogrid::FormatSettings.DecimalSeparator, u'.');
    // Numbers typed with a comma are then no numbers.
    other.Edit1->setText(QStringLiteral("6260000,5"));
    goniogrid::test::TErrorBoxWatcher watcher;
    other.Button1->click();
    QCOMPARE(watcher.Boxes().size(), size_t{1});
    QCOMPARE(watcher.Boxes().front().Text,
             QStringLiteral("'6260000,5' is not a valid floating point value."));
  }

  void geometry_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("rect");
    const struct {
      const char* control;
      const char* parent;
      QRect rect;
    } design[] = {
        // The window's own controls lie on its client area.
        {"Panel1", "ClientArea", {112, 40, 200, 200}},
        {"Button1", "Panel1", {64, 120, 75, 25}},
        {"Edit9", "Panel1", {64, 40, 65, 21}},
        {"Edit1", "ClientArea", {176, 246, 65, 21}},
        {"Edit2", "ClientArea", {176, 13, 65, 21}},
        {"Edit3", "ClientArea", {39, 40, 67, 21}},
        {"Edit4", "ClientArea", {318, 40, 65, 21}},
        {"Panel2", "ClientArea", {0, 273, 433, 47}},
        {"Label1", "Panel2", {48, 0, 66, 13}},
        {"Label2", "Panel2", {281, 0, 72, 13}},
        {"Edit5", "Panel2", {0, 19, 73, 21}},
        {"Edit6", "Panel2", {79, 19, 74, 21}},
        {"Edit7", "Panel2", {232, 19, 80, 21}},
        {"Edit8", "Panel2", {318, 19, 83, 21}},
        {"ListBox1", "ClientArea", {8, 67, 98, 200}},
        {"ListBox2", "ClientArea", {318, 67, 107, 200}},
    };
    for (const auto& row : design) {
      QTest::newRow(row.control) << QString::fromLatin1(row.control)
                                 << QString::fromLatin1(row.parent) << row.rect;
    }
  }

  void geometry() {
    QFETCH(QString, control);
    QFETCH(QString, parent);
    QFETCH(QRect, rect);
    Show();
    QWidget* widget = Control(control);
    QVERIFY(widget != nullptr);
    QCOMPARE(widget->parentWidget(), Control(parent));
    QCOMPARE(widget->geometry(), rect);
    QVERIFY(widget->isVisible());
  }

  // The window's controls lie on its client area, the central widget right
  // below the menu bar: the window is the menu bar's height taller.
  void clientSize() {
    Show();
    QWidget* client = Control(QStringLiteral("ClientArea"));
    QVERIFY(client != nullptr);
    QCOMPARE(client, form_->ClientArea());
    QCOMPARE(form_->centralWidget(), client);
    QCOMPARE(client->parentWidget(), form_.get());
    const int bar = form_->menuBar()->height();
    QVERIFY(bar > 0);
    QCOMPARE(form_->menuBar()->geometry(), QRect(0, 0, 433, bar));
    QCOMPARE(client->geometry(), QRect(0, bar, 433, 320));
    QCOMPARE(form_->size(), QSize(433, 320 + bar));
    QCOMPARE(client->rect(), QRect(0, 0, 433, 320));
  }

  void oneFontEverywhere() {
    const QFont font = QApplication::font();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Tahoma"));
    QCOMPARE(QFontInfo(font).pixelSize(), 11);
    for (QWidget* widget : form_->findChildren<QWidget*>()) {
      QCOMPARE(QFontInfo(widget->font()).family(), QStringLiteral("Tahoma"));
      QCOMPARE(widget->font().pixelSize(), 11);
    }
    // One text line of Tahoma 11 px is 13 px: list rows and labels.
    QCOMPARE(form_->ListBox1->RowHeight(), 13);
    QCOMPARE(form_->ListBox2->RowHeight(), 13);
    QCOMPARE(form_->Label1->height(), 13);
  }

  void firstFocusAndTabCycle() {
    Show();
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    const QStringList cycle = {"Edit9", "Edit1", "Edit2", "Edit3",    "Edit4",    "Edit5",
                               "Edit6", "Edit7", "Edit8", "ListBox1", "ListBox2", "Button1"};
    QStringList forward;
    for (int i = 0; i < cycle.size(); ++i) {
      PressKey(Qt::Key_Tab);
      forward.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(forward, cycle);

    QStringList backward;
    for (int i = 0; i < cycle.size(); ++i) {
      PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
      backward.append(QApplication::focusWidget()->objectName());
    }
    QStringList reversed(cycle.rbegin() + 1, cycle.rend());
    reversed.append(QStringLiteral("Button1"));
    QCOMPARE(backward, reversed);
  }

  void panelsAndLabelsTakeNoFocus() {
    for (QWidget* widget :
         {static_cast<QWidget*>(form_->Panel1), static_cast<QWidget*>(form_->Panel2),
          static_cast<QWidget*>(form_->Label1), static_cast<QWidget*>(form_->Label2)}) {
      QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    }
  }

  void keyboardFocusSelectsTheWholeText() {
    Show();
    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Edit9);
    QCOMPARE(form_->Edit9->selectedText(), QStringLiteral("10000"));
    // Typing replaces the selected text.
    QTest::keyClicks(form_->Edit9, QStringLiteral("25000"));
    QCOMPARE(form_->Edit9->text(), QStringLiteral("25000"));
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form_->ListBox2);
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    PressKey(Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form_->Edit8);
    QCOMPARE(form_->Edit8->selectedText(), QStringLiteral("4545000"));
    // A click places the cursor and selects nothing.
    QTest::mouseClick(form_->Edit1, Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
    QCOMPARE(QApplication::focusWidget(), form_->Edit1);
    QCOMPARE(form_->Edit1->selectedText(), QString());
  }

  void enterPressesTheButtonOnlyWhenItHasTheFocus() {
    QVERIFY(!form_->Button1->isDefault());
    QVERIFY(!form_->Button1->autoDefault());
    Show();
    QCOMPARE(QApplication::focusWidget(), form_->Button1);
    PressKey(Qt::Key_Return);
    QCOMPARE(form_->ListBox1->Count(), 83);
    PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form_->ListBox1->Count(), 166);
    PressKey(Qt::Key_Space);
    QCOMPARE(form_->ListBox1->Count(), 249);

    PressKey(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form_->Edit9);
    PressKey(Qt::Key_Return);
    PressKey(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form_->ListBox1->Count(), 249);
  }

  void panel2StaysAlongTheBottom() {
    Show();
    ResizeClient(QSize(600, 400));
    QCOMPARE(form_->Panel2->geometry(), QRect(0, 353, 600, 47));
    QCOMPARE(form_->Edit5->geometry(), QRect(0, 19, 73, 21));
    QCOMPARE(form_->Label2->geometry().topLeft(), QPoint(281, 0));
    QCOMPARE(form_->Panel1->geometry(), QRect(112, 40, 200, 200));
    QCOMPARE(form_->ListBox2->geometry(), QRect(318, 67, 107, 200));

    // Smaller than its content: the content is cut off, nothing scrolls.
    ResizeClient(QSize(250, 150));
    QCOMPARE(form_->Panel2->geometry(), QRect(0, 103, 250, 47));
    QCOMPARE(form_->Edit4->geometry(), QRect(318, 40, 65, 21));
    for (const QScrollBar* bar : form_->findChildren<QScrollBar*>()) QVERIFY(!bar->isVisible());
  }

  void labelsGrowAndShrinkToTheRight() {
    Show();
    const int design_width = form_->Label1->width();
    form_->Label1->SetCaption(QStringLiteral("Начальный угол 24"));
    QCOMPARE(form_->Label1->x(), 48);
    QVERIFY(form_->Label1->width() > design_width);
    QCOMPARE(form_->Label1->height(), 13);
    form_->Label1->SetCaption(QStringLiteral("24"));
    QCOMPARE(form_->Label1->x(), 48);
    QVERIFY(form_->Label1->width() < design_width / 3);
    // Nothing else moves to make room.
    form_->Label2->SetCaption(QString(60, QChar(u'Ж')));
    QCOMPARE(form_->Label2->x(), 281);
    QVERIFY(form_->Label2->geometry().right() > form_->Panel2->width());
    QCOMPARE(form_->Edit8->geometry(), QRect(318, 19, 83, 21));
  }

  // The design is in logical pixels; the screen's scale (QT_SCALE_FACTOR in
  // the runs at 1.5 and 2) multiplies every one of them.
  void scalesWithTheScreen() {
    Show();
    const qreal scale = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                            ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                            : 1.0;
    QCOMPARE(form_->devicePixelRatioF(), scale);
    const QImage image = form_->ClientArea()->grab().toImage();
    QCOMPARE(image.size(), QSize(qRound(433 * scale), qRound(320 * scale)));
    const int bar = form_->menuBar()->height();
    QCOMPARE(form_->grab().toImage().size(),
             QSize(qRound(433 * scale), qRound((320 + bar) * scale)));
    QCOMPARE(form_->ListBox1->geometry(), QRect(8, 67, 98, 200));
    QCOMPARE(form_->ListBox1->RowHeight(), 13);
  }
};

GONIOGRID_UI_TEST_MAIN(TestMainWindow)

#include "goniogrid_ui_window_test.moc"
