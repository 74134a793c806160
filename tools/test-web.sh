#!/bin/sh
# Builds the program for the browser (the web preset, with emscripten) and runs the browser tests:
# headless Chromium against the page served on this machine, compared with the native zemplor-shot.
set -e
cd "$(dirname "$0")/.."
sh tools/packages.sh
if [ "$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi
missing=
for p in emscripten node-terser chromium; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
jobs=$(nproc 2>/dev/null || echo 2)

cmake --preset web
cmake --build --preset web
# The native screenshot tool that the page is compared with, from the web build's host tree.
cmake --build build/web/host --target zemplor-shot -j "$jobs"

cd tests/web
npm ci --no-audit --no-fund
ZEMPLOR_WEB_DIR="$PWD/../../build/web" node --test
