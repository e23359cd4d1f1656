#!/usr/bin/env bash
# Runs a Windows program under Wine: CTest's emulator for the `windows` build, and the
# Windows checks' way of starting the zip's and the installer's programs.
#
#   scripts/lib/wine-run.sh PROGRAM.exe [ARGUMENT...]
#
# The prefix is WINEPREFIX if set, else one kept in ~/.cache/velmora; it is made on first
# use with Tahoma in its Fonts folder, as a plain Windows has it (Wine 8 does not load the
# Tahoma of fonts-wine by itself). Unless VELMORA_WINE_BARE=1, the cross-built Qt and the
# MinGW runtime are on the program's PATH, so that the build tree's programs start. Every
# run has a time limit, since a missing DLL makes Wine wait on an error dialog.
set -euo pipefail
. "$(dirname "$0")/common.sh"

wine=/usr/lib/wine/wine64
export WINEPREFIX=${WINEPREFIX:-$velmora_cache/wine-prefix}
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko installer prompts in a new prefix.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
# Every program runs in one user locale, Russian, whatever its caller's: Wine writes the
# locale a program starts in into the prefix's registry (HKCU\Control Panel\International),
# where every program running at the time reads its date formats, so a test started in
# another locale beside the dialog's could change the dialog's short date mid-run. A run as
# a user of another language names its locale in VELMORA_WINE_LOCALE and a prefix of its own
# in WINEPREFIX. (Set through env, for the shell itself may have no such locale.)
user_locale=${VELMORA_WINE_LOCALE:-ru_RU.UTF-8}
locale=(env LANG="$user_locale" LC_ALL="$user_locale")

windows_path() {
    local path=$1
    echo "Z:${path//\//\\}"
}

make_prefix() {
    mkdir -p "$WINEPREFIX"
    (
        flock 9
        if [ ! -f "$WINEPREFIX/.velmora-ready" ]; then
            timeout 300 "${locale[@]}" "$wine" wineboot --init >/dev/null 2>&1
            cp /usr/share/wine/fonts/tahoma*.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
            touch "$WINEPREFIX/.velmora-ready"
        fi
    ) 9>"$WINEPREFIX.lock"
}

make_prefix
if [ "${VELMORA_WINE_BARE:-0}" != 1 ]; then
    qt_bin=$velmora_cache/windows-qt/bin
    gcc_dir=$(dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name=libstdc++-6.dll)")
    export WINEPATH="$(windows_path "$qt_bin");$(windows_path "$gcc_dir");$(windows_path /usr/x86_64-w64-mingw32/lib)"
fi
# A program that starts just as the prefix's idle wineserver shuts itself down (3 s after
# the last program) fails before it runs, with "wine client error: ... Connection reset by
# peer"; now and then one under a parallel test run also fails at once having written
# nothing at all, where every program of ours says something as it fails. Either is
# started once more.
errors=$(mktemp)
output=$(mktemp)
trap 'rm -f "$errors" "$output"' EXIT
for attempt in 1 2; do
    status=0
    timeout --kill-after=10 "${VELMORA_WINE_TIMEOUT:-900}" "${locale[@]}" "$wine" "$@" \
        >"$output" 2>"$errors" || status=$?
    cat "$output"
    cat "$errors" >&2
    if [ "$status" -eq 0 ] || [ "$attempt" -eq 2 ]; then
        exit "$status"
    fi
    if ! grep -q 'wine client error' "$errors" && { [ -s "$output" ] || [ -s "$errors" ]; }; then
        exit "$status"
    fi
    sleep 1
done
