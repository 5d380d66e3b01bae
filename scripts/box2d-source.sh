#!/usr/bin/env bash
# Fetches Box2D's Debian source package into WORK once, Debian's patches applied, and prints its folder.
# The native build compiles it (cmake/box2d.cmake); the browser build's libraries come the same way
# (scripts/web-deps.sh). Usage: box2d-source.sh WORK
set -euo pipefail
W=$(realpath -m "$1")
found() { find "$W/src" -maxdepth 1 -type d -name 'box2d-[0-9]*' | sort | tail -1; }
if [[ -e $W/stamps/sources ]] && [[ -n $(found) ]]; then
    found
    exit 0
fi
mkdir -p "$W/src" "$W/stamps" "$W/apt/lists/partial" "$W/apt/cache/archives/partial"
# A deb-src list of our own, so the system's apt configuration stays as it is.
A=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$W/apt" -o Dir::State::Lists="$W/apt/lists"
   -o Dir::Cache="$W/apt/cache")
if [[ -e /etc/apt/sources.list.d/debian.sources ]]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$W/apt/deb-src.sources"
else
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$W/apt/deb-src.list"
fi
apt-get "${A[@]}" update -qq >&2
cd "$W/src"
# The version the system's libbox2d-dev has, so that the stock library and ours are the same code.
want=$(dpkg-query -W -f='${source:Version}' libbox2d-dev 2>/dev/null || true)
for v in $want $(apt-cache "${A[@]}" showsrc box2d | awk '/^Version:/ {print $2}' | sort -rV) none; do
    [[ $v == none ]] && { echo "box2d-source: cannot fetch the Debian source of box2d" >&2; exit 1; }
    apt-get "${A[@]}" source --download-only "box2d=$v" >/dev/null 2>&1 && break
done
# apt checked the files against the signed index already; the keys to check the upload again are
# not installed.
for d in box2d_*.dsc; do dpkg-source --no-check -x "$d" >/dev/null; done
touch "$W/stamps/sources"
found
