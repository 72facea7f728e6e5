#!/bin/sh
# The page's tests in Debian's Chromium (ctest runs this): skipped (status
# 77) when the page has not been built or the test tools are missing (.ci/web
# builds the page and installs them).
#   run.sh PAGE CLI [TEST_FILE…]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
page=$1
cli=$2
shift 2
for need in "$page" "$here/node_modules/playwright-core" /usr/bin/chromium; do
  if [ ! -e "$need" ]; then
    echo "skipped: no $need (.ci/web builds the page and installs what its tests need)"
    exit 77
  fi
done
if ! command -v node >/dev/null; then echo "skipped: no node"; exit 77; fi
# A page older than a source it is built from (the folders of
# web/layers.cmake, web/ itself) would be tested for what it no longer is.
# The build that makes the page beside ctest's leaves page.stamp when its
# build found the page up to date (a source the page does not include may be
# newer than the page itself).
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
[ $# -gt 0 ] || set -- "$here"/*.test.mjs
GONIOGRID_PAGE=$page GONIOGRID_CLI=$cli GONIOGRID_SOURCE_DIR=$here/../.. \
  exec node --test --test-concurrency=1 "$@"
