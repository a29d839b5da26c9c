#!/usr/bin/env bash
# Fails when a program's read-only data names the source tree (a content or art path compiled
# in would break the moved or installed game). A sanitizer build embeds the names of its
# source files for its reports; those, and only in such a build, are allowed.
# Usage: source_path_check.sh PROGRAM SOURCE
set -euo pipefail
program="$1"
source="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
objcopy --dump-section .rodata="$tmp/rodata" "$program" "$tmp/copy"
strings -a -n 4 "$tmp/rodata" | grep -F "$source" >"$tmp/named" || true
if grep -qaE "__(asan|ubsan|tsan|msan)_" "$program"; then
  quoted="$(printf '%s' "$source" | sed 's/[][\.*^$+?(){}|/]/\\&/g')"
  grep -vE "^$quoted/[^[:space:]]*\.(c|cc|cpp|cxx|h|hh|hpp|hxx|inc|tcc)(:[0-9]+){0,2}$" \
    "$tmp/named" >"$tmp/left" || true
  mv "$tmp/left" "$tmp/named"
fi
if [ -s "$tmp/named" ]; then
  echo "source path check: $program names $source:" >&2
  head -5 "$tmp/named" >&2
  exit 1
fi
