# Sourced by the package's test scripts: one named check at a time, counted, with the
# output of a failed one kept. The script sets passed=0 and failed=0 first.

check() {  # check NAME COMMAND...: one test, named, its output kept when it fails
  local name=$1
  shift
  if out=$("$@" 2>&1); then
    passed=$((passed + 1))
    echo "ok   $name"
  else
    failed=$((failed + 1))
    echo "FAIL $name"
    printf '%s\n' "$out" | sed 's/^/     /' | head -n 30
  fi
}
