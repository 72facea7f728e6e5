// The error box's caption comes from the name under which the executable was
// started. CTest runs this program under its own name and again as a copy
// named "Goniogrid.Test"; GONIOGRID_EXPECTED_CAPTION gives the caption each
// run must show.
#include <QtTest/QtTest>
#include <memory>

#include "tests/ui/ui_test_support.h"
#include "ui/edit_field.h"
#include "ui/main.h"
#include "ui/push_button.h"

class TestCaption : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void errorBoxCaptionIsTheExecutableName() {
    const QString expected = qEnvironmentVariable("GONIOGRID_EXPECTED_CAPTION");
    QVERIFY2(!expected.isEmpty(), "GONIOGRID_EXPECTED_CAPTION is not set");
    auto form = std::make_unique<goniogrid::ui::TForm1>();
    goniogrid::ui::Form1 = form.get();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    goniogrid::test::TErrorBoxWatcher boxes;
    form->Edit9->setText(QStringLiteral("scale"));
    form->Button1->click();
    goniogrid::ui::Form1 = nullptr;
    QCOMPARE(boxes.Boxes().size(), size_t{1});
    QCOMPARE(boxes.Boxes().front().Title, expected);
    QCOMPARE(boxes.Boxes().front().Text, QStringLiteral("'scale' is not a valid floating point value."));
  }

  // Outside a Russian locale (CTest runs this with LC_ALL=C.UTF-8) Qt's own
  // texts stay as Qt has them.
  void qtTextsStayUntranslated() {
    QCOMPARE(QCoreApplication::translate("QLineEdit", "Select All"), QStringLiteral("Select All"));
    QCOMPARE(QCoreApplication::translate("QFileDialog", "File &name:"),
             QStringLiteral("File &name:"));
  }
};

GONIOGRID_UI_TEST_MAIN(TestCaption)

#include "goniogrid_ui_caption_test.moc"
