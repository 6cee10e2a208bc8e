#!/usr/bin/env bash
# Puts FILE.gz and FILE.br beside each file of the site, for a server that sends them as
# they are to a browser that takes them (nginx's gzip_static and brotli_static, Apache's
# content negotiation): the browser gets the small file and the server compresses nothing.
#   tools/web/precompress.sh SITE_FOLDER
set -euo pipefail
site="$1"
for f in "$site"/*; do
  case "$f" in *.gz|*.br) continue ;; esac
  [ -f "$f" ] || continue
  # -n: no name nor time inside, so that a build gives the same bytes each time.
  gzip -9 -n -c "$f" > "$f.gz.new" && mv "$f.gz.new" "$f.gz"
  brotli -q 11 -c "$f" > "$f.br.new" && mv "$f.br.new" "$f.br"
done
