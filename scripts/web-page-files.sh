#!/usr/bin/env bash
# The files around the linked game in WWW: the manifest and the icons (drawn by the native build into
# ICONS), the service worker listing this build's files with their SHA-256, and a gzip copy of each
# file that compresses, beside it, for the server to send as it stands.
# Usage: web-page-files.sh WWW ICONS
set -euo pipefail
cd "$(dirname "$0")/.."
www=$1 icons=$2
mkdir -p "$www/icons"
cp web/manifest.webmanifest "$www/"
cp "$icons/icon-192.png" "$icons/icon-512.png" "$www/icons/"

files=(index.html index.js index.wasm index.data manifest.webmanifest icons/icon-192.png icons/icon-512.png)
list=$(cd "$www" && for f in "${files[@]}"; do printf '"%s": "%s", ' "$f" "$(sha256sum "$f" | cut -d' ' -f1)"; done)
list="{ ${list%, } }"
version=$(printf '%s' "$list" | sha256sum | cut -c1-16)
sed -e "s|{{FILES}}|$list|" -e "s|{{VERSION}}|$version|" web/service-worker.js >"$www/service-worker.js"

# Again only for a file that changed; -n leaves the name and time out, so the same file gives the
# same bytes.
for f in "${files[@]}" service-worker.js; do
    [[ $f == *.png ]] && continue
    [[ $www/$f.gz -nt $www/$f ]] || gzip -9 -n -k -f "$www/$f"
done
served=0
for f in "${files[@]}"; do
    [[ -e $www/$f.gz ]] && f=$f.gz
    served=$((served + $(stat -c %s "$www/$f")))
done
echo "web: build $version, $served bytes as served"
