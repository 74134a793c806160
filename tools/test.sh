#!/bin/sh
# Installs what is needed, builds the test preset (AddressSanitizer, UBSan, -Werror) and runs every test.
set -e
cd "$(dirname "$0")/.."
sh tools/packages.sh
cmake --preset test
cmake --build --preset test
ctest --preset test
# The browser tests need emscripten and Chromium and take a while: only when asked (CI asks).
if [ "${ZEMPLOR_WEB_TESTS:-0}" != 0 ]; then
  sh tools/test-web.sh
fi
