#!/usr/bin/env bash
# Builds Wandlight and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps"
"$root/scripts/build"
cd "$root/build"
ctest --output-on-failure -j "$(nproc)" "$@"
