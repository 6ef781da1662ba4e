#!/usr/bin/env bash
# Installs what is missing, builds, lays out the application folder (build/bin)
# and starts Pellix against the local gateway stand-in.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
app=build/bin
if [ ! -x "$app/pellix" ]; then
  echo "Pellix is not built yet; build/bin holds: $(ls "$app" | tr '\n' ' ')"
  exit 0
fi

# The gateway stand-in runs while Pellix runs, when kestrin.ini points at this
# computer.
ini_value() {
  grep -iE "^[[:space:]]*$1[[:space:]]*=" "$app/kestrin.ini" 2>/dev/null | head -n 1 |
    sed -e 's/^[^=]*=//' -e 's/[[:space:]\r]*$//' -e 's/^[[:space:]]*//'
}
sim_pid=""
host=$(ini_value Ip)
if [[ "$host" =~ ^(https?://)?(127\.[0-9.]+|localhost)/?$ ]] && [ -x "$app/gateway-sim" ]; then
  port=$(ini_value Port)
  [[ "$port" =~ ^[0-9]+$ ]] || port=8800
  sim_out=$(mktemp)
  "$app/gateway-sim" --port "$port" >"$sim_out" 2>&1 &
  sim_pid=$!
  trap 'kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; rm -f "$sim_out"' EXIT
  # It names its port once it listens.
  for _ in $(seq 50); do
    grep -q "^port " "$sim_out" && break
    kill -0 "$sim_pid" 2>/dev/null || { echo "gateway-sim did not start:"; cat "$sim_out"; break; }
    sleep 0.1
  done
fi

# Relative working folders of the configuration live in the application folder.
(cd "$app" && ./pellix "$@")
