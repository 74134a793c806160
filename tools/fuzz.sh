#!/bin/sh
# Runs the fuzz targets for a while each: the game definition reader, the store reader of every
# built-in game and the importer, built with clang, libFuzzer, AddressSanitizer and UBSan (the
# fuzz preset, in build/fuzz).
#
#   sh tools/fuzz.sh [SECONDS [TARGET...]]    SECONDS per target (60); TARGET definition, store or import (all)
#
# Each run starts from the seeds of fuzz/corpus/TARGET and keeps the inputs it finds in
# build/fuzz/corpus/TARGET, so that the next run goes on from them; the seeds stay as they are.
# An input that breaks a target is left in build/fuzz/findings/TARGET/ and the script ends with
# status 1 once every target has run. The test command replays the seeds only (fuzz-replay-*).
set -e
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-definition store import}
case $seconds in
'' | *[!0-9]*)
  echo "tools/fuzz.sh: SECONDS must be a whole number, not '$seconds'" >&2
  exit 2
  ;;
esac
for t in $targets; do
  case $t in
  definition | store | import) ;;
  *)
    echo "tools/fuzz.sh: no target '$t' (definition, store or import)" >&2
    exit 2
    ;;
  esac
done

sh tools/packages.sh fuzz
cmake --preset fuzz
cmake --build --preset fuzz

status=0
for t in $targets; do
  work=build/fuzz/corpus/$t
  findings=build/fuzz/findings/$t
  mkdir -p "$work" "$findings"
  echo "tools/fuzz.sh: $t for $seconds seconds"
  # -timeout: one input taking seconds is a fault of its own (a read that is not linear).
  if ! ASAN_OPTIONS=detect_leaks=0 "build/fuzz/fuzz/zemplor-fuzz-$t" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=4096 -max_len=65536 -print_final_stats=1 -artifact_prefix="$findings/" "$work" "fuzz/corpus/$t"; then
    echo "tools/fuzz.sh: $t found a fault; its input is in $findings/" >&2
    status=1
  fi
done
exit $status
