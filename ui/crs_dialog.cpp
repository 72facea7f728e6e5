#include "ui/crs_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "geo/geo_transform.h"
#include "ui/settings.h"
#include "ui/qtext.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

std::function<std::optional<std::string>()>& Hook() {
  static std::function<std::optional<std::string>()> hook;
  return hook;
}

}  // namespace

TCrsDialog::TCrsDialog(QWidget* parent, const QString& text)
    : QDialog(parent),
      field_(new QLineEdit(text, this)),
      pause_(new QTimer(this)),
      status_(new QLabel(this)),
      buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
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
  buttons_->button(QDialogButtonBox::Cancel)->setText(Q(texts::kCancel));
  connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
  pause_->setSingleShot(true);
  pause_->setInterval(250);
  connect(pause_, &QTimer::timeout, this, &TCrsDialog::Check);
  connect(field_, &QLineEdit::textChanged, this, &TCrsDialog::Typed);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(prompt);
  layout->addWidget(field_);
  layout->addWidget(status_);
  layout->addStretch();
  layout->addWidget(buttons_);
  Check();
}

QString TCrsDialog::Text() const {
  return field_->text().trimmed();
}

QString TCrsDialog::Status() const {
  return status_->text();
}

bool TCrsDialog::CanAccept() const {
  return buttons_->button(QDialogButtonBox::Ok)->isEnabled();
}

bool TCrsDialog::Pending() const {
  return pause_->isActive();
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
  if (Text().isEmpty()) {
    status = Q(texts::kCrsEmpty);
    colour = QStringLiteral("#606060");
  } else {
    const geo::TCrsCheck check = geo::CheckCrs(Text().toStdString());
    valid = check.Valid;
    status = Q(valid ? check.Name : check.Reason);
    colour = valid ? QStringLiteral("#006400") : QStringLiteral("#b40000");
  }
  status_->setText(status);
  status_->setStyleSheet(QStringLiteral("color: %1").arg(colour));
  buttons_->button(QDialogButtonBox::Ok)->setEnabled(valid);
  // A longer reason than there is room for: the dialog grows.
  if (layout() && layout()->minimumSize().height() > height())
    resize(width(), layout()->minimumSize().height());
}

std::optional<std::string> AskCrs(QWidget* parent) {
  if (Hook()) return Hook()();
  TCrsDialog dialog(parent, KeptCrs());
  if (dialog.exec() != QDialog::Accepted || !dialog.CanAccept()) return std::nullopt;
  KeepCrs(dialog.Text());
  return dialog.Text().toStdString();
}

void SetCrsHook(std::function<std::optional<std::string>()> hook) {
  Hook() = std::move(hook);
}

}  // namespace goniogrid::ui
