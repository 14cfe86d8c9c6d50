#!/usr/bin/env bash
# Installs what is needed, builds the programs and runs the service in console mode.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKEST_BUILD_TESTS=OFF -DKEST_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release"
service="$root/build/release/service/KestLanPrintService"
if [[ -x "$service" ]]; then
  exec "$service" /run
fi
echo "Built. The service program KestLanPrintService is not built yet."
