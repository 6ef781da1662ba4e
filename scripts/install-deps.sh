#!/usr/bin/env bash
# Installs every Debian package the project needs; quick when all are there.
# With "fuzz" or "sanitize", also clang, its fuzzer and sanitizer runtimes, and
# llvm-symbolizer, which puts names and lines into the sanitizers' reports.
# CUPS and cups-pdf serve the print test, which starts a daemon of its own.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config git ccache
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  libsqlite3-dev sqlite3
  libcurl4-openssl-dev libpcre2-dev libzint-dev libqrencode-dev
  libfreexl-dev libminizip-dev zlib1g-dev libpugixml-dev libxlsxwriter-dev libgsf-1-dev
  libboost-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-noto-cjk xvfb python3-xlwt python3-xlrd poppler-utils zbar-tools
  cups cups-client printer-driver-cups-pdf
)
case "${1:-}" in
  fuzz | sanitize) packages+=(clang libclang-rt-dev llvm) ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
