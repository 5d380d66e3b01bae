#!/usr/bin/env bash
# The browser build's Box2D reads no clock: builds tests/web/box2d_clock_probe.cpp with emscripten
# against the library `make web` built and runs it in node. Skips (77) before `make web` has run.
# Usage: box2d_clock.sh WEB SOURCE_DIR
set -euo pipefail
WEB=$1 SRC=$2
BOX2D=$WEB/game/deps/box2d
if [[ ! -e $BOX2D/build/bin/libbox2d.a ]] || ! command -v em++ >/dev/null; then
    echo "skipped: no browser build of Box2D in $WEB (make web builds it)"
    exit 77
fi
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
OUT=$(mktemp -d)
trap 'rm -rf "$OUT"' EXIT
em++ -std=c++20 -O1 -I"$BOX2D/patched/include" "$SRC/tests/web/box2d_clock_probe.cpp" \
    "$BOX2D/build/bin/libbox2d.a" -sALLOW_MEMORY_GROWTH=1 -o "$OUT/probe.js"
# This emscripten loads its module with fetch wherever fetch exists, which node's does not do for
# a file.
node --no-experimental-fetch "$OUT/probe.js"
