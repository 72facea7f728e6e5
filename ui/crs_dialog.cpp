#include "ui/crs_dialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "geo/crs_report.h"
#include "plot/ground.h"
#include "ui/qtext.h"
#include "ui/settings.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

std::function<std::optional<geo::TCrsChoice>()>& Hook() {
  static std::function<std::optional<geo::TCrsChoice>()> hook;
  return hook;
}

// The operation chosen last, for the rest of the session: it goes with
// the system it was chosen for, which the settings keep between runs.
geo::TCrsChoice& SessionChoice() {
  static geo::TCrsChoice session;
  return session;
}

QString Accuracy(const geo::TCrsOperation& operation) {
  return Q(geo::AccuracyText(operation.Accuracy));
}

}  // namespace

TCrsDialog::TCrsDialog(QWidget* parent, const QString& text, const road::TRunRecord* run,
                       const QString& operation)
    : QDialog(parent),
      field_(new QLineEdit(text, this)),
      pause_(new QTimer(this)),
      status_(new QLabel(this)),
      shift_(new QLabel(this)),
      offered_(new QLabel(Q(texts::kCrsOperations), this)),
      operations_(new QTreeWidget(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)),
      wanted_(operation.toStdString()) {
  if (run) board_ = plot::GroundGrid(*run).Board;
  setObjectName(QStringLiteral("CrsDialog"));
  setWindowTitle(Q(texts::kCrsTitle));
  auto* prompt = new QLabel(Q(texts::kCrsPrompt), this);
  prompt->setWordWrap(true);
  field_->setPlaceholderText(Q(texts::kCrsPlaceholder));
  field_->setMinimumWidth(420);
  status_->setObjectName(QStringLiteral("CrsStatus"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Room for a reason of a few lines, so that the dialog does not jump.
  status_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  status_->setMinimumHeight(status_->fontMetrics().lineSpacing() * 4);
  shift_->setObjectName(QStringLiteral("CrsShift"));
  shift_->setWordWrap(true);
  shift_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  offered_->setBuddy(operations_);
  operations_->setObjectName(QStringLiteral("CrsOperations"));
  operations_->setHeaderLabels(
      {Q(texts::kCrsColumnName), Q(texts::kCrsColumnAccuracy), Q(texts::kCrsColumnArea)});
  operations_->setRootIsDecorated(false);
  operations_->setAllColumnsShowFocus(true);
  operations_->setAccessibleName(Q(texts::kCrsOperations));
  operations_->header()->setStretchLastSection(true);
  operations_->setMinimumHeight(operations_->fontMetrics().lineSpacing() * 6);
  buttons_->button(QDialogButtonBox::Cancel)->setText(Q(texts::kCancel));
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pause_->setSingleShot(true);
  pause_->setInterval(250);
  connect(pause_, &QTimer::timeout, this, &TCrsDialog::Check);
  connect(field_, &QLineEdit::textChanged, this, &TCrsDialog::Typed);
  // The choice made in the list stays while other systems are typed, for
  // when the system is typed again.
  connect(operations_, &QTreeWidget::currentItemChanged, this, [this] {
    wanted_ = Operation();
    Chosen();
  });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(field_);
  layout->addWidget(status_);
  layout->addWidget(shift_);
  layout->addWidget(offered_);
  layout->addWidget(operations_, 1);
  layout->addStretch();
  layout->addWidget(buttons_);
  if (board_) resize(640, 420);
  Check();
}

QString TCrsDialog::Text() const {
  return field_->text().trimmed();
}

QString TCrsDialog::Status() const {
  return status_->text();
}

QString TCrsDialog::Shift() const {
  return shift_->isHidden() ? QString() : shift_->text();
}

bool TCrsDialog::CanAccept() const {
  return buttons_->button(QDialogButtonBox::Ok)->isEnabled();
}

bool TCrsDialog::Pending() const {
  return pause_->isActive();
}

std::string TCrsDialog::Operation() const {
  const int row = operations_->currentItem()
                      ? operations_->indexOfTopLevelItem(operations_->currentItem())
                      : -1;
  if (row < 0 || row == default_ || row >= static_cast<int>(candidates_.size())) return {};
  return candidates_[static_cast<size_t>(row)].Key();
}

void TCrsDialog::Typed() {
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(false);
  status_->setStyleSheet(QStringLiteral("color: #606060"));
  pause_->start();
}

void TCrsDialog::Check() {
  pause_->stop();
  bool valid = false;
  QString status;
  QString colour;
  candidates_.clear();
  used_.clear();
  default_ = -1;
  if (Text().isEmpty()) {
    status = Q(texts::kCrsEmpty);
    colour = QStringLiteral("#606060");
  } else {
    geo::TCrsCheck check;
    if (board_) {
      geo::TCrsReport report = geo::ExamineCrs(Text().toStdString(), *board_);
      check = std::move(report.Check);
      candidates_ = std::move(report.Candidates);
      default_ = report.Default;
      used_ = std::move(report.Used);
    } else {
      check = geo::CheckCrs(Text().toStdString());
    }
    valid = check.Valid;
    status = Q(valid ? check.Name : check.Reason);
    colour = valid ? QStringLiteral("#006400") : QStringLiteral("#b40000");
  }
  status_->setText(status);
  status_->setStyleSheet(QStringLiteral("color: %1").arg(colour));

  const QSignalBlocker quiet(operations_);
  operations_->clear();
  int selected = default_;
  for (size_t i = 0; i < candidates_.size(); ++i) {
    const geo::TCrsOperation& c = candidates_[i];
    QString name = Q(c.Name);
    if (static_cast<int>(i) == default_)
      name = Q(texts::kCrsDefaultMark).replace(QStringLiteral("%1"), name);
    auto* item = new QTreeWidgetItem(operations_, {name, Accuracy(c), Q(c.Area)});
    item->setToolTip(
        0, c.Code.empty() ? name : name + QStringLiteral(" — ") + QString::fromStdString(c.Code));
    item->setToolTip(2, Q(c.Area));
    if (!wanted_.empty() && c.Key() == wanted_) selected = static_cast<int>(i);
  }
  if (selected >= 0) operations_->setCurrentItem(operations_->topLevelItem(selected));
  operations_->resizeColumnToContents(0);
  operations_->resizeColumnToContents(1);
  const bool listed = valid && !candidates_.empty();
  operations_->setVisible(listed);
  offered_->setVisible(listed);
  Chosen();
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(valid);
  // A longer reason than there is room for: the dialog grows.
  if (layout() && layout()->minimumSize().height() > height())
    resize(width(), layout()->minimumSize().height());
}

void TCrsDialog::Chosen() {
  QString shift;
  const std::string key = Operation();
  const auto fill = [](std::u16string_view pattern, const QStringList& args) {
    QString text = Q(pattern);
    for (qsizetype i = args.size(); i >= 1; --i)
      text.replace(QStringLiteral("%") + QString::number(i), args[i - 1]);
    return text;
  };
  if (!key.empty()) {
    const geo::TCrsOperation& chosen = candidates_[static_cast<size_t>(
        operations_->indexOfTopLevelItem(operations_->currentItem()))];
    const QString by_default =
        default_ >= 0 ? Q(candidates_[static_cast<size_t>(default_)].Name) : QString();
    shift = fill(texts::kCrsShiftChosen, {Q(chosen.Name), Accuracy(chosen), by_default});
  } else if (used_.size() == 1) {
    shift = fill(texts::kCrsShift, {Q(used_.front().Name), Accuracy(used_.front())});
  } else if (used_.size() > 1) {
    QStringList names;
    for (const geo::TCrsOperation& u : used_) names << Q(u.Name);
    shift = fill(texts::kCrsShifts, {names.join(QStringLiteral("; "))});
  }
  shift_->setText(shift);
  shift_->setVisible(!shift.isEmpty());
}

std::optional<geo::TCrsChoice> AskCrs(QWidget* parent, const road::TRunRecord* run) {
  if (Hook()) return Hook()();
  const geo::TCrsChoice last = LastCrsChoice();
  TCrsDialog dialog(parent, QString::fromStdString(last.Crs), run,
                    QString::fromStdString(last.Operation));
  if (dialog.exec() != QDialog::Accepted || !dialog.CanAccept()) return std::nullopt;
  SetLastCrsChoice({dialog.Text().toStdString(), dialog.Operation()});
  return LastCrsChoice();
}

geo::TCrsChoice LastCrsChoice() {
  const std::string crs = KeptCrs().toStdString();
  const geo::TCrsChoice& session = SessionChoice();
  return {crs, session.Crs == crs ? session.Operation : std::string()};
}

void SetLastCrsChoice(const geo::TCrsChoice& choice) {
  KeepCrs(QString::fromStdString(choice.Crs));
  SessionChoice() = choice;
}

void SetCrsHook(std::function<std::optional<geo::TCrsChoice>()> hook) {
  Hook() = std::move(hook);
}

}  // namespace goniogrid::ui
