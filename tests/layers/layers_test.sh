#!/bin/sh
# .ci/layers on a small tree with deliberately wrong includes, then on the
# project's own tree.
set -eu
check=$1
project=$2
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree/x87" "$tree/numbers" "$tree/compute" "$tree/road" "$tree/plot" "$tree/survey" \
  "$tree/formats" "$tree/geo" "$tree/picture" "$tree/app" "$tree/cli" "$tree/web"
printf '#include <cmath>\n#include "numbers/utf.h"\n' >"$tree/compute/fine.cpp"
printf '#include "x87/soft_extended.h"\n' >"$tree/numbers/fine.cpp"
printf '#include "numbers/utf.h"\n' >"$tree/x87/up.cpp"
printf '#include "picture/text.h"\n#include "plot/arc.h"\n' >"$tree/cli/fine.cpp"
printf '// a frame\n\n#include "ui/main.h"\n' >"$tree/plot/up.h"
printf '#include "picture/text.h"\n' >"$tree/road/up.cpp"
printf '#include "road/fields.h"\n' >"$tree/compute/up.cpp"
printf '#include "cli/options.h"\n' >"$tree/app/beside.cpp"
printf '#include "plot/ticks.h"\n' >"$tree/plot/same.cpp"
printf '#include <string>\n  #include <QString>\n' >"$tree/road/qt.cpp"
printf '#include <QPainter>\n' >"$tree/picture/qt_ok.cpp"
printf '#include "plot/arc.h"\n#include "road/fields.h"\n' >"$tree/survey/fine.cpp"
printf '#include "survey/resection.h"\n' >"$tree/plot/up.cpp"
printf '#include "plot/ground.h"\n#include "geo/kml.h"\n' >"$tree/formats/up.cpp"
printf '#include "formats/dxf.h"\n' >"$tree/survey/beside.cpp"
printf '#include <proj.h>\n#include <libxml/xmlwriter.h>\n#include "formats/safe_write.h"\n' >"$tree/geo/fine.cpp"
printf '#include <proj.h>\n' >"$tree/formats/proj.cpp"
printf '#include <string>\n#include <libxml/xmlwriter.h>\n' >"$tree/survey/xml.h"
printf '#include <QFontMetricsF>\n' >"$tree/geo/qt.cpp"
printf '#include "picture/text.h"\n' >"$tree/geo/up.cpp"
printf '#include "road/build_command.h"\n#include "plot/arc.h"\n' >"$tree/web/fine.cpp"
printf '#include "ui/main.h"\n#include <QString>\n' >"$tree/web/qt.cpp"
printf '#include "web/engine.h"\n' >"$tree/cli/beside.cpp"

if out=$("$check" "$tree" 2>&1); then
  echo "FAIL: the check passed a tree with wrong includes"; exit 1
fi
expected="x87/up.cpp:1: x87/ includes numbers/, which is not below it
compute/up.cpp:1: compute/ includes road/, which is not below it
road/qt.cpp:2: road/ includes a Qt header
road/up.cpp:1: road/ includes picture/, which is not below it
plot/up.cpp:1: plot/ includes survey/, which is not below it
plot/up.h:3: plot/ includes ui/, which is not below it
survey/beside.cpp:1: survey/ includes formats/, which is not below it
survey/xml.h:2: survey/ includes a header of PROJ or libxml2
formats/proj.cpp:1: formats/ includes a header of PROJ or libxml2
formats/up.cpp:2: formats/ includes geo/, which is not below it
geo/qt.cpp:1: geo/ includes a Qt header
geo/up.cpp:1: geo/ includes picture/, which is not below it
app/beside.cpp:1: app/ includes cli/, which is not below it
cli/beside.cpp:1: cli/ includes web/, which is not below it
web/qt.cpp:1: web/ includes ui/, which uses Qt
web/qt.cpp:2: web/ includes a Qt header"
if [ "$out" != "$expected" ]; then
  printf 'FAIL: expected\n%s\ngot\n%s\n' "$expected" "$out"; exit 1
fi

"$check" "$project"
