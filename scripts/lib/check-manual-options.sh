#!/usr/bin/env bash
# Checks that each manual page of velmora-cli, the English and the Russian, has an entry
# of its own (a .TP item that names it) for every option that velmora-cli --help lists,
# so that a new option documented in one language only fails here.
# Usage: scripts/lib/check-manual-options.sh PATH/TO/velmora-cli MANPAGE...
set -euo pipefail
cli=$1
shift

# The options as the help writes them, once each: --json, --at, --png (of --png=SIZE), …
options=$(LC_ALL=C "$cli" --help | grep -oE -- '--[a-z][a-z-]*' | sort -u)
[ -n "$options" ] || { echo "velmora-cli --help lists no option"; exit 1; }

failures=0
for page in "$@"; do
    # The line after each .TP is an entry's heading; the pages write a hyphen as \-.
    headings=$(awk 'previous == ".TP" { print } { previous = $0 }' "$page" | sed 's/\\-/-/g')
    for option in $options; do
        if ! grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$headings"; then
            echo "$page has no entry for $option"
            failures=$((failures + 1))
        fi
    done
done
[ "$failures" -eq 0 ] || exit 1
echo "manual pages: each of $(wc -w <<<"$options") options of velmora-cli --help has an entry in" \
    "$# pages"
