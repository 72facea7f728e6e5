// An SVG paint device that writes each mark as it is painted: one group per
// run of marks drawn in the same style (pen, brush, font, transform), so that
// marks painted in batches of one style share one group, and the document is
// never held whole. For the true-scale sheets, painted once from begin to end.
#pragma once

#include <QPaintDevice>
#include <QSize>
#include <QString>
#include <memory>

class QIODevice;
class QPaintEngine;

namespace goniogrid::picture {

class TSvgPaintEngine;

class TSvgWriter : public QPaintDevice {
 public:
  // A sheet of `size` user units, `dpi` units per inch, written to `out`
  // (open for writing) with the title and the description given.
  TSvgWriter(QIODevice& out, const QSize& size, int dpi, const QString& title,
             const QString& description);
  ~TSvgWriter() override;
  TSvgWriter(const TSvgWriter&) = delete;
  TSvgWriter& operator=(const TSvgWriter&) = delete;
  TSvgWriter(TSvgWriter&&) = delete;
  TSvgWriter& operator=(TSvgWriter&&) = delete;

  QPaintEngine* paintEngine() const override;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  QSize size_;
  int dpi_;
  std::unique_ptr<TSvgPaintEngine> engine_;
};

}  // namespace goniogrid::picture
