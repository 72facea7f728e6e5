/*
 * Shows the tiling that the chosen paper, orientation, margin and overlap give for the dialog's
 * run, and keeps that view current. A change to any of the four inputs reruns Update. Update asks
 * picture::TilesFor for the tiling and shows either its summary or the exception's message. It
 * also stores the page count and enables OK only when the count is above zero. Options maps the
 * combo indices back through kPapers and kOrientations, so the combos' items must stay in those
 * arrays' order. The run is held by reference and must outlive the dialog.
 */
#include "ui/tile_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "numbers/exception.h"
#include "ui/qtext.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

// The paper combo's items are added in this order, so item i stands for kPapers[i].
constexpr plot::TPaper kPapers[] = {plot::TPaper::A4, plot::TPaper::A3, plot::TPaper::A2,
                                    plot::TPaper::Letter};
// Must match the order of the three texts added to the orientation combo in the constructor.
constexpr plot::TOrientation kOrientations[] = {
    plot::TOrientation::Automatic, plot::TOrientation::Portrait, plot::TOrientation::Landscape};

QString PaperText(plot::TPaper paper) {
  const std::string_view name = plot::PaperName(paper);
  // The size is passed explicitly because a string_view need not end in a null.
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// A number of millimetres, with "." or "," before its decimals: a comma is
// shown as the point it stands for as soon as it is typed. (The grid's fields
// keep "." alone.)
class TMillimetreBox : public QDoubleSpinBox {
 public:
  using QDoubleSpinBox::QDoubleSpinBox;

  QValidator::State validate(QString& input, int& pos) const override {
    input.replace(QLatin1Char(','), QLatin1Char('.'));
    return QDoubleSpinBox::validate(input, pos);
  }

  // Works on a copy because the text is const, so the parser under the C locale set in Millimetres
  // sees only points.
  double valueFromText(const QString& text) const override {
    return QDoubleSpinBox::valueFromText(QString(text).replace(QLatin1Char(','), QLatin1Char('.')));
  }
};

QDoubleSpinBox* Millimetres(qreal value, QWidget* parent) {
  auto* box = new TMillimetreBox(parent);
  // The C locale keeps "." as the separator whatever the system locale is, which is what the comma
  // replacement relies on. The range is 0 to 100 mm with one decimal; a step from 10 gives 11.
  box->setLocale(QLocale::c());
  box->setDecimals(1);
  box->setRange(0, 100);
  box->setSingleStep(1);
  box->setValue(value);
  return box;
}

}  // namespace

// Every widget is parented to the dialog, so Qt deletes them with it.
TTileDialog::TTileDialog(const road::TRunRecord& run, QWidget* parent)
    : QDialog(parent),
      run_(run),
      paper_(new QComboBox(this)),
      orientation_(new QComboBox(this)),
      margin_(Millimetres(picture::kTileMarginMm, this)),
      overlap_(Millimetres(picture::kTileOverlapMm, this)),
      pages_(new QLabel(this)),
      note_(new QLabel(Q(texts::kPrintAtFullSize), this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
  setWindowTitle(Q(texts::kTileDialogTitle));
  margin_->setObjectName(QStringLiteral("TileMargin"));
  overlap_->setObjectName(QStringLiteral("TileOverlap"));
  for (const plot::TPaper paper : kPapers) paper_->addItem(PaperText(paper));
  for (const std::u16string_view text :
       {texts::kOrientationAutomatic, texts::kPortrait, texts::kLandscape})
    orientation_->addItem(Q(text));
  pages_->setWordWrap(true);
  note_->setWordWrap(true);
  QFont bold = note_->font();
  bold.setBold(true);
  note_->setFont(bold);

  auto* form = new QFormLayout;
  form->addRow(Q(texts::kPaper), paper_);
  form->addRow(Q(texts::kOrientation), orientation_);
  form->addRow(Q(texts::kMargin), margin_);
  form->addRow(Q(texts::kOverlap), overlap_);
  form->addRow(Q(texts::kPages), pages_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(note_);
  layout->addWidget(buttons_);
  setMinimumWidth(420);

  // Each input's change recomputes the pages. The call at the end fills the label and sets OK
  // before the dialog is first shown.
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(paper_, &QComboBox::currentIndexChanged, this, &TTileDialog::Update);
  connect(orientation_, &QComboBox::currentIndexChanged, this, &TTileDialog::Update);
  connect(margin_, &QDoubleSpinBox::valueChanged, this, &TTileDialog::Update);
  connect(overlap_, &QDoubleSpinBox::valueChanged, this, &TTileDialog::Update);
  Update();
}

picture::TTileOptions TTileDialog::Options() const {
  picture::TTileOptions options;
  // std::max turns the index -1 of a combo with no current item into 0, keeping the lookup inside
  // the array.
  options.Paper = kPapers[std::max(0, paper_->currentIndex())];
  options.Orientation = kOrientations[std::max(0, orientation_->currentIndex())];
  options.MarginMm = margin_->value();
  options.OverlapMm = overlap_->value();
  return options;
}

void TTileDialog::SetOptions(const picture::TTileOptions& options) {
  // The bounds 4 and 3 are the arrays' lengths. A value found in neither array leaves its combo as
  // it was.
  for (int i = 0; i < 4; ++i)
    if (kPapers[i] == options.Paper) paper_->setCurrentIndex(i);
  for (int i = 0; i < 3; ++i)
    if (kOrientations[i] == options.Orientation) orientation_->setCurrentIndex(i);
  margin_->setValue(options.MarginMm);
  overlap_->setValue(options.OverlapMm);
  // Setting an unchanged index or value emits no signal, so Update is called here to refresh
  // anyway.
  Update();
}

QString TTileDialog::PagesText() const {
  return pages_->text();
}

QString TTileDialog::NoteText() const {
  return note_->text();
}

bool TTileDialog::MakesPages() const {
  // Reads the state that Update gave the OK button rather than page_count_.
  return buttons_->button(QDialogButtonBox::Ok)->isEnabled();
}

void TTileDialog::accept() {
  // Only a count above plot::kManyPages asks first. Any answer but Yes returns and leaves the
  // dialog open.
  if (page_count_ > static_cast<size_t>(plot::kManyPages)) {
    QString pages = PagesText();
    // The summary begins with a capital. It is lowercased here so it can sit in the middle of the
    // question.
    pages[0] = pages[0].toLower();
    const QString question = Q(texts::kManyPagesStart) + QString::number(plot::kManyPages) +
                             Q(texts::kManyPagesMiddle) + pages + Q(texts::kManyPagesEnd);
    if (QMessageBox::question(this, windowTitle(), question, QMessageBox::Yes | QMessageBox::No,
                              QMessageBox::No) != QMessageBox::Yes)
      return;
  }
  QDialog::accept();
}

void TTileDialog::Update() {
  const picture::TTileOptions options = Options();
  // Reset before the try so that a thrown tiling leaves the count at 0 and OK disabled.
  page_count_ = 0;
  try {
    const plot::TTiling tiling = picture::TilesFor(run_, options);
    pages_->setText(Q(texts::kAssemblyAnd) +
                    picture::TilingSummary(tiling, PaperText(options.Paper)));
    page_count_ = plot::PdfPageCount(tiling);
  } catch (const Exception& e) {
    // The exception's message, ended with a point, replaces the summary.
    pages_->setText(QString::fromStdU16String(e.Message()) + QLatin1Char('.'));
  }
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(page_count_ > 0);
}

}  // namespace goniogrid::ui
