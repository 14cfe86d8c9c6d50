#!/usr/bin/env bash
# Fails when the code leaves the shape its folders show:
# - a library includes a header of a layer above its own. Layers, bottom up: platform, common,
#   barcode, label, label/encoders, engine, service and ui, designview, gui;
# - the sibling folders of one layer include each other in a loop (a -> b -> a, or longer), a
#   stage folder of engine/ includes the template context or the ports above it, or a folder of
#   label/encoders/ includes a printer language's folder other than its own;
# - two sources in different folders share a file name;
# - a source named after a symbology folder of barcode/ (qr_..., pdf417_...) lies outside it.
# Usage: check_layers.sh [repository root]
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
libraries=(platform common barcode label engine service ui designview gui)

status=0
cd "$root"
folders=()
for folder in "${libraries[@]}" bench; do [ -d "$folder" ] && folders+=("$folder"); done

# Every quoted include of the libraries as "path:line:included".
includes=$(grep -r -n -o -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' --include='*.h' --include='*.cpp' \
             "${libraries[@]}" 2>/dev/null | sed -E 's/^([^:]+):([0-9]+):.*"([^"]+)"/\1:\2:\3/' || true)

# Includes that go up a layer or out of a GUI folder that serves the others; the rest, as
# "layer from-folder to-folder path:line included", where they join two sibling folders of a layer.
checked=$(awk -F: '
  # The layer of a path ("label/encoders/x.h" -> 4); -1 for paths outside the layers.
  function layer_of(p) {
    if (p ~ /^platform\//) return 0
    if (p ~ /^common\//) return 1
    if (p ~ /^barcode\//) return 2
    if (p ~ /^label\/encoders\//) return 4
    if (p ~ /^label\//) return 3
    if (p ~ /^engine\//) return 5
    if (p ~ /^(service|ui)\//) return 6
    if (p ~ /^designview\//) return 7
    if (p ~ /^gui\//) return 8
    if (p ~ /^(tests|bench)\//) return 99
    return -1
  }
  # The layer folder of a path ("engine/print/x.cpp" -> "engine"); folder gets its sibling folder
  # ("print"), empty for a file directly in the layer folder.
  function folder_of(p,    layer, rest) {
    layer = p ~ /^label\/encoders\// ? "label/encoders" : substr(p, 1, index(p, "/") - 1)
    rest = substr(p, length(layer) + 2)
    folder = index(rest, "/") ? substr(rest, 1, index(rest, "/") - 1) : ""
    return layer
  }
  {
    path = $1; line = $2; included = $3
    own = layer_of(path); target = layer_of(included)
    if (target < 0) next
    # service and ui share a layer but neither includes the other.
    top = substr(path, 1, index(path, "/"))
    if (target > own || (target == 6 && own == 6 && substr(included, 1, length(top)) != top))
      printf "ERROR %s:%s: includes \"%s\" from a layer above\n", path, line, included
    # gui/dialog/ serves every folder of the GUI and includes none of the others.
    if (path ~ /^gui\/dialog\// && included ~ /^gui\// && included !~ /^gui\/dialog\//)
      printf "ERROR %s:%s: includes \"%s\": gui/dialog/ includes no other GUI folder\n", path, line, included
    # The GUI shares no code of the service: what both programs read lies below them.
    if (path ~ /^gui\// && included ~ /^service\//)
      printf "ERROR %s:%s: includes \"%s\": the GUI includes nothing of service/\n", path, line, included
    # engine/: the ports on top, the template context below them as the face of the stage folders
    # below it; no stage reaches back up.
    if (path ~ /^engine\// && path !~ /^engine\/(context|ports)\// && included ~ /^engine\/(context|ports)\//)
      printf "ERROR %s:%s: includes \"%s\": a stage folder of engine/ includes neither context/ nor ports/\n",
             path, line, included
    if (path ~ /^engine\/context\// && included ~ /^engine\/ports\//)
      printf "ERROR %s:%s: includes \"%s\": engine/context/ includes no port\n", path, line, included
    # The common part of the label kernels knows no concrete kernel.
    if (path ~ /^gui\/kernel\// && included ~ /^gui\/binding\//)
      printf "ERROR %s:%s: includes \"%s\": gui/kernel/ includes no concrete kernel\n", path, line, included
    # gui/rfid/ (the tag console of the DASCOM port editors) and gui/pickers/ (the print-service
    # pickers of the kernel and the settings dialogs) include of the GUI only themselves and gui/dialog/.
    if (match(path, /^gui\/(rfid|pickers)\//) && included ~ /^gui\// && included !~ /^gui\/dialog\// &&
        substr(included, 1, RLENGTH) != substr(path, 1, RLENGTH)) {
      confined = substr(path, 1, RLENGTH)
      printf "ERROR %s:%s: includes \"%s\": %s includes no GUI folder but gui/dialog/\n", path, line, included, confined
    }
    from_layer = folder_of(path); from = folder
    to_layer = folder_of(included); to = folder
    # label/encoders/: a language folder includes the shared folders (base, render, graphics, route)
    # and never another language; the shared folders include no language. Only the table of
    # languages beside them includes every language.
    if (from_layer == "label/encoders" && to_layer == "label/encoders" && from != "" && from != to &&
        to ~ /^(zpl|ipl|sbpl|ppl|cpcl|tspl|dp|esc)$/)
      printf "ERROR %s:%s: includes \"%s\": label/encoders/%s/ includes no language folder but its own\n",
             path, line, included, from
    if (from != "" && to != "" && from_layer == to_layer && from != to)
      printf "EDGE %s %s %s %s:%s %s\n", from_layer, from, to, path, line, included
  }' <<<"$includes")
if grep -q '^ERROR ' <<<"$checked"; then
  sed -n 's/^ERROR //p' <<<"$checked" >&2
  status=1
fi

# Layers whose sibling folders must not include each other in a loop.
loop_free="platform common barcode label label/encoders engine service ui designview gui"

# An include from folder a to folder b is part of a loop when b reaches a again.
loops=$(sed -n 's/^EDGE //p' <<<"$checked" | awk -v layers="$loop_free" '
  BEGIN { n = split(layers, list, " "); for (i = 1; i <= n; ++i) checked[list[i]] = 1 }
  checked[$1] {
    key = $1 SUBSEP $2 SUBSEP $3
    if (!(key in edge)) { edge[key] = 1; next_of[$1, $2] = next_of[$1, $2] " " $3 }
    lines[++count] = $0
  }
  function reaches(layer, from, to,    queue, seen, head, tail, at, k, m, step) {
    head = 1; tail = 1; queue[1] = from; seen[from] = 1
    while (head <= tail) {
      at = queue[head++]
      if (at == to) return 1
      m = split(next_of[layer, at], step, " ")
      for (k = 1; k <= m; ++k) if (!(step[k] in seen)) { seen[step[k]] = 1; queue[++tail] = step[k] }
    }
    return 0
  }
  END {
    for (i = 1; i <= count; ++i) {
      split(lines[i], f, " ")
      if (reaches(f[1], f[3], f[2]))
        printf "%s: includes \"%s\": %s/%s -> %s/%s is part of a loop of sibling folders\n", f[4], f[5], f[1], f[2],
               f[1], f[3]
    }
  }')
if [ -n "$loops" ]; then
  echo "$loops" >&2
  status=1
fi

# Every source has a name of its own across folders (each program's main.cpp aside), so that a
# name says its layer's job.
twins=$(find "${folders[@]}" \( -name '*.h' -o -name '*.cpp' \) ! -name main.cpp 2>/dev/null |
          awk -F/ '{
            if ($NF in first) print first[$NF] " and " $0 " share the name " $NF
            else first[$NF] = $0
          }')
if [ -n "$twins" ]; then
  echo "$twins" >&2
  status=1
fi

# A symbology with a folder of its own keeps all its sources there.
for folder in barcode/*/; do
  name=$(basename "$folder")
  while IFS= read -r stray; do
    echo "$stray: a source of ${name} belongs in barcode/$name/" >&2
    status=1
  done < <(find barcode \( -name "${name}_*.h" -o -name "${name}_*.cpp" \) ! -path "barcode/$name/*" 2>/dev/null)
done
exit $status
