#include "ui/about_box.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "road/about.h"
#include "road/version.h"
#include "ui/help_texts.h"
#include "ui/qtext.h"
#include "x87/ext.h"

namespace goniogrid::ui {
namespace {

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QString LicenseText() {
  QFile file(QString::fromLatin1(texts::kLicenseResource));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

}  // namespace

QMessageBox* OpenAboutBox(QWidget* owner) {
  static QPointer<QMessageBox> open;
  if (!open) {
    auto* box = new QMessageBox(owner ? owner->window() : nullptr);
    box->setObjectName(QStringLiteral("AboutBox"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(Q(texts::kAboutTitle));
    box->setIconPixmap(QApplication::windowIcon().pixmap(64, 64));
    // The first line as `goniogrid --version` prints it: name and version.
    box->setText(QStringLiteral("goniogrid ") + Latin1(road::Version()));
    box->setInformativeText(Q(texts::kAboutWhat) + QStringLiteral("\n\n") +
                            Q(texts::kAboutArithmetic).arg(QLatin1String(ext::kArithmetic)) +
                            QStringLiteral("\n") +
                            Q(texts::kAboutLicense).arg(Latin1(road::kLicense),
                                                        Latin1(road::kCopyright)));
    box->setTextFormat(Qt::PlainText);
    box->setDetailedText(LicenseText());
    box->setStandardButtons(QMessageBox::Ok);
    open = box;
  }
  open->open();
  open->raise();
  open->activateWindow();
  return open;
}

}  // namespace goniogrid::ui
