#!/usr/bin/env bash
# Builds and starts Wandlight: in a window when a display is there, otherwise a headless
# autoplay run that saves screenshots to out/screenshots. --web: the browser version, served
# on 127.0.0.1.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
if [ "${1:-}" = "--web" ]; then
  # The browser version: built into build-web/ and served on this machine only, with the
  # headers its threads need. Open the printed address in a browser.
  shift
  [ -f "$root/build-web/wandlight.js" ] || "$root/scripts/build-web"
  echo "play.sh: serving build-web/ (Ctrl+C stops)"
  exec node "$root/scripts/web/serve.mjs" "$root/build-web" "${WANDLIGHT_WEB_PORT:-8080}"
fi
"$root/scripts/install-deps"
"$root/scripts/build"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$root/build/app/wandlight" "$@"
else
  echo "play.sh: no display; running headless autoplay, screenshots in out/screenshots"
  exec "$root/build/app/wandlight" --headless --autoplay spine --screenshots "$root/out/screenshots" "$@"
fi
