#!/bin/sh
# Installs the Debian packages that Zemplor needs, by use:
#   sh tools/packages.sh run     building and running the program (tools/run.sh)
#   sh tools/packages.sh test    that, and what the tests need (tools/test.sh; the default)
#   sh tools/packages.sh bench   that of run, and what the benchmarks need
#   sh tools/packages.sh package that of run, and what cpack -G DEB needs (dpkg-shlibdeps and file)
#   sh tools/packages.sh fuzz    that of run, and clang with libFuzzer (tools/fuzz.sh)
#   sh tools/packages.sh list SET   prints the packages of a set
# Only what is named is installed (--no-install-recommends): a package that another one merely
# recommends is named here when something uses it.
set -e
# libcurl downloads a game's published results (zemplor-data update, "Update Results..."), over
# https with the system's certificates (ca-certificates, which libcurl only recommends).
# Boost.Math and Boost.Random carry the distributions and the seeded generator of the tests of chance.
# The window's frames go to an X display through MIT-SHM images of the program's own (Xlib and
# libXext, which SDL's development package pulls in as well).
RUN="build-essential cmake pkg-config libsdl2-dev libstb-dev zlib1g-dev nlohmann-json3-dev scdoc libcurl4-openssl-dev \
ca-certificates libboost-math-dev libboost-random-dev libx11-dev libxext-dev"
# The desktop tests drive the real window on an Xvfb of their own (xdotool, xwd of x11-apps,
# xprop of x11-utils; xauth for xvfb-run, which the README names for running them by hand); the
# install test validates the metadata and builds and lints the package; SciPy and statsmodels
# compute the figures of the tests of chance a second, independent way; the update tests serve
# results from a python3 server of their own, with an openssl certificate.
TEST="$RUN libgtest-dev libgmock-dev xvfb xauth xdotool x11-apps x11-utils appstream desktop-file-utils \
dpkg-dev file lintian bash-completion man-db python3-scipy python3-statsmodels python3 openssl"
BENCH="$RUN libbenchmark-dev xvfb"
PACKAGE="$RUN dpkg-dev file"
# libFuzzer and the sanitizers' runtimes of Debian's clang come in libclang-rt-14-dev.
FUZZ="$RUN clang libclang-rt-14-dev"

set_of() {
  case $1 in
  run) echo "$RUN" ;;
  test) echo "$TEST" ;;
  bench) echo "$BENCH" ;;
  package) echo "$PACKAGE" ;;
  fuzz) echo "$FUZZ" ;;
  *)
    echo "tools/packages.sh: no package set '$1' (run, test, bench, package or fuzz)" >&2
    exit 2
    ;;
  esac
}

if [ "${1:-}" = list ]; then
  set_of "${2:-test}"
  exit 0
fi
PACKAGES=$(set_of "${1:-test}")
if [ "$(id -u)" -eq 0 ]; then SUDO=; else SUDO=sudo; fi
missing=
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends $missing
fi
