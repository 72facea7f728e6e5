#include "geo/crs_report.h"

#include <memory>

namespace goniogrid::geo {

TCrsReport ExamineCrs(std::string_view crs, const TBoardCorners& board) {
  TCrsReport report;
  report.Check = CheckCrs(crs);
  if (!report.Check.Valid) return report;
  // What is wrong beyond the system itself (a grid that is missing, no way
  // to WGS 84) is the reason the dialog shows, as the export would.
  std::unique_ptr<TGeoTransform> transform;
  try {
    transform = std::make_unique<TGeoTransform>(crs);
  } catch (const EGeoError& e) {
    report.Check.Valid = false;
    report.Check.Reason = e.Message();
    return report;
  }
  if (std::u16string outside = transform->CornerOutside(board); !outside.empty()) {
    report.Check.Valid = false;
    report.Check.Reason = std::move(outside);
    return report;
  }
  report.Used = transform->Used(board);
  report.Candidates = transform->Candidates(board);
  if (report.Used.size() == 1) {
    for (size_t i = 0; i < report.Candidates.size() && report.Default < 0; ++i)
      if (report.Candidates[i].Key() == report.Used.front().Key()) report.Default = int(i);
    // PROJ's own choice is always a choice.
    if (report.Default < 0) {
      report.Default = int(report.Candidates.size());
      report.Candidates.push_back(report.Used.front());
    }
  }
  return report;
}

}  // namespace goniogrid::geo
