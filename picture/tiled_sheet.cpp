#include "picture/tiled_sheet.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "formats/safe_write.h"
#include "numbers/exception.h"
#include "picture/grid_picture.h"
#include "picture/labels.h"
#include "picture/overlay.h"
#include "picture/page_labels.h"
#include "picture/sheet_export.h"
#include "picture/style.h"
#include "picture/text.h"
#include "picture/texts.h"

namespace goniogrid::picture {
namespace {

constexpr qreal kMmPerPt = 25.4 / 72;
constexpr qreal kPdfDpi = 1200;

// The bands of a page, millimetres (plot/tiles.h).
constexpr qreal kBandTop = plot::kPageBandTop;
constexpr qreal kBandBottom = plot::kPageBandBottom;
constexpr qreal kBandSide = plot::kPageBandSide;
constexpr qreal kBandGap = plot::kPageBandGap;
constexpr qreal kMarkLine = plot::kPageMarkLine;
constexpr qreal kScaleBarHeight = 1.2;

const QColor kMarkColor(0, 0, 0);
const QColor kTileColor(0xc0, 0x40, 0x10);
const QColor kScaleGrey(0x99, 0x99, 0x99);

QString Plain(std::u16string_view text) {
  return Q(text);
}

std::u16string TooMany() {
  return std::u16string(texts::kTooManyPages) + Text(plot::kMostTiles).toStdU16String() +
         std::u16string(texts::kTooManyPagesEnd);
}

// "ряд 2, колонка 3 — лист 6"
QString ShortName(const plot::TTile& tile) {
  return QString::fromStdU16String(plot::TileShortName(tile));
}

// Millimetres on the page to device units.
class TPage {
 public:
  TPage(QPainter& painter, qreal dpi) : painter_(painter), u_(dpi / 25.4) {}

  qreal U() const { return u_; }
  QPointF P(qreal x, qreal y) const { return {x * u_, y * u_}; }
  QRectF R(const plot::TMmRect& r) const {
    return {static_cast<qreal>(r.Left) * u_, static_cast<qreal>(r.Top) * u_,
            static_cast<qreal>(r.Width) * u_, static_cast<qreal>(r.Height) * u_};
  }
  QPainter& Painter() const { return painter_; }

  QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, painter_.device()); }

  // Text with its box's left, centre or right at x and its box's top at y
  // (millimetres); `align` -1, 0 or 1.
  QRectF Text(const QFont& font, const QString& text, qreal x, qreal y, int align,
              const QColor& color = kBoardColor) const {
    const QFontMetricsF m = Metrics(font);
    const qreal width = m.horizontalAdvance(text);
    const qreal left = x * u_ - (align + 1) * width / 2;
    const QRectF box(left, y * u_, width, m.ascent() + m.descent());
    painter_.setFont(font);
    painter_.setPen(color);
    DrawCentred(painter_, box.center(), text);
    return box;
  }

  // Turned text centred at (x, y) millimetres, reading upwards (-90) or
  // downwards (90).
  void Turned(const QFont& font, const QString& text, qreal x, qreal y, qreal angle) const {
    painter_.save();
    painter_.setFont(font);
    painter_.setPen(kBoardColor);
    painter_.translate(P(x, y));
    painter_.rotate(angle);
    DrawCentred(painter_, QPointF(0, 0), text);
    painter_.restore();
  }

  void Line(qreal x1, qreal y1, qreal x2, qreal y2) const {
    painter_.drawLine(P(x1, y1), P(x2, y2));
  }

  // The ten centimetres of the scale bar from (x, y), black and grey by
  // turns, no outline: its ends are the ends of the ten centimetres.
  void ScaleBar(qreal x, qreal y) const {
    for (int cm = 0; cm < 10; ++cm) {
      painter_.fillRect(QRectF(P(x + cm * 10, y), P(x + cm * 10 + 10, y + kScaleBarHeight)),
                        cm % 2 == 0 ? QColor(Qt::black) : kScaleGrey);
    }
  }

 private:
  QPainter& painter_;
  qreal u_;
};

// A registration cross: two arms and a ring, centred at (x, y) millimetres.
void Cross(const TPage& page, qreal x, qreal y, qreal arm) {
  page.Line(x - arm, y, x + arm, y);
  page.Line(x, y - arm, x, y + arm);
  page.Painter().drawEllipse(page.P(x, y), arm / 2 * page.U(), arm / 2 * page.U());
}

