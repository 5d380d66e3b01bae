#!/usr/bin/env bash
# Serves the browser build's WWW on 127.0.0.1:PORT with Debian's nginx, in the foreground until
# stopped: the .gz copy beside a file is sent as it stands to a browser that takes gzip, and the
# service worker is checked for a new build at every visit.
# Usage: serve-web.sh WWW PORT
set -euo pipefail
www=$(realpath "$1") port=$2
command -v nginx >/dev/null || { echo "serve-web: nginx is not installed (make deps installs it)" >&2; exit 1; }
run=$(mktemp -d "${TMPDIR:-/tmp}/pb-nginx-XXXXXX")
# Started as root, nginx hands the requests to workers of another user, who may not read a build in a
# private folder (a mktemp clone): they stay the user who started it.
user=""
[[ $(id -u) -eq 0 ]] && user="user $(id -un);"
cat >"$run/nginx.conf" <<EOF
$user
daemon off;
worker_processes 1;
pid $run/nginx.pid;
error_log stderr warn;
events { worker_connections 64; }
http {
    include /etc/nginx/mime.types;
    types { application/manifest+json webmanifest; }
    default_type application/octet-stream;
    access_log off;
    client_body_temp_path $run/body;
    proxy_temp_path $run/proxy;
    fastcgi_temp_path $run/fastcgi;
    uwsgi_temp_path $run/uwsgi;
    scgi_temp_path $run/scgi;
    server {
        listen 127.0.0.1:$port;
        root $www;
        index index.html;
        gzip_static on;
        gzip_vary on;
        location = /service-worker.js { add_header Cache-Control no-cache; }
    }
}
EOF
nginx -e stderr -p "$run" -c "$run/nginx.conf" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server"; rm -rf "$run"' EXIT
trap 'exit 0' INT TERM
wait "$server"
