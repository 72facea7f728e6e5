#include "ui/help.h"

#include <QMessageBox>
#include <QString>

namespace goniogrid::ui {

void ShowUserGuide(QWidget* parent) {
  QMessageBox::information(parent, QStringLiteral("Руководство"), QStringLiteral("Руководство"));
}

void ShowAboutBox(QWidget* parent) {
  QMessageBox::information(parent, QStringLiteral("О программе"), QStringLiteral("О программе"));
}

}  // namespace goniogrid::ui
