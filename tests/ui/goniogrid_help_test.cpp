// The help window and the About box: F1 on the form opens the guide, whose
// headings, links and pictures are all there; the About box tells what
// goniogrid-cli --version tells.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QtTest/QtTest>
#include <algorithm>

#include "ui/about_box.h"
#include "ui/help.h"
#include "ui/help_window.h"
#include "ui/main.h"
#include "ui_test_support.h"

using goniogrid::ui::TAboutBox;
using goniogrid::ui::THelpWindow;
using goniogrid::ui::TForm1;

namespace {

QString SourceFile(const char* relative) {
  return QDir(QStringLiteral(GONIOGRID_SOURCE_DIR)).filePath(QString::fromLatin1(relative));
}

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// The guide's source as the tests read it: the text of every match of a
// pattern's first group.
QStringList Matches(const QString& text, const QString& pattern) {
  QStringList found;
  const QRegularExpression expression(pattern, QRegularExpression::DotMatchesEverythingOption);
  for (auto it = expression.globalMatch(text); it.hasNext();) found << it.next().captured(1);
  return found;
}

// What the document of the browser holds: the anchors it names, the links
// and the pictures.
struct TDocumentParts {
  QSet<QString> Anchors;
  QStringList Links;
  QStringList Images;
};

TDocumentParts PartsOf(const QTextDocument& document) {
  TDocumentParts parts;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (const QString& name : block.charFormat().anchorNames()) parts.Anchors.insert(name);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat format = it.fragment().charFormat();
      for (const QString& name : format.anchorNames()) parts.Anchors.insert(name);
      if (format.isAnchor() && !format.anchorHref().isEmpty()) parts.Links << format.anchorHref();
      if (format.isImageFormat()) parts.Images << format.toImageFormat().name();
    }
  }
  return parts;
}

THelpWindow* PressF1(TForm1& form) {
  form.activateWindow();
  QTest::keyClick(&form, Qt::Key_F1);
  return THelpWindow::Current();
}

// goniogrid-cli --version: its first line and the arithmetic its last names.
struct TCliVersion {
  QString FirstLine;
  QString Arithmetic;
};

TCliVersion CliVersion() {
  QProcess cli;
  cli.start(QStringLiteral(GONIOGRID_CLI), {QStringLiteral("--version")});
  if (!cli.waitForFinished(30000)) return {};
  const QStringList lines = QString::fromUtf8(cli.readAllStandardOutput()).split(u'\n');
  TCliVersion version;
  version.FirstLine = lines.value(0);
  for (const QString& line : lines)
    if (line.startsWith(QLatin1String("Arithmetic: ")))
      version.Arithmetic = line.mid(QStringLiteral("Arithmetic: ").size());
  return version;
}

}  // namespace

class THelpTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() {
    form_ = new TForm1;
    goniogrid::ui::Form1 = form_;
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_));
  }
  void cleanup() {
    goniogrid::ui::Form1 = nullptr;
    delete form_;  // the help window and the About box go with it
    form_ = nullptr;
  }

  // F1 opens the guide, not modal, in a window of a reasonable size; a
  // second F1 brings the same window back; Esc closes it.
  void F1OpensTheGuide() {
    QCOMPARE(THelpWindow::Current(), nullptr);
    THelpWindow* help = PressF1(*form_);
    QVERIFY(help != nullptr);
    QVERIFY(help->isVisible());
    QCOMPARE(help->windowModality(), Qt::NonModal);
    QVERIFY(help->isWindow());
    QVERIFY(help->width() >= 600 && help->height() >= 500);
    QCOMPARE(help->Browser()->source().path(), QStringLiteral("/goniogrid/help/index.html"));
    QVERIFY(!help->Browser()->toPlainText().isEmpty());

    help->close();
    QVERIFY(!help->isVisible());
    QCOMPARE(PressF1(*form_), help);
    QVERIFY(help->isVisible());
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(),
                           [](const QWidget* w) {
                             return w->objectName() == QLatin1String("HelpWindow");
                           }),
             1);

    QTest::keyClick(help->Browser(), Qt::Key_Escape);
    QVERIFY(!help->isVisible());
  }

  // The guide covers the inputs, the grid and its lists, the picture, the
  // files, the fix and the command line, each under a heading of its own,
  // and every heading of the guide's source is in the window's text.
  void TheGuideHoldsItsHeadings() {
    THelpWindow* help = PressF1(*form_);
    QVERIFY(help != nullptr);
    const QString shown = help->Browser()->toPlainText();
    const QString source = ReadText(SourceFile("docs/guide/index.html"));
    const QStringList headings = Matches(source, QStringLiteral("<h[1-3][^>]*>(.*?)</h[1-3]>"));
    QVERIFY(headings.size() >= 8);
    for (QString heading : headings) {
      heading.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
      heading.replace(QLatin1String("&nbsp;"), QStringLiteral("\u00a0"));
      QVERIFY2(shown.contains(heading), qPrintable(heading));
    }
    for (const char* topic : {"Входные данные", "Сетка и списки", "Окно «Сетка»",
                              "PDF", "SVG", "CSV", "по листам", "Печать", "DXF", "GeoJSON",
                              "KML", "Засечка", "Командная строка"}) {
      const QString text = QString::fromUtf8(topic);
      QVERIFY2(headings.join(u'\n').contains(text), topic);
    }
  }

  // Every link inside the guide points at an anchor it has; every picture
  // loads from the program's resources, and each picture of the guide's
  // folder is shown.
  void LinksAndPicturesResolve() {
    THelpWindow* help = PressF1(*form_);
    QVERIFY(help != nullptr);
    QTextDocument* document = help->Browser()->document();
    const TDocumentParts parts = PartsOf(*document);
    const QString source = ReadText(SourceFile("docs/guide/index.html"));

    const QStringList internal = Matches(source, QStringLiteral("href=\"#([^\"]+)\""));
    QVERIFY(internal.size() >= 8);
    QCOMPARE(std::count_if(parts.Links.begin(), parts.Links.end(),
                           [](const QString& l) { return l.startsWith(u'#'); }),
             internal.size());
    for (const QString& link : parts.Links) {
      if (!link.startsWith(u'#')) continue;
      QVERIFY2(parts.Anchors.contains(link.mid(1)), qPrintable(link));
    }

    const QStringList pictures = Matches(source, QStringLiteral("<img[^>]*src=\"([^\"]+)\""));
    QCOMPARE(parts.Images.size(), pictures.size());
    const QUrl base = help->Browser()->source();
    QSet<QString> shown;
    for (const QString& name : parts.Images) {
      const QUrl url = base.resolved(QUrl(name));
      QCOMPARE(url.scheme(), QStringLiteral("qrc"));
      const QImage image(u':' + url.path());
      QVERIFY2(!image.isNull(), qPrintable(url.toString()));
      QVERIFY2(image.width() > 100 && image.height() > 50, qPrintable(url.toString()));
      const QVariant loaded = document->resource(QTextDocument::ImageResource, url);
      QVERIFY2(loaded.isValid(), qPrintable(url.toString()));
      shown.insert(QUrl(name).fileName());
    }
    const QStringList files =
        QDir(SourceFile("docs/guide/images")).entryList({QStringLiteral("*.png")}, QDir::Files);
    QVERIFY(!files.isEmpty());
    for (const QString& file : files) QVERIFY2(shown.contains(file), qPrintable(file));
  }

  // A contents link moves down the page; back returns to the top, forward
  // to the link's place again, and the contents button goes home.
  void BackForwardAndContents() {
    THelpWindow* help = PressF1(*form_);
    QVERIFY(help != nullptr);
    QTextBrowser* browser = help->Browser();
    QVERIFY(!help->BackAction()->isEnabled());
    QVERIFY(!help->ForwardAction()->isEnabled());

    browser->setSource(QUrl(QStringLiteral("#fix")));
    QCOMPARE(browser->source().fragment(), QStringLiteral("fix"));
    QVERIFY(help->BackAction()->isEnabled());
    help->BackAction()->trigger();
    QCOMPARE(browser->source().fragment(), QString());
    QVERIFY(help->ForwardAction()->isEnabled());
    help->ForwardAction()->trigger();
    QCOMPARE(browser->source().fragment(), QStringLiteral("fix"));
    help->ContentsAction()->trigger();
    QCOMPARE(browser->source().fragment(), QString());
    QCOMPARE(browser->source().path(), QStringLiteral("/goniogrid/help/index.html"));
  }

  // The About box names the program and its version as the first line of
  // goniogrid-cli --version does, the arithmetic of its last line, what the
  // program does and the licence, whose whole text it shows; Esc closes it.
  void AboutBoxTellsTheVersionAndArithmetic() {
    const TCliVersion cli = CliVersion();
    QVERIFY(cli.FirstLine.startsWith(QLatin1String("goniogrid-cli ")));
    QVERIFY(!cli.Arithmetic.isEmpty());
    const QString version = cli.FirstLine.mid(QStringLiteral("goniogrid-cli ").size());

    goniogrid::ui::ShowAboutBox(form_);
    auto* box = form_->window()->findChild<TAboutBox*>(QStringLiteral("AboutBox"));
    QVERIFY(box != nullptr);
    QTRY_VERIFY(box->isVisible());
    QCOMPARE(box->windowTitle(), QStringLiteral("О программе"));
    QVERIFY(box->windowModality() != Qt::NonModal);
    QCOMPARE(box->NameLine()->text(), QStringLiteral("goniogrid ") + version);
    QVERIFY2(box->ArithmeticLine()->text().startsWith(QStringLiteral("Арифметика: ") +
                                                      cli.Arithmetic + u' '),
             qPrintable(box->ArithmeticLine()->text()));
    QVERIFY(box->WhatLine()->text().contains(QStringLiteral("гониометрическую сетку")));
    QVERIFY(box->LicenseLine()->text().contains(QStringLiteral("лицензии MIT")));

    // The licence as LICENSE has it, paragraph for paragraph.
    const QString license = ReadText(SourceFile("LICENSE"));
    QVERIFY(license.startsWith(QLatin1String("MIT License")));
    const auto paragraphs = [](const QString& text) {
      QStringList found =
          text.split(QRegularExpression(QStringLiteral("\\n\\s*\\n")), Qt::SkipEmptyParts);
      for (QString& paragraph : found) paragraph = paragraph.simplified();
      return found;
    };
    QCOMPARE(paragraphs(box->LicenseText()->toPlainText()), paragraphs(license));
    QCOMPARE(paragraphs(license).size(), 5);

    // A second call shows the same box.
    goniogrid::ui::ShowAboutBox(form_);
    QCOMPARE(form_->window()->findChildren<TAboutBox*>(QStringLiteral("AboutBox")).size(), 1);
    const QPointer<TAboutBox> watched(box);
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(watched.isNull());
  }

 private:
  TForm1* form_ = nullptr;
};

GONIOGRID_UI_TEST_MAIN(THelpTest)

#include "goniogrid_help_test.moc"
