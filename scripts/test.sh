#!/usr/bin/env bash
# Sets up, builds and runs every test of velmora: the suite in the default build, the
# suite again under AddressSanitizer and UndefinedBehaviorSanitizer, and a 60-second
# fuzz run of velmora-cli.
set -euo pipefail
cd "$(dirname "$0")/.."

# fonts-noto-core: glyphs for the digits of every script, which the picker test measures.
scripts/install-deps.sh valgrind clang libclang-rt-dev fonts-noto-core

for preset in ci sanitize; do
    echo "== $preset build"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset"
done

echo "== fuzz"
scripts/fuzz.sh 60
