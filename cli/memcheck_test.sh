#!/usr/bin/env bash
# Runs velmora-cli under valgrind's memcheck on good and bad input: no memory errors and
# no definite leaks. Exits 77 (skipped) where valgrind is missing.
set -uo pipefail
cli=$1

if ! command -v valgrind >/dev/null 2>&1; then
    echo "valgrind is not installed: skipping the memcheck of velmora-cli"
    exit 77
fi

log=$(mktemp)
trap 'rm -f "$log"' EXIT

export TZ=Europe/Berlin
failures=0
check() {
    local expected=$1
    shift
    valgrind --quiet --error-exitcode=99 --leak-check=full --errors-for-leak-kinds=definite \
        "$cli" "$@" >/dev/null 2>"$log"
    local status=$?
    if [ "$status" -ne "$expected" ]; then
        echo "velmora-cli $* exited $status under memcheck, expected $expected:"
        cat "$log"
        failures=$((failures + 1))
    fi
}

check 0 2002-05-31T12:00
check 0 --json 2038-01-19T00:00Z
check 0
check 0 --help
check 0 --ics 2002-01-01 2002-03-01
check 0 --month 2026-12
check 0 --svg --at 59.94,30.31 2025-08-27T17:00Z
check 2 --month 2026-13
check 2 --ics 2002-03-01 2002-01-01
check 2 2002-02-30
check 2 --bogus
check 2 "$(head -c 100000 /dev/zero | tr '\0' 9)"
check 2 "$(printf '\001\377\033[2J')"

if [ "$failures" -ne 0 ]; then
    echo "$failures memcheck runs failed"
    exit 1
fi
echo "memcheck: velmora-cli is clean on 10 inputs"
