// The build command in the window: the lists, the labels, the error box and
// what happens when the user acts during a build.
#include <QtTest/QtTest>
#include <map>
#include <memory>
#include <stdexcept>

#include "numbers/exception.h"
#include "tests/ui/ui_test_support.h"
#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/push_button.h"
#include "ui/size_label.h"

using goniogrid::test::LinesOf;
using goniogrid::test::TErrorBoxWatcher;
using goniogrid::test::TWhenDuringEvents;
using goniogrid::ui::TForm1;

// Edit number (1 .. 9) to the text typed into it.
using TEdits = std::map<int, QString>;
Q_DECLARE_METATYPE(TEdits)

namespace {

// The caption of the error box in this test program, after its file name.
const QString kCaption = QStringLiteral("goniogrid_ui_build_test");

// The opening line pairs of a build with the default fields.
const QStringList kDefaultHead1 = {"24",
                                   "20.0238891601563",
                                   "15.5742053222656",
                                   "11.0677404785156",
                                   "6.5262109375",
                                   "1.97193328857422",
                                   "23"};
const QStringList kDefaultHead2 = {"24",
                                   "0.00446917146444321",
                                   "0.975417938232422",
                                   "1.63374008178711",
                                   "1.97595321655273",
                                   "2.00063781738281",
                                   "23"};

// The curve ends of a build with the default fields: 24 down to 15.
QStringList DefaultCurveEnds() {
  QStringList ends;
  for (int angle = 24; angle >= 15; --angle) ends.append(QString::number(angle));
  return ends;
}

}  // namespace

