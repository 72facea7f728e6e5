# Bash completion of goniogrid-cli: its options (those of fix after the
# command fix), the values of --paper and --orientation, file names after
# the file options, --board, --batch and fix --log; nothing after an option that takes a
# number, an angle, a coordinate system or an operation.
_goniogrid_cli() {
  local cur prev
  cur=${COMP_WORDS[COMP_CWORD]}
  prev=${COMP_WORDS[COMP_CWORD - 1]}
  local fields="--xs --xn --yw --ye --xa --ya --xb --yb --scale --xc --yc"
  local fix="" i
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == fix ]] && fix=1
  done
  case $prev in
    --csv | --pdf | --svg | --dxf | --geojson | --kml | --board | --batch | --log)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return
      ;;
    --paper)
      mapfile -t COMPREPLY < <(compgen -W "A4 A3 A2 Letter" -- "$cur")
      return
      ;;
    --orientation)
      mapfile -t COMPREPLY < <(compgen -W "portrait landscape auto" -- "$cur")
      return
      ;;
    --xs | --xn | --yw | --ye | --xa | --ya | --xb | --yb | --scale | --xc | --yc | \
      --crs | --crs-operation | --overlap | --margin | --alpha | --beta | --sigma)
      COMPREPLY=()
      return
      ;;
  esac
  local words
  if [[ -n $fix ]]; then
    words="$fields --alpha --beta --sigma --json --log --pdf --svg --dxf --geojson --kml --crs"
    words="$words --crs-operation --paper --orientation --overlap --margin --force --help"
  else
    words="$fields --csv --pdf --svg --dxf --geojson --kml --crs --crs-operation --paper"
    words="$words --orientation --overlap --margin --force --json --board --batch"
    words="$words --list-operations --help --version"
    ((COMP_CWORD == 1)) && words="fix $words"
  fi
  mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
}
complete -F _goniogrid_cli goniogrid-cli
