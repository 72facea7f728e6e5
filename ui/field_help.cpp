#include "ui/field_help.h"

#include <string_view>

#include "compute/faults.h"
#include "road/texts.h"
#include "ui/control_access.h"
#include "ui/texts.h"

namespace goniogrid::ui {
namespace {

QString Q(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

struct TOffer {
  QPointer<QLineEdit> Edit;
  road::TField Field = road::TField::Xs;
  bool Offered = false;
};

// The window's one thread reads one field at a time: no build lets events
// through while it reads its fields.
TOffer& Offer() {
  static TOffer offer;
  return offer;
}

// "Xs (южная граница планшета)", "Знаменатель масштаба".
QString FieldName(road::TField field) {
  const road::TFieldInfo& info = road::kFields[road::Index(field)];
  const QString meaning = Q(texts::kFieldMeanings[road::Index(field)]);
  if (info.Unit.empty()) return meaning;
  return FieldSymbol(field) + QStringLiteral(" (") + meaning + QStringLiteral(")");
}

}  // namespace

void OfferFieldHelp(QLineEdit& edit, road::TField field) {
  Offer() = {&edit, field, true};
}

void WithdrawFieldHelp() {
  Offer() = {};
}

TFieldHelp TakeFieldHelp(const Exception& failure) {
  const TOffer offer = Offer();
  WithdrawFieldHelp();
  if (!offer.Offered) return {};
  const QString rule = FieldRule(offer.Field, failure);
  if (rule.isEmpty()) return {};
  return {rule, offer.Edit};
}

QString FieldRule(road::TField field, const Exception& failure) {
  const road::TFieldInfo& info = road::kFields[road::Index(field)];
  const QString name = FieldName(field);
  const bool scale = info.Unit.empty();
  if (dynamic_cast<const EConvertError*>(&failure) != nullptr) {
    // An example of the field's kind: its default, with a fraction for a
    // coordinate.
    const QString example = Q(info.Default) + (scale ? QString() : QStringLiteral(".5"));
    return Q(texts::kFieldHelpNumber).arg(name, example);
  }
  if (!scale && dynamic_cast<const EOverflow*>(&failure) != nullptr)
    return Q(texts::kFieldHelpCoordinateRange).arg(name);
  if (scale && failure.Message() == road::texts::kNegativeScale)
    return Q(texts::kFieldHelpScaleSign).arg(name, Q(info.Default));
  return {};
}

}  // namespace goniogrid::ui
