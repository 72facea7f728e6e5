// Under a locale that writes numbers with a decimal comma (run with
// LC_ALL=ru_RU.UTF-8), the window still reads and writes numbers with ".".
#include <QLocale>
#include <QtTest/QtTest>
#include <clocale>
#include <memory>

#include "numbers/format_settings.h"
#include "tests/ui/ui_test_support.h"
#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/push_button.h"
#include "ui/size_label.h"

class TestCommaLocale : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void initTestCase() {
    if (QLocale::system().decimalPoint() != QStringLiteral(",")) {
      QSKIP("the environment does not name a locale with a decimal comma (LC_ALL=ru_RU.UTF-8)");
    }
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
  }

  // Runs first: no window has been created yet in this program.
  void separatorIsTheLocalesUntilTheWindowIsCreated() {
    QCOMPARE(goniogrid::FormatSettings.DecimalSeparator, u',');
    goniogrid::ui::TForm1 form;
    QCOMPARE(goniogrid::FormatSettings.DecimalSeparator, u'.');
    // The C library keeps its "." too.
    QCOMPARE(std::localeconv()->decimal_point, ".");
  }

  void buildReadsAndWritesWithAPoint() {
    goniogrid::ui::TForm1 form;
    form.Edit9->setText(QStringLiteral("10000.0"));
    goniogrid::test::TErrorBoxWatcher watcher;
    form.Button1->click();
    QVERIFY(watcher.Boxes().empty());
    QCOMPARE(form.ListBox1->Count(), 83);
    QCOMPARE(form.ListBox1->Line(1), QStringLiteral("20.0238891601563"));
    QCOMPARE(form.ListBox2->Line(1), QStringLiteral("0.00446917146444321"));
    QCOMPARE(form.ListBox1->Line(4), QStringLiteral("6.5262109375"));
    QCOMPARE(form.Label2->Caption(), QStringLiteral("Конечный угол 14"));
  }

  void commaIsNoSeparator() {
    goniogrid::ui::TForm1 form;
    form.Edit1->setText(QStringLiteral("6260000,5"));
    goniogrid::test::TErrorBoxWatcher watcher;
    form.Button1->click();
    QCOMPARE(watcher.Boxes().size(), size_t{1});
    QCOMPARE(watcher.Boxes().front().Text,
             QStringLiteral("'6260000,5' is not a valid floating point value."));
    QCOMPARE(form.ListBox1->Count(), 0);
  }
};

GONIOGRID_UI_TEST_MAIN(TestCommaLocale)

#include "goniogrid_ui_locale_test.moc"
