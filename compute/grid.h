// The goniometric grid: board geometry (first stage) and the sweep (second stage).
#pragma once

#include "x87/ext.h"

namespace goniogrid {

// Board edges and base points, in metres (X north, Y east).
struct TGridParams {
  float Xn = 0;  // north edge
  float Xs = 0;  // south edge
  float Yw = 0;  // west edge
  float Ye = 0;  // east edge
  float Xa = 0;  // left point
  float Ya = 0;
  float Xb = 0;  // right point
  float Yb = 0;
};

// Result of the first stage.
struct TGridGeometry {
  float Xn = 0, Xs = 0, Yw = 0, Ye = 0, Xa = 0, Ya = 0, Xb = 0, Yb = 0;
  float Tab = 0;   // base direction, degrees
  float Tmin = 0;  // swept directions from the left point, degrees
  float Tmax = 0;
  float Umin = 0;  // start angle (nearest corner), whole degrees
  float Umax = 0;  // end angle (farthest corner), whole degrees
  float Diag = 0;  // board diagonal, metres
};

// Receiver of the grid entries, in order.
class TGridSink {
 public:
  virtual ~TGridSink() = default;
  // A grid point, in map centimetres north of the south edge and east of the
  // west edge.
  virtual void AddPoint(ext::Ext x_cm, ext::Ext y_cm) = 0;
  // The curve of intersection angle U (degrees) has ended.
  virtual void EndCurve(float U) = 0;

 protected:
  // Copied and moved only as part of a derived sink, never sliced.
  TGridSink() = default;
  TGridSink(const TGridSink&) = default;
  TGridSink(TGridSink&&) = default;
  TGridSink& operator=(const TGridSink&) = default;
  TGridSink& operator=(TGridSink&&) = default;
};

// First stage. Throws EZeroDivide, EInvalidOp or EOverflow.
TGridGeometry PrepareGrid(const TGridParams& params);

// The steps of the second stage, from the geometry and the scale.
struct TSweepSteps {
  float c = 0;   // ground metres per map centimetre
  float dU = 0;  // between curves, whole degrees (negative: from Umin down)
  float dT = 0;  // between directions, whole degrees
};

// Throws EZeroDivide, EInvalidOp or EOverflow as the second stage does
// before its first entry.
TSweepSteps SweepSteps(const TGridGeometry& geometry, ext::Ext ScaleDenominator);

// Second stage: delivers the entries to the sink. ScaleDenominator is the
// unrounded value read from its text. Throws EZeroDivide, EInvalidOp or
// EOverflow at the faulting step; entries already delivered stay delivered.
void SweepGrid(const TGridGeometry& geometry, ext::Ext ScaleDenominator, TGridSink& sink);

}  // namespace goniogrid
