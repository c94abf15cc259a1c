#!/usr/bin/env bash
# Builds the game (Release, in build/) and runs it with the given arguments:
#   ./play.sh                      the game window
#   ./play.sh --headless --seconds 5 --taps L@1,R@2
# The browser build (in build-web/, README "Build for the browser"):
#   ./play.sh --web                builds it and serves build-web/site/ on 127.0.0.1
#   ./play.sh --web --lan          ... on the local network, for a phone on the same Wi-Fi
#   ./play.sh --web --port N       ... on port N (default 8080)
#   ./play.sh --web --build-only   builds the site and build-web/headless/fightgame.js
# Build output goes to stderr, so stdout holds only the game's own output.
set -euo pipefail
cd "$(dirname "$0")"
jobs=${JOBS:-$(nproc)}  # parallel build jobs

if [[ "${1:-}" == "--web" ]]; then
    shift
    build_only=0 host=127.0.0.1 port=8080
    while [[ $# -gt 0 ]]; do
        case "$1" in
            --build-only) build_only=1 ;;
            --lan) host=0.0.0.0 ;;
            --port)
                [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || { echo "play.sh: --port needs a number" >&2; exit 2; }
                port=$2; shift ;;
            *) echo "play.sh: unknown option for --web: $1 (--build-only, --lan, --port N)" >&2; exit 2 ;;
        esac
        shift
    done
    JOBS=$jobs scripts/web/build.sh
    [[ $build_only -eq 1 ]] && exit 0
    exec python3 scripts/web/serve.py build-web/site --host "$host" --port "$port"
fi

scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DFIGHT_TESTS=OFF >&2
cmake --build build -j"$jobs" --target fightgame >&2
exec build/fightgame "$@"
