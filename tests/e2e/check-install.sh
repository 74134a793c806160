#!/bin/sh
# Installs a build into a staging prefix and checks what it puts there as a desktop, man and bash
# read it: the programs, the desktop entry, the AppStream metadata, the icons, the man pages, the
# completion, the example file and the licences. Then builds the Debian package (cpack -G DEB),
# checks its computed dependencies, unpacks it into a scratch root and checks that tree the same
# way, and runs lintian on it when lintian is installed.
#   check-install.sh CMAKE CPACK BUILD_DIR SCRATCH_DIR
# Exit 77 (skipped) when a validator or a packaging tool is missing.
set -eu
cmake=$1
cpack=$2
build=$3
scratch=$4
id=io.github.zemplor.Zemplor
# The sanitizers of a test build report the leaks of a program's exit: not wanted here.
ASAN_OPTIONS=detect_leaks=0
export ASAN_OPTIONS

fail() {
  echo "check-install: $*" >&2
  exit 1
}

for tool in desktop-file-validate appstreamcli dpkg-deb dpkg-shlibdeps file gzip; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "check-install: $tool is not installed" >&2
    exit 77
  fi
done
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:[A-Z]*=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

# completion_of ROOT WORD...: what bash completes for the last word of `zemplor-data WORD...`.
completion_of() {
  file=$1
  shift
  bash -c '
    . /usr/share/bash-completion/bash_completion
    . "$1"
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    _zemplor_data
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
  ' completion "$file" zemplor-data "$@"
}

# completion_with FILE FUNCTION PROGRAM WORD...: the same for any of the programs.
completion_with() {
  file=$1
  function=$2
  shift 2
  bash -c '
    . /usr/share/bash-completion/bash_completion
    . "$1"
    function=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    "$function"
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "
  ' completion "$file" "$function" "$@"
}

