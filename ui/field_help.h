// The error box's help with a field: while a build reads a field's text, the
// window offers a line naming that field and its rule; when the text fails
// (it is not a number, a coordinate lies beyond the single range, the scale is
// negative), the error box adds that line under the message and, after OK,
// puts the focus on the field with its text selected. The message itself is
// shown as it always is.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QString>

#include "numbers/exception.h"
#include "road/fields.h"

namespace goniogrid::ui {

// Offered while a build reads `field` from `edit`, until withdrawn or taken.
void OfferFieldHelp(QLineEdit& edit, road::TField field);
void WithdrawFieldHelp();

struct TFieldHelp {
  QString Text;              // empty: no help
  QPointer<QLineEdit> Edit;  // the field to focus after OK
};

// The help with this failure when a field's help is on offer (which it then
// no longer is); no help for a failure that is not the field's text.
TFieldHelp TakeFieldHelp(const Exception& failure);

// The line for a failure of the field's text, or an empty text:
// "Поле «Xs (южная граница планшета)»: число пишется цифрами, …".
QString FieldRule(road::TField field, const Exception& failure);

}  // namespace goniogrid::ui
