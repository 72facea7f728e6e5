// The main window's additions: the context menus of Panel1 and the lists,
// the picture of the run that completed last, Ctrl+C in a list.
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QtTest/QtTest>

#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/panel.h"
#include "ui/picture_window.h"
#include "ui/push_button.h"
#include "ui_plot_support.h"

namespace goniogrid::ui {
namespace {

void RightClick(QWidget* widget) {
  const QPoint pos(20, 20);
  QContextMenuEvent event(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
  QCoreApplication::sendEvent(widget, &event);
}

const QString kShow = QStringLiteral("Показать сетку…");

}  // namespace

class FormGridTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    Form1 = new TForm1;
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
  }

  void cleanup() {
    delete Form1;
    Form1 = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(TPictureWindow::Current(), nullptr);  // it belonged to the window
  }

  void MenusOfThePanelAndTheLists() {
    using E = test::TMenuEntry;
    const auto menu_of = [](QWidget* w) { return test::MenuDuring([w] { RightClick(w); }); };
    QCOMPARE(menu_of(Form1->Panel1), (std::vector<E>{{kShow, false}}));
    const std::vector<E> before = {{kShow, false},
                                   {QStringLiteral("Копировать всё"), false},
                                   {QStringLiteral("Сохранить таблицу…"), false},
                                   {QStringLiteral("Сохранить как PDF…"), false},
                                   {QStringLiteral("Сохранить как SVG…"), false},
                                   {QStringLiteral("Сохранить PDF по листам…"), false},
                                   {QStringLiteral("Печать…"), false},
                                   {QStringLiteral("Экспорт для САПР/ГИС"), false}};
    QCOMPARE(menu_of(Form1->ListBox1->viewport()), before);
    QCOMPARE(menu_of(Form1->ListBox2->viewport()), before);

    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(Form1->ListBox1->Count(), 83);
    QCOMPARE(menu_of(Form1->Panel1), (std::vector<E>{{kShow, true}}));
    std::vector<E> after = before;
    for (E& e : after) e.Enabled = true;
    QCOMPARE(menu_of(Form1->ListBox1->viewport()), after);
    QCOMPARE(menu_of(Form1->ListBox2->viewport()), after);
  }

  // The picture shows the run that completed last: a new run replaces it, a
  // failed one leaves it.
  void PictureFollowsEachCompletedRun() {
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QVERIFY(test::ChooseDuring([] { RightClick(Form1->Panel1); }, kShow));
    TPictureWindow* window = TPictureWindow::Current();
    QVERIFY(window != nullptr);
    QVERIFY(window->isVisible());
    QCOMPARE(window->Run()->Geometry.Xa, 6255000.0f);

    // The left point north-east of the board: 55 points.
    const std::pair<TEditField*, const char*> fields[] = {{Form1->Edit5, "6270000"},
                                                          {Form1->Edit6, "4565000"},
                                                          {Form1->Edit7, "6272000"},
                                                          {Form1->Edit8, "4562000"}};
    for (const auto& [edit, text] : fields) edit->setText(QLatin1String(text));
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    QCOMPARE(TPictureWindow::Current(), window);
    QCOMPARE(window->Run()->Geometry.Xa, 6270000.0f);
    size_t points = 0;
    for (const road::TRunCurve& curve : window->Run()->Curves) points += curve.Points.size();
    QCOMPARE(points, 55u);

    Form1->Edit1->setText(QStringLiteral("abc"));
    const QString box =
        test::ErrorBoxDuring([] { QTest::mouseClick(Form1->Button1, Qt::LeftButton); });
    QCOMPARE(box, QStringLiteral("'abc' is not a valid floating point value."));
    QCOMPARE(window->Run()->Geometry.Xa, 6270000.0f);

    // From the list's menu too, the same window.
    QVERIFY(test::ChooseDuring([] { RightClick(Form1->ListBox2->viewport()); }, kShow));
    QCOMPARE(TPictureWindow::Current(), window);
  }

  void CtrlCCopiesTheSelectedPair() {
    QTest::mouseClick(Form1->Button1, Qt::LeftButton);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->ListBox2->SetCurrentRow(1);
    Form1->ListBox2->setFocus();
    QTest::keyClick(Form1->ListBox2, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("20.0238891601563\t0.00446917146444321"));
    QVERIFY(test::ChooseDuring([] { RightClick(Form1->ListBox1->viewport()); },
                               QStringLiteral("Копировать всё")));
    const QString all = QGuiApplication::clipboard()->text();
    QCOMPARE(all.count(QLatin1Char('\n')), 83);
    QVERIFY(all.endsWith(QStringLiteral("\n15\t15\n")));
  }
};

}  // namespace goniogrid::ui

GONIOGRID_UI_PLOT_TEST_MAIN(goniogrid::ui::FormGridTest)
#include "goniogrid_form_grid_test.moc"
