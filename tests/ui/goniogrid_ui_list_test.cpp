// The result list: rows, selection, keyboard, scrolling and appending.
#include <QScrollBar>
#include <QtTest/QtTest>
#include <memory>

#include "tests/ui/ui_test_support.h"
#include "ui/line_list.h"

using goniogrid::ui::TLineList;

class TestLineList : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<QWidget> window_;
  TLineList* list_ = nullptr;

  void Fill(int count) {
    for (int i = 0; i < count; ++i) list_->AppendLine(QStringLiteral("line %1").arg(i));
  }

  void Press(Qt::Key key) { QTest::keyClick(list_, key); }

  // The rows in view, after the list has caught up with its lines.
  QPair<int, int> View() {
    QCoreApplication::processEvents();
    return {list_->TopRow(), list_->CurrentRow()};
  }

 private Q_SLOTS:
  void init() {
    // The size of ListBox1: 15 whole rows of 13 pixels inside its border.
    window_ = std::make_unique<QWidget>();
    window_->resize(200, 260);
    list_ = new TLineList(window_.get());
    list_->setGeometry(8, 8, 98, 200);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
    list_->setFocus();
  }

  void cleanup() { window_.reset(); }

  void rowsAreOneTextLineHigh() {
    QCOMPARE(list_->RowHeight(), 13);
    QCOMPARE(list_->PageRows(), 15);
  }

  void keepsLinesInTheOrderAdded() {
    const QStringList lines = {"24", "20.0238891601563", "",
                               "a line much longer than the list is wide", "24"};
    for (const QString& line : lines) list_->AppendLine(line);
    QCOMPARE(goniogrid::test::LinesOf(*list_), lines);
  }

  void verticalScrollBarOnlyWhenNeeded() {
    Fill(15);
    QCoreApplication::processEvents();
    QVERIFY(!list_->verticalScrollBar()->isVisible());
    Fill(1);
    QTRY_VERIFY(list_->verticalScrollBar()->isVisible());
    QCOMPARE(list_->verticalScrollBar()->maximum(), 1);
  }

  void longLinesAreCutOffNotScrolled() {
    list_->AppendLine(QString(500, QChar(u'8')));
    QCoreApplication::processEvents();
    QCOMPARE(list_->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QVERIFY(!list_->horizontalScrollBar()->isVisible());
    QCOMPARE(list_->horizontalScrollBar()->maximum(), 0);
  }

  void appendingNeitherScrollsNorSelects() {
    Fill(40);
    list_->SetCurrentRow(20);  // scrolls row 20 into view at the bottom
    QCOMPARE(View(), qMakePair(6, 20));
    Fill(1000);
    QCOMPARE(View(), qMakePair(6, 20));
    QCOMPARE(list_->Count(), 1040);
    // The scroll bar catches up with the new lines, still without scrolling.
    QTRY_COMPARE(list_->verticalScrollBar()->maximum(), 1040 - 15);
    QCOMPARE(View(), qMakePair(6, 20));

    // Nothing selected stays nothing selected, at the top.
    list_->SetCurrentRow(-1);
    list_->verticalScrollBar()->setValue(0);
    Fill(10);
    QCOMPARE(View(), qMakePair(0, -1));
  }

  void keyboardMovesTheSelection() {
    Fill(40);
    QCOMPARE(View(), qMakePair(0, -1));
    // Without a selection the first key selects the first row.
    Press(Qt::Key_Down);
    QCOMPARE(View(), qMakePair(0, 0));
    Press(Qt::Key_Up);
    QCOMPARE(View(), qMakePair(0, 0));
    Press(Qt::Key_Down);
    Press(Qt::Key_Down);
    QCOMPARE(View(), qMakePair(0, 2));
    // Page Down: to the last whole row in view, then a page on.
    Press(Qt::Key_PageDown);
    QCOMPARE(View(), qMakePair(0, 14));
    Press(Qt::Key_PageDown);
    QCOMPARE(View(), qMakePair(14, 28));
    // Page Up: to the first row in view, then a page back.
    Press(Qt::Key_PageUp);
    QCOMPARE(View(), qMakePair(14, 14));
    Press(Qt::Key_PageUp);
    QCOMPARE(View(), qMakePair(0, 0));
    Press(Qt::Key_End);
    QCOMPARE(View(), qMakePair(25, 39));
    Press(Qt::Key_Down);
    QCOMPARE(View(), qMakePair(25, 39));
    Press(Qt::Key_PageDown);
    QCOMPARE(View(), qMakePair(25, 39));
    Press(Qt::Key_Up);
    QCOMPARE(View(), qMakePair(25, 38));
    Press(Qt::Key_Home);
    QCOMPARE(View(), qMakePair(0, 0));
  }

  void keysOfAnEmptyListDoNothing() {
    Press(Qt::Key_Down);
    Press(Qt::Key_End);
    QCOMPARE(View(), qMakePair(0, -1));
  }

  void mouseSelectsTheRowUnderIt() {
    Fill(5);
    list_->clearFocus();
    QWidget* view = list_->viewport();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 3 * 13 + 6));
    QCOMPARE(list_->CurrentRow(), 3);
    QVERIFY(list_->hasFocus());
    // Below the last line: the selection stays.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10 * 13 + 6));
    QCOMPARE(list_->CurrentRow(), 3);

    // After scrolling, rows are counted from the first row in view.
    Fill(100);
    QCoreApplication::processEvents();
    list_->verticalScrollBar()->setValue(50);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(10, 2 * 13 + 1));
    QCOMPARE(list_->CurrentRow(), 52);
  }

  void wheelScrollsWithoutSelecting() {
    Fill(100);
    QWheelEvent wheel(QPointF(20, 20), list_->viewport()->mapToGlobal(QPointF(20, 20)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(list_->viewport(), &wheel);
    QVERIFY(list_->TopRow() > 0);
    QCOMPARE(list_->CurrentRow(), -1);
  }

  void selectedRowIsHighlighted() {
    Fill(3);
    list_->SetCurrentRow(1);
    const QImage image = list_->viewport()->grab().toImage();
    const qreal scale = image.devicePixelRatio();
    const QColor highlight = list_->palette().color(QPalette::Highlight);
    const QColor base = list_->palette().color(QPalette::Base);
    // The right end of each row holds no text.
    const int x = qRound((list_->viewport()->width() - 3) * scale);
    QCOMPARE(image.pixelColor(x, qRound((13 + 6) * scale)), highlight);
    QCOMPARE(image.pixelColor(x, qRound(6 * scale)), base);
    QCOMPARE(image.pixelColor(x, qRound((26 + 6) * scale)), base);
  }
};

GONIOGRID_UI_TEST_MAIN(TestLineList)

#include "goniogrid_ui_list_test.moc"
