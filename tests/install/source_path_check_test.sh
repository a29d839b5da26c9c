#!/usr/bin/env bash
# The source path check on small programs: a sanitizer build that names only its source
# files passes, a path into the sources' content fails in either build, a clean one passes.
set -euo pipefail
check="$(dirname "$0")/source_path_check.sh"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
src="$tmp/src"
mkdir -p "$src/game"
cat >"$src/game/probe.cpp" <<'CPP'
#include <cstdio>
int table[4] = {1, 2, 3, 4};
#ifdef NAMED
const char* where = SOURCE "/content";
#else
const char* where = "content";
#endif
int main(int argc, char**) { std::printf("%s %d\n", where, table[argc] << argc); }
CPP
build() {  # NAME FLAGS...
  local name="$1"; shift
  c++ -O1 "$@" -DSOURCE="\"$src\"" "$src/game/probe.cpp" -o "$tmp/$name"
}
expect() {  # pass|fail NAME
  if bash "$check" "$tmp/$2" "$src" 2>"$tmp/$2.log"; then got=pass; else got=fail; fi
  [ "$got" = "$1" ] || { cat "$tmp/$2.log" >&2; echo "source path check test: $2 should $1" >&2; exit 1; }
}
build clean
build named -DNAMED
build sanitized -fsanitize=address,undefined
build sanitized_named -fsanitize=address,undefined -DNAMED
strings -a "$tmp/sanitized" | grep -F "$src/game/probe.cpp" >/dev/null ||
  { echo "source path check test: the sanitizer build names no source file" >&2; exit 1; }
expect pass clean
expect fail named
expect pass sanitized
expect fail sanitized_named
echo "source path check test: passed"
