#!/usr/bin/env bash
# Takes the README's pictures of the dialog in a real X server (Xvfb), after a
# calculation for 31 May 2002, as a Russian-speaking user in UTC sees it:
#   scripts/screenshot.sh            docs/velmora.png, the Linux build
#   scripts/screenshot.sh windows    docs/velmora-windows.png, the Windows build under Wine
#                                    (after scripts/windows.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh xvfb xauth x11-utils imagemagick xdotool
if [ "${1:-}" = windows ]; then
    # Wine takes Windows' user locale from the C library's, which must exist for Russian.
    if ! locale -a | grep -qix 'ru_RU.utf8'; then
        scripts/install-deps.sh locales
        sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8
    fi
    program=(scripts/wine-run.sh build/windows/velmora.exe)
    picture=docs/velmora-windows.png
else
    cmake --preset default >/dev/null
    cmake --build --preset default >/dev/null
    program=(build/default/app/velmora)
    picture=docs/velmora.png
fi

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

LANG=ru_RU.UTF-8 TZ=UTC "${program[@]}" &
app=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --classname velmora | head -n 1)
xdotool windowfocus --sync "$window"

# The middle of a control placed at X, Y with size W x H in dialog units, in window pixels,
# converted as app/dialog_units.h converts them (6 x 13 pixels per 4 x 8 units).
middle_of() {
    local x=$1 y=$2 w=$3 h=$4
    echo "$(( ((x * 6 + 2) / 4 + ((x + w) * 6 + 2) / 4) / 2 ))" \
         "$(( ((y * 13 + 4) / 8 + ((y + h) * 13 + 4) / 8) / 2 ))"
}
picker_day=$(middle_of 156 7 18 15)   # the day: the picker's left part
calculate=$(middle_of 105 111 50 14)  # "Расчет"
corner=$(middle_of 0 120 10 12)       # the bottom-left corner, out of the way

# shellcheck disable=SC2086 # the positions are two words on purpose
xdotool mousemove --window "$window" $picker_day click 1
xdotool key Home Up Down type --delay 80 '31052002'   # select the day, then type
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $calculate click 1
# shellcheck disable=SC2086
xdotool mousemove --window "$window" $corner
sleep 0.5
import -window "$window" "$picture"
echo "$picture"
