#!/usr/bin/env bash
# Installs the Debian packages the project needs; quiet when all are present.
set -euo pipefail

packages=(build-essential cmake ninja-build pkg-config qt6-base-dev qt6-pdf-dev qt6-svg-dev libqt6svg6
  libgl-dev liblua5.3-dev libjsoncpp-dev libiec16022-dev libcurl4-openssl-dev libcups2-dev libgtest-dev
  libgmock-dev libbenchmark-dev libzxing-dev fonts-liberation2 fonts-crosextra-carlito
  fonts-wqy-microhei fonts-arphic-uming fonts-dejavu-core
  libmimalloc-dev systemd)

# The GUI's data forms are HTML pages in a web view; its workbooks are read with FreeXL.
packages+=(qt6-webengine-dev qt6-webchannel-dev libfreexl-dev)
# The preview reads print data from databases through Qt SQL over ODBC.
packages+=(libqt6sql6-odbc unixodbc)

# The rendering benchmark measures against zint (bench only: the bench is left out without it).
packages+=(libzint-dev)

# The tests also start a private print server.
[[ "${1:-}" == "--test" ]] && packages+=(cups-daemon cups-client cups)
# The toolkit's number fields are tested under a comma-decimal locale, made from these definitions.
[[ "${1:-}" == "--test" ]] && packages+=(locales)
# The JSON texts sent to the DASCOM kit are judged by Python's own JSON reader.
[[ "${1:-}" == "--test" ]] && packages+=(python3)
# Workbooks are made by Python's xlwt and read back by its xlrd.
[[ "${1:-}" == "--test" ]] && packages+=(python3-xlwt python3-xlrd)
# The database tests run the SQLite ODBC driver.
[[ "${1:-}" == "--test" ]] && packages+=(libsqliteodbc)
# The tray's service control runs against a service manager stand-in on a private message bus, and
# the tray program itself is started on a virtual X display.
[[ "${1:-}" == "--test" ]] && packages+=(dbus xvfb xauth)
# PDF output is checked with qpdf and pdfimages when they are there.
[[ "${1:-}" == "--test" ]] && packages+=(qpdf poppler-utils)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
