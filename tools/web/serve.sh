#!/usr/bin/env bash
# Builds the web page and serves build-web/site/ on 127.0.0.1 (only this machine sees it).
#   tools/web/serve.sh [port]        (default: 8000)
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
port="${1:-8000}"
case "$port" in
  ''|*[!0-9]*) echo "serve.sh: \"$port\" is not a port number: ./run web 8080, say" >&2; exit 2 ;;
esac
# The port is tried before the build, so that a port in use is said in one line rather
# than by the web server's traceback after a minute of building.
if ! python3 -c 'import socket, sys
s = socket.socket()
s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
s.bind(("127.0.0.1", int(sys.argv[1])))' "$port" 2>/dev/null; then
  echo "serve.sh: port $port on 127.0.0.1 is in use (or not allowed): choose another one, ./run web 8080 say" >&2
  exit 1
fi
"$here/tools/web/build-site.sh"
echo "TAV in the browser: open http://127.0.0.1:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory "$here/build-web/site" "$port"
