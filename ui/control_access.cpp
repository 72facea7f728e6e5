#include "ui/control_access.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>
#include <iterator>
#include <utility>

#include "ui/edit_field.h"
#include "ui/line_list.h"
#include "ui/main.h"
#include "ui/push_button.h"
#include "ui/qtext.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

static_assert(std::size(texts::kFieldMeanings) == road::kFieldCount);

// "10000" -> "10 000": groups of three digits in the whole part.
QString GroupDigits(const QString& number) {
  qsizetype end = number.indexOf(u'.');
  if (end < 0) end = number.size();
  QString grouped = number;
  for (qsizetype i = end - 3; i > 0; i -= 3) grouped.insert(i, u' ');
  return grouped;
}

}  // namespace

QString FieldSymbol(road::TField field) {
  // "xs" -> "Xs".
  const std::string_view option = road::kFields[road::Index(field)].Option;
  QString symbol = QString::fromLatin1(option.data(), static_cast<qsizetype>(option.size()));
  if (!symbol.isEmpty()) symbol[0] = symbol[0].toUpper();
  return symbol;
}

QString FieldDescription(road::TField field) {
  const road::TFieldInfo& info = road::kFields[road::Index(field)];
  const QString meaning = Q(texts::kFieldMeanings[road::Index(field)]);
  if (info.Unit.empty()) {
    const QString example = Q(info.Default);
    return meaning + QStringLiteral(", ") +
           Q(texts::kScaleExample).arg(example, GroupDigits(example));
  }
  return FieldSymbol(field) + QStringLiteral(" — ") + meaning + QStringLiteral(", ") +
         Q(texts::kMetresUnit);
}

void DescribeControls(TForm1& form) {
  using road::TField;
  const std::pair<TField, TEditField*> edits[] = {
      {TField::Xs, form.Edit1}, {TField::Xn, form.Edit2}, {TField::Yw, form.Edit3},
      {TField::Ye, form.Edit4}, {TField::Xa, form.Edit5}, {TField::Ya, form.Edit6},
      {TField::Xb, form.Edit7}, {TField::Yb, form.Edit8}, {TField::Scale, form.Edit9}};
  for (const auto& [field, edit] : edits) {
    const QString description = FieldDescription(field);
    edit->setAccessibleName(description);
    edit->setToolTip(description);
    AddShiftF10Menu(edit);
  }
  form.ListBox1->setAccessibleName(Q(texts::kList1Name));
  form.ListBox2->setAccessibleName(Q(texts::kList2Name));
  form.Button1->setAccessibleDescription(Q(texts::kBuildDescription));
}

void AddShiftF10Menu(QWidget* widget, Qt::ShortcutContext context) {
  auto* shortcut =
      new QShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F10), widget, nullptr, nullptr, context);
  QObject::connect(shortcut, &QShortcut::activated, widget, [widget] {
    // Where Qt puts the menu of the Menu key: at the text cursor, if any.
    const QPoint pos = widget->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent event(QContextMenuEvent::Keyboard, pos, widget->mapToGlobal(pos));
    QCoreApplication::sendEvent(widget, &event);
  });
}

}  // namespace goniogrid::ui
