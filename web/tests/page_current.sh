#!/bin/sh
# Exits with status 77 (a test skipped), saying why, when the page PAGE is
# older than a source it is built from; 0 when it is current.
#   page_current.sh PAGE
set -eu
page=$1
# A page older than a source it is built from (the folders of
# web/layers.cmake, web/ itself) would be tested for what it no longer is.
# The build that makes the page beside ctest's leaves page.stamp when its
# build found the page up to date (a source the page does not include may be
# newer than the page itself).
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../..
since=$page
[ -e "$(dirname "$page")/page.stamp" ] && since=$(dirname "$page")/page.stamp
layers=$(sed -n -e 's/^set(GONIOGRID_WEB_LAYERS \(.*\))$/\1/p' \
  -e 's/^list(APPEND GONIOGRID_WEB_LAYERS \(.*\))$/\1/p' "$root/web/layers.cmake")
for dir in $layers web; do
  newer=$(find "$root/$dir" -path "$root/web/tests" -prune -o -type f -newer "$since" -print | head -n 1)
  if [ -n "$newer" ]; then
    echo "skipped: $newer is newer than $page (.ci/web builds the page again)"
    exit 77
  fi
done