void PaintTile(const TPage& page, const road::TRunRecord& run, const TPictureLayout& layout,
               const TPicturePlan& plan, const TPagePart& part, const plot::TTiling& tiling,
               const plot::TTile& tile) {
  QPainter& painter = page.Painter();
  const plot::TMmRect& w = tiling.WindowOnPage;
  const qreal left = static_cast<qreal>(w.Left), top = static_cast<qreal>(w.Top);
  const qreal right = static_cast<qreal>(w.Right()), bottom = static_cast<qreal>(w.Bottom());

  // The sheet through the window.
  const QRectF shown = page.R(tile.Window);
  painter.save();
  painter.setClipRect(page.R(w));
  painter.translate(page.P(left, top) - shown.topLeft());
  PaintPagePart(painter, run, layout, plan, shown, part);
  painter.restore();

  const plot::TTile* up = tiling.At(tile.Row - 1, tile.Column);
  const plot::TTile* down = tiling.At(tile.Row + 1, tile.Column);
  const plot::TTile* before = tiling.At(tile.Row, tile.Column - 1);
  const plot::TTile* after = tiling.At(tile.Row, tile.Column + 1);

  // Crop marks on the cut lines within the overlaps, out in the bands, and
  // the crosses in the shared corners (plot::PageMarks).
  painter.setPen(Pen(kMarkColor, kMarkLine * page.U()));
  painter.setBrush(Qt::NoBrush);
  const plot::TPageMarks marks = plot::PageMarks(tiling, tile);
  for (const plot::TPageLine& cut : marks.Cuts) page.Line(cut.X1, cut.Y1, cut.X2, cut.Y2);
  for (const auto& [x, y] : marks.Crosses) Cross(page, x, y, marks.CrossArm);

  // The title and the page's name above, the neighbours at their edges.
  const QFont note = SheetFont(7);
  QFont name_font = SheetFont(8);
  name_font.setBold(true);
  const qreal margin = static_cast<qreal>(tiling.Frame.Margin);
  const QString name = picture::TileName(tiling, tile);
  const QRectF name_box = page.Text(name_font, name, right, margin, 1);
  const qreal room = name_box.left() / page.U() - left - 3;
  page.Text(note, page.Metrics(note).elidedText(SheetTitle(run), Qt::ElideRight, room * page.U()),
            left, margin + 0.4, -1);
  const qreal line = (page.Metrics(note).ascent() + page.Metrics(note).descent()) / page.U();
  const qreal middle_x = (left + right) / 2, middle_y = (top + bottom) / 2;
  if (up)
    page.Text(note, QStringLiteral("\u2191 ") + ShortName(*up), middle_x, top - kBandGap - line, 0);
  if (down)
    page.Text(note, QStringLiteral("\u2193 ") + ShortName(*down), middle_x, bottom + kBandGap, 0);
  // Turned so that the arrow, upright in the text, points outwards.
  if (before)
    page.Turned(note, QStringLiteral("\u2191 ") + ShortName(*before), left - kBandSide / 2,
                middle_y, -90);
  if (after)
    page.Turned(note, QStringLiteral("\u2191 ") + ShortName(*after), right + kBandSide / 2,
                middle_y, 90);

  // The scale bar with its caption at the foot.
  const qreal bar = bottom + kBandGap + line + 1;
  page.ScaleBar(left, bar);
  page.Text(note, Plain(texts::kScaleBar), left + 102, bar + kScaleBarHeight / 2 - line / 2, -1);
}

// Text wrapped to a width, its top at y (millimetres); returns the height.
qreal Paragraph(const TPage& page, const QFont& font, const QString& text, qreal x, qreal y,
                qreal width) {
  QPainter& painter = page.Painter();
  painter.setFont(font);
  painter.setPen(kBoardColor);
  const QRectF area(page.P(x, y), QSizeF(width * page.U(), 1e6));
  const QRectF used = page.Metrics(font).boundingRect(area, Qt::TextWordWrap, text);
  painter.drawText(QRectF(area.topLeft(), QSizeF(area.width(), used.height())), Qt::TextWordWrap,
                   text);
  return used.height() / page.U();
}

