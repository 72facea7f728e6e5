#include "run_capture.h"

#include "numbers/format_settings.h"

namespace goniogrid::test {
namespace {

class TCaptureTarget : public road::TBuildTarget {
 public:
  explicit TCaptureTarget(TCapturedRun& run) : run_(run) {}
  void AddPoint(const std::u16string& x, const std::u16string& y) override {
    run_.List1.push_back(x);
    run_.List2.push_back(y);
    run_.IsPoint.push_back(true);
  }
  void ProcessEvents() override {}
  void EndCurve(const std::u16string& angle) override {
    run_.List1.push_back(angle);
    run_.List2.push_back(angle);
    run_.IsPoint.push_back(false);
  }
  void Completed(const std::u16string&, const std::u16string&) override {}
  void RunCompleted(const road::TRunRecord& record) override { run_.Record = record; }

 private:
  TCapturedRun& run_;
};

}  // namespace

TCapturedRun CaptureRun(std::initializer_list<std::pair<road::TField, std::u16string>> changes) {
  FormatSettings.DecimalSeparator = u'.';
  road::TFieldTexts fields = road::DefaultFieldTexts();
  for (const auto& [field, text] : changes) fields[field] = text;
  TCapturedRun run;
  TCaptureTarget target(run);
  road::RunBuild(fields, target);
  return run;
}

std::vector<TCapturedRun> SampleRuns() {
  return {
      CaptureRun(),
      CaptureRun(
          {{F::Xa, u"6270000"}, {F::Ya, u"4565000"}, {F::Xb, u"6272000"}, {F::Yb, u"4562000"}}),
      CaptureRun({{F::Xa, u"6262500"}}),
      CaptureRun({{F::Xa, u"6262500"}, {F::Scale, u"25000"}}),
  };
}

}  // namespace goniogrid::test
