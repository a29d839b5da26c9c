#!/usr/bin/env bash
# The suite's programs write into the test home, never into the user's: tests that write the
# sound cache and a settings store run (through ctest, as the suite runs them) with HOME and
# the XDG folders pointing at an empty stand-in, which must stay empty. The same executable
# started with that home fills it, so the check can see a leak.
# Usage: home_guard_test.sh CTEST BUILD WANDLIGHT
set -euo pipefail
ctest="$1"
build="$2"
app="$3"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/home" "$tmp/control"
user_env() {
  env -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_CONFIG_HOME -u XDG_STATE_HOME HOME="$1" "${@:2}"
}

# Programs started with that home write into it: a headless run keeps its settings store
# there, and a run with sound its cache.
user_env "$tmp/control" "$app" --headless --seconds 0.1 >/dev/null 2>&1 ||
  { echo "home guard: the control run failed" >&2; exit 1; }
[ -e "$tmp/control/.local/share/wandlight/settings.db" ] ||
  { echo "home guard: the control run wrote nothing into its home; the check would see nothing" >&2; exit 1; }

# Tests of the suite that write both, run as the suite runs them.
pattern='(^ExitDialogScenario\.|^AutoplayTest\.|/CommandLineTest\.|^content_validates$)'
user_env "$tmp/home" "$ctest" --test-dir "$build" -R "$pattern" >"$tmp/ctest.log" 2>&1 || {
  cat "$tmp/ctest.log" >&2
  echo "home guard: the tests failed" >&2
  exit 1
}
grep -q "tests passed" "$tmp/ctest.log" || { cat "$tmp/ctest.log" >&2; exit 1; }
if [ -n "$(find "$tmp/home" -mindepth 1 -print -quit)" ]; then
  echo "home guard: the tests wrote into the user's home:" >&2
  find "$tmp/home" -mindepth 1 | head -20 >&2
  exit 1
fi
echo "home guard: $(grep -c 'Passed' "$tmp/ctest.log") tests left the home untouched"
