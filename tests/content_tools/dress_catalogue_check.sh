#!/usr/bin/env bash
# The dress catalogue (content/resources/DressUpData) built again from its authoring scene on
# a copy of the content must equal the committed one, file for file.
# Usage: dress_catalogue_check.sh WANDLIGHT_EXECUTABLE SOURCE_DIR
set -euo pipefail
app="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$source/content" "$work/content"
rm -rf "$work/content/resources/DressUpData"
WANDLIGHT_CONTENT="$work/content" "$app" --dress-catalogue DressUpCatalogue --data-dir "$work/data" >"$work/log" 2>&1 || {
  cat "$work/log"
  echo "dress_catalogue_check: the catalogue builder failed"
  exit 1
}
if ! diff -r "$source/content/resources/DressUpData" "$work/content/resources/DressUpData"; then
  echo "dress_catalogue_check: content/resources/DressUpData is not what the builder writes from" \
       "DressUpCatalogue; run: build/app/wandlight --dress-catalogue DressUpCatalogue"
  exit 1
fi
echo "dress_catalogue_check: content/resources/DressUpData as committed"
