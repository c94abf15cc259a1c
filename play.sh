#!/usr/bin/env bash
# Builds the game (Release, in build/) and runs it with the given arguments:
#   ./play.sh                      the game window
#   ./play.sh --headless --seconds 5 --taps L@1,R@2
# Build output goes to stderr, so stdout holds only the game's own output.
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-$(nproc)}  # parallel build jobs

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DFIGHT_TESTS=OFF >&2
cmake --build build -j"$jobs" --target fightgame >&2
exec build/fightgame "$@"