TAssemblyPage PaintAssembly(const TPage& page, const road::TRunRecord& run,
                            const plot::TTiling& tiling, const QString& paper,
                            const TPictureOverlay& overlay) {
  QPainter& painter = page.Painter();
  const qreal margin = static_cast<qreal>(tiling.Frame.Margin);
  const qreal left = margin;
  const qreal width = static_cast<qreal>(tiling.Paper.Width) - 2 * margin;
  const qreal bottom = static_cast<qreal>(tiling.Paper.Height) - margin;

  QFont head = SheetFont(11);
  head.setBold(true);
  const QFont body = SheetFont(8);
  qreal y = margin;
  y += page.Text(head, Plain(texts::kAssembly), left, y, -1).height() / page.U() + 1;
  y += Paragraph(page, body, SheetTitle(run), left, y, width) + 0.5;
  // Two families: their base pairs, each in its colour.
  if (overlay.Earlier) {
    for (const TLegendEntry& entry : LegendEntries(run, *overlay.Earlier)) {
      const QString text = page.Metrics(body).elidedText(picture::FamilyText(entry), Qt::ElideRight,
                                                         width * page.U());
      const QColor& color = entry.Earlier ? kSecondArcColor : kArcColor;
      y += page.Text(body, text, left, y, -1, color).height() / page.U() + 0.5;
    }
  }
  // A line kept for the fix's note, written once the reduced picture is
  // planned: its ellipse is enlarged for the reduced scale.
  std::optional<qreal> note_y;
  if (overlay.FixMarks && overlay.Fix) {
    note_y = y;
    y += page.Metrics(body).height() / page.U() + 0.5;
  }
  y += Paragraph(page, body, TilingSummary(tiling, paper), left, y, width) + 3;

  // The notes at the foot: print at full size, the scale bar, how to join.
  const QFontMetricsF m = page.Metrics(body);
  const auto height_of = [&](const QString& text) {
    return m.boundingRect(QRectF(0, 0, width * page.U(), 1e6), Qt::TextWordWrap, text).height() /
           page.U();
  };
  const QString full_size = Plain(texts::kPrintAtFullSize);
  const QString join = Plain(texts::kHowToJoin);
  const qreal notes = height_of(full_size) + 1.5 + kScaleBarHeight + 2.5 + height_of(join);
  qreal foot = bottom - notes;
  foot += Paragraph(page, body, full_size, left, foot, width) + 1.5;
  page.ScaleBar(left, foot);
  page.Text(SheetFont(7), Plain(texts::kScaleBar), left + 102,
            foot + kScaleBarHeight / 2 - m.height() / page.U() / 2, -1);
  foot += kScaleBarHeight + 2.5;
  Paragraph(page, body, join, left, foot, width);

  // The sheet reduced into the room between, the pages' cuts outlined.
  const plot::TTile& first = tiling.Tiles.front();
  const plot::TTile& last = tiling.Tiles.back();
  const qreal ex = static_cast<qreal>(first.Window.Left);
  const qreal ey = static_cast<qreal>(first.Window.Top);
  const qreal ew = static_cast<qreal>(last.Window.Right()) - ex;
  const qreal eh = static_cast<qreal>(last.Window.Bottom()) - ey;
  QRectF room;
  qreal f = 0;
  QPointF origin;
  // Sheet millimetres to the page's device units.
  const auto at = [&](qreal sx, qreal sy) {
    return page.P(origin.x() + (sx - ex) * f, origin.y() + (sy - ey) * f);
  };
  const auto cut = [&](const plot::TTile& tile) {
    return QRectF(at(static_cast<qreal>(tile.Cut.Left), static_cast<qreal>(tile.Cut.Top)),
                  at(static_cast<qreal>(tile.Cut.Right()), static_cast<qreal>(tile.Cut.Bottom())));
  };
  TAssemblyPage shown;
  // The room below `top`; false when there is none.
  const auto reduce = [&](qreal top) {
    room = QRectF(left, top, width, bottom - notes - 3 - top);
    if (!(room.width() > 0 && room.height() > 0 && ew > 0 && eh > 0)) return false;
    f = std::min({room.width() / ew, room.height() / eh, 1.0});
    origin = QPointF(room.left() + (room.width() - ew * f) / 2,
                     room.top() + (room.height() - eh * f) / 2);
    shown.Cells.clear();
    for (const plot::TTile& tile : tiling.Tiles) shown.Cells.push_back(cut(tile));
    return true;
  };
  if (!reduce(y)) return shown;
  std::vector<QString> numbers, places;
  for (const plot::TTile& tile : tiling.Tiles) {
    numbers.push_back(QString::number(tile.Number));
    places.push_back(Plain(texts::kRow) + QString::number(tile.Row + 1) + Plain(texts::kColumn) +
                     QString::number(tile.Column + 1));
  }
  shown.Labels = PlaceCellLabels(shown.Cells, numbers, places, painter.device(), page.U());
  // Numbers too small to read are left out, and the page says so; the
  // smaller room the note leaves has no more room for them.
  if (shown.Labels.NumberPt == 0) {
    y += Paragraph(page, body, Plain(texts::kPageNumbersLeftOut), left, y, width) + 3;
    if (!reduce(y)) return shown;
  }

  const plot::TMapFrame frame = plot::MapFrame(run);
  const TSheet sheet = SheetFor(frame);
  const qreal u = page.U();
  TPictureLayout layout;
  layout.UnitsPerCm = 10 * f * u;
  layout.SouthWest = at(sheet.SouthWestPt.x() * kMmPerPt, sheet.SouthWestPt.y() * kMmPerPt);
  layout.Page = QRectF(page.P(room.left(), room.top()), page.P(room.right(), room.bottom()));
  layout.LabelFont = SheetFont(6);
  layout.SmallFont = SheetFont(5);
  layout.MarginFont = SheetFont(6);
  layout.BoardLine = 0.25 * u;
  layout.ArcLine = 0.2 * u;
  layout.ThinLine = 0.08 * u;
  layout.PointRadius = 0.35 * u;
  layout.TickLength = 0.6 * u;
  layout.MajorTickLength = 1.2 * u;
  layout.Gap = 1.2 * u;
  layout.PointerLength = 4 * u;
  const qreal longest = std::max(std::fabs(static_cast<qreal>(frame.Width)),
                                 std::fabs(static_cast<qreal>(frame.Height)));
  layout.Ticks =
      plot::ChooseTicks(layout.UnitsPerCm, std::max(1.5 * u, longest / 2000 * layout.UnitsPerCm));
  const TPicturePlan plan = PlanPicture(run, layout, painter.device(), overlay);
  // The page is for finding a page on: the curves, and of the points only
  // as many as mark where they lie, none closer than about 3 mm (eight of
  // their radii) to another; the pages show them all.
  PaintThinnedPicture(painter, run, layout, plan, 8 * layout.PointRadius);
  if (note_y && plan.Fix && plan.Fix->Position) {
    page.Text(body,
              page.Metrics(body).elidedText(QString::fromStdU16String(plan.Fix->Note),
                                            Qt::ElideRight, width * page.U()),
              left, *note_y, -1, kFixColor);
  }

  // The cuts, each line once: the outline and the lines between the pages.
  painter.setPen(Pen(kTileColor, 0.3 * u));
  painter.setBrush(Qt::NoBrush);
  const QRectF all = shown.Cells.front().united(shown.Cells.back());
  painter.drawRect(all);
  for (int column = 1; column < tiling.Columns; ++column) {
    const qreal x = cut(*tiling.At(0, column)).left();
    painter.drawLine(QPointF(x, all.top()), QPointF(x, all.bottom()));
  }
  for (int row = 1; row < tiling.Rows; ++row) {
    const qreal at_y = cut(*tiling.At(row, 0)).top();
    painter.drawLine(QPointF(all.left(), at_y), QPointF(all.right(), at_y));
  }
  // Each number on a paper-coloured ground, the row and column beside it.
  const TCellLabels& labels = shown.Labels;
  const auto paint = [&](const TCellLabel& label, const QFont& font) {
    painter.fillRect(label.Ground, Qt::white);
    painter.setFont(font);
    painter.setPen(kTileColor);
    DrawCentred(painter, label.Box.center(), label.Text);
  };
  for (size_t i = 0; i < labels.Numbers.size(); ++i) {
    paint(labels.Numbers[i], PageNumberFont(labels.NumberPt));
    if (labels.Places[i]) paint(*labels.Places[i], PagePlaceFont());
  }
  return shown;
}

}  // namespace

