// The whole build road on nine field texts.
//
// Properties:
// - no crash, no sanitizer report, and the sweep is bounded: no list gets
//   more than 181 * 181 + 181 lines (at most 180 curves of at most 180 points
//   with a non-negative scale; a negative one is rejected);
// - a run fails only with one of the known failures and its exact message,
//   and only where the reading order allows it;
// - every line delivered is kept and the lists are a consistent record: pairs
//   that are either a curve end (the same whole angle in both lists, no
//   event processing) or a point (two non-negative numbers, then events);
// - the eight coordinates are read and the grid prepared before the scale is
//   read: a failure there is the run's failure, whatever the scale field;
// - a completed run sets both captions once, from its start and end angles,
//   its curve ends run from the start angle down and stay above the end
//   angle; a failed run leaves the captions alone.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "accepted_form.h"
#include "build_fields.h"
#include "compute/extended.h"
#include "compute/faults.h"
#include "compute/grid.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "numbers/exception.h"
#include "numbers/format_settings.h"
#include "numbers/str_to_float.h"
#include "road/build_command.h"

namespace {

using namespace goniogrid;

constexpr std::size_t kMaxLines = 181 * 181 + 181;
const std::u16string kNotSet = u"(not set)";

struct TEntry {
  std::u16string X, Y;
  bool Point = false;  // a grid point, after which events were processed
};

class TCheckingTarget : public road::TBuildTarget {
 public:
  void AddPoint(const std::u16string& x, const std::u16string& y) override {
    Add(x, y);
    pending_point_ = true;
  }
  void ProcessEvents() override {
    FUZZ_CHECK(pending_point_ && !Entries.empty() && !Entries.back().Point);
    Entries.back().Point = true;
    pending_point_ = false;
  }
  void EndCurve(const std::u16string& angle) override { Add(angle, angle); }
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override {
    FUZZ_CHECK(Caption1 == kNotSet && Caption2 == kNotSet);
    Caption1 = start_caption;
    Caption2 = end_caption;
  }
  void RunCompleted(const road::TRunRecord& record) override {
    FUZZ_CHECK(Records.empty());
    Records.push_back(record);
  }

  std::vector<TEntry> Entries;
  std::u16string Caption1 = kNotSet, Caption2 = kNotSet;
  std::vector<road::TRunRecord> Records;

 private:
  void Add(const std::u16string& x, const std::u16string& y) {
    // Events follow every point before the next entry.
    FUZZ_CHECK(!pending_point_);
    Entries.push_back({x, y, false});
    FUZZ_CHECK(Entries.size() <= kMaxLines);
  }

  bool pending_point_ = false;
};

// The whole number 1 .. 180 that a text names, or -1.
int WholeAngle(const std::u16string& text) {
  if (text.empty() || text.size() > 3 || text[0] == u'0') return -1;
  int value = 0;
  for (const char16_t c : text) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c - u'0');
  }
  return value <= 180 ? value : -1;
}

