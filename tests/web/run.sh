#!/usr/bin/env bash
# Runs one browser test, tests/web/NAME.mjs, below the puppeteer-core that make web installs in
# WEB/npm (node finds a module only in the folders above the script that imports it).
# Usage: run.sh WEB NAME ARGS...
set -euo pipefail
web=$1 name=$2
shift 2
here=$(dirname "$(realpath "$0")")
if [[ ! -e $web/www/index.html || ! -d $web/npm/node_modules/puppeteer-core ]]; then
    echo "SKIP: no browser build in $web (make web builds it; make test does)"
    exit 77
fi
# A folder of its own under npm/ for each run: tests run side by side, and one copying the scripts
# over another's as it loads them gave it half a file.
scripts=$(mktemp -d "$web/npm/run-$name-XXXXXX")
trap 'rm -rf "$scripts"' EXIT
cp "$here"/*.mjs "$scripts/"
node "$scripts/$name.mjs" "$@"
