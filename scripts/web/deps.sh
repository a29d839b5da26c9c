# Builds the browser build's libraries from Debian's source packages into a prefix, as static
# libraries for emcc with threads. Sourced by scripts/build-web, which sets SRC (the unpacked
# sources), PREFIX and JOBS. A change to this file builds the prefix again.

WEB_CFLAGS=(-O2 -pthread)

unpacked() {  # the folder apt-get source made for a package
  local dir
  dir=$(find "$SRC" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)
  [ -n "$dir" ] || { echo "build-web: no source for $1" >&2; exit 1; }
  echo "$dir"
}

# emcc every listed C or C++ file and archive the objects.
compile_archive() {  # name, then compiler flags, "--", then files
  local name=$1; shift
  local flags=() files=()
  while [ "$1" != "--" ]; do flags+=("$1"); shift; done; shift
  files=("$@")
  local objdir="$PREFIX/obj/$name"
  mkdir -p "$objdir"
  printf '%s\n' "${files[@]}" | xargs -P "$JOBS" -I{} sh -c \
    'src="$1"; shift; obj="$0/$(echo "$src" | tr / _).o"; case "$src" in *.cc|*.cpp) c=em++ ;; *) c=emcc ;; esac; $c "$@" -c "$src" -o "$obj"' \
    "$objdir" {} "${WEB_CFLAGS[@]}" "${flags[@]}"
  emar rcs "$PREFIX/lib/lib$name.a" "$objdir"/*.o
}

build_zlib() {
  local s; s=$(unpacked zlib)
  compile_archive z -DHAVE_UNISTD_H -- $(ls "$s"/*.c | grep -v -e example -e minigzip)
  cp "$s/zlib.h" "$PREFIX/include/"
  # As zlib's configure does: users see the z_off_t (off_t, 64 bits) it was built with.
  sed 's/^#ifdef HAVE_UNISTD_H .*/#if 1/' "$s/zconf.h" > "$PREFIX/include/zconf.h"
}

build_png() {
  local s; s=$(unpacked libpng1.6)
  cp "$s/scripts/pnglibconf.h.prebuilt" "$PREFIX/include/pnglibconf.h"
  local files=()
  for f in png pngerror pngget pngmem pngpread pngread pngrio pngrtran pngrutil pngset \
           pngtrans pngwio pngwrite pngwtran pngwutil; do files+=("$s/$f.c"); done
  compile_archive png -I"$PREFIX/include" -DPNG_ARM_NEON_OPT=0 -- "${files[@]}"
  cp "$s/png.h" "$s/pngconf.h" "$PREFIX/include/"
}

build_deflate() {
  local s; s=$(unpacked libdeflate)
  compile_archive deflate -I"$s" -- $(find "$s/lib" -name '*.c' | sort)
  cp "$s/libdeflate.h" "$PREFIX/include/"
}

# With the zlib above: FreeType's own copy of zlib would clash with it at link time.
build_freetype() {
  local s; s=$(unpacked freetype)
  emcmake cmake -S "$s" -B "$PREFIX/obj/freetype" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="${WEB_CFLAGS[*]}" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DBUILD_SHARED_LIBS=OFF \
    -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$PREFIX/lib/libz.a" -DZLIB_INCLUDE_DIR="$PREFIX/include" \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON >/dev/null
  cmake --build "$PREFIX/obj/freetype" -j "$JOBS" >/dev/null
  cmake --install "$PREFIX/obj/freetype" >/dev/null
}

build_harfbuzz() {
  local s; s=$(unpacked harfbuzz)
  compile_archive harfbuzz -DHAVE_FREETYPE=1 -I"$PREFIX/include/freetype2" -fno-exceptions \
    -fno-rtti -std=c++11 -- "$s/src/harfbuzz.cc"
  mkdir -p "$PREFIX/include/harfbuzz"
  cp "$s"/src/hb*.h "$PREFIX/include/harfbuzz/"
}

build_sdl() {
  local s; s=$(unpacked libsdl2)
  emcmake cmake -S "$s" -B "$PREFIX/obj/sdl2" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS="${WEB_CFLAGS[*]}" -DCMAKE_INSTALL_PREFIX="$PREFIX" -DSDL_SHARED=OFF \
    -DSDL_STATIC=ON -DSDL_THREADS=ON -DSDL_TEST=OFF >/dev/null
  cmake --build "$PREFIX/obj/sdl2" -j "$JOBS" >/dev/null
  cmake --install "$PREFIX/obj/sdl2" >/dev/null
}

build_sdl_ttf() {
  local s; s=$(unpacked libsdl2-ttf)
  compile_archive SDL2_ttf -DTTF_USE_HARFBUZZ=1 -I"$PREFIX/include/SDL2" \
    -I"$PREFIX/include/freetype2" -I"$PREFIX/include/harfbuzz" -- "$s/SDL_ttf.c"
  cp "$s/SDL_ttf.h" "$PREFIX/include/SDL2/"
}

build_box2d() {
  local s; s=$(unpacked box2d)
  compile_archive box2d -I"$s/include" -I"$s/src" -std=c++11 -- $(find "$s/src" -name '*.cpp' | sort)
  cp -r "$s/include/box2d" "$PREFIX/include/"
}

build_sqlite() {
  local s; s=$(unpacked sqlite3)
  # Debian ships the tree: the single-file source is made on the host.
  local gen="$PREFIX/obj/sqlite-gen"
  mkdir -p "$gen"
  (cd "$gen" && "$s/configure" --disable-tcl >/dev/null && make sqlite3.c >/dev/null)
  compile_archive sqlite3 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=1 -- "$gen/sqlite3.c"
  cp "$gen/sqlite3.h" "$PREFIX/include/"
}

build_headers() {  # header-only libraries, from the host's Debian packages
  cp -r /usr/include/nlohmann "$PREFIX/include/"
  cp -r /usr/include/CLI "$PREFIX/include/"
}

build_all_deps() {
  mkdir -p "$PREFIX/include" "$PREFIX/lib"
  for step in zlib png deflate freetype harfbuzz sdl sdl_ttf box2d sqlite headers; do
    echo "build-web: building $step"
    "build_$step"
  done
}
