#!/usr/bin/env bash
# Sets up, builds and runs velmora. Arguments go to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default >/dev/null
exec build/default/cli/velmora-cli "$@"