plot::TTileFrame TileFrame(qreal margin_mm, qreal overlap_mm) {
  return plot::PageFrame(margin_mm, overlap_mm);
}

plot::TTiling TilesFor(const road::TRunRecord& run, plot::TPaperSize upright,
                       plot::TOrientation orientation, qreal margin_mm, qreal overlap_mm) {
  const TSheet sheet = SheetFor(plot::MapFrame(run));
  const plot::TTilingResult result =
      plot::TileSheetOn(sheet.SizePt.width() * kMmPerPt, sheet.SizePt.height() * kMmPerPt, upright,
                        orientation, TileFrame(margin_mm, overlap_mm));
  switch (result.Fault) {
    case plot::TTilingFault::None:
      return result.Tiling;
    case plot::TTilingFault::NoRoom:
      throw Exception(std::u16string(texts::kNoRoomOnPage));
    case plot::TTilingFault::TooManyPages:
      throw Exception(TooMany());
    case plot::TTilingFault::BadLength:
      break;
  }
  throw Exception(std::u16string(texts::kBadTileLength));
}

plot::TTiling TilesFor(const road::TRunRecord& run, const TTileOptions& options) {
  return TilesFor(run, plot::PaperSize(options.Paper), options.Orientation, options.MarginMm,
                  options.OverlapMm);
}

