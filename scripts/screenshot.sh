#!/usr/bin/env bash
# Takes docs/velmora.png: the dialog in a real X server (Xvfb) after a calculation for
# 31 May 2002, as a Russian-speaking user in UTC sees it.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh xvfb xauth x11-utils imagemagick xdotool
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null

display=":$((90 + RANDOM % 100))"
Xvfb "$display" -screen 0 640x480x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "${app:-}" "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

LANG=ru_RU.UTF-8 TZ=UTC build/default/app/velmora &
app=$!
window=$(xdotool search --sync --onlyvisible --pid "$app" | head -n 1)
xdotool windowfocus --sync "$window"

# Window-relative pixel positions of the controls.
xdotool mousemove --window "$window" 245 23 click 1      # the date picker's day
xdotool key Home Up Down type --delay 80 '31052002'   # select the day, then type
xdotool mousemove --window "$window" 195 191 click 1     # "Расчет"
xdotool mousemove --window "$window" 10 205              # out of the way
sleep 0.5
import -window "$window" docs/velmora.png
echo "docs/velmora.png"
