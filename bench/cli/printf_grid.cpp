// The floor for goniogrid-cli's plain output: the same grid, its lines printed
// with printf("%.15Lg") (the texts differ from the lists' in their exponent
// form only), no option parsing, no checks of the texts read. Compare
//   time build/bench/cli/printf_grid XS XN YW YE XA YA XB YB SCALE >/dev/null
//   time build/cli/goniogrid-cli --xs XS ... --scale SCALE >/dev/null
#include <cstdio>
#include <cstdlib>

#include "compute/grid.h"
#include "tests/ext_support.h"

namespace {

class TPrintSink : public goniogrid::TGridSink {
 public:
  void AddPoint(goniogrid::ext::Ext x_cm, goniogrid::ext::Ext y_cm) override {
    std::printf("%.15Lg\t%.15Lg\n", goniogrid::ToLongDouble(x_cm), goniogrid::ToLongDouble(y_cm));
  }
  void EndCurve(float U) override { std::printf("%.15g\t%.15g\n", U, U); }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 10) {
    std::fprintf(stderr, "usage: printf_grid XS XN YW YE XA YA XB YB SCALE\n");
    return 2;
  }
  long double v[9];
  for (int i = 0; i < 9; ++i) v[i] = std::strtold(argv[i + 1], nullptr);
  goniogrid::TGridParams p;
  p.Xs = static_cast<float>(v[0]);
  p.Xn = static_cast<float>(v[1]);
  p.Yw = static_cast<float>(v[2]);
  p.Ye = static_cast<float>(v[3]);
  p.Xa = static_cast<float>(v[4]);
  p.Ya = static_cast<float>(v[5]);
  p.Xb = static_cast<float>(v[6]);
  p.Yb = static_cast<float>(v[7]);
  try {
    const goniogrid::TGridGeometry g = goniogrid::PrepareGrid(p);
    TPrintSink sink;
    goniogrid::SweepGrid(g, goniogrid::FromLongDouble(v[8]), sink);
    std::printf("%.15g\n%.15g\n", g.Umin, g.Umax);
  } catch (...) {
    return 1;
  }
  return 0;
}
