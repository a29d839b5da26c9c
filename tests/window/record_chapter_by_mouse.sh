#!/usr/bin/env bash
# A chapter (2 unless told) played by mouse in a real window (Xvfb, xdotool) while the game
# records it, then the recording replayed headless: it passes, reaches the victory panel and
# its button back to the map, and is at most a few times the size of the hand-written
# chapterN.json.
#
# usage: tests/window/record_chapter_by_mouse.sh [BUILD_DIR] [OUT_DIR] [CHAPTER]
# Needs Xvfb, xdotool and python3. Takes two minutes or more (the chapter at real speed).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
out=${2:-$(mktemp -d)}
n=${3:-2}
game=$build/app/wandlight
size=640x360
height=360
mkdir -p "$out"
export SDL_AUDIODRIVER=dummy

# Where the hand goes and when: the chapter's own script (from the map), recorded headless at
# this size.
"$game" --headless --autoplay chapter$n --size $size --data-dir "$out/plan-data" \
  --record "$out/plan.json" > "$out/plan.log" 2>&1

display=:$((RANDOM % 400 + 100))
Xvfb "$display" -screen 0 1024x1600x24 -nolisten tcp > "$out/xvfb.log" 2>&1 &
xvfb=$!
game_pid=
cleanup() {
  [ -n "$game_pid" ] && kill "$game_pid" 2> /dev/null || true
  kill "$xvfb" 2> /dev/null || true
}
trap cleanup EXIT
export DISPLAY=$display
for _ in $(seq 50); do xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done

SDL_VIDEODRIVER=x11 "$game" --scene Map --size $size --data-dir "$out/window-data" \
  --record "$out/window.json" --screenshots "$out/window-shots" --screenshot-every 100000 \
  > "$out/window.log" 2>&1 &
game_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name Wandlight | head -1)
[ -n "$window" ] || { echo "FAIL: no game window"; cat "$out/window.log"; exit 1; }
# Low on a tall screen: the map's swipe goes far above the window, as a finger's would.
xdotool windowmove "$window" 100 1000
timeout 30 grep -q "Scene loaded: Map" <(tail -f "$out/window.log" --pid=$game_pid) || true
python3 "$root/tests/window/drive_with_xdotool.py" "$out/plan.json" "$window" $height \
  "$out/window.log"
sleep 1
kill -TERM "$game_pid"  # SDL turns it into a quit: the recording is finished
wait "$game_pid" || true
game_pid=

grep -q "recording: .* frames written" "$out/window.log" || { echo "FAIL: the recording did not end"; exit 1; }
grep -Eq '"(tap|press)": "Victory/group_button_spring/MapButton"' "$out/window.json" ||
  { echo "FAIL: the window run never pressed the victory panel's button"; exit 1; }

"$game" --headless --autoplay "$out/window.json" --screenshots "$out/replay-shots" \
  --screenshot-every 100000 > "$out/replay.log" 2>&1 || { echo "FAIL: the replay failed"; tail "$out/replay.log"; exit 1; }
if [ "$n" = 2 ]; then
  grep -q "Lv2: shoes done" "$out/replay.log" || { echo "FAIL: the replay did not finish the treatments"; exit 1; }
fi
last=$(grep -o "Scene loaded: [A-Za-z0-9]*" "$out/replay.log" | tail -3 | tr '\n' ' ')
[ "$last" = "Scene loaded: Level$n Scene loaded: Loading Scene loaded: Map " ] ||
  { echo "FAIL: the replay did not end on the map after the chapter: $last"; exit 1; }

recorded=$(stat -c %s "$out/window.json")
written=$(stat -c %s "$root/content/autoplay/chapter$n.json")
echo "recorded script: $recorded bytes, chapter$n.json: $written bytes"
[ "$recorded" -le $((written * 4)) ] || { echo "FAIL: the recording is more than four times the size"; exit 1; }
echo "PASS: window recording in $out replays headless to the victory panel"
