# The game for the browser: sourced by scripts/build-web once the libraries are in PREFIX.
# Packs content (no SVG sources, no development scenes), the desktop build's baked art and
# the font cut down to the characters the content uses, builds wandlight.js/.wasm/.data and
# writes build-web/ with the page.
out="$root/build-web"
work="$root/build/web"           # the browser build's own tree, inside the desktop one's
data="$work/data"

# The baked art comes from the desktop build (librsvg runs on the host only).
"$root/scripts/install-deps"
if [ ! -f "$root/build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWANDLIGHT_WERROR=ON >/dev/null
fi
cmake --build "$root/build" --target bake_art -j "$JOBS" >/dev/null

echo "build-web: packing content"
rm -rf "$data"
mkdir -p "$data/font"
python3 "$root/scripts/web/pack_content.py" "$root/content" "$root/build/share/wandlight/art" \
  "$data" "$data/font/characters.txt"
font=$(fc-match -f '%{file}' 'WenQuanYi Micro Hei')
/usr/bin/python3 -m fontTools.subset "$font" --font-number=0 --text-file="$data/font/characters.txt" \
  --layout-features='*' --glyph-names --symbol-cmap --legacy-cmap --notdef-glyph \
  --notdef-outline --recommended-glyphs --name-IDs='*' --name-languages='*' \
  --output-file="$data/font/wandlight.ttf"
rm "$data/font/characters.txt"

echo "build-web: building the game"
emcmake cmake -S "$root" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DWANDLIGHT_TESTS=OFF -DWANDLIGHT_BENCH=OFF -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DCMAKE_C_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DWANDLIGHT_WEB_PREFIX="$PREFIX" -DWANDLIGHT_WEB_DATA="$data" >/dev/null
# The data file is made again whenever the link runs: link again when content changed.
touch "$root/web/pre.js"
cmake --build "$work/cmake" --target wandlight_app -j "$JOBS"

rm -rf "$out"
mkdir -p "$out"
for f in wandlight.js wandlight.wasm wandlight.worker.js wandlight.data; do
  cp "$work/cmake/app/$f" "$out/"
done
cp "$root/web/index.html" "$out/"
echo "build-web: wrote $out"
for f in wandlight.wasm wandlight.data wandlight.js; do
  printf '  %-16s %6.1f MB, %5.1f MB gzip\n' "$f" \
    "$(echo "$(stat -c %s "$out/$f") / 1048576" | bc -l)" \
    "$(echo "$(gzip -9 -c "$out/$f" | wc -c) / 1048576" | bc -l)"
done
