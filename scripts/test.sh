#!/usr/bin/env bash
# Sets up, builds and runs every test of velmora: the suite in the default build, the
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and a 60-second
# fuzz run of velmora-cli.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh valgrind clang libclang-rt-dev

for preset in ci sanitize; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== fuzz"
scripts/fuzz.sh 60
