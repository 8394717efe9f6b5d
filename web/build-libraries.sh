#!/usr/bin/env bash
# Builds the libraries the web build links (SDL2, SDL2_image on stb_image, SDL2_mixer on stb_vorbis,
# freetype, SDL2_ttf, Chipmunk, SQLite) for WebAssembly, from Debian's own source packages, into
# one prefix. Emscripten's ports download their sources at build time, which cannot work here.
#
# Usage: web/build-libraries.sh CACHE_DIR
#   CACHE_DIR/src     the unpacked source packages (apt-get source, with a private deb-src list)
#   CACHE_DIR/prefix  the installed libraries, headers and CMake configs
#   CACHE_DIR/.done   written last: when it is there and names the same recipe, nothing is redone
#
# apt reads a private copy of the machine's Debian entries turned into deb-src entries, with its own
# lists and cache folders, so nothing under /etc or /var/lib/apt changes.
set -euo pipefail

cache=$(realpath -m "$1")
here=$(cd "$(dirname "$0")" && pwd)
recipe=$(sha256sum "$here/build-libraries.sh" | cut -c1-16)
if [ -f "$cache/.done" ] && [ "$(cat "$cache/.done")" = "$recipe" ]; then
  echo "web libraries: up to date in $cache/prefix"
  exit 0
fi

jobs=${WEB_JOBS:-6}
src=$cache/src
prefix=$cache/prefix
apt_dir=$cache/apt
rm -rf "$src" "$prefix" "$cache/build" "$cache/.done"
mkdir -p "$src" "$prefix" "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"

# --- the source packages -------------------------------------------------------------------------
python3 - "$apt_dir/sources.list.d/web.sources" <<'EOF'
# Every Debian entry apt uses here (deb822 .sources or one-line .list), as a deb-src entry.
import glob, re, sys
entries = []
for path in glob.glob('/etc/apt/sources.list.d/*.sources'):
    for stanza in open(path).read().split('\n\n'):
        if re.search(r'^Types:.*\bdeb\b', stanza, re.M) and 'debian-archive-keyring' in stanza:
            entries.append(re.sub(r'^Types:.*$', 'Types: deb-src', stanza.strip(), flags=re.M))
lines = []
for path in ['/etc/apt/sources.list'] + glob.glob('/etc/apt/sources.list.d/*.list'):
    try:
        text = open(path).read()
    except OSError:
        continue
    for line in text.splitlines():
        if re.match(r'^deb\s', line) and '/debian' in line:
            lines.append(re.sub(r'^deb\s', 'deb-src ', line))
if not entries and not lines:
    sys.exit('web libraries: no Debian entry in the apt configuration to fetch source packages from')
with open(sys.argv[1], 'w') as out:
    out.write('\n\n'.join(entries) + '\n')
if lines:
    with open(sys.argv[1].replace('.sources', '.list'), 'w') as out:
        out.write('\n'.join(lines) + '\n')
