#!/bin/sh
# Installs what is needed, builds the test preset (AddressSanitizer, UBSan, -Werror) and runs every test.
set -e
cd "$(dirname "$0")/.."
sh tools/packages.sh
cmake --preset test
cmake --build --preset test
ctest --preset test
