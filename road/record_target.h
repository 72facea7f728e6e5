// A build target that shows nothing and keeps the completed run, for the
// files and sheets made from it.
#pragma once

#include <string>

#include "road/build_command.h"

namespace goniogrid::road {

class TRecordTarget : public TBuildTarget {
 public:
  void AddPoint(const std::u16string&, const std::u16string&) override {}
  void ProcessEvents() override {}
  void EndCurve(const std::u16string&) override {}
  void Completed(const std::u16string&, const std::u16string&) override {}
  void RunCompleted(const TRunRecord& record) override { Record = record; }

  TRunRecord Record;
};

}  // namespace goniogrid::road
