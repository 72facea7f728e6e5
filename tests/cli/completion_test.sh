#!/bin/bash
# The bash completion of goniogrid-cli, run in bash as bash-completion runs
# it: the completions of a few command lines, and every option the program's
# own --help names (and fix --help, after fix) offered.
#   completion_test.sh COMPLETION CLI
set -u
completion=$1
cli=$2
# shellcheck source=/dev/null
source "$completion"
status=0

# The completions of the words given, the last one being completed.
complete_line() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _goniogrid_cli
  [ "${#COMPREPLY[@]}" -eq 0 ] || printf '%s\n' "${COMPREPLY[@]}" | sort | tr '\n' ' '
}

expect() {
  local want=$1
  shift
  local got
  got=$(complete_line "$@")
  if [ "$got" != "$want" ]; then
    echo "FAIL: '$*' completes to '$got', not '$want'"
    status=1
  fi
}

expect "--paper " goniogrid-cli --pa
expect "A2 A3 A4 Letter " goniogrid-cli --paper ""
expect "landscape " goniogrid-cli --orientation l
expect "fix " goniogrid-cli f
expect "--alpha " goniogrid-cli fix --al
expect "" goniogrid-cli fix --cs
expect "" goniogrid-cli --scale 1
expect "" goniogrid-cli --crs EPSG
expect "--crs --crs-operation " goniogrid-cli --cr
expect "" goniogrid-cli --crs-operation EPSG
expect "--list-operations " goniogrid-cli --li
expect "--scale --sigma --svg " goniogrid-cli fix --s
# The files the fix is drawn into, not the table.
expect "--paper " goniogrid-cli fix --pa
# fix is a command only in the first place.
expect "" goniogrid-cli --json f

# File names after a file option.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
touch "$dir/board.csv" "$dir/boards.jsonl" "$dir/other.txt"
expect "$dir/board.csv $dir/boards.jsonl " goniogrid-cli --csv "$dir/boa"
expect "$dir/boards.jsonl " goniogrid-cli --batch "$dir/boards."
expect "$dir/board.csv $dir/boards.jsonl " goniogrid-cli fix --log "$dir/boa"
expect "--log " goniogrid-cli fix --lo

# Every option of --help (but those its usage lines and its last part give
# for fix), and of fix --help after fix.
for options in "" fix; do
  offered=" $(complete_line goniogrid-cli $options -)"
  # shellcheck disable=SC2086
  for option in $("$cli" $options --help |
    sed -e '/^Options of goniogrid-cli fix/,$d' -e '/^Usage:/d' -e '/^  or:/d' |
    grep -oE -- '--[a-z]+(-[a-z]+)*' | grep -v -x -- '--sc' | sort -u); do
    case $offered in
      *" $option "*) ;;
      *) echo "FAIL: '$option' of $options --help is not offered"; status=1 ;;
    esac
  done
done
[ "$status" -eq 0 ] && echo "completion: all cases pass"
exit "$status"
