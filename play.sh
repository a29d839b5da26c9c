#!/usr/bin/env bash
# Builds and starts Wandlight: in a window when a display is there, otherwise a headless
# autoplay run that saves screenshots to out/screenshots.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps"
"$root/scripts/build"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/app/wandlight" "$@"
else
  echo "play.sh: no display; running headless autoplay, screenshots in out/screenshots"
  exec "$root/build/app/wandlight" --headless --autoplay spine --screenshots "$root/out/screenshots" "$@"
fi