QString TileName(const plot::TTiling& tiling, const plot::TTile& tile) {
  return QString::fromStdU16String(plot::TileName(tiling, tile));
}

QString TilingSummary(const plot::TTiling& tiling, const QString& paper) {
  return QString::fromStdU16String(plot::TilingSummary(tiling, paper.toStdU16String()));
}

void PaintTiledPages(QPagedPaintDevice& device, const road::TRunRecord& run,
                     const plot::TTiling& tiling, const QString& paper,
                     const road::TRunRecord* earlier, const survey::TFixShown* fix) {
  const qreal dpi = device.logicalDpiX();
  const plot::TMapFrame frame = plot::MapFrame(run);
  const TSheet sheet = SheetFor(frame);
  const TPictureLayout layout = SheetLayout(frame, sheet, dpi);
  QPainter painter;
  if (!painter.begin(&device)) throw Exception(std::u16string(texts::kCannotPaint));
  painter.setRenderHint(QPainter::Antialiasing, true);
  const TPage page(painter, dpi);
  const TPictureOverlay overlay = SheetOverlay(earlier, fix);
  const TPicturePlan plan = PlanPicture(run, layout, &device, overlay);
  PaintAssembly(page, run, tiling, paper, overlay);
  // What each page shows of the sheet, found for all of them at once.
  std::vector<QRectF> windows;
  for (const plot::TTile& tile : tiling.Tiles) windows.push_back(page.R(tile.Window));
  const std::vector<TPagePart> parts = PageParts(run, layout, plan, windows);
  for (size_t i = 0; i < tiling.Tiles.size(); ++i) {
    device.newPage();
    PaintTile(page, run, layout, plan, parts[i], tiling, tiling.Tiles[i]);
  }
  painter.end();
}

TAssemblyPage PaintAssemblyPage(QPaintDevice& device, const road::TRunRecord& run,
                                const plot::TTiling& tiling, const QString& paper,
                                const road::TRunRecord* earlier, const survey::TFixShown* fix) {
  QPainter painter;
  if (!painter.begin(&device)) throw Exception(std::u16string(texts::kCannotPaint));
  painter.setRenderHint(QPainter::Antialiasing, true);
  const TPictureOverlay overlay = SheetOverlay(earlier, fix);
  TAssemblyPage shown =
      PaintAssembly(TPage(painter, device.logicalDpiX()), run, tiling, paper, overlay);
  painter.end();
  return shown;
}

QByteArray TiledPdfBytes(const road::TRunRecord& run, const TTileOptions& options,
                         const road::TRunRecord* earlier, const survey::TFixShown* fix) {
  const plot::TTiling tiling = TilesFor(run, options);
  QPageSize::PageSizeId id = QPageSize::A4;
  switch (options.Paper) {
    case plot::TPaper::A4:
      break;
    case plot::TPaper::A3:
      id = QPageSize::A3;
      break;
    case plot::TPaper::A2:
      id = QPageSize::A2;
      break;
    case plot::TPaper::Letter:
      id = QPageSize::Letter;
      break;
  }
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  {
    QPdfWriter writer(&buffer);
    writer.setPageLayout(QPageLayout(
        QPageSize(id), tiling.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
        QMarginsF(0, 0, 0, 0)));
    writer.setResolution(static_cast<int>(kPdfDpi));
    writer.setTitle(SheetTitle(run));
    writer.setCreator(QStringLiteral("goniogrid"));
    PaintTiledPages(
        writer, run, tiling,
        QString::fromLatin1(plot::PaperName(options.Paper).data(),
                            static_cast<qsizetype>(plot::PaperName(options.Paper).size())),
        earlier, fix);
  }
  return data;
}

void SaveTiledPdf(const std::string& path, const road::TRunRecord& run, const TTileOptions& options,
                  const road::TRunRecord* earlier, const survey::TFixShown* fix) {
  const QByteArray pdf = TiledPdfBytes(run, options, earlier, fix);
  formats::SafeWriteFile(path, std::string_view(pdf.constData(), static_cast<size_t>(pdf.size())));
}

}  // namespace goniogrid::picture
