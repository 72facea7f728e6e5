// What assistive technology sees of a TLineList: a list whose children are
// its rows, each a list item whose name is the row's line, selectable and
// focusable, with the list's selection and caret as their state.
#pragma once

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <unordered_map>

namespace goniogrid::ui {

class TLineList;

class TLineListAccessible : public QAccessibleWidget {
 public:
  explicit TLineListAccessible(TLineList* list);
  ~TLineListAccessible() override;
  TLineListAccessible(const TLineListAccessible&) = delete;
  TLineListAccessible& operator=(const TLineListAccessible&) = delete;
  TLineListAccessible(TLineListAccessible&&) = delete;
  TLineListAccessible& operator=(TLineListAccessible&&) = delete;

  QAccessible::Role role() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;

  TLineList* List() const;

 private:
  // Row interfaces are made when first asked for and registered with Qt's
  // cache; they live as long as this interface.
  mutable std::unordered_map<int, QAccessible::Id> rows_;
};

// One row of the list.
class TLineRowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TLineRowAccessible(TLineList* list, int row);

  int Row() const { return row_; }

  bool isValid() const override;
  QObject* object() const override;
  QWindow* window() const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text t, const QString& text) override;
  QRect rect() const override;
  QAccessible::Role role() const override;
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override;

  // Selecting a row ("Toggle") or moving the focus to it ("SetFocus").
  QStringList actionNames() const override;
  void doAction(const QString& action_name) override;
  QStringList keyBindingsForAction(const QString& action_name) const override;

 private:
  QPointer<TLineList> list_;
  int row_;
};

// Makes Qt create a TLineListAccessible for every TLineList; installed once.
void InstallLineListAccessibility();

}  // namespace goniogrid::ui
