#!/bin/sh
# Regenerates the README's pictures in docs/screens/: every screen, the About box and a help
# dialog, drawn headlessly by zemplor-shot with a fixed time of day and an empty store of entries.
#   sh tools/readme-shots.sh            (builds the release's zemplor-shot when it is missing)
#   ZEMPLOR_SHOT=path/to/zemplor-shot sh tools/readme-shots.sh
set -e
cd "$(dirname "$0")/.."

shot=${ZEMPLOR_SHOT:-build/release/zemplor-shot}
if [ ! -x "$shot" ]; then
    cmake --preset release
    cmake --build --preset release --target zemplor-shot
fi

out=docs/screens
mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# picture NAME STEP...: starts the program, runs the steps, saves the desktop.
picture() {
    name=$1
    shift
    XDG_CONFIG_HOME="$data/config" "$shot" --clock 36000 --data-dir "$data" "$@" "shot $out/$name.png"
    echo "$out/$name.png"
}

picture 00-main-screen
picture 01-frequency-analyzer "button 1000"
picture 02-regression-analyzer "button 1001" "command 617"
picture 03-conjunction-analyzer "button 1002" "command 103"
picture 04-overdue-chart "button 1003"
picture 05-frequency-chart-select-date "button 1004"
picture 06-patterns "button 1005"
picture 07-enter-or-change-select-date "button 1006"
picture 08-trend-graph-select-date "button 1007"
picture 09-skipping-habit-table "button 1008"
picture 10-random-numbers-generator "button 1009"
picture 11-frequency-chart "button 1004" "command 302" "button 1020"
picture 12-trend-graph "button 1007" "command 402" "button 1020"
picture 13-enter-new-data "button 1006" "button 1020"
picture about-box "command 12"
picture help-regression-analyzer "button 1001" "command 110"
picture 14-is-it-chance "command 1201"

# Two more games: the most drawings a week and the most numbers.
mkdir -p "$out/games"
for game in powerball-2015 megamillions-2025; do
    picture "games/$game-frequency-analyzer" --game "$game" "button 1000"
    picture "games/$game-patterns" --game "$game" "button 1005"
done
picture games/powerball-2015-is-it-chance --game powerball-2015 "command 1201"

# Check My Numbers: two tickets of Powerball since 2015, each a drawing that hit the jackpot
# (2016-01-13 and 2022-11-07), picked on its grid of 69 numbers (nine rows of 30 pixels, eight
# columns of 35, from client (41, 45)), the first one shown.
cell() { echo "$(((($1 - 1) / 9) * 35 + 58)) $(((($1 - 1) % 9) * 30 + 60))"; }
ticket() {
    for n in $1 $2 $3 $4 $5; do printf 'click %s\n' "$(cell "$n")"; done
    printf 'rclick %s\n' "$(cell "$6")"
    echo "button 1030"
}
steps=$( { ticket 4 8 19 27 34 10; ticket 10 33 41 47 56 10; echo "button 1032"; } )
old_ifs=$IFS
IFS='
'
# shellcheck disable=SC2086
picture "check-my-numbers" --game powerball-2015 "command 1202" "command 106" $steps
IFS=$old_ifs

# Games of other shapes: two Lucky Stars of their own drum, and six numbers with a bonus ball of
# the same drum.
picture games/euromillions-2016-frequency-analyzer --game euromillions-2016 "button 1000" "button 1012"
picture games/euromillions-2016-enter-new-data --game euromillions-2016 "button 1006" "button 1020"
picture games/uk-lotto-2015-patterns --game uk-lotto-2015 "button 1005"
picture games/uk-lotto-2015-enter-new-data --game uk-lotto-2015 "button 1006" "button 1020"
