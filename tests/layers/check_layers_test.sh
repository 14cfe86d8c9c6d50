#!/usr/bin/env bash
# The layer check passes on the tree and fails on a copy with an upward include, a loop between
# sibling folders, a twin file name or a stray symbology source planted in it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
check="$root/scripts/check_layers.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$check" "$root" || { echo "the tree itself breaks the layers" >&2; exit 1; }

copy="$work/copy"
fresh_copy() {
  rm -rf "$copy"
  mkdir -p "$copy"
  for dir in platform common barcode label engine service ui designview gui; do cp -r "$root/$dir" "$copy/"; done
}

# expect_failure <what was planted> <texts the failure must name...>
expect_failure() {
  local what=$1 out
  shift
  if out=$("$check" "$copy" 2>&1); then
    echo "$what passed the check" >&2
    exit 1
  fi
  for text in "$@"; do
    case "$out" in
      *"$text"*) ;;
      *) echo "the failure for $what does not name $text: $out" >&2; exit 1 ;;
    esac
  done
}

plant() {  # plant <file below the copy> <include>: the check must fail and name the file and the include
  fresh_copy
  printf '#include "%s"\n' "$2" >> "$copy/$1"
  expect_failure "an include of $2 in $1" "$1" "$2"
}

plant_file() {  # plant_file <new file below the copy> <texts the failure must name...>
  fresh_copy
  local file=$1
  shift
  mkdir -p "$(dirname "$copy/$file")"
  : > "$copy/$file"
  expect_failure "a new $file" "$file" "$@"
}

plant label/encoders/zpl/zpl_encoder.cpp engine/context/lfx_context.h
plant label/element/units.h label/encoders/base/base_encoder.h
plant common/text/text_convert.h barcode/dispatch/barcode_dispatch.h
plant platform/gfx/bitmap.h tests/support/temp_dir.h
plant gui/dialog/message_boxes.h gui/config/app_ini.h
# Sibling folders in a loop, directly and through a third folder.
plant service/link/address_service.h service/startup/print_service.h
plant barcode/path/barcode_path.h barcode/dispatch/barcode_dispatch.h
plant engine/print/sheet_commands.cpp engine/context/lfx_context.h
plant engine/context/context_routes.cpp engine/ports/print_params.h
plant_file engine/ports/port_sections.h service/ports/port_sections.h
plant_file barcode/matrix/qr_mask.cpp barcode/qr/
plant gui/rfid/hf_tag_console.h gui/config/editors/editor_support.h
plant gui/config/app_ini.h service/ports/saved_printer_settings.h
plant gui/pickers/service_list.h gui/config/app_ini.h
# A printer language includes no other language; the shared encoder folders include none.
plant label/encoders/cpcl/cpcl_encoder.cpp label/encoders/zpl/zpl_field.h
plant label/encoders/graphics/graphic_writers.cpp label/encoders/zpl/zpl_encoder.h
# The common part of the label kernels includes no concrete kernel.
plant gui/kernel/ui_example.h gui/binding/ui_label_binder.h
echo "layer check: ok"
