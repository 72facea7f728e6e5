#include "ui/main_window.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>

#include "formats/board_file_read.h"
#include "ui/application.h"
#include "ui/edit_field.h"
#include "ui/fix_window.h"
#include "ui/main.h"
#include "ui/menu_bar.h"
#include "ui/picture_window.h"
#include "ui/push_button.h"
#include "ui/qtext.h"
#include "ui/settings.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

// The one local file of a drop, or nothing.
QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return QString();
  const QUrl url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

TMainWindow::TMainWindow(QWidget* parent) : QMainWindow(parent), form_(new TForm1(this)) {
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(form_->windowTitle());
  setCentralWidget(form_);
  menus_ = new TMenuBar(*this, *form_);
  connect(menus_, &TMenuBar::OpenAsked, this, [this] { CallHandler([this] { OpenBoardAsked(); }); });
  connect(menus_, &TMenuBar::SaveAsked, this, [this] { CallHandler([this] { SaveBoardAsked(); }); });
  connect(menus_, &TMenuBar::RecentChosen, this,
          [this](const QString& path) { CallHandler([this, path] { OpenBoard(path); }); });
  setAcceptDrops(true);
  for (TEditField* edit : form_->Edits()) edit->installEventFilter(this);
  // The form's own size under the menu bar.
  resize(form_->width(), form_->height() + menuBar()->sizeHint().height());
  const QByteArray geometry = KeptGeometry();
  if (!geometry.isEmpty()) restoreGeometry(geometry);
  form_->Button1->setFocus();
}

bool TMainWindow::OpenBoard(const QString& path) {
  formats::TBoardFile board;
  if (const auto fault = formats::ReadBoardFile(QFile::encodeName(path).toStdString(), board)) {
    const auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    QMessageBox box(QMessageBox::Warning,
                    application != nullptr ? application->Title() : windowTitle(),
                    Q(texts::kBoardNotOpened).arg(path), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(BoardFaultText(*fault));
    box.exec();
    return false;
  }
  mark_ = ShowBoard(*form_, board);
  AddRecentBoard(path);
  menus_->FillRecentMenu();
  return true;
}

void TMainWindow::SaveBoard(const QString& path) {
  formats::SaveBoardFile(QFile::encodeName(path).toStdString(), WindowBoard(*form_, Mark()));
  AddRecentBoard(path);
  menus_->FillRecentMenu();
}

void TMainWindow::OpenBoardAsked() {
  const QString name = AskBoardName(this, false);
  if (!name.isEmpty()) OpenBoard(name);
}

void TMainWindow::SaveBoardAsked() {
  const QString name = AskBoardName(this, true);
  if (!name.isEmpty()) SaveBoard(name);
}

std::optional<TMarkTexts> TMainWindow::Mark() const {
  if (const TPictureWindow* picture = TPictureWindow::Current()) {
    if (const TFixWindow* fix = picture->FixWindow()) {
      const QString x = fix->Field(survey::TFixField::Xc)->text();
      const QString y = fix->Field(survey::TFixField::Yc)->text();
      if (!x.trimmed().isEmpty() && !y.trimmed().isEmpty())
        return TMarkTexts{x.toStdU16String(), y.toStdU16String()};
    }
  }
  return mark_;
}

void TMainWindow::closeEvent(QCloseEvent* event) {
  KeepGeometry(saveGeometry());
  QMainWindow::closeEvent(event);
}

void TMainWindow::dragEnterEvent(QDragEnterEvent* event) {
  if (!DroppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

bool TMainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      if (DroppedFile(drop->mimeData()).isEmpty()) break;
      if (event->type() == QEvent::Drop)
        dropEvent(drop);
      else
        drop->acceptProposedAction();
      return true;
    }
    default:
      break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void TMainWindow::dropEvent(QDropEvent* event) {
  const QString path = DroppedFile(event->mimeData());
  if (path.isEmpty()) return;
  event->acceptProposedAction();
  // The drag's source waits for the drop to end: the board opens after it.
  QMetaObject::invokeMethod(
      this, [this, path] { CallHandler([this, path] { OpenBoard(path); }); }, Qt::QueuedConnection);
}

}  // namespace goniogrid::ui
