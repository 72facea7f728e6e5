#include "ui/line_list_accessible.h"

#include <QScrollBar>
#include <QWidget>
#include <QWindow>

#include "ui/line_list.h"

namespace goniogrid::ui {
namespace {

QAccessibleInterface* CreateLineListAccessible(const QString& class_name, QObject* object) {
  if (object == nullptr || !object->isWidgetType() ||
      class_name != QLatin1String(TLineList::staticMetaObject.className())) {
    return nullptr;
  }
  return new TLineListAccessible(qobject_cast<TLineList*>(object));
}

// The row's rectangle on the screen.
QRect GlobalRowRect(const TLineList& list, int row) {
  const QRect rect = list.RowRect(row);
  return QRect(list.viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

bool RowInView(const TLineList& list, int row) {
  return list.RowRect(row).intersects(list.viewport()->rect());
}

}  // namespace

TLineListAccessible::TLineListAccessible(TLineList* list)
    : QAccessibleWidget(list, QAccessible::List) {}

TLineListAccessible::~TLineListAccessible() {
  for (const auto& [row, id] : rows_) QAccessible::deleteAccessibleInterface(id);
}

TLineList* TLineListAccessible::List() const {
  return qobject_cast<TLineList*>(widget());
}

QAccessible::Role TLineListAccessible::role() const {
  return QAccessible::List;
}

int TLineListAccessible::childCount() const {
  return List()->Count();
}

QAccessibleInterface* TLineListAccessible::child(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  const auto found = rows_.find(index);
  if (found != rows_.end()) return QAccessible::accessibleInterface(found->second);
  auto* row = new TLineRowAccessible(List(), index);
  rows_.emplace(index, QAccessible::registerAccessibleInterface(row));
  return row;
}

int TLineListAccessible::indexOfChild(const QAccessibleInterface* child) const {
  if (child == nullptr || child->role() != QAccessible::ListItem) return -1;
  const auto* row = dynamic_cast<const TLineRowAccessible*>(child);
  if (row == nullptr || row->parent() != this || row->Row() >= childCount()) return -1;
  return row->Row();
}

QAccessibleInterface* TLineListAccessible::childAt(int x, int y) const {
  const TLineList* list = List();
  const QPoint local = list->viewport()->mapFromGlobal(QPoint(x, y));
  if (!list->viewport()->rect().contains(local)) return nullptr;
  return child(list->RowAt(local.y()));
}

QAccessibleInterface* TLineListAccessible::focusChild() const {
  const TLineList* list = List();
  if (!list->hasFocus() || list->Count() == 0) return nullptr;
  return child(list->CaretRow());
}

TLineRowAccessible::TLineRowAccessible(TLineList* list, int row) : list_(list), row_(row) {}

bool TLineRowAccessible::isValid() const {
  return list_ && row_ < list_->Count();
}

QObject* TLineRowAccessible::object() const {
  return nullptr;
}

QWindow* TLineRowAccessible::window() const {
  return list_ ? list_->window()->windowHandle() : nullptr;
}

QAccessibleInterface* TLineRowAccessible::childAt(int, int) const {
  return nullptr;
}

QAccessibleInterface* TLineRowAccessible::parent() const {
  return list_ ? QAccessible::queryAccessibleInterface(list_.data()) : nullptr;
}

QAccessibleInterface* TLineRowAccessible::child(int) const {
  return nullptr;
}

int TLineRowAccessible::childCount() const {
  return 0;
}

int TLineRowAccessible::indexOfChild(const QAccessibleInterface*) const {
  return -1;
}

QString TLineRowAccessible::text(QAccessible::Text t) const {
  if (t != QAccessible::Name || !isValid()) return QString();
  return list_->Line(row_);
}

void TLineRowAccessible::setText(QAccessible::Text, const QString&) {}

QRect TLineRowAccessible::rect() const {
  return isValid() ? GlobalRowRect(*list_, row_) : QRect();
}

QAccessible::Role TLineRowAccessible::role() const {
  return QAccessible::ListItem;
}

QAccessible::State TLineRowAccessible::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  state.selectable = true;
  state.focusable = true;
  state.selected = list_->CurrentRow() == row_;
  state.focused = list_->hasFocus() && list_->CaretRow() == row_;
  if (!RowInView(*list_, row_)) {
    state.offscreen = true;
    state.invisible = true;
  }
  return state;
}

void* TLineRowAccessible::interface_cast(QAccessible::InterfaceType type) {
  if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
  return nullptr;
}

QStringList TLineRowAccessible::actionNames() const {
  return {toggleAction(), setFocusAction()};
}

void TLineRowAccessible::doAction(const QString& action_name) {
  if (!isValid()) return;
  if (action_name == setFocusAction()) {
    list_->setFocus(Qt::OtherFocusReason);
  } else if (action_name != toggleAction()) {
    return;
  }
  list_->SetCurrentRow(row_);
}

QStringList TLineRowAccessible::keyBindingsForAction(const QString&) const {
  return {};
}

void InstallLineListAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&CreateLineListAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace goniogrid::ui
