#!/usr/bin/env bash
# Sets up, builds and runs every test of velmora.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default
ctest --preset default
