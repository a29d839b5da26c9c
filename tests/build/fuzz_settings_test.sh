#!/usr/bin/env bash
# scripts/fuzz points its targets at the art folder a build makes (ART_IN_BUILD, the art
# folder's place inside any build tree) and gives each target a -max_len above libFuzzer's
# 4,096-byte guess. Usage: fuzz_settings_test.sh SOURCE ART_IN_BUILD
set -euo pipefail
source="$1"
art_in_build="$2"
fail() { echo "fuzz settings test: $*" >&2; exit 1; }
settings="$(bash "$source/scripts/fuzz" --print)" || fail "scripts/fuzz --print failed"
grep -qx "WANDLIGHT_ART=$source/build-fuzz/$art_in_build" <<<"$settings" ||
  fail "the targets read art from $(grep '^WANDLIGHT_ART=' <<<"$settings"), not the fuzz build's $art_in_build"
targets=0
while read -r line; do
  targets=$((targets + 1))
  len="$(grep -oE -- '-max_len=[0-9]+' <<<"$line" | cut -d= -f2)" || fail "no -max_len: $line"
  [ "$len" -gt 4096 ] || fail "-max_len=$len is libFuzzer's own guess or less: $line"
done < <(grep '/fuzz/fuzz_' <<<"$settings")
[ "$targets" -ge 5 ] || fail "only $targets targets listed"
echo "fuzz settings test: passed"
