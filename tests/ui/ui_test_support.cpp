#include "tests/ui/ui_test_support.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QSocketNotifier>

#include "ui/line_list.h"

namespace goniogrid::test {

QStringList LinesOf(const ui::TLineList& list) {
  QStringList lines;
  for (int row = 0; row < list.Count(); ++row) lines.append(list.Line(row));
  return lines;
}

TErrorBoxWatcher::TErrorBoxWatcher() {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &TErrorBoxWatcher::Poll);
  timer_.start();
}

void TErrorBoxWatcher::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  if (box == nullptr || !box->isVisible()) return;
  TErrorBoxRecord record;
  record.Title = box->windowTitle();
  record.Text = box->text();
  record.DetailedText = box->detailedText();
  record.InformativeText = box->informativeText();
  record.Icon = box->icon();
  for (QAbstractButton* button : box->buttons()) record.Buttons.append(button->text());
  record.HasOk = box->button(QMessageBox::Ok) != nullptr;
  record.Modal = box->isModal() || box->windowModality() != Qt::NonModal;
  record.Format = box->textFormat();
  if (const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
    const QFontInfo used(label->font());
    record.FontFamily = used.family();
    record.FontPixelSize = used.pixelSize();
  }
  boxes_.push_back(record);
  if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
    ok->click();
  } else {
    box->reject();
  }
}

const QEvent::Type TWhenDuringEvents::kAsk = static_cast<QEvent::Type>(QEvent::registerEventType());

TWhenDuringEvents::TWhenDuringEvents(std::function<bool()> condition, std::function<void()> action)
    : condition_(std::move(condition)), action_(std::move(action)) {
  QCoreApplication::postEvent(this, new QEvent(kAsk));
}

bool TWhenDuringEvents::event(QEvent* event) {
  if (event->type() != kAsk) return QObject::event(event);
  if (done_) return true;
  if (!condition_()) {
    QCoreApplication::postEvent(this, new QEvent(kAsk));
    return true;
  }
  done_ = true;
  action_();
  return true;
}

TLoopSocket::TLoopSocket() {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair_) != 0) qFatal("socketpair failed");
  notifier_ = std::make_unique<QSocketNotifier>(pair_[0], QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, [this] {
    char byte;
    if (read(pair_[0], &byte, 1) != 1) qFatal("read failed");
    ++Dispatched;
    if (OnRead) OnRead();
  });
}

TLoopSocket::~TLoopSocket() {
  notifier_.reset();
  close(pair_[0]);
  close(pair_[1]);
}

void TLoopSocket::Write() {
  if (write(pair_[1], "x", 1) != 1) qFatal("write failed");
}

}  // namespace goniogrid::test
