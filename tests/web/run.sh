#!/usr/bin/env bash
# Runs one browser test, tests/web/NAME.mjs, beside the puppeteer-core that make web installs in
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
cp "$here"/*.mjs "$web/npm/"
exec node "$web/npm/$name.mjs" "$@"
