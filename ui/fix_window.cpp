#include "ui/fix_window.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QStringList>

#include "numbers/float_to_str.h"
#include "plot/map_frame.h"
#include "survey/fix_report.h"
#include "ui/application.h"
#include "ui/edit_field.h"
#include "ui/qtext.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

QString Number(ext::Ext value) {
  return QString::fromStdU16String(FloatToStr(value));
}

QString Lines(const std::vector<std::u16string>& lines) {
  QStringList list;
  for (const std::u16string& line : lines) list << QString::fromStdU16String(line);
  return list.join(QLatin1Char('\n'));
}

}  // namespace

TFixWindow::TFixWindow(QWidget* owner, std::shared_ptr<const road::TRunRecord> run,
                       std::optional<plot::TGroundPoint> third)
    : QWidget(owner, Qt::Window), run_(std::move(run)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("FixWindow"));
  setWindowTitle(Q(texts::kFixTitle));
  auto* grid = new QGridLayout(this);
  auto* hint = new QLabel(Q(texts::kFixHint), this);
  hint->setObjectName(QStringLiteral("FixHint"));
  hint->setWordWrap(true);
  grid->addWidget(hint, 0, 0, 1, 4);
  grid->addWidget(new QLabel(Q(texts::kFixX), this), 1, 1);
  grid->addWidget(new QLabel(Q(texts::kFixY), this), 1, 2);
  static constexpr const char* kObjectNames[] = {"FixXa", "FixYa",    "FixXb",   "FixYb",   "FixXc",
                                                 "FixYc", "FixAlpha", "FixBeta", "FixSigma"};
  for (size_t i = 0; i < fields_.size(); ++i) {
    fields_[i] = new TEditField(this);
    fields_[i]->setObjectName(QLatin1String(kObjectNames[i]));
  }
  // The marks, one row each: the name, X, Y.
  for (size_t mark = 0; mark < 3; ++mark) {
    const int row = 2 + static_cast<int>(mark);
    grid->addWidget(new QLabel(QString(QChar(static_cast<char16_t>(u'A' + mark))), this), row, 0);
    grid->addWidget(fields_[2 * mark], row, 1);
    grid->addWidget(fields_[2 * mark + 1], row, 2);
  }
  // The angles: α and β on one row, σ below.
  const std::pair<survey::TFixField, int> angles[] = {
      {survey::TFixField::Alpha, 0}, {survey::TFixField::Beta, 1}, {survey::TFixField::Sigma, 2}};
  for (const auto& [field, row] : angles) {
    grid->addWidget(new QLabel(Q(texts::kFixFieldNames[survey::Index(field)]), this), 5 + row, 0);
    grid->addWidget(Field(field), 5 + row, 1);
  }
  Field(survey::TFixField::Alpha)->setPlaceholderText(QStringLiteral("32°15.5'"));
  Field(survey::TFixField::Beta)->setPlaceholderText(QStringLiteral("32 15 30"));
  Field(survey::TFixField::Sigma)->setText(Q(survey::kDefaultSigma));
  auto* compute = new QPushButton(Q(texts::kFixCompute), this);
  compute->setObjectName(QStringLiteral("FixCompute"));
  compute->setDefault(true);
  grid->addWidget(compute, 7, 2);
  // "Закрыть" and Esc close the window, as a dialog's.
  auto* close_button = new QPushButton(Q(texts::kFixClose), this);
  close_button->setObjectName(QStringLiteral("FixClose"));
  close_button->setAutoDefault(false);
  grid->addWidget(close_button, 7, 3);
  connect(close_button, &QPushButton::clicked, this, &QWidget::close);
  result_ = new QLabel(this);
  result_->setObjectName(QStringLiteral("FixResult"));
  result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  result_->setMinimumHeight(result_->fontMetrics().lineSpacing() * 5);
  result_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  grid->addWidget(result_, 8, 0, 1, 4);
  grid->setRowStretch(8, 1);
  // Never smaller than what the hint, the fields and the report need: the
  // window keeps its text whole however it is dragged.
  grid->setSizeConstraint(QLayout::SetMinimumSize);
  connect(compute, &QPushButton::clicked, this, [this] { CallHandler([this] { Compute(); }); });
  for (QLineEdit* field : fields_) {
    connect(field, &QLineEdit::returnPressed, this, [this] { CallHandler([this] { Compute(); }); });
  }

  // A and B are the base points of the grid shown, not typed: the fix is
  // drawn on that grid.
  for (const survey::TFixField field : {survey::TFixField::Xa, survey::TFixField::Ya,
                                        survey::TFixField::Xb, survey::TFixField::Yb}) {
    QLineEdit* shown = Field(field);
    shown->setReadOnly(true);
    shown->setToolTip(Q(texts::kFixBaseTip));
    // On the window's ground, as text to read rather than a field to type in.
    QPalette palette = shown->palette();
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    shown->setPalette(palette);
  }
  ShowBase();
  if (third) {
    Field(survey::TFixField::Xc)->setText(Number(third->X));
    Field(survey::TFixField::Yc)->setText(Number(third->Y));
  }
  resize(sizeHint().expandedTo(QSize(420, 0)));
}

void TFixWindow::keyPressEvent(QKeyEvent* event) {
  // Esc closes the window, as it closes a dialog (the fields pass it on).
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

QLineEdit* TFixWindow::Field(survey::TFixField field) const {
  return fields_[survey::Index(field)];
}

QString TFixWindow::ResultText() const {
  return result_->text();
}

void TFixWindow::SetRun(std::shared_ptr<const road::TRunRecord> run) {
  run_ = std::move(run);
  ShowBase();
  // What was computed belongs to the earlier grid's A and B: again, for these.
  if (!result_->text().isEmpty()) Compute();
}

void TFixWindow::ShowBase() {
  if (!run_) return;
  const TGridGeometry& g = run_->Geometry;
  Field(survey::TFixField::Xa)->setText(Number(g.Xa));
  Field(survey::TFixField::Ya)->setText(Number(g.Ya));
  Field(survey::TFixField::Xb)->setText(Number(g.Xb));
  Field(survey::TFixField::Yb)->setText(Number(g.Yb));
}

void TFixWindow::ShowReport() {
  std::optional<plot::TMapFrame> frame;
  if (run_) frame = plot::MapFrame(*run_);
  result_->setStyleSheet(fix_->NearDanger ? QStringLiteral("color: #b04000") : QString());
  result_->setText(Lines(survey::FixReport(*marks_, *fix_, frame ? &*frame : nullptr)));
}

void TFixWindow::Compute() {
  survey::TFixTexts texts;
  survey::TFixNames names;
  for (size_t i = 0; i < fields_.size(); ++i) {
    texts[i] = fields_[i]->text().toStdU16String();
    names[i] = texts::kFixFieldNames[i];
  }
  marks_.reset();
  fix_.reset();
  try {
    marks_ = survey::ReadFixInput(texts, names);
    fix_ = survey::Resect(*marks_);
    ShowReport();
  } catch (const Exception& e) {
    // Bad input leaves nothing; a refused fix keeps its marks, so that the
    // picture shows the danger circle.
    if (!dynamic_cast<const survey::EFixRefused*>(&e)) marks_.reset();
    result_->setStyleSheet(QStringLiteral("color: #c00000"));
    result_->setText(QString::fromStdU16String(e.Message()));
  }
  Q_EMIT Changed();
}

}  // namespace goniogrid::ui
