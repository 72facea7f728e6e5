#!/bin/sh
# man_test.sh PAGE PROGRAM: `man -l PAGE` renders without a warning, names
# the program and its version, and shows every option that PROGRAM --help
# lists.
set -eu
page=$1
program=$2
name=$(basename "$program")
text=$(mktemp)
warnings=$(mktemp)
trap 'rm -f "$text" "$warnings"' EXIT

# Justified lines have runs of spaces: one is enough to compare.
MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>"$warnings" | tr -s ' ' >"$text"
if [ -s "$warnings" ]; then
  echo "FAIL: man -l $page warned:"; cat "$warnings"; exit 1
fi
version=$("$program" --version | head -n 1)
for want in "NAME" "$name - " "SYNOPSIS" "DESCRIPTION" "COPYRIGHT" "$version"; do
  if ! grep -qF -- "$want" "$text"; then
    echo "FAIL: the page lacks '$want'"; exit 1
  fi
done
# The options of --help: "  --xs T  ...", "  -h, --help  ...".
options=$("$program" --help | sed -n 's/^  \(-[^ ]*\( --[^ ]*\)\{0,1\}\).*/\1/p')
[ -n "$options" ] || { echo "FAIL: no options in --help"; exit 1; }
for option in $options; do
  if ! grep -qF -- "$option" "$text"; then
    echo "FAIL: the page lacks $option"; exit 1
  fi
done
echo "man_test: $(echo "$options" | wc -w) options of $name found in the page"
