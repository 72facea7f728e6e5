// The SVG writer: well-formed SVG with the marks where they were painted,
// one group per run of marks of one style, written out piece by piece while
// the sheet is painted.
#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>
#include <QtTest/QtTest>
#include <map>
#include <vector>

#include "picture/sheet_export.h"
#include "picture/svg_writer.h"
#include "run_capture.h"

namespace goniogrid::picture {
namespace {

// An element of the document with its attributes and text, and the
// attributes of the group around it.
struct TElement {
  QString Name;
  std::map<QString, QString> Attributes;
  std::map<QString, QString> Group;
  QString Text;
  int GroupIndex = -1;  // which group, in order; -1 outside every group
};

// Reads the document back; fails the test when it is not well-formed.
std::vector<TElement> Elements(const QByteArray& svg, int* groups = nullptr) {
  std::vector<TElement> elements;
  QXmlStreamReader reader(svg);
  std::map<QString, QString> group;
  int group_index = -1, depth_in_group = 0;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement()) {
      std::map<QString, QString> attributes;
      for (const QXmlStreamAttribute& a : reader.attributes())
        attributes[a.qualifiedName().toString()] = a.value().toString();
      if (reader.name() == QLatin1String("g")) {
        if (depth_in_group > 0) {
          qWarning("a group inside a group");
          return {};
        }
        group = attributes;
        ++group_index;
        depth_in_group = 1;
        continue;
      }
      TElement e{reader.name().toString(),
                 attributes,
                 depth_in_group > 0 ? group : std::map<QString, QString>{},
                 {},
                 depth_in_group > 0 ? group_index : -1};
      if (e.Name == QLatin1String("text") || e.Name == QLatin1String("title") ||
          e.Name == QLatin1String("desc"))
        e.Text = reader.readElementText();
      elements.push_back(e);
    } else if (reader.isEndElement() && reader.name() == QLatin1String("g")) {
      depth_in_group = 0;
    }
  }
  if (reader.hasError()) {
    qWarning("%s", qPrintable(reader.errorString()));
    return {};
  }
  if (groups != nullptr) *groups = group_index + 1;
  return elements;
}

double Number(const TElement& e, const char* name) {
  return e.Attributes.at(QString::fromLatin1(name)).toDouble();
}

// Counts the writes that reach it and the largest.
class TCountingDevice : public QIODevice {
 public:
  TCountingDevice() { open(QIODevice::WriteOnly); }
  qint64 Writes = 0, Largest = 0, Total = 0;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 size) override {
    ++Writes;
    Largest = std::max(Largest, size);
    Total += size;
    return size;
  }
};

}  // namespace

class SvgWriterTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Each kind of mark as painted, in user units of one point: the header's
  // size in millimetres, the escaped title and texts, and the styles in the
  // groups.
  void MarksAreWhereTheyWerePainted() {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    {
      TSvgWriter writer(buffer, QSize(720, 360), 72, QStringLiteral("Сетка <1:1000> & co"),
                        QStringLiteral("line 1\nline 2"));
      QPainter painter(&writer);
      QPen pen(QColor(0x1f, 0x5f, 0xbf), 0.5);
      pen.setCapStyle(Qt::FlatCap);
      painter.setPen(pen);
      painter.drawLine(QPointF(10, 20), QPointF(30, 40));
      painter.drawRect(QRectF(1, 2, 3, 4));
      QPainterPath path(QPointF(0, 0));
      path.cubicTo(QPointF(1, 2), QPointF(3, 4), QPointF(5, 6));
      painter.drawPath(path);
      painter.setPen(Qt::NoPen);
      painter.setBrush(QColor(0x10, 0x10, 0x10));
      painter.drawEllipse(QPointF(100, 50), 2.5, 2.5);
      painter.drawEllipse(QPointF(200, 50), 4, 2);
      painter.setPen(QColor(0xb0, 0x30, 0x30));
      painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
      painter.drawText(QPointF(7, 8), QStringLiteral("a<b & \"c\" 23°"));
    }
    int groups = 0;
    const std::vector<TElement> elements = Elements(svg, &groups);
    QCOMPARE(elements.size(), 9u);  // svg, title, desc and the seven marks
    const TElement& root = elements[0];
    QCOMPARE(root.Name, QStringLiteral("svg"));
    QCOMPARE(root.Attributes.at(QStringLiteral("width")), QStringLiteral("254mm"));
    QCOMPARE(root.Attributes.at(QStringLiteral("height")), QStringLiteral("127mm"));
    QCOMPARE(root.Attributes.at(QStringLiteral("viewBox")), QStringLiteral("0 0 720 360"));
    QCOMPARE(elements[1].Text, QStringLiteral("Сетка <1:1000> & co"));
    QCOMPARE(elements[2].Text, QStringLiteral("line 1\nline 2"));

    const TElement& line = elements[3];
    QCOMPARE(line.Name, QStringLiteral("line"));
    QCOMPARE(Number(line, "x1"), 10.0);
    QCOMPARE(Number(line, "y2"), 40.0);
    QCOMPARE(line.Group.at(QStringLiteral("stroke")), QStringLiteral("#1f5fbf"));
    QCOMPARE(line.Group.at(QStringLiteral("stroke-width")), QStringLiteral("0.5"));
    QCOMPARE(line.Group.at(QStringLiteral("stroke-linecap")), QStringLiteral("butt"));
    QCOMPARE(line.Group.at(QStringLiteral("fill")), QStringLiteral("none"));
    const TElement& rect = elements[4];
    QCOMPARE(rect.Name, QStringLiteral("rect"));
    QCOMPARE(Number(rect, "width"), 3.0);
    QCOMPARE(rect.GroupIndex, line.GroupIndex);  // the same pen: the same group
    QCOMPARE(elements[5].Attributes.at(QStringLiteral("d")), QStringLiteral("M0,0 C1,2 3,4 5,6"));

    const TElement& circle = elements[6];
    QCOMPARE(circle.Name, QStringLiteral("circle"));
    QCOMPARE(Number(circle, "cx"), 100.0);
    QCOMPARE(Number(circle, "r"), 2.5);
    QCOMPARE(circle.Group.at(QStringLiteral("fill")), QStringLiteral("#101010"));
    QCOMPARE(circle.Group.at(QStringLiteral("stroke")), QStringLiteral("none"));
    QCOMPARE(elements[7].Name, QStringLiteral("ellipse"));
    QCOMPARE(Number(elements[7], "ry"), 2.0);
    QCOMPARE(elements[7].GroupIndex, circle.GroupIndex);

    const TElement& text = elements[8];
    QCOMPARE(text.Name, QStringLiteral("text"));
    QCOMPARE(text.Text, QStringLiteral("a<b & \"c\" 23°"));
    QCOMPARE(Number(text, "x"), 7.0);
    QCOMPARE(text.Group.at(QStringLiteral("fill")), QStringLiteral("#b03030"));
    QCOMPARE(text.Group.at(QStringLiteral("font-family")), QStringLiteral("DejaVu Sans"));
    QCOMPARE(text.Group.at(QStringLiteral("font-size")), QStringLiteral("9"));
    QCOMPARE(text.Group.count(QStringLiteral("transform")), 0u);
    QCOMPARE(groups, 3);  // the pen, the brush, the text
  }

  // The turned text: its group has the painter's transform.
  void TurnedTextCarriesItsTransform() {
    QByteArray svg;
    QBuffer buffer(&svg);
    buffer.open(QIODevice::WriteOnly);
    {
      TSvgWriter writer(buffer, QSize(100, 100), 72, QString(), QString());
      QPainter painter(&writer);
      painter.translate(100, 200);
      painter.rotate(-90);
      painter.drawText(QPointF(1, 2), QStringLiteral("up"));
    }
    const std::vector<TElement> elements = Elements(svg);
    QCOMPARE(elements.back().Text, QStringLiteral("up"));
    QCOMPARE(elements.back().Group.at(QStringLiteral("transform")),
             QStringLiteral("matrix(0,-1,1,0,100,200)"));
  }

  // On the sheets all the rings share one group and all the dots another,
  // and every group has a style of its own: a few groups for the whole sheet.
  void EachKindOfMarkInOneGroup() {
    for (const test::TCapturedRun& run : test::SampleRuns()) {
      int groups = 0;
      const std::vector<TElement> elements = Elements(SvgBytes(run.Record), &groups);
      QVERIFY(!elements.empty());
      size_t points = 0;
      for (const road::TRunCurve& curve : run.Record.Curves) points += curve.Points.size();
      std::map<int, size_t> circles_in_group;
      for (const TElement& e : elements)
        if (e.Name == QLatin1String("circle")) ++circles_in_group[e.GroupIndex];
      if (points == 0) continue;
      QCOMPARE(circles_in_group.size(), 2u);
      for (const auto& [group, circles] : circles_in_group) QCOMPARE(circles, points);
      QVERIFY2(groups <= 20, qPrintable(QString::number(groups)));
    }
  }

  // A large sheet reaches the device in pieces of at most 64 KiB and a
  // little, never as one document.
  void LargeSheetIsWrittenInPieces() {
    // 10 x 10 km at 1:1000: 14,078 points, some 1.7 MB of SVG.
    const test::TCapturedRun run = test::CaptureRun({{test::F::Xs, u"0"},
                                                     {test::F::Xn, u"10000"},
                                                     {test::F::Yw, u"0"},
                                                     {test::F::Ye, u"10000"},
                                                     {test::F::Xa, u"-659"},
                                                     {test::F::Ya, u"6606"},
                                                     {test::F::Xb, u"2171"},
                                                     {test::F::Yb, u"5102"},
                                                     {test::F::Scale, u"1000"}});
    TCountingDevice device;
    WriteSvg(device, run.Record);
    QVERIFY2(device.Total > 1 << 20, qPrintable(QString::number(device.Total)));
    QVERIFY(device.Writes > 10);
    QVERIFY2(device.Largest <= (1 << 16) + 4096, qPrintable(QString::number(device.Largest)));
    QCOMPARE(QByteArray::number(device.Total), QByteArray::number(SvgBytes(run.Record).size()));
  }
};

}  // namespace goniogrid::picture

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  goniogrid::picture::SvgWriterTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "goniogrid_svg_writer_test.moc"
