#!/bin/sh
# The board files' MIME type: a database built from the MIME file alone
# knows application/x-goniogrid-board by the glob *.goniogrid, as a JSON
# file, and the desktop entry names that type and takes the file (%f).
set -eu
update=$1 xml=$2 desktop=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/packages"
cp "$xml" "$dir/packages/goniogrid.xml"
"$update" "$dir"
grep -qx 'application/x-goniogrid-board:\*.goniogrid' "$dir/globs" ||
  { echo "no glob *.goniogrid in:"; cat "$dir/globs"; exit 1; }
grep -qx 'application/x-goniogrid-board application/json' "$dir/subclasses" ||
  { echo "not a JSON subclass:"; cat "$dir/subclasses"; exit 1; }
grep -qx 'MimeType=application/x-goniogrid-board;' "$desktop" ||
  { echo "the desktop entry names no board type"; exit 1; }
grep -qx 'Exec=goniogrid %f' "$desktop" ||
  { echo "the desktop entry takes no file"; exit 1; }
echo "board type: ok"
