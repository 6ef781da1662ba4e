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
# computer and none listens there yet.
source scripts/stand-in.sh
trap stop_stand_in EXIT
start_stand_in "$app"

# Relative working folders of the configuration live in the application folder.
(cd "$app" && ./pellix "$@")