class TestBuildCommand : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  goniogrid::ui::TEditField* Edit(int number) const {
    goniogrid::ui::TEditField* const edits[] = {form_->Edit1, form_->Edit2, form_->Edit3,
                                                form_->Edit4, form_->Edit5, form_->Edit6,
                                                form_->Edit7, form_->Edit8, form_->Edit9};
    return edits[number - 1];
  }

  void Type(const TEdits& edits) {
    for (const auto& [number, text] : edits) Edit(number)->setText(text);
  }

  void Click() { QTest::mouseClick(form_->Button1, Qt::LeftButton); }

  // The lines of one build in a window of its own, from the given fields.
  static std::pair<QStringList, QStringList> SingleRun(const TEdits& edits) {
    TForm1 other;
    goniogrid::ui::TEditField* const all[] = {other.Edit1, other.Edit2, other.Edit3,
                                              other.Edit4, other.Edit5, other.Edit6,
                                              other.Edit7, other.Edit8, other.Edit9};
    for (const auto& [number, text] : edits) all[number - 1]->setText(text);
    other.Button1Click();
    return {LinesOf(*other.ListBox1), LinesOf(*other.ListBox2)};
  }

  // Checks one build with the default fields at rows [first, first + 83).
  void CheckDefaultRun(int first) {
    const QStringList x = LinesOf(*form_->ListBox1).mid(first, 83);
    const QStringList y = LinesOf(*form_->ListBox2).mid(first, 83);
    QCOMPARE(x.size(), 83);
    QCOMPARE(y.size(), 83);
    QCOMPARE(x.mid(0, kDefaultHead1.size()), kDefaultHead1);
    QCOMPARE(y.mid(0, kDefaultHead2.size()), kDefaultHead2);
    QCOMPARE(x.last(), QStringLiteral("15"));
    QCOMPARE(y.last(), QStringLiteral("15"));
    // Curve ends carry the same text in both lists; points never do here.
    QStringList ends;
    int points = 0;
    for (int i = 0; i < x.size(); ++i) {
      if (x[i] == y[i]) {
        ends.append(x[i]);
      } else {
        ++points;
      }
    }
    QCOMPARE(ends, DefaultCurveEnds());
    QCOMPARE(points, 73);
  }

  void CheckLabels(const QString& caption1, const QString& caption2) {
    QCOMPARE(form_->Label1->Caption(), caption1);
    QCOMPARE(form_->Label2->Caption(), caption2);
  }

 private Q_SLOTS:
  void init() {
    form_ = std::make_unique<TForm1>();
    goniogrid::ui::Form1 = form_.get();
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
  }

  void cleanup() {
    goniogrid::ui::Form1 = nullptr;
    form_.reset();
  }

  void clickWithTheDefaults() {
    TErrorBoxWatcher boxes;
    Click();
    CheckDefaultRun(0);
    CheckLabels(QStringLiteral("Начальный угол 24"), QStringLiteral("Конечный угол 14"));
    QVERIFY(boxes.Boxes().empty());
  }

  void twoClicksAppendTwoRuns() {
    Click();
    Click();
    QCOMPARE(form_->ListBox1->Count(), 166);
    QCOMPARE(form_->ListBox2->Count(), 166);
    CheckDefaultRun(0);
    CheckDefaultRun(83);
  }

  void exchangedBasePointsGiveOnlyCurveEnds() {
    Type({{5, "6254000"}, {6, "4545000"}, {7, "6255000"}, {8, "4540000"}});
    Click();
    QCOMPARE(LinesOf(*form_->ListBox1), DefaultCurveEnds());
    QCOMPARE(LinesOf(*form_->ListBox2), DefaultCurveEnds());
    CheckLabels(QStringLiteral("Начальный угол 24"), QStringLiteral("Конечный угол 14"));
  }

  void failureShowsTheErrorBox_data() {
    QTest::addColumn<TEdits>("edits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("comma as separator")
        << TEdits{{1, "6260000,5"}}
        << QStringLiteral("'6260000,5' is not a valid floating point value.") << QStringList();
    QTest::newRow("first bad text in reading order: Edit2 before Edit1")
        << TEdits{{1, "south"}, {2, "north"}}
        << QStringLiteral("'north' is not a valid floating point value.") << QStringList();
    QTest::newRow("text shown exactly as typed")
        << TEdits{{8, " 4545000 m"}}
        << QStringLiteral("' 4545000 m' is not a valid floating point value.") << QStringList();
    QTest::newRow("beyond single precision")
        << TEdits{{1, "1e39"}} << QStringLiteral("Floating point overflow.") << QStringList();
    QTest::newRow("Xb = Xa reported before the bad scale")
        << TEdits{{7, "6255000"}, {9, "abc"}} << QStringLiteral("Floating point division by zero.")
        << QStringList();
    QTest::newRow("scale 0 after the first curve end")
        << TEdits{{9, "0"}} << QStringLiteral("Floating point division by zero.")
        << QStringList{"24"};
  }

  void failureShowsTheErrorBox() {
    QFETCH(TEdits, edits);
    QFETCH(QString, text);
    QFETCH(QStringList, lines);

    Type(edits);
    {
      TErrorBoxWatcher watcher;
      Click();
      QCOMPARE(watcher.Boxes().size(), size_t{1});
      const auto& box = watcher.Boxes().front();
      QCOMPARE(box.Title, kCaption);
      QCOMPARE(box.Text, text);
      QCOMPARE(box.Icon, QMessageBox::Critical);
      QCOMPARE(box.Buttons.size(), 1);
      QVERIFY(box.HasOk);
      QVERIFY(box.Modal);
    }
    QCOMPARE(LinesOf(*form_->ListBox1), lines);
    QCOMPARE(LinesOf(*form_->ListBox2), lines);
    CheckLabels(QStringLiteral("Левый пункт"), QStringLiteral("Правый пункт"));

    // The window goes on, and the fault does not reach the next build.
    QVERIFY(form_->isVisible());
    Type({{1, "6260000"}, {2, "6265000"}, {7, "6254000"}, {8, "4545000"}, {9, "10000"}});
    TErrorBoxWatcher none;
    Click();
    QVERIFY(none.Boxes().empty());
    CheckDefaultRun(static_cast<int>(lines.size()));
    CheckLabels(QStringLiteral("Начальный угол 24"), QStringLiteral("Конечный угол 14"));
  }

  // A field's text that fails is named with its rule under the message,
  // which stays as it is; after OK the field has the focus and its text is
  // selected. A failure that is not one field's text gets no such line.
  void failureOfAFieldNamesIt_data() {
    QTest::addColumn<TEdits>("edits");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("help");
    QTest::addColumn<int>("field");  // 1 .. 9, or 0: none

    QTest::newRow("comma in Xs")
        << TEdits{{1, "6260000,5"}}
        << QStringLiteral("'6260000,5' is not a valid floating point value.")
        << QStringLiteral(
               "Поле «Xs (южная граница планшета)»: число пишется цифрами, с точкой "
               "перед дробной частью, например 6260000.5")
        << 1;
    QTest::newRow("the first bad field in reading order: Edit2 (Xn) before Edit1")
        << TEdits{{1, "south"}, {2, "north"}}
        << QStringLiteral("'north' is not a valid floating point value.")
        << QStringLiteral(
               "Поле «Xn (северная граница планшета)»: число пишется цифрами, с "
               "точкой перед дробной частью, например 6265000.5")
        << 2;
    QTest::newRow("Yb beyond the single range")
        << TEdits{{8, "-1e39"}} << QStringLiteral("Floating point overflow.")
        << QStringLiteral(
               "Поле «Yb (правый пункт, Y)»: координата должна быть по модулю не "
               "больше 3.4E38 м")
        << 8;
    QTest::newRow("scale not a number")
        << TEdits{{9, "1:10000"}}
        << QStringLiteral("'1:10000' is not a valid floating point value.")
        << QStringLiteral(
               "Поле «Знаменатель масштаба»: число пишется цифрами, с точкой перед "
               "дробной частью, например 10000")
        << 9;
    QTest::newRow("negative scale")
        << TEdits{{9, "-10000"}}
        << QStringLiteral("Знаменатель масштаба не может быть отрицательным.")
        << QStringLiteral(
               "Поле «Знаменатель масштаба»: знаменатель масштаба — положительное "
               "число, например 10000")
        << 9;
    QTest::newRow("Xb = Xa: the computation's, not a field's")
        << TEdits{{7, "6255000"}, {9, "abc"}} << QStringLiteral("Floating point division by zero.")
        << QString() << 0;
    QTest::newRow("scale 0: a fault of the sweep")
        << TEdits{{9, "0"}} << QStringLiteral("Floating point division by zero.") << QString() << 0;
  }

  void failureOfAFieldNamesIt() {
    QFETCH(TEdits, edits);
    QFETCH(QString, text);
    QFETCH(QString, help);
    QFETCH(int, field);

    Type(edits);
    form_->Button1->setFocus();
    {
      TErrorBoxWatcher watcher;
      Click();
      QCOMPARE(watcher.Boxes().size(), size_t{1});
      QCOMPARE(watcher.Boxes().front().Text, text);
      QCOMPARE(watcher.Boxes().front().InformativeText, help);
    }
    // The window's focus child: the one with the focus once the window is
    // active again.
    if (field == 0) {
      QCOMPARE(form_->focusWidget(), form_->Button1);
      return;
    }
    auto* const edit = Edit(field);
    QCOMPARE(form_->focusWidget(), edit);
    QCOMPARE(edit->selectedText(), edit->text());
    QVERIFY(!edit->text().isEmpty());

    // The offer ends with the build: a later failure that is not a field's
    // gets no line.
    const TEdits defaults_but_xb_is_xa = {{1, "6260000"}, {2, "6265000"}, {3, "4550000"},
                                          {4, "4555000"}, {5, "6255000"}, {6, "4540000"},
                                          {7, "6255000"}, {8, "4545000"}, {9, "10000"}};
    Type(defaults_but_xb_is_xa);
    TErrorBoxWatcher later;
    Click();
    QCOMPARE(later.Boxes().size(), size_t{1});
    QCOMPARE(later.Boxes().front().Text, QStringLiteral("Floating point division by zero."));
    QCOMPARE(later.Boxes().front().InformativeText, QString());
  }

  void errorBoxLooksAsTheApplication() {
    Type({{9, "<b>scale</b>"}});
    TErrorBoxWatcher watcher;
    Click();
    QCOMPARE(watcher.Boxes().size(), size_t{1});
    const auto& box = watcher.Boxes().front();
    // Typed text is shown as text, not markup.
    QCOMPARE(box.Format, Qt::PlainText);
    QCOMPARE(box.Text, QStringLiteral("'<b>scale</b>' is not a valid floating point value."));
    QCOMPARE(box.FontFamily, QStringLiteral("Tahoma"));
    QCOMPARE(box.FontPixelSize, 11);
  }

  void failedRunKeepsEarlierCaptions() {
    Click();
    Type({{2, "6265000.5.5"}});
    TErrorBoxWatcher watcher;
    Click();
    QCOMPARE(watcher.Boxes().size(), size_t{1});
    QCOMPARE(form_->ListBox1->Count(), 83);
    CheckLabels(QStringLiteral("Начальный угол 24"), QStringLiteral("Конечный угол 14"));
  }

  void nestedClickRunsBetweenTheLinesOfTheFirst() {
    const auto [first1, first2] = SingleRun({});
    const auto [second1, second2] = SingleRun({{9, "20000"}});
    QCOMPARE(first1.mid(0, kDefaultHead1.size()), kDefaultHead1);
    QVERIFY(second1 != first1);

    int split = -1;
    TWhenDuringEvents nested([&] { return form_->ListBox1->Count() >= 20; },
                             [&] {
                               split = form_->ListBox1->Count();
                               // Read by the nested build only: the running one
                               // read its fields before letting events through.
                               form_->Edit9->setText(QStringLiteral("20000"));
                               Click();
                             });
    Click();
    QVERIFY(nested.Done());
    QVERIFY(split >= 20 && split < 83);
    // Events are let through only after a point.
    QVERIFY(first1[split - 1] != first2[split - 1]);
    QCOMPARE(LinesOf(*form_->ListBox1), first1.mid(0, split) + second1 + first1.mid(split));
    QCOMPARE(LinesOf(*form_->ListBox2), first2.mid(0, split) + second2 + first2.mid(split));
    CheckLabels(QStringLiteral("Начальный угол 24"), QStringLiteral("Конечный угол 14"));
  }

  // A click that comes as the user's does, through a descriptor of the event
  // loop rather than as a posted event, during a build of some thousands of
  // points (tens of milliseconds): it is let in within the build, not after
  // it.
  void clickThroughTheLoopNestsInALongBuild() {
    const TEdits dense = {{5, "6259990"}, {6, "4551000"}, {7, "6260090"}, {8, "4554000"},
                          {9, "1000"}};
    const auto [outer1, outer2] = SingleRun(dense);
    const auto [inner1, inner2] = SingleRun({});
    QVERIFY(outer1.size() > 10000);

    goniogrid::test::TLoopSocket connection;
    int split = -1;
    connection.OnRead = [&] {
      split = form_->ListBox1->Count();
      Type({{5, "6255000"}, {6, "4540000"}, {7, "6254000"}, {8, "4545000"}, {9, "10000"}});
      Click();
    };
    int written_at = -1;
    TWhenDuringEvents arrives([&] { return form_->ListBox1->Count() >= 20; },
                              [&] {
                                written_at = form_->ListBox1->Count();
                                connection.Write();
                              });
    Type(dense);
    Click();
    QVERIFY(arrives.Done());
    QCOMPARE(connection.Dispatched, 1);
    QVERIFY2(split >= written_at && split < outer1.size(),
             qPrintable(QStringLiteral("written at %1, let in at %2 of %3")
                            .arg(written_at)
                            .arg(split)
                            .arg(outer1.size())));
    QCOMPARE(LinesOf(*form_->ListBox1), outer1.mid(0, split) + inner1 + outer1.mid(split));
    QCOMPARE(LinesOf(*form_->ListBox2), outer2.mid(0, split) + inner2 + outer2.mid(split));
  }

  void failingNestedClickLeavesTheFirstRunGoing() {
    TErrorBoxWatcher watcher;
    TWhenDuringEvents nested([&] { return form_->ListBox1->Count() >= 30; },
                             [&] {
                               form_->Edit3->setText(QStringLiteral("west"));
                               Click();
                             });
    Click();
    QVERIFY(nested.Done());
    QCOMPARE(watcher.Boxes().size(), size_t{1});
    QCOMPARE(watcher.Boxes().front().Text,
             QStringLiteral("'west' is not a valid floating point value."));
    CheckDefaultRun(0);
    QCOMPARE(form_->ListBox1->Count(), 83);
    CheckLabels(QStringLiteral("Начальный угол 24"), QStringLiteral("Конечный угол 14"));
  }

  void closingDuringARunLetsItFinish() {
    TWhenDuringEvents closing([&] { return form_->ListBox1->Count() >= 10; },
                              [&] { QVERIFY(form_->close()); });
    Click();
    QVERIFY(closing.Done());
    QVERIFY(!form_->isVisible());
    CheckDefaultRun(0);
    CheckLabels(QStringLiteral("Начальный угол 24"), QStringLiteral("Конечный угол 14"));
  }

  // Enter held on the button: the key's repeats arrive while the build lets
  // events through; they are one press, not a build nested per repeat.
  void heldEnterBuildsOnce() {
    form_->Button1->setFocus();
    TWhenDuringEvents held([&] { return form_->ListBox1->Count() >= 10; },
                           [&] {
                             for (int i = 0; i < 50; ++i) {
                               QCoreApplication::postEvent(
                                   form_->Button1,
                                   new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier,
                                                 QStringLiteral("\r"), /*autorep=*/true));
                             }
                           });
    QTest::keyClick(form_->Button1, Qt::Key_Return);
    QVERIFY(held.Done());
    QCoreApplication::processEvents();
    CheckDefaultRun(0);
    QCOMPARE(form_->ListBox1->Count(), 83);
    // A fresh press still builds.
    QTest::keyClick(form_->Button1, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(form_->ListBox1->Count(), 166);
  }

  // Clicks that keep coming from inside the event processing of the deepest
  // build nest builds up to the bound; beyond it each click is refused in the
  // error box, and every build started runs to its end.
  void nestedBuildsHaveABound() {
    // Each click posts the next one before it starts its build, so the next
    // comes from the event processing of the build it started.
    class TClicker : public QObject {
     public:
      TClicker(QAbstractButton* button, int total) : button_(button), total_(total) {}
      bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        if (++Clicks < total_) QCoreApplication::postEvent(this, new QEvent(QEvent::User));
        button_->click();
        return true;
      }
      int Clicks = 0;

     private:
      QAbstractButton* button_;
      int total_;
    };
    constexpr int kClicks = TForm1::kMostNestedBuilds + 6;
    TClicker clicker(form_->Button1, kClicks);
    TErrorBoxWatcher watcher;
    QCoreApplication::postEvent(&clicker, new QEvent(QEvent::User));
    QTRY_COMPARE_WITH_TIMEOUT(form_->ListBox1->Count(), TForm1::kMostNestedBuilds * 83, 60000);
    QCOMPARE(clicker.Clicks, kClicks);
    QCOMPARE(watcher.Boxes().size(), size_t{6});
    for (const auto& box : watcher.Boxes())
      QCOMPARE(
          box.Text,
          QStringLiteral("Построение уже выполняется: дождитесь окончания начатых построений."));
    CheckLabels(QStringLiteral("Начальный угол 24"), QStringLiteral("Конечный угол 14"));
    // Below the bound again, a click builds.
    Click();
    QCOMPARE(form_->ListBox1->Count(), (TForm1::kMostNestedBuilds + 1) * 83);
  }

  // A field text of a megabyte: the box shows its beginning and end around
  // "…"; the whole message is its detailed text.
  void hugeFieldTextIsShortenedInTheBox() {
    const QString huge = QStringLiteral("7") + QString(1'000'000, QLatin1Char('x'));
    form_->Edit1->setText(huge);
    TErrorBoxWatcher watcher;
    Click();
    QCOMPARE(watcher.Boxes().size(), size_t{1});
    const auto& box = watcher.Boxes().front();
    const QString tail = QStringLiteral("' is not a valid floating point value.");
    QCOMPARE(box.Text, QStringLiteral("'7") + QString(99, QLatin1Char('x')) + QStringLiteral("…") +
                           QString(100, QLatin1Char('x')) + tail);
    QCOMPARE(box.DetailedText, QStringLiteral("'") + huge + tail);
    QCOMPARE(form_->ListBox1->Count(), 0);
  }

  // A failure escaping an event handler that Qt calls directly is still shown
  // in the error box, and the program goes on.
  void failureEscapingAnyHandlerIsShown() {
    class TThrowing : public QObject {
     public:
      bool event(QEvent* event) override {
        if (event->type() == QEvent::Type(QEvent::User + 1)) {
          throw goniogrid::Exception(u"Отказ в обработчике");
        }
        if (event->type() == QEvent::Type(QEvent::User + 2)) throw std::runtime_error("bad state.");
        return QObject::event(event);
      }
    } throwing;

    TErrorBoxWatcher watcher;
    QEvent first(QEvent::Type(QEvent::User + 1));
    QEvent second(QEvent::Type(QEvent::User + 2));
    QCoreApplication::sendEvent(&throwing, &first);
    QCoreApplication::sendEvent(&throwing, &second);
    QCOMPARE(watcher.Boxes().size(), size_t{2});
    QCOMPARE(watcher.Boxes()[0].Text, QStringLiteral("Отказ в обработчике."));
    QCOMPARE(watcher.Boxes()[1].Text, QStringLiteral("bad state."));
    QCOMPARE(watcher.Boxes()[1].Title, kCaption);

    Click();
    CheckDefaultRun(0);
  }
};

GONIOGRID_UI_TEST_MAIN(TestBuildCommand)

#include "goniogrid_ui_build_test.moc"
