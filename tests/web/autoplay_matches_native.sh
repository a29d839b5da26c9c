#!/usr/bin/env bash
# The browser build, run headless in node, plays an autoplay script to its end and saves the
# same screenshots as the desktop build, byte for byte.
#   autoplay_matches_native.sh NATIVE_PROGRAM WEB_DIR [SCRIPT]
# Exits 77 (skipped) when WEB_DIR holds no browser build (scripts/build-web makes one).
set -euo pipefail
native=$1
web=$2
script=${3:-chapter2}
if [ ! -f "$web/wandlight.js" ] || [ ! -f "$web/wandlight.wasm" ]; then
  echo "skipped: no browser build in $web (scripts/build-web makes one)"
  exit 77
fi
if ! command -v node >/dev/null; then
  echo "skipped: no node to run the browser build in"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/native" "$work/web"

"$native" --headless --autoplay "$script" --seed 1 --data-dir "$work/native-store" \
  --screenshots "$work/native" > "$work/native.log" 2>&1 || {
  echo "FAIL: the desktop build did not pass $script"; tail -20 "$work/native.log"; exit 1; }

# node sees the machine's files under /host (web/pre.js).
start=$(date +%s)
# node reads wandlight.data from the folder it runs in.
if ! (cd "$web" && node --no-experimental-fetch wandlight.js --headless \
      --autoplay "$script" --seed 1 --data-dir "/host$work/web-store" \
      --screenshots "/host$work/web" > "$work/web.log" 2>&1); then
  echo "FAIL: the browser build did not pass $script in node"; tail -30 "$work/web.log"; exit 1
fi
grep -q "autoplay: $script passed" "$work/web.log" || {
  echo "FAIL: no pass line from the browser build"; tail -30 "$work/web.log"; exit 1; }
echo "node: $script passed in $(( $(date +%s) - start )) s"

count=$(find "$work/native" -name '*.png' | wc -l)
[ "$count" -gt 0 ] || { echo "FAIL: the desktop build saved no screenshots"; exit 1; }
diff <(cd "$work/native" && find . -name '*.png' | sort) <(cd "$work/web" && find . -name '*.png' | sort) || {
  echo "FAIL: the two builds saved different screenshots (names above)"; exit 1; }
different=0
while IFS= read -r png; do
  if ! cmp -s "$work/native/$png" "$work/web/$png"; then
    echo "differs: $png"
    different=$((different + 1))
  fi
done < <(cd "$work/native" && find . -name '*.png' | sort)
if [ "$different" -gt 0 ]; then
  if [ -n "${WANDLIGHT_KEEP_SCREENSHOTS:-}" ]; then
    rm -rf "$WANDLIGHT_KEEP_SCREENSHOTS"; cp -r "$work" "$WANDLIGHT_KEEP_SCREENSHOTS"
  fi
  echo "FAIL: $different of $count screenshots differ"
  exit 1
fi
echo "$count screenshots equal"
