#include "ui/build_command.h"

#include <utility>

#include "compute/extended.h"
#include "compute/grid.h"
#include "numbers/exception.h"
#include "numbers/float_to_str.h"
#include "numbers/str_to_float.h"

namespace goniogrid {
namespace {

// Appends the texts of the grid entries to the two lists.
class TListSink : public TGridSink {
 public:
  explicit TListSink(TBuildTarget& target) : target_(target) {}

  void AddPoint(long double x_cm, long double y_cm) override {
    pending_.push_back({x_cm, y_cm});
    target_.AppendLine(TListId::ListBox1, FloatToStr(x_cm));
    target_.AppendLine(TListId::ListBox2, FloatToStr(y_cm));
    target_.ProcessEvents();
  }

  void EndCurve(float U) override {
    const std::u16string text = FloatToStr(U);
    target_.AppendLine(TListId::ListBox1, text);
    target_.AppendLine(TListId::ListBox2, text);
    Curves.push_back({U, std::move(pending_)});
    pending_.clear();
  }

  std::vector<TRunCurve> Curves;

 private:
  TBuildTarget& target_;
  std::vector<std::pair<long double, long double>> pending_;
};

// A coordinate field read into single precision; a value beyond the single
// range overflows at the store.
float ReadCoordinate(const std::u16string& text) { return ext::Single(StrToFloat(text)); }

}  // namespace

TFieldTexts DefaultFieldTexts() {
  return {u"6260000", u"6265000", u"4550000", u"4555000", u"6255000",
          u"4540000", u"6254000", u"4545000", u"10000"};
}

void RunBuild(const TFieldTexts& fields, TBuildTarget& target) {
  TGridParams params;
  params.Xn = ReadCoordinate(fields[1]);
  params.Xs = ReadCoordinate(fields[0]);
  params.Yw = ReadCoordinate(fields[2]);
  params.Ye = ReadCoordinate(fields[3]);
  params.Xa = ReadCoordinate(fields[4]);
  params.Ya = ReadCoordinate(fields[5]);
  params.Xb = ReadCoordinate(fields[6]);
  params.Yb = ReadCoordinate(fields[7]);

  const TGridGeometry geometry = PrepareGrid(params);

  const long double ScaleDenominator = StrToFloat(fields[8]);
  // A negative scale turns the steps away from the loop bounds and the sweep
  // would never end; -0 is not negative.
  if (ScaleDenominator < 0) throw Exception(u"Знаменатель масштаба не может быть отрицательным");

  TListSink sink(target);
  SweepGrid(geometry, ScaleDenominator, sink);

  target.SetCaption(TLabelId::Label1, u"Начальный угол " + FloatToStr(geometry.Umin));
  target.SetCaption(TLabelId::Label2, u"Конечный угол " + FloatToStr(geometry.Umax));
  target.RunCompleted({geometry, ScaleDenominator, std::move(sink.Curves)});
}

}  // namespace goniogrid