# check_tree PREFIX: everything an installation holds under PREFIX (/usr/local, or /usr of a package).
check_tree() {
  root=$1
  for program in zemplor zemplor-shot zemplor-data; do
    [ -x "$root/bin/$program" ] || fail "bin/$program is missing or not executable"
  done
  desktop=$root/share/applications/$id.desktop
  metainfo=$root/share/metainfo/$id.metainfo.xml
  [ -f "$desktop" ] || fail "share/applications/$id.desktop is missing"
  [ -f "$metainfo" ] || fail "share/metainfo/$id.metainfo.xml is missing"
  for doc in copyright changelog.gz; do
    [ -f "$root/share/doc/zemplor/$doc" ] || fail "share/doc/zemplor/$doc is missing"
  done
  # Every licence is in the copyright file, the font's too; a licence file beside it is one too many.
  extra=$(ls "$root/share/doc/zemplor" | grep -vx -e copyright -e changelog.gz || true)
  [ -z "$extra" ] || fail "share/doc/zemplor holds more than the copyright file and the changelog: $extra"
  grep -q "^License: Adobe-DEC-font" "$root/share/doc/zemplor/copyright" || fail "the copyright file lacks the font's licence"
  gzip -t "$root/share/doc/zemplor/changelog.gz" || fail "the changelog is no gzip file"
  zcat "$root/share/doc/zemplor/changelog.gz" | head -n 1 | grep -q "^zemplor ($version)" ||
    fail "the changelog's first entry is not of version $version"

  # Each icon is a PNG of the size its directory names (width and height: bytes 16 to 23).
  for size in 16 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$icon" ] || fail "icon ${size}x${size} is missing"
    dims=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' \n' ' ')
    expected=$(printf ' 0 0 %d %d 0 0 %d %d ' $((size / 256)) $((size % 256)) $((size / 256)) $((size % 256)))
    [ "$dims" = "$expected" ] || fail "icon ${size}x${size} is not ${size} x ${size} pixels:$dims"
  done

  # The entry starts the installed program by the name the metadata gives, with the installed
  # icon, and knows its window by the class the program gives it.
  grep -qx "Exec=zemplor" "$desktop" || fail "the desktop entry does not start zemplor"
  grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
  grep -qx "StartupWMClass=$id" "$desktop" || fail "the desktop entry's StartupWMClass is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata does not launch $id.desktop"
  grep -q "<binary>zemplor</binary>" "$metainfo" || fail "the metadata does not provide the binary zemplor"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's release is not version $version"
  grep -q "<developer id=\"[a-z0-9.]*\">" "$metainfo" || fail "the metadata names no developer by id"
  grep -q "<content_rating type=\"oars-1.1\"" "$metainfo" || fail "the metadata has no OARS content rating"
  # Readers before AppStream 1.0 (Debian 12's) know only <developer_name>.
  grep -q "<developer_name>[^<]" "$metainfo" || fail "the metadata names no developer_name for older readers"
  # Each action opens a current built-in game, by an id the installed program knows.
  actions=$(sed -n 's/^Actions=//p' "$desktop" | tr ';' ' ')
  [ -n "$actions" ] || fail "the desktop entry offers no games as actions"
  games=$(ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=$root/no-config "$root/bin/zemplor" --list-games | cut -d' ' -f1)
  for action in $actions; do
    game=$(sed -n "/^\[Desktop Action $action\]/,/^\[/s/^Exec=zemplor --game //p" "$desktop")
    [ -n "$game" ] || fail "the action $action does not start zemplor --game ID"
    echo "$games" | grep -qx "$game" || fail "the action $action opens '$game', a game zemplor --list-games does not know"
  done
  desktop-file-validate "$desktop" || fail "desktop-file-validate found errors"
  appstreamcli validate --pedantic --no-net "$metainfo" || fail "appstreamcli validate --pedantic found issues"

  # The man pages: one for each program, read by man without a warning; every option that
  # zemplor-data --help names is on its page; zemplor(1) tells of Ctrl+S, zemplor-shot(1) whom it is for.
  for page in zemplor zemplor-data zemplor-shot; do
    man_file=$root/share/man/man1/$page.1.gz
    [ -f "$man_file" ] || fail "share/man/man1/$page.1.gz is missing"
    gzip -t "$man_file" || fail "$page.1.gz is no gzip file"
    if command -v man >/dev/null 2>&1; then
      warnings=$(MANWIDTH=80 man --warnings -l "$man_file" 2>&1 >/dev/null)
      [ -z "$warnings" ] || fail "man warns about $page(1): $warnings"
    fi
  done
  page_text() { zcat "$root/share/man/man1/$1.1.gz"; }
  for option in $("$root/bin/zemplor-data" --help | grep -o -- '--[a-z-]*' | sort -u); do
    page_text zemplor-data | grep -qF -- "$option" ||
      fail "zemplor-data(1) does not describe $option"
  done
  page_text zemplor | grep -q "Ctrl+S" || fail "zemplor(1) does not tell of Ctrl+S"
  page_text zemplor-shot | grep -q "for scripts" || fail "zemplor-shot(1) does not say it is a tool for scripts"

  # The example file to import, which the installed zemplor-data accepts as it is.
  example=$root/share/zemplor/draws-1997-continuation.txt
  [ -f "$example" ] || fail "share/zemplor/draws-1997-continuation.txt is missing"
  "$root/bin/zemplor-data" check "$example" >/dev/null || fail "zemplor-data check refuses the installed example file"

  # The completion, where bash-completion looks under this prefix.
  completions=$root/share/bash-completion/completions
  found=$(pkg-config --variable=completionsdir bash-completion 2>/dev/null || true)
  found_prefix=$(pkg-config --variable=prefix bash-completion 2>/dev/null || true)
  case $found in
  "$found_prefix"/*) completions=$root/${found#"$found_prefix"/} ;;
  esac
  for program in zemplor zemplor-shot; do
    [ -f "$completions/$program" ] || fail "the bash completion of $program is not in $completions"
    bash -n "$completions/$program" || fail "the bash completion of $program is no bash"
  done
  completion=$completions/zemplor-data
  [ -f "$completion" ] || fail "the bash completion of zemplor-data is not in $completions"
  bash -n "$completion" || fail "the bash completion of zemplor-data is no bash"
  if [ -f /usr/share/bash-completion/bash_completion ]; then
    check_completion() {
      expected=$1
      shift
      got=$(completion_of "$completion" "$@")
      [ "$got" = "$expected" ] || fail "completing 'zemplor-data $*' gives '$got', not '$expected'"
    }
    check_completion "chance check export figures import tickets update " ""
    check_completion "chance check export figures import tickets update " --data-dir /tmp ""
    check_completion "chance check export figures import tickets update " --game powerball-2015 ""
    check_completion "--data-dir --game --help --version " -
    check_completion "--data-dir --format --game --help " export -
    check_completion "--data-dir --date-format --dry-run --game --help " import --
    check_completion "csv txt " export --format ""
    check_completion "csv json text " tickets --format ""
    check_completion "--data-dir --format --from --game --help --to " tickets -
    check_completion "DD/MM/YYYY MM/DD/YYYY " check --date-format ""
    check_completion "--data-dir --date-format --game --help " check -
    check_completion "frequency frequency-chart " --game powerball-2015 figures freq
    check_completion "--data-dir --format --game --help --kind --number --period " figures skipping -
    check_completion "--data-dir --format --game --help --number --period " figures conjunction --
    check_completion "--data-dir --format --from --game --help --kind --number " figures trend --number 7 -
    check_completion "csv json text " figures overdue --format ""
    check_completion "1y 2y 3m 6m 6w all " figures frequency --period ""
    check_completion "--data-dir --format --game --help --kind --period " chance -
    check_completion "csv json text " chance --format ""
    check_completion "csv json text " --game powerball-2015 chance --kind bonus --format ""
    check_completion "bonus regular " chance --kind ""
    check_completion "1y 2y 3m 6m 6w all " chance --period ""
    check_completion "--ca-file --data-dir --dry-run --from --game --help --source --timeout " --game powerball-2015 update -
    check_completion " " --game powerball-2015 update --source ""
    check_other() {
      expected=$1
      shift
      got=$(PATH=$root/bin:$PATH ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=$root/no-config completion_with "$@")
      [ "$got" = "$expected" ] || fail "completing '$*' gives '$got', not '$expected'"
    }
    check_other "--game --help --list-games --version " "$completions/zemplor" _zemplor zemplor -
    check_other "megamillions-2017 megamillions-2025 " "$completions/zemplor" _zemplor zemplor --game mega
    check_other "-- --clock --data-dir --game --help --version " "$completions/zemplor-shot" _zemplor_shot zemplor-shot -
    check_other "button click client-shot command key menu rclick screen-click screen-rclick shot state " \
      "$completions/zemplor-shot" _zemplor_shot zemplor-shot --clock 100 state ""
    check_other "screen-click screen-rclick shot state " "$completions/zemplor-shot" _zemplor_shot zemplor-shot -- s
    check_other "megamillions-2017 megamillions-2025 " "$completions/zemplor-shot" _zemplor_shot zemplor-shot --game mega
    # The games are those the installed program lists.
    games=$(PATH=$root/bin:$PATH ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=$root/no-config zemplor --list-games | cut -d' ' -f1 | grep '^megamillions' | sort | tr '\n' ' ')
    [ -n "$games" ] || fail "zemplor --list-games lists no Mega Millions"
    got=$(PATH=$root/bin:$PATH ASAN_OPTIONS=detect_leaks=0 XDG_CONFIG_HOME=$root/no-config completion_of "$completion" --game mega)
    [ "$got" = "$games" ] || fail "completing 'zemplor-data --game mega' gives '$got', not '$games'"
  fi
}

rm -rf "$scratch"
mkdir -p "$scratch"
stage=$scratch/staging
"$cmake" --install "$build" --prefix "$stage" >/dev/null || fail "cmake --install failed"
check_tree "$stage"
echo "check-install: $stage holds a valid installation"

# The Debian package, built from the same build.
packages=$scratch/packages
(cd "$build" && "$cpack" -G DEB -B "$packages" >"$scratch/cpack.log" 2>&1) || {
  cat "$scratch/cpack.log" >&2
  fail "cpack -G DEB failed"
}
deb=$(ls "$packages"/zemplor_"$version"_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || fail "cpack made no zemplor_${version}_*.deb"
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libsdl2-2.0-0 libstdc++6; do
  printf '%s\n' "$depends" | tr ',' '\n' | grep -q "^ *$library\( \|$\)" || fail "the package does not depend on $library: $depends"
done
root=$scratch/deb-root
dpkg -x "$deb" "$root" || fail "dpkg -x could not unpack $deb"
if [ -e "$root/usr/local" ]; then fail "the package installs under /usr/local"; fi
check_tree "$root/usr"
if command -v lintian >/dev/null 2>&1; then
  lintian -I --fail-on error "$deb" >"$scratch/lintian.log" 2>&1 || {
    cat "$scratch/lintian.log" >&2
    fail "lintian found errors in $deb"
  }
  cat "$scratch/lintian.log"
  # The programs are stripped as Debian strips them; an optimised build is hardened as Debian's are.
  unwanted=binary-has-unneeded-section
  case $(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt") in
  Release | RelWithDebInfo | MinSizeRel) unwanted="$unwanted hardening-no-fortify-functions hardening-no-bindnow" ;;
  esac
  for tag in $unwanted; do
    if grep -q " $tag" "$scratch/lintian.log"; then fail "lintian finds $tag in $deb"; fi
  done
else
  echo "check-install: lintian is not installed; the package is not linted"
fi
echo "check-install: $deb installs the same, with Depends: $depends"
