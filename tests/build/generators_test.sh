#!/usr/bin/env bash
# Configures the sources with the Ninja generator (with tests and benchmarks, as a developer
# would) and loads the whole build plan without running it: every output has one rule.
# Usage: generators_test.sh SOURCE
set -euo pipefail
source="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
command -v ninja >/dev/null || { echo "generators test: ninja is not installed" >&2; exit 1; }
cmake -S "$source" -B "$tmp/ninja" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$tmp/configure.log" 2>&1 || {
  cat "$tmp/configure.log" >&2
  echo "generators test: configuring with Ninja failed" >&2
  exit 1
}
ninja -C "$tmp/ninja" -n all >"$tmp/plan.log" 2>&1 || {
  tail -5 "$tmp/plan.log" >&2
  echo "generators test: the Ninja build plan does not load" >&2
  exit 1
}
echo "generators test: passed"
