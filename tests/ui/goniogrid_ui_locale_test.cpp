// Under a locale that writes numbers with a decimal comma (run with
// LC_ALL=ru_RU.UTF-8), the window still reads and writes numbers with ".";
// Qt's own texts are Russian there.
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLocale>
#include <QMenu>
#include <QtTest/QtTest>
#include <clocale>
#include <memory>

#include "numbers/format_settings.h"
#include "tests/ui/ui_test_support.h"
#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/push_button.h"
#include "ui/qt_translation.h"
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

  // The edit fields' menu and the save dialog speak Russian (Debian's
  // qt6-translations-l10n).
  void qtTextsAreRussian() {
    QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) +
                           QStringLiteral("/qtbase_ru.qm")),
             "qtbase_ru.qm is missing: install qt6-translations-l10n (.ci/deps --dev)");
    goniogrid::ui::TForm1 form;
    std::unique_ptr<QMenu> menu(form.Edit1->createStandardContextMenu());
    QStringList entries;
    for (const QAction* action : menu->actions())
      if (!action->isSeparator()) entries.append(action->text().section(u'\t', 0, 0));
    QCOMPARE(entries.value(0), QStringLiteral("&Отменить действие"));
    QVERIFY2(entries.contains(QStringLiteral("&Копировать")), qPrintable(entries.join(u'|')));
    QCOMPARE(entries.value(entries.size() - 1), QStringLiteral("Выделить всё"));

    QFileDialog dialog(&form);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList labels;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) labels.append(label->text());
    QVERIFY2(labels.contains(QStringLiteral("&Имя файла:")), qPrintable(labels.join(u'|')));
    QStringList buttons;
    for (const QAbstractButton* button : dialog.findChild<QDialogButtonBox*>()->buttons())
      buttons.append(button->text());
    QVERIFY2(buttons.contains(QStringLiteral("&Сохранить")), qPrintable(buttons.join(u'|')));
    QVERIFY2(buttons.contains(QStringLiteral("Отмена")), qPrintable(buttons.join(u'|')));
  }

  // Only a Russian-speaking user gets Qt's Russian: another language would
  // mix with the window's own Russian.
  void qtTranslationOnlyForRussian() {
    using goniogrid::ui::InstallQtTranslation;
    QVERIFY(!InstallQtTranslation(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    QVERIFY(!InstallQtTranslation(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    QVERIFY(!InstallQtTranslation(*qApp, QLocale::c()));
    QVERIFY(InstallQtTranslation(*qApp, QLocale(QLocale::Russian, QLocale::Ukraine)));
  }
};

GONIOGRID_UI_TEST_MAIN(TestCommaLocale)

#include "goniogrid_ui_locale_test.moc"
