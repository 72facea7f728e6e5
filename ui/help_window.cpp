#include "ui/help_window.h"

#include <QAction>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "ui/help_texts.h"
#include "ui/qtext.h"

namespace goniogrid::ui {
namespace {

// Wide enough for the guide's pictures of the windows beside their text.
constexpr QSize kOpeningSize(760, 700);

QPointer<THelpWindow>& TheHelpWindow() {
  static QPointer<THelpWindow> window;
  return window;
}

}  // namespace

THelpWindow::THelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window), browser_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(Q(texts::kGuideTitle));

  auto* tools = new QToolBar(this);
  tools->setObjectName(QStringLiteral("HelpTools"));
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  back_ = tools->addAction(Q(texts::kGuideBack));
  back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  back_->setShortcut(QKeySequence::Back);
  back_->setEnabled(false);
  forward_ = tools->addAction(Q(texts::kGuideForward));
  forward_->setIcon(style()->standardIcon(QStyle::SP_ArrowForward));
  forward_->setShortcut(QKeySequence::Forward);
  forward_->setEnabled(false);
  contents_ = tools->addAction(Q(texts::kGuideContents));
  contents_->setIcon(style()->standardIcon(QStyle::SP_DirHomeIcon));
  contents_->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Home));

  browser_->setObjectName(QStringLiteral("HelpText"));
  browser_->setOpenExternalLinks(true);
  browser_->setSource(QUrl(QString::fromLatin1(texts::kGuideUrl)));

  connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
  connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
  connect(contents_, &QAction::triggered, browser_, &QTextBrowser::home);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QAction::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QAction::setEnabled);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(tools);
  layout->addWidget(browser_);

  QSize size = kOpeningSize;
  if (const QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen())
    size = size.boundedTo(screen->availableSize() * 9 / 10);
  resize(size);
}

THelpWindow* THelpWindow::Open(QWidget* owner) {
  QPointer<THelpWindow>& window = TheHelpWindow();
  if (!window) window = new THelpWindow(owner ? owner->window() : nullptr);
  window->show();
  window->raise();
  window->activateWindow();
  window->browser_->setFocus();
  return window;
}

THelpWindow* THelpWindow::Current() {
  return TheHelpWindow();
}

void THelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace goniogrid::ui
