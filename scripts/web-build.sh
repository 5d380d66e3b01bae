#!/usr/bin/env bash
# The browser build: the libraries (once, cached), the native build's sound clips, then the game
# with emscripten into WEB/www (index.html, index.js, index.wasm, index.data), and the files around
# it: the manifest, the icons the native build draws, the service worker, the compressed copies.
# Usage: web-build.sh NATIVE_BUILD WEB
set -euo pipefail
cd "$(dirname "$0")/.."
NATIVE=$1
WEB=$(realpath -m "$2")
# Debian's emscripten finds its JavaScript modules (acorn) where Debian installs them, which a node
# from elsewhere does not look in.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

scripts/web-deps.sh "$WEB/deps"
cmake --build "$NATIVE" --target sounds icons -j "${JOBS:-4}"
if [[ ! -e $WEB/game/CMakeCache.txt ]]; then
    emcmake cmake -S . -B "$WEB/game" -G Ninja -DCMAKE_BUILD_TYPE=Release -DPB_WERROR=ON \
        -DPB_WEB_PREFIX="$WEB/deps/prefix" -DCMAKE_FIND_ROOT_PATH="$WEB/deps/prefix" -DCMAKE_PREFIX_PATH=/ \
        -DPB_WEB_SOUNDS="$(realpath "$NATIVE")/sounds" -DPB_WEB_OUTPUT="$WEB/www"
fi
cmake --build "$WEB/game" -j "${JOBS:-4}"
scripts/web-page-files.sh "$WEB/www" "$(realpath "$NATIVE")/icons"

# The browser tests' puppeteer-core, again only when its lock file changes. It drives Debian's
# Chromium and downloads no browser of its own.
mkdir -p "$WEB/npm"
if ! cmp -s tests/web/package-lock.json "$WEB/npm/package-lock.json" || [[ ! -d $WEB/npm/node_modules ]]; then
    cp tests/web/package.json tests/web/package-lock.json "$WEB/npm/"
    PUPPETEER_SKIP_DOWNLOAD=1 npm ci --prefix "$WEB/npm" --no-audit --no-fund
fi
