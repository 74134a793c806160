#!/bin/sh
# Installs what is needed, builds the test preset (AddressSanitizer, UBSan, -Werror) and runs every test.
# The tests of the real program on a desktop run under an X server of their own (Xvfb), so that
# they need no display and never click about on the user's.
set -e
cd "$(dirname "$0")/.."
sh tools/packages.sh test
cmake --preset test
cmake --build --preset test

xvfb_pid=
xvfb_dir=
stop_xvfb() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_dir" ]; then rm -rf "$xvfb_dir"; fi
}
trap stop_xvfb EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

if command -v Xvfb >/dev/null 2>&1; then
  xvfb_dir=$(mktemp -d)
  # Xvfb picks a free display itself and writes its number to fd 3 once it takes clients.
  Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp 3>"$xvfb_dir/display" >"$xvfb_dir/log" 2>&1 &
  xvfb_pid=$!
  tries=0
  while [ ! -s "$xvfb_dir/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      echo "tools/test.sh: Xvfb did not start:" >&2
      cat "$xvfb_dir/log" >&2
      exit 1
    fi
    sleep 0.1
  done
  DISPLAY=:$(cat "$xvfb_dir/display")
  export DISPLAY
  unset WAYLAND_DISPLAY
  echo "tools/test.sh: the desktop tests run on Xvfb $DISPLAY"
fi

ctest --preset test
# The browser tests need emscripten and Chromium and take a while: only when asked
# (ZEMPLOR_WEB_TESTS=1), and always in CI.
if [ "${ZEMPLOR_WEB_TESTS:-0}" != 0 ] || [ "${CI:-false}" = true ]; then
  sh tools/test-web.sh
fi
