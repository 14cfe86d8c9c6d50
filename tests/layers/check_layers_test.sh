#!/usr/bin/env bash
# The layer check passes on the tree and fails on a copy with an upward include planted in it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$root" || { echo "the tree itself breaks the layers" >&2; exit 1; }

plant() {  # plant <file below the copy> <include>: the check must fail and name the file
  local copy="$work/copy"
  rm -rf "$copy"
  mkdir -p "$copy"
  for dir in platform common barcode label engine gui; do cp -r "$root/$dir" "$copy/"; done
  printf '#include "%s"\n' "$2" >> "$copy/$1"
  local out
  if out=$("$check" "$copy" 2>&1); then
    echo "an include of $2 in $1 passed the check" >&2
    exit 1
  fi
  case "$out" in
    *"$1"*"$2"*) ;;
    *) echo "the failure does not name $1 and $2: $out" >&2; exit 1 ;;
  esac
}

plant label/encoders/zpl_encoder.cpp engine/context/lfx_context.h
plant label/element/units.h label/encoders/base_encoder.h
plant common/text/text_convert.h barcode/dispatch/barcode_dispatch.h
plant platform/gfx/bitmap.h tests/support/temp_dir.h
plant gui/dialog/message_boxes.h gui/config/app_ini.h
plant gui/rfid/hf_tag_console.h gui/config/editors/editor_support.h
plant gui/config/app_ini.h service/ports/saved_printer_settings.h
plant gui/pickers/service_list.h gui/config/app_ini.h
echo "layer check: ok"
