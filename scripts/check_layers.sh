#!/usr/bin/env bash
# Fails when a library includes a header of a layer above its own.
# Layers, bottom up: platform, common, barcode, label, label/encoders, engine, service and ui,
# designview, gui. Usage: check_layers.sh [repository root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# The layer of a path below the root ("label/encoders/x.h" -> 4); empty for paths outside the layers.
layer_of() {
  case "$1" in
    platform/*) echo 0 ;;
    common/*) echo 1 ;;
    barcode/*) echo 2 ;;
    label/encoders/*) echo 4 ;;
    label/*) echo 3 ;;
    engine/*) echo 5 ;;
    service/* | ui/*) echo 6 ;;
    designview/*) echo 7 ;;
    gui/*) echo 8 ;;
    tests/* | bench/*) echo 99 ;;
    *) echo "" ;;
  esac
}

status=0
cd "$root"
while IFS= read -r -d '' file; do
  path=${file#./}
  own=$(layer_of "$path")
  [ -n "$own" ] && [ "$own" != 99 ] || continue
  while IFS=: read -r line included; do
    target=$(layer_of "$included")
    [ -n "$target" ] || continue
    # service and ui share a layer but neither includes the other.
    if [ "$target" -gt "$own" ] || { [ "$target" = 6 ] && [ "$own" = 6 ] && [ "${included%%/*}" != "${path%%/*}" ]; }; then
      echo "$path:$line: includes \"$included\" from a layer above" >&2
      status=1
    fi
    # gui/dialog/ serves every folder of the GUI and includes none of the others.
    if [[ "$path" == gui/dialog/* && "$included" == gui/* && "$included" != gui/dialog/* ]]; then
      echo "$path:$line: includes \"$included\": gui/dialog/ includes no other GUI folder" >&2
      status=1
    fi
    # The GUI shares nothing of the service's own code: what both programs read lies below them.
    if [[ "$path" == gui/* && "$included" == service/* ]]; then
      echo "$path:$line: includes \"$included\": the GUI includes nothing of service/" >&2
      status=1
    fi
    # gui/rfid/ (the tag console of the DASCOM port editors) and gui/pickers/ (the print-service
    # pickers of the kernel and the settings dialogs) include of the GUI only themselves and gui/dialog/.
    for confined in rfid pickers; do
      if [[ "$path" == gui/$confined/* && "$included" == gui/* && "$included" != gui/$confined/* &&
            "$included" != gui/dialog/* ]]; then
        echo "$path:$line: includes \"$included\": gui/$confined/ includes no GUI folder but gui/dialog/" >&2
        status=1
      fi
    done
  done < <(grep -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "$path" |
             sed -E 's/^([0-9]+):.*"([^"]+)"/\1:\2/' || true)
done < <(find platform common barcode label engine service ui designview gui \
           \( -name '*.h' -o -name '*.cpp' \) -print0 2>/dev/null)
exit $status
