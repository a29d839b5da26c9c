#!/usr/bin/env bash
# The plug-in channel's back end is chosen when configuring: -DWANDLIGHT_PLUGIN=jni
# configures, and the file that makes the choice compiles with it (warnings as errors);
# any other value than simulator or jni is refused. Exits 77 (skipped) without a JDK.
# Usage: plugin_choice_test.sh SOURCE
set -euo pipefail
source="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
configure() {
  cmake -S "$source" -B "$tmp/$1" -DWANDLIGHT_TESTS=OFF -DWANDLIGHT_BENCH=OFF \
    -DWANDLIGHT_WERROR=ON -DWANDLIGHT_PLUGIN="$1" >"$tmp/$1.log" 2>&1
}
if ! configure jni; then
  if grep -q "WANDLIGHT_PLUGIN=jni needs jni.h" "$tmp/jni.log"; then
    echo "plug-in choice test skipped: no JDK (jni.h) found"
    exit 77
  fi
  cat "$tmp/jni.log" >&2
  echo "plug-in choice test: configuring with WANDLIGHT_PLUGIN=jni failed" >&2
  exit 1
fi
# The compile command CMake wrote for the file, run without its output.
command="$(python3 - "$tmp/jni/compile_commands.json" <<'PY'
import json, shlex, sys
entry = next(e for e in json.load(open(sys.argv[1]))
             if e["file"].endswith("stage/engine_modules.cpp"))
words = shlex.split(entry["command"])
i = words.index("-o")
del words[i:i + 2]
print(shlex.join(words + ["-fsyntax-only"]))
PY
)"
case "$command" in
  *-DWANDLIGHT_PLUGIN_JNI=1*) ;;
  *) echo "plug-in choice test: engine_modules.cpp is not compiled for the JNI back end" >&2
     exit 1 ;;
esac
(cd "$tmp/jni" && eval "$command") || {
  echo "plug-in choice test: engine_modules.cpp does not compile with the JNI back end" >&2
  exit 1
}
if configure other; then
  echo "plug-in choice test: WANDLIGHT_PLUGIN=other was accepted" >&2
  exit 1
fi
grep -q "WANDLIGHT_PLUGIN is 'other': use simulator or jni" "$tmp/other.log" || {
  cat "$tmp/other.log" >&2
  exit 1
}
echo "plug-in choice test: passed"
