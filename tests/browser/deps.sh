#!/bin/sh
# Installs the browser tests' one dependency (puppeteer-core, pinned by
# package-lock.json) into tests/browser/node_modules, unless the lock file's
# install is already there. Chromium itself is Debian's (scripts/packages.txt).
set -eu
cd "$(dirname "$0")"
if [ -f node_modules/.package-lock.json ] && [ node_modules/.package-lock.json -nt package-lock.json ]; then
    exit 0
fi
npm ci --no-audit --no-fund
