// What a screen reader reads of the main window, through Qt's accessibility
// interfaces: the names of the nine edit fields (also their tooltips), the
// button's description, and the result lists row by row.
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QtTest/QtTest>
#include <functional>
#include <memory>

#include "tests/ui/ui_test_support.h"
#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/panel.h"
#include "ui/push_button.h"

using goniogrid::ui::TForm1;
using goniogrid::ui::TLineList;

class TestAccessible : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  static QAccessibleInterface* Of(QObject* object) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    if (iface == nullptr) qWarning("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
  }

  void Build() {
    form_->Button1->click();
    QCOMPARE(form_->ListBox1->Count(), 83);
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

  // Each edit says what it holds and in which unit; its value stays the
  // number typed.
  void editFieldsHaveNamesAndTooltips() {
    struct Case {
      goniogrid::ui::TEditField* edit;
      QString name;
      QString value;
    };
    const Case cases[] = {
        {form_->Edit1, QStringLiteral("Xs — южная граница планшета, м"), "6260000"},
        {form_->Edit2, QStringLiteral("Xn — северная граница планшета, м"), "6265000"},
        {form_->Edit3, QStringLiteral("Yw — западная граница планшета, м"), "4550000"},
        {form_->Edit4, QStringLiteral("Ye — восточная граница планшета, м"), "4555000"},
        {form_->Edit5, QStringLiteral("Xa — левый пункт, X, м"), "6255000"},
        {form_->Edit6, QStringLiteral("Ya — левый пункт, Y, м"), "4540000"},
        {form_->Edit7, QStringLiteral("Xb — правый пункт, X, м"), "6254000"},
        {form_->Edit8, QStringLiteral("Yb — правый пункт, Y, м"), "4545000"},
        {form_->Edit9, QStringLiteral("Знаменатель масштаба, например 10000 для 1:10 000"),
         "10000"},
    };
    for (const Case& c : cases) {
      QAccessibleInterface* iface = Of(c.edit);
      QVERIFY(iface != nullptr);
      QCOMPARE(iface->role(), QAccessible::EditableText);
      QCOMPARE(iface->text(QAccessible::Name), c.name);
      QCOMPARE(iface->text(QAccessible::Value), c.value);
      QCOMPARE(c.edit->toolTip(), c.name);
    }
  }

  // A reader walking the window from its top meets every field by its name.
  void fieldsAreReachedFromTheWindow() {
    QStringList names;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* iface) {
      if (iface->role() == QAccessible::EditableText) names.append(iface->text(QAccessible::Name));
      for (int i = 0; i < iface->childCount(); ++i) walk(iface->child(i));
    };
    walk(Of(form_.get()));
    QCOMPARE(names.size(), 9);
    QVERIFY(names.contains(QStringLiteral("Xa — левый пункт, X, м")));
    QVERIFY(names.contains(QStringLiteral("Знаменатель масштаба, например 10000 для 1:10 000")));
  }

  void buttonIsNamedAndDescribed() {
    QAccessibleInterface* button = Of(form_->Button1);
    QVERIFY(button != nullptr);
    QCOMPARE(button->role(), QAccessible::Button);
    QCOMPARE(button->text(QAccessible::Name), QStringLiteral("Построить"));
    QCOMPARE(button->text(QAccessible::Description),
             QStringLiteral("Строит сетку по полям и добавляет её точки в списки x и y"));
  }

  // The lists are lists of rows, each row named by its line: the README's
  // example build, read back through the interfaces.
  void listRowsReadTheLines() {
    QAccessibleInterface* list1 = Of(form_->ListBox1);
    QAccessibleInterface* list2 = Of(form_->ListBox2);
    QVERIFY(list1 != nullptr && list2 != nullptr);
    QCOMPARE(list1->role(), QAccessible::List);
    QCOMPARE(list1->text(QAccessible::Name), QStringLiteral("x — к северу от южной границы, см"));
    QCOMPARE(list2->text(QAccessible::Name), QStringLiteral("y — к востоку от западной границы, см"));
    QCOMPARE(list1->childCount(), 0);

    Build();
    QCOMPARE(list1->childCount(), 83);
    QCOMPARE(list2->childCount(), 83);
    const QStringList head1 = {"24",           "20.0238891601563", "15.5742053222656",
                               "11.0677404785156", "6.5262109375",  "1.97193328857422", "23"};
    const QStringList head2 = {"24",          "0.00446917146444321", "0.975417938232422",
                               "1.63374008178711", "1.97595321655273", "2.00063781738281", "23"};
    for (int row = 0; row < head1.size(); ++row) {
      QAccessibleInterface* item1 = list1->child(row);
      QAccessibleInterface* item2 = list2->child(row);
      QVERIFY(item1 != nullptr && item2 != nullptr);
      QCOMPARE(item1->role(), QAccessible::ListItem);
      QCOMPARE(item1->text(QAccessible::Name), head1[row]);
      QCOMPARE(item2->text(QAccessible::Name), head2[row]);
    }
    QCOMPARE(list1->child(82)->text(QAccessible::Name), QStringLiteral("15"));
    QVERIFY(list1->child(83) == nullptr);
    QVERIFY(list1->child(-1) == nullptr);
    // Every row, and the same interface each time it is asked for.
    for (int row = 0; row < 83; ++row) {
      QAccessibleInterface* item = list2->child(row);
      QCOMPARE(item->text(QAccessible::Name), form_->ListBox2->Line(row));
      QCOMPARE(item->parent(), list2);
      QCOMPARE(list2->indexOfChild(item), row);
      QCOMPARE(list2->child(row), item);
    }
    QCOMPARE(list1->indexOfChild(list2->child(3)), -1);
  }

  // Selection, caret, position and what lies out of view.
  void rowsShowSelectionFocusAndPlace() {
    Build();
    TLineList* list = form_->ListBox1;
    QAccessibleInterface* iface = Of(list);
    const int page = list->PageRows();
    QVERIFY(page > 3 && page < 83);

    QVERIFY(!iface->child(0)->state().selected);
    list->SetCurrentRow(2);
    QVERIFY(iface->child(2)->state().selected);
    QVERIFY(!iface->child(1)->state().selected);

    // The row under a point of the screen, and its rectangle.
    QAccessibleInterface* row3 = iface->child(3);
    QCOMPARE(iface->childAt(row3->rect().center().x(), row3->rect().center().y()), row3);
    QCOMPARE(row3->rect().height(), list->RowHeight());
    QCOMPARE(row3->rect().top(), iface->child(2)->rect().top() + list->RowHeight());
    QVERIFY(!row3->state().offscreen);
    QVERIFY(iface->child(page + 2)->state().offscreen);

    // An assistive tool selects a row by its action.
    QAccessibleActionInterface* action = iface->child(40)->actionInterface();
    QVERIFY(action != nullptr);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::toggleAction()));
    action->doAction(QAccessibleActionInterface::toggleAction());
    QCOMPARE(list->CurrentRow(), 40);
    QVERIFY(iface->child(40)->state().selected);
    QVERIFY(!iface->child(40)->state().offscreen);  // scrolled into view

    // The caret row has the focus while the list has it.
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    list->setFocus();
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(iface->focusChild(), iface->child(40));
    QVERIFY(iface->child(40)->state().focused);
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(iface->focusChild(), iface->child(41));
    QVERIFY(iface->child(41)->state().selected);
  }

  // A row's interface outlives neither its list nor its meaning.
  void rowsOfADestroyedListAreInvalid() {
    auto list = std::make_unique<TLineList>();
    list->AppendLine(QStringLiteral("24"));
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(list.get())->child(0);
    const QAccessible::Id id = QAccessible::uniqueId(row);
    QVERIFY(row->isValid());
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("24"));
    list.reset();
    // The list's interface went with the list, and took its rows along.
    QVERIFY(QAccessible::accessibleInterface(id) == nullptr);
  }
};

GONIOGRID_UI_TEST_MAIN(TestAccessible)

#include "goniogrid_ui_accessible_test.moc"
