#include "road/build_command.h"

#include <utility>

#include "compute/extended.h"
#include "compute/grid.h"
#include "numbers/exception.h"
#include "numbers/float_to_str.h"
#include "numbers/str_to_float.h"
#include "road/texts.h"

namespace goniogrid::road {
namespace {

// Hands the texts of the grid entries to the target and keeps the curves.
class TEntrySink : public TGridSink {
 public:
  explicit TEntrySink(TBuildTarget& target) : target_(target) {}

  void AddPoint(ext::Ext x_cm, ext::Ext y_cm) override {
    pending_.push_back({x_cm, y_cm});
    target_.AddPoint(FloatToStr(x_cm), FloatToStr(y_cm));
    target_.ProcessEvents();
  }

  void EndCurve(float U) override {
    target_.EndCurve(FloatToStr(U));
    Curves.push_back({U, std::move(pending_)});
    pending_.clear();
  }

  std::vector<TRunCurve> Curves;

 private:
  TBuildTarget& target_;
  std::vector<std::pair<ext::Ext, ext::Ext>> pending_;
};

// A coordinate field read into single precision; a value beyond the single
// range overflows at the store.
float ReadCoordinate(const std::u16string& text) {
  return ext::Single(StrToFloat(text));
}

}  // namespace

void RunBuild(const TFieldTexts& fields, TBuildTarget& target) {
  TGridParams params;
  const std::pair<TField, float TGridParams::*> coordinates[] = {
      {TField::Xn, &TGridParams::Xn}, {TField::Xs, &TGridParams::Xs},
      {TField::Yw, &TGridParams::Yw}, {TField::Ye, &TGridParams::Ye},
      {TField::Xa, &TGridParams::Xa}, {TField::Ya, &TGridParams::Ya},
      {TField::Xb, &TGridParams::Xb}, {TField::Yb, &TGridParams::Yb}};
  for (const auto& [field, member] : coordinates) {
    target.ReadingField(field);
    params.*member = ReadCoordinate(fields[field]);
  }
  target.ReadingField(std::nullopt);

  const TGridGeometry geometry = PrepareGrid(params);

  target.ReadingField(TField::Scale);
  const ext::Ext ScaleDenominator = StrToFloat(fields[TField::Scale]);
  // A negative scale turns the steps away from the loop bounds and the sweep
  // would never end; -0 is not negative.
  if (ScaleDenominator < 0) throw Exception(std::u16string(texts::kNegativeScale));
  target.ReadingField(std::nullopt);

  TEntrySink sink(target);
  SweepGrid(geometry, ScaleDenominator, sink);

  target.Completed(std::u16string(texts::kStartAngle) + FloatToStr(geometry.Umin),
                   std::u16string(texts::kEndAngle) + FloatToStr(geometry.Umax));
  target.RunCompleted({geometry, ScaleDenominator, std::move(sink.Curves)});
}

}  // namespace goniogrid::road
