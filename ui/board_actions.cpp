#include "ui/board_actions.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QUrl>
#include <cstring>

#include "formats/board_file_read.h"
#include "formats/safe_write.h"
#include "ui/application.h"
#include "ui/crs_dialog.h"
#include "ui/edit_field.h"
#include "ui/fix_window.h"
#include "ui/main.h"
#include "ui/picture_window.h"
#include "ui/qtext.h"
#include "ui/settings.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

std::function<QString(bool)>& Hook() {
  static std::function<QString(bool)> hook;
  return hook;
}

QString Utf8(const std::string& text) {
  return QString::fromStdString(text);
}

// The one local file of a drop, or nothing.
QString DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return QString();
  const QUrl url = data->urls().constFirst();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

formats::TBoardFile WindowBoard(const TForm1& form, const std::optional<TMarkTexts>& mark) {
  formats::TBoardFile board;
  board.Fields = form.FieldTexts();
  if (mark) {
    board.Xc = mark->first;
    board.Yc = mark->second;
  }
  const geo::TCrsChoice crs = LastCrsChoice();
  board.Crs = crs.Crs;
  board.CrsOperation = crs.Operation;
  const picture::TTileOptions paper = KeptTileOptions();
  board.Paper = paper.Paper;
  board.Orientation = paper.Orientation;
  board.MarginMm = paper.MarginMm;
  board.OverlapMm = paper.OverlapMm;
  return board;
}

std::optional<TMarkTexts> ShowBoard(TForm1& form, const formats::TBoardFile& board) {
  const auto edits = form.Edits();
  for (const road::TFieldInfo& info : road::kFields)
    edits[road::Index(info.Field)]->setText(QString::fromStdU16String(board.Fields[info.Field]));
  if (!board.Crs.empty()) SetLastCrsChoice({board.Crs, board.CrsOperation});
  if (board.Paper) {
    picture::TTileOptions paper;
    paper.Paper = *board.Paper;
    paper.Orientation = board.Orientation;
    paper.MarginMm = board.MarginMm;
    paper.OverlapMm = board.OverlapMm;
    KeepTileOptions(paper);
  }
  if (board.Xc && board.Yc) return TMarkTexts{*board.Xc, *board.Yc};
  return std::nullopt;
}

QString BoardFaultText(const formats::TBoardFileFault& fault) {
  using formats::TBoardFileFault;
  const QString key = Utf8(fault.Key);
  switch (fault.Kind) {
    case TBoardFileFault::Unreadable:
      return Q(texts::kBoardUnreadable).arg(QString::fromStdU16String(formats::ErrnoReason(fault.Error)));
    case TBoardFileFault::NotRegular:
      return Q(texts::kBoardNotRegular);
    case TBoardFileFault::TooLarge:
      return Q(texts::kBoardTooLarge);
    case TBoardFileFault::NotJson:
      return Q(texts::kBoardNotJson).arg(fault.Line).arg(fault.Column);
    case TBoardFileFault::NotObject:
      return Q(texts::kBoardNotObject);
    case TBoardFileFault::RepeatedKey:
      return Q(texts::kBoardRepeatedKey).arg(key);
    case TBoardFileFault::NotString:
      return Q(texts::kBoardNotString).arg(key);
    case TBoardFileFault::NulCharacter:
      return Q(texts::kBoardNulCharacter).arg(key);
    case TBoardFileFault::UnknownKey:
      return Q(texts::kBoardUnknownKey).arg(key);
    case TBoardFileFault::NoFormat:
      return Q(texts::kBoardNoFormat);
    case TBoardFileFault::OtherFormat:
      return Q(texts::kBoardOtherFormat).arg(Utf8(fault.Detail));
    case TBoardFileFault::BadValue:
      if (fault.Key == "paper") return Q(texts::kBoardBadPaper).arg(Utf8(fault.Detail));
      if (fault.Key == "orientation") return Q(texts::kBoardBadOrientation).arg(Utf8(fault.Detail));
      return Q(texts::kBoardBadMillimetres).arg(key, Utf8(fault.Detail));
    case TBoardFileFault::MarkHalf:
      return Q(texts::kBoardMarkHalf);
  }
  return {};
}

QString AskBoardName(QWidget* parent, bool save) {
  if (Hook()) return Hook()(save);
  QFileDialog dialog(parent, Q(save ? texts::kSaveBoardTitle : texts::kOpenBoardTitle));
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  dialog.setNameFilter(Q(texts::kBoardFilter));
  dialog.setDirectory(KeptFolder(TFolder::Boards));
  if (save) {
    dialog.setDefaultSuffix(QStringLiteral("goniogrid"));
    dialog.selectFile(Q(texts::kBoardName));
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  QString name = dialog.selectedFiles().constFirst();
  KeepFolder(TFolder::Boards, QFileInfo(name).absolutePath());
  return name;
}

void SetBoardNameHook(std::function<QString(bool)> hook) {
  Hook() = std::move(hook);
}

}  // namespace goniogrid::ui

namespace goniogrid::ui {

TBoardFiles::TBoardFiles(TForm1& form) : QObject(&form), form_(form) {
  form.setAcceptDrops(true);
  form.installEventFilter(this);
  for (TEditField* edit : form.Edits()) edit->installEventFilter(this);
}

bool TBoardFiles::Open(const QString& path) {
  formats::TBoardFile board;
  if (const auto fault = formats::ReadBoardFile(QFile::encodeName(path).toStdString(), board)) {
    const auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    QMessageBox box(QMessageBox::Warning,
                    application != nullptr ? application->Title() : form_.windowTitle(),
                    Q(texts::kBoardNotOpened).arg(path), QMessageBox::Ok, &form_);
    box.setTextFormat(Qt::PlainText);
    box.setInformativeText(BoardFaultText(*fault));
    box.exec();
    return false;
  }
  mark_ = ShowBoard(form_, board);
  AddRecentBoard(path);
  Q_EMIT RecentChanged();
  return true;
}

void TBoardFiles::Save(const QString& path) {
  formats::SaveBoardFile(QFile::encodeName(path).toStdString(), WindowBoard(form_, Mark()));
  AddRecentBoard(path);
  Q_EMIT RecentChanged();
}

void TBoardFiles::OpenAsked() {
  const QString name = AskBoardName(&form_, false);
  if (!name.isEmpty()) Open(name);
}

void TBoardFiles::SaveAsked() {
  const QString name = AskBoardName(&form_, true);
  if (!name.isEmpty()) Save(name);
}

std::optional<TMarkTexts> TBoardFiles::Mark() const {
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

bool TBoardFiles::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      const QString path = DroppedFile(drop->mimeData());
      if (path.isEmpty()) break;
      drop->acceptProposedAction();
      // The drag's source waits for the drop to end: the board opens after it.
      if (event->type() == QEvent::Drop) {
        QMetaObject::invokeMethod(
            this, [this, path] { CallHandler([this, path] { Open(path); }); },
            Qt::QueuedConnection);
      }
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace goniogrid::ui