// The whole angle after a caption's prefix, or -1 ("0" is allowed here).
int CaptionAngle(const std::u16string& caption, const std::u16string& prefix) {
  if (caption.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::u16string rest = caption.substr(prefix.size());
  return rest == u"0" ? 0 : WholeAngle(rest);
}

// The reading order of the fields: Edit2, Edit1, Edit3 .. Edit8, then Edit9.
constexpr int kReadingOrder[] = {1, 0, 2, 3, 4, 5, 6, 7, 8};

struct TFieldForms {
  fuzz::TAcceptedForm Form[9];
  bool MayBeAccepted(int field) const {
    return Form[field].Valid && !fuzz::SurelyOverflows(Form[field]);
  }
  bool MayBeRejected(int field) const { return !fuzz::SurelyInRange(Form[field]); }
  bool AllMayBeAccepted(int fields) const {
    for (int i = 0; i < fields; ++i)
      if (!MayBeAccepted(kReadingOrder[i])) return false;
    return true;
  }
};

void CheckEntries(const TCheckingTarget& t) {
  int last_angle = 181;
  std::size_t points_in_curve = 0;
  for (const TEntry& e : t.Entries) {
    if (e.Point) {
      FUZZ_CHECK(++points_in_curve <= 180);
      for (const std::u16string* text : {&e.X, &e.Y}) {
        ext::Ext value = 0;
        FUZZ_CHECK(TryStrToFloat(*text, value));
        FUZZ_CHECK(value >= 0 && ext::isfinite(value));
      }
    } else {
      const int angle = WholeAngle(e.X);
      FUZZ_CHECK(angle > 0 && e.Y == e.X);
      FUZZ_CHECK(angle < last_angle);
      last_angle = angle;
      points_in_curve = 0;
    }
  }
}

void CheckCompleted(const TCheckingTarget& t, const TFieldForms& forms) {
  FUZZ_CHECK(forms.AllMayBeAccepted(9));
  const int start = CaptionAngle(t.Caption1, u"Начальный угол ");
  const int end = CaptionAngle(t.Caption2, u"Конечный угол ");
  FUZZ_CHECK(start >= 0 && end >= 0);
  FUZZ_CHECK(t.Records.size() == 1);
  FUZZ_CHECK(t.Entries.empty() || t.Entries.back().Point == false);

  std::size_t curves = 0, points = 0;
  for (const TEntry& e : t.Entries) {
    if (e.Point) {
      ++points;
      continue;
    }
    const int angle = WholeAngle(e.X);
    if (curves++ == 0) FUZZ_CHECK(angle == start);
    FUZZ_CHECK(angle > end);
  }
  if (start <= end) FUZZ_CHECK(t.Entries.empty());
  if (start > end) FUZZ_CHECK(curves > 0);

  std::size_t recorded = 0;
  for (const road::TRunCurve& c : t.Records[0].Curves) recorded += c.Points.size();
  FUZZ_CHECK(t.Records[0].Curves.size() == curves && recorded == points);
}

void CheckFailed(const TCheckingTarget& t, const road::TFieldTexts& fields,
                 const TFieldForms& forms, const Exception& e) {
  FUZZ_CHECK(t.Caption1 == kNotSet && t.Caption2 == kNotSet && t.Records.empty());
  const std::u16string& message = e.Message();
  const std::type_info& type = typeid(e);

  if (type == typeid(EConvertError)) {
    // The first field in the reading order that may be rejected and carries
    // the quoted text; every field read before it was accepted.
    int position = -1;
    for (int i = 0; i < 9 && position < 0; ++i) {
      const int field = kReadingOrder[i];
      if (forms.MayBeRejected(field) &&
          message == u"'" + fields[fuzz::FieldAt(field)] + u"' is not a valid floating point value")
        position = i;
    }
    FUZZ_CHECK(position >= 0);
    FUZZ_CHECK(forms.AllMayBeAccepted(position));
    FUZZ_CHECK(t.Entries.empty());  // all fields are read before the sweep
  } else if (type == typeid(Exception)) {
    FUZZ_CHECK(message == u"Знаменатель масштаба не может быть отрицательным");
    FUZZ_CHECK(forms.AllMayBeAccepted(9));
    FUZZ_CHECK(forms.Form[8].Negative && !forms.Form[8].Zero);
    FUZZ_CHECK(t.Entries.empty());
  } else if (type == typeid(EZeroDivide)) {
    FUZZ_CHECK(message == u"Floating point division by zero");
    FUZZ_CHECK(forms.AllMayBeAccepted(8));
  } else if (type == typeid(EInvalidOp)) {
    FUZZ_CHECK(message == u"Invalid floating point operation");
    FUZZ_CHECK(forms.AllMayBeAccepted(8));
  } else {
    // An overflow may also come from storing a coordinate into single
    // precision, before later fields are read.
    FUZZ_CHECK(type == typeid(EOverflow));
    FUZZ_CHECK(message == u"Floating point overflow");
  }
}

// The failure of the first stage (reading the coordinates in their order,
// storing them as single, preparing the grid), or nothing.
struct TFirstStage {
  bool Failed = false;
  const std::type_info* Type = nullptr;
  std::u16string Message;
};

TFirstStage RunFirstStage(const road::TFieldTexts& fields) {
  TFirstStage stage;
  try {
    float values[8];
    for (int i = 0; i < 8; ++i)
      values[kReadingOrder[i]] = ext::Single(StrToFloat(fields[fuzz::FieldAt(kReadingOrder[i])]));
    TGridParams p;
    p.Xs = values[0];
    p.Xn = values[1];
    p.Yw = values[2];
    p.Ye = values[3];
    p.Xa = values[4];
    p.Ya = values[5];
    p.Xb = values[6];
    p.Yb = values[7];
    PrepareGrid(p);
  } catch (const Exception& e) {
    stage.Failed = true;
    stage.Type = &typeid(e);
    stage.Message = e.Message();
  }
  return stage;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FormatSettings.DecimalSeparator = u'.';
  fuzz::TFuzzInput input(data, size);
  const road::TFieldTexts fields = fuzz::ReadFieldTexts(input);
  TFieldForms forms;
  for (int i = 0; i < 9; ++i) forms.Form[i] = fuzz::ReadForm(fields[fuzz::FieldAt(i)], u'.');

  const TFirstStage first = RunFirstStage(fields);

  TCheckingTarget target;
  try {
    road::RunBuild(fields, target);
  } catch (const Exception& e) {
    CheckEntries(target);
    CheckFailed(target, fields, forms, e);
    if (first.Failed) {
      FUZZ_CHECK(typeid(e) == *first.Type && e.Message() == first.Message);
    } else if (typeid(e) == typeid(EConvertError)) {
      FUZZ_CHECK(e.Message() ==
                 u"'" + fields[road::TField::Scale] + u"' is not a valid floating point value");
    }
    return 0;
  }
  FUZZ_CHECK(!first.Failed);
  CheckEntries(target);
  CheckCompleted(target, forms);
  // A scale surely below zero never completes.
  const fuzz::TAcceptedForm& scale = forms.Form[8];
  FUZZ_CHECK(!(scale.Negative && !scale.Zero && fuzz::SurelyInRange(scale) &&
               scale.MagnitudeLow >= -4900 && scale.Power > -5120));
  return 0;
}
