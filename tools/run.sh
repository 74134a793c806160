#!/bin/sh
# Installs what is needed, builds the release and starts the program.
set -e
cd "$(dirname "$0")/.."
sh tools/packages.sh run
cmake --preset release
cmake --build --preset release
exec ./build/release/zemplor
