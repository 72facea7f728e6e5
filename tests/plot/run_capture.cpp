#include "run_capture.h"

#include "numbers/format_settings.h"

namespace goniogrid::test {
namespace {

class TCaptureTarget : public TBuildTarget {
 public:
  explicit TCaptureTarget(TCapturedRun& run) : run_(run) {}
  void AppendLine(TListId list, const std::u16string& text) override {
    if (list == TListId::ListBox1) {
      run_.List1.push_back(text);
    } else {
      run_.List2.push_back(text);
      run_.IsPoint.push_back(false);
    }
  }
  void ProcessEvents() override { run_.IsPoint.back() = true; }
  void SetCaption(TLabelId, const std::u16string&) override {}
  void RunCompleted(const TRunRecord& record) override { run_.Record = record; }

 private:
  TCapturedRun& run_;
};

}  // namespace

TCapturedRun CaptureRun(std::initializer_list<std::pair<int, std::u16string>> changes) {
  FormatSettings.DecimalSeparator = u'.';
  TFieldTexts fields = DefaultFieldTexts();
  for (const auto& [edit, text] : changes) fields[static_cast<size_t>(edit - 1)] = text;
  TCapturedRun run;
  TCaptureTarget target(run);
  RunBuild(fields, target);
  return run;
}

std::vector<TCapturedRun> SampleRuns() {
  return {
      CaptureRun(),
      CaptureRun({{5, u"6270000"}, {6, u"4565000"}, {7, u"6272000"}, {8, u"4562000"}}),
      CaptureRun({{5, u"6262500"}}),
      CaptureRun({{5, u"6262500"}, {9, u"25000"}}),
  };
}

}  // namespace goniogrid::test
