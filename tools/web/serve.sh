#!/usr/bin/env bash
# Builds the web page and serves build-web/site/ on 127.0.0.1 (only this machine sees it).
#   tools/web/serve.sh [port]        (default: 8000)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
port="${1:-8000}"
"$here/tools/web/build-site.sh"
echo "TAV in the browser: open http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$here/build-web/site" "$port"
