#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DASTROLUME_TESTS=OFF >/dev/null
cmake --build build/release --target astrolume
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  if command -v xvfb-run >/dev/null; then
    echo "No display found: starting the program under Xvfb (nothing will be visible)."
    exec xvfb-run -a -s "-screen 0 1280x1024x24" build/release/astrolume
  fi
  echo "No display found: set DISPLAY or install xvfb to run Astrolume." >&2
  exit 1
fi
exec build/release/astrolume
