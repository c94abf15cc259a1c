#!/usr/bin/env bash
# Builds the browser build in build-web/: the libraries first (cached, see
# build-deps.sh), then the site (build-web/site/) and the headless program for
# node (build-web/headless/fightgame.js). Output goes to stderr. JOBS=N limits
# the parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/../.."
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # em++ needs Debian's acorn

prefix="$(scripts/web/build-deps.sh)"
# A tree configured against another prefix keeps that prefix's library paths
# in its cache: start its configuration afresh.
if [[ -f build-web/CMakeCache.txt ]] &&
   ! grep -qxF "FIGHT_WEB_PREFIX:PATH=$prefix" build-web/CMakeCache.txt; then
    rm build-web/CMakeCache.txt
fi
# emcmake's own node flag is one node 20 refuses; the emulator is given here.
emcmake cmake -S . -B build-web -DCMAKE_BUILD_TYPE=Release -DFIGHT_WEB_PREFIX="$prefix" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch" >&2
cmake --build build-web -j"$jobs" --target fightgame fightgame_site site_page charconv_table >&2
