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
"$here/page_current.sh" "$page"
[ $# -gt 0 ] || set -- "$here"/*.test.mjs
GONIOGRID_PAGE=$page GONIOGRID_CLI=$cli GONIOGRID_SOURCE_DIR=$here/../.. \
  exec node --test --test-concurrency=1 "$@"
