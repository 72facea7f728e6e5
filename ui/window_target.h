// What a build does to the main window: its lists, its labels, its events.
#pragma once

#include "road/build_command.h"

namespace goniogrid::ui {

class TLastRun;
class TLineList;
class TSizeLabel;

class TWindowBuildTarget : public road::TBuildTarget {
 public:
  // A completed run is kept in `last_run` when one is given.
  TWindowBuildTarget(TLineList& list1, TLineList& list2, TSizeLabel& label1, TSizeLabel& label2,
                     TLastRun* last_run = nullptr);

  // The x text to ListBox1, then the y text to ListBox2.
  void AddPoint(const std::u16string& x, const std::u16string& y) override;
  // All pending events: repaints, input, timers, and whatever they start, a
  // nested build included (ui/pending_events.h: posted events at once, the
  // rest at most a millisecond late).
  void ProcessEvents() override;
  // The angle's text to ListBox1, then to ListBox2.
  void EndCurve(const std::u16string& angle) override;
  // Label1's caption, then Label2's.
  void Completed(const std::u16string& start_caption, const std::u16string& end_caption) override;
  // Keeps the run for the picture, the table and the sheets.
  void RunCompleted(const road::TRunRecord& record) override;

 private:
  TLineList& list1_;
  TLineList& list2_;
  TSizeLabel& label1_;
  TSizeLabel& label2_;
  TLastRun* last_run_;
};

}  // namespace goniogrid::ui
