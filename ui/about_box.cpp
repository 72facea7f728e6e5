#include "ui/about_box.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QVBoxLayout>

#include "road/about.h"
#include "road/version.h"
#include "ui/help_texts.h"
#include "ui/qtext.h"
#include "x87/ext.h"

namespace goniogrid::ui {
namespace {

// Wide enough for the line of what the program does in three or four lines.
constexpr int kTextWidth = 380;

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// LICENSE with each paragraph joined into one line, so that the box wraps it
// to its own width; paragraphs stay apart by an empty line.
QString LicenseParagraphs() {
  QFile file(QString::fromLatin1(texts::kLicenseResource));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList paragraphs = QString::fromUtf8(file.readAll())
                               .split(QRegularExpression(QStringLiteral("\\n\\s*\\n")),
                                      Qt::SkipEmptyParts);
  for (QString& paragraph : paragraphs) paragraph = paragraph.simplified();
  return paragraphs.join(QStringLiteral("\n\n"));
}

QLabel* WrappedLabel(const QString& text, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(QWidget* owner) : QDialog(owner) {
  setObjectName(QStringLiteral("AboutBox"));
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(Q(texts::kAboutTitle));
  setWindowModality(Qt::WindowModal);

  auto* icon = new QLabel(this);
  icon->setPixmap(QApplication::windowIcon().pixmap(64, 64));
  icon->setAlignment(Qt::AlignTop);

  name_ = WrappedLabel(QStringLiteral("goniogrid ") + Latin1(road::Version()), this);
  QFont name_font = name_->font();
  name_font.setBold(true);
  // The window's font is set in pixels.
  if (name_font.pixelSize() > 0)
    name_font.setPixelSize(name_font.pixelSize() * 5 / 4);
  else
    name_font.setPointSizeF(name_font.pointSizeF() * 1.25);
  name_->setFont(name_font);
  what_ = WrappedLabel(Q(texts::kAboutWhat), this);
  arithmetic_ =
      WrappedLabel(Q(texts::kAboutArithmetic).arg(QLatin1String(ext::kArithmetic)), this);
  license_ = WrappedLabel(
      Q(texts::kAboutLicense).arg(Latin1(road::kLicense), Latin1(road::kCopyright)), this);
  for (QLabel* label : {name_, what_, arithmetic_, license_}) label->setMinimumWidth(kTextWidth);

  license_text_ = new QPlainTextEdit(LicenseParagraphs(), this);
  license_text_->setObjectName(QStringLiteral("AboutLicenseText"));
  license_text_->setReadOnly(true);
  license_text_->setAccessibleName(Q(texts::kAboutLicenseTextName));
  license_text_->setMinimumHeight(license_text_->fontMetrics().lineSpacing() * 8);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(Q(texts::kAboutClose));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* text = new QVBoxLayout;
  text->addWidget(name_);
  text->addWidget(what_);
  text->addWidget(arithmetic_);
  text->addWidget(license_);
  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addSpacing(8);
  top->addLayout(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(license_text_, 1);
  layout->addWidget(buttons);
}

TAboutBox* TAboutBox::Open(QWidget* owner) {
  static QPointer<TAboutBox> open;
  if (!open) open = new TAboutBox(owner ? owner->window() : nullptr);
  open->open();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace goniogrid::ui