EOF
apt_opts=(-o "Dir::Etc::sourceparts=$apt_dir/sources.list.d" -o Dir::Etc::sourcelist=/dev/null
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache" -o APT::Sandbox::User=root)
echo "web libraries: fetching Debian source packages"
apt-get "${apt_opts[@]}" -qq update
packages=(libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype chipmunk sqlite3)
(cd "$src" && apt-get "${apt_opts[@]}" -qq source --download-only "${packages[@]}" >/dev/null)
for dsc in "$src"/*.dsc; do
  (cd "$src" && dpkg-source --no-check -q -x "$(basename "$dsc")" >/dev/null)
done
srcdir() { find "$src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -n1; }

# --- building ------------------------------------------------------------------------------------
common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix"
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS=-O2 -Wno-dev)
cmake_lib() { # NAME JOBS SOURCE [cmake options...]
  local name=$1 j=$2 dir=$3
  shift 3
  echo "web libraries: $name (from ${SECONDS}s)"
  emcmake cmake -S "$dir" -B "$cache/build/$name" "${common[@]}" "$@" >"$cache/build-$name.log" 2>&1 ||
    { tail -n 60 "$cache/build-$name.log"; return 1; }
  cmake --build "$cache/build/$name" -j "$j" >>"$cache/build-$name.log" 2>&1 &&
    cmake --install "$cache/build/$name" >>"$cache/build-$name.log" 2>&1 ||
    { tail -n 60 "$cache/build-$name.log"; return 1; }
  echo "web libraries: $name done (at ${SECONDS}s)"
}
# Runs the builds given as functions at once (their configure steps are serial, and most of the
# time); fails when any of them failed.
together() {
  local pids=() f failed=0
  for f in "$@"; do "$f" & pids+=($!); done
  for f in "${pids[@]}"; do wait "$f" || failed=1; done
  return $failed
}

# SDL2: video, events, audio and timers on Emscripten's own backends; nothing the game does not use.
sdl2() {
  cmake_lib sdl2 $((jobs > 3 ? jobs - 3 : 1)) "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF \
  -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_SENSOR=OFF -DSDL_HIDAPI=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF \
  -DSDL_FILESYSTEM=ON -DSDL_MISC=ON
}
sdl_dir=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")

# SDL2_image: PNG and JPEG through stb_image (Debian's libstb-dev header; the package drops its copy).
sdl2_image() {
  cmake_lib sdl2-image 2 "$(srcdir libsdl2-image)" "${sdl_dir[@]}" -DSDL2IMAGE_BACKEND_STB=ON \
  -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
  -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
  -DSDL2IMAGE_JPG=ON -DSDL2IMAGE_PNG=ON -DCMAKE_C_FLAGS="-O2 -I/usr/include/stb"
}

# SDL2_mixer: Ogg Vorbis through its own stb_vorbis, WAVE; no other codec.
sdl2_mixer() {
  cmake_lib sdl2-mixer 2 "$(srcdir libsdl2-mixer)" "${sdl_dir[@]}" -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON
}

# freetype, plain: the game's fonts are TrueType files it made itself.
freetype() {
  cmake_lib freetype 1 "$(srcdir freetype)" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
}

sdl2_ttf() {
  cmake_lib sdl2-ttf 2 "$(srcdir libsdl2-ttf)" "${sdl_dir[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_HARFBUZZ=OFF -DFreetype_DIR="$prefix/lib/cmake/freetype" \
  -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2" -DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a"
}

chipmunk() {
  cmake_lib chipmunk 1 "$(srcdir chipmunk)" -DBUILD_DEMOS=OFF -DBUILD_SHARED=OFF -DBUILD_STATIC=ON \
    -DINSTALL_STATIC=ON
}

# SQLite: the amalgamation is generated from the source tree by its own native tools (needs tclsh),
# then compiled alone. Threads are off in the page; the store asks for nothing else.
sqlite() {
  echo "web libraries: sqlite (from ${SECONDS}s)"
  local sqlite
  sqlite=$(srcdir sqlite3)
  mkdir -p "$cache/build/sqlite"
  (cd "$cache/build/sqlite" && "$sqlite/configure" --disable-tcl >"$cache/build-sqlite.log" 2>&1 &&
    make sqlite3.c >>"$cache/build-sqlite.log" 2>&1) || { tail -n 40 "$cache/build-sqlite.log"; return 1; }
  emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_LOCKING_MODE=1 \
    -c "$cache/build/sqlite/sqlite3.c" -o "$cache/build/sqlite/sqlite3.o" &&
    emar rcs "$prefix/lib/libsqlite3.a" "$cache/build/sqlite/sqlite3.o" &&
    cp "$cache/build/sqlite/sqlite3.h" "$prefix/include/" || return 1
  echo "web libraries: sqlite done (at ${SECONDS}s)"
}

# SDL2 beside the libraries that do not need it; then the three that build on SDL2 (and freetype).
mkdir -p "$prefix/lib" "$prefix/include"
together sdl2 freetype chipmunk sqlite
together sdl2_image sdl2_mixer sdl2_ttf

rm -rf "$cache/build" "$src" # what is kept is the prefix (and the logs)
echo "$recipe" >"$cache/.done"
echo "web libraries: built into $prefix in ${SECONDS}s"
