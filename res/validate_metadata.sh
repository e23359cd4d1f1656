#!/usr/bin/env bash
# Validates the desktop entry, the AppStream metainfo and the manual pages as desktops,
# software centres and man read them. Exits 77 (skipped) where a validator is missing.
# Usage: validate_metadata.sh DESKTOP_ENTRY METAINFO MANPAGE...
set -uo pipefail
desktop=$1 metainfo=$2
shift 2

for tool in desktop-file-validate appstreamcli groff; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$tool is not installed: skipping the metadata checks"
        exit 77
    fi
done

failures=0
fail() {
    echo "$1"
    failures=$((failures + 1))
}

# desktop-file-validate prints nothing for a clean entry, also no hints.
output=$(desktop-file-validate "$desktop" 2>&1)
[ -z "$output" ] || fail "desktop-file-validate: $output"

# The one pedantic note allowed is the id's capital letter, which the reverse-DNS id has
# on purpose (org.velmora.Velmora).
output=$(appstreamcli validate --no-net --pedantic --no-color "$metainfo" 2>&1)
status=$?
notes=$(grep -E '^[EWIP]: ' <<<"$output" | grep -v 'cid-contains-uppercase-letter')
[ "$status" -eq 0 ] && [ -z "$notes" ] || fail "appstreamcli: $output"

for page in "$@"; do
    output=$(LC_ALL=C.UTF-8 groff -k -Tutf8 -man -ww -z "$page" 2>&1)
    [ -z "$output" ] || fail "groff $(basename "$page"): $output"
    # The programs write a negative number with the minus sign (U+2212), which the page
    # must show as \(mi: man renders its \- as the ASCII hyphen.
    output=$(LC_ALL=C.UTF-8 groff -k -Tutf8 -man -P-cbou "$page" 2>&1 | grep -E -- '-[0-9]+°')
    [ -z "$output" ] || fail "$(basename "$page") shows a hyphen for a minus: $output"
done

[ "$failures" -eq 0 ] || exit 1
echo "metadata: desktop entry, metainfo and manual pages are clean"
