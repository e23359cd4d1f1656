#!/usr/bin/env bash
# Takes the README's pictures of the dialog in a real X server (Xvfb), after a
# calculation for 31 May 2002, as a Russian-speaking user in UTC sees it:
#   scripts/screenshot.sh            docs/velmora.png, the Linux build
#   scripts/screenshot.sh windows    docs/velmora-windows.png, the Windows build under Wine
#                                    (after scripts/windows.sh)
#   scripts/screenshot.sh windows-en docs/velmora-windows-en.png, the same as a user whose
#                                    Windows speaks American English, with a prefix of its own
#   scripts/screenshot.sh moon       docs/velmora-moon.png, the Linux build in Moscow's
#                                    evening of 27 August 2025 under a window manager, with
#                                    the Moon as the window's icon and in a day's tooltip
#   scripts/screenshot.sh calendar   docs/velmora-calendar.png, the Linux build under a window
#                                    manager with the date picker's calendar dropped down on
#                                    June 2002 and the full moon's tooltip shown
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/lib/common.sh

scripts/lib/install-deps.sh xvfb xauth x11-utils imagemagick xdotool
date=31052002 zone=UTC place=
if [ "${1:-}" = windows ] || [ "${1:-}" = windows-en ]; then
    user_locale=ru_RU picture=docs/velmora-windows.png
    if [ "$1" = windows-en ]; then
        # American English writes the month first in the picker's short date.
        user_locale=en_US picture=docs/velmora-windows-en.png date=05312002
        export VELMORA_WINE_LOCALE=en_US.UTF-8 WINEPREFIX=$velmora_cache/wine-prefix-en
    fi
    # Wine takes Windows' user locale from the C library's, which must exist.
    if ! locale -a | grep -qix "$user_locale.utf8"; then
        scripts/lib/install-deps.sh locales
        as_root localedef -i "$user_locale" -f UTF-8 "$user_locale.UTF-8"
    fi
    program=(scripts/lib/wine-run.sh build/windows/velmora.exe)
else
    cmake --preset default >/dev/null
    cmake --build --preset default >/dev/null
    program=(build/default/app/velmora)
    picture=docs/velmora.png
    if [ "${1:-}" = moon ]; then
        scripts/lib/install-deps.sh openbox faketime
        picture=docs/velmora-moon.png date=27082025 zone=Europe/Moscow place=55.7558,37.6178
    elif [ "${1:-}" = calendar ]; then
        # xsetroot gives the desktop a colour to stand the dialog and the calendar on.
        scripts/lib/install-deps.sh openbox x11-xserver-utils
        picture=docs/velmora-calendar.png date=20062002
    fi
fi

xvfb_pid=
trap 'kill "${app:-}" "${wm:-}" "$xvfb_pid" 2>/dev/null || true' EXIT
start_xvfb 640x480x24
desktop='#5d6d80'
if [ "${1:-}" = moon ] || [ "${1:-}" = calendar ]; then
    # A window manager draws the title bar and its icon.
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
fi
[ "${1:-}" != calendar ] || xsetroot -solid "$desktop"

# The dialog calculates for the time of day it opened at: 20:00 in the moon picture.
if [ "${1:-}" = moon ]; then
    program=(faketime "2025-08-27 20:00:00" "${program[@]}")
fi
LANG=ru_RU.UTF-8 TZ=$zone VELMORA_PLACE=$place "${program[@]}" &
app=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --classname velmora | head -n 1)
xdotool windowfocus --sync "$window"

# By the keyboard, as the tab order runs: "Close", the picker, the sentence, "Расчет".
# In the picker: the day chosen (Home, then a step up and back), then the date typed.
xdotool key Tab Home Up Down type --delay 80 "$date"
xdotool key Tab Tab space
if [ "${1:-}" = moon ]; then
    # The pointer on the first day's bar until its tooltip shows; the frame, the title bar
    # with its icon and the tooltip in one picture.
    xdotool mousemove --window "$window" 92 150
    sleep 2.5
    # The root's black around them trimmed away.
    import -window root "$picture"
    convert "$picture" -trim +repage "$picture"
elif [ "${1:-}" = calendar ]; then
    # The picker's drop-down button, at the right end of the picker (234, 11, 75 x 25): the
    # calendar drops down on the picked month.
    xdotool mousemove --window "$window" 301 23 click 1
    sleep 1
    popup=$(xdotool search --onlyvisible --classname velmora | grep -vx "$window" | head -n 1)
    eval "$(xdotool getwindowgeometry --shell "$popup")"
    # The pointer on the full moon's day, Monday 24 June, in the first column of the page's
    # fifth week: the weeks' rows take all but the top fifth or so of the calendar, so the
    # fifth one's middle lies about 3/14 of its height above the bottom. Its tooltip then
    # covers only the sixth, of the next month's days.
    xdotool mousemove --window "$popup" $((WIDTH / 14)) $((HEIGHT - HEIGHT * 3 / 14))
    sleep 2.5
    # The desktop around the windows trimmed to an even margin.
    import -window root "$picture"
    convert "$picture" -trim +repage -bordercolor "$desktop" -border 16 "$picture"
else
    # The pointer out of the way, at the window's top-left corner.
    xdotool mousemove --window "$window" 0 0
    sleep 0.5
    import -window "$window" "$picture"
fi
echo "$picture"
