#!/usr/bin/env bash
# Installs what is needed, builds both programs and runs the service in console mode.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DKEST_BUILD_TESTS=OFF -DKEST_BUILD_BENCH=OFF >/dev/null
cmake --build "$root/build/release"
service="$root/build/release/service/KestLanPrintService"
ini="$(dirname "$service")/KestLanPrintService.ini"
if [[ ! -f "$ini" ]]; then
  (umask 077 && cat >"$ini" <<'INI'
; Settings of KestLanPrintService, read once at start. Point IPAddr, SockPort and DataPort at your
; label server and set AppSecret to the application secret the label platform gave this service.
[Server]
ServiceName=KestLanPrintService
IPAddr=127.0.0.1
SockPort=19200
DataPort=19000
LogLevel=5
Interval=10
AppSecret=
; The RFID lock password (8 hexadecimal digits) of PPLE and DP printers; without it lock jobs fail.
TagAccessPassword=

; One section per printer port, for example a parallel printer:
; [LPT1]
; Enable=1
; Type=LPT
; Name=Front desk printer
INI
  )
  echo "Wrote a sample configuration to $ini (label server 127.0.0.1, no ports); edit it for your label server."
fi
echo "Logs: $(dirname "$service")/Logs. Stop with Ctrl+C."
[[ -x "$(dirname "$service")/KestLanPrint" ]] &&
  echo "Start the tray program from your desktop session with: $(dirname "$service")/KestLanPrint"
exec "$service" /run
