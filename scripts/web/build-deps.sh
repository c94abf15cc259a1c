#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, freetype, SDL2_ttf, zlib,
# Box2D; libpng for the icon tool, which runs at build time under node) from
# Debian's own source packages with Debian's emscripten, into a
# prefix in the user's cache folder keyed by the packages' versions:
#   ${XDG_CACHE_HOME:-$HOME/.cache}/fightgame-web/<key>/
# A run that finds the prefix complete builds nothing. Prints the prefix on
# stdout (build output goes to stderr). JOBS=N limits the parallel jobs.
#
# The sources come through apt (apt-get source) with a private sources list of
# deb-src lines made from the system's deb stanzas, and apt state of our own,
# so the system's apt lists and cache are left alone. emscripten's ports would
# download from elsewhere and are not used; header-only libraries (JSON, CLI11)
# are copied in from their Debian packages, since a wasm build must never see
# /usr/include.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
jobs=${JOBS:-$(nproc)}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}  # em++ needs Debian's acorn

"$here/../install-deps.sh"

# Binary package whose source we build -> the version the system's apt offers.
# The source package of that version is fetched, so the key is known offline.
dev_packages=(libsdl2-dev libfreetype-dev libsdl2-ttf-dev zlib1g-dev libbox2d-dev libpng-dev)
declare -A src_name src_version
for pkg in "${dev_packages[@]}"; do
    info="$(apt-cache show --no-all-versions "$pkg")"
    ver="$(sed -n 's/^Version: //p' <<<"$info" | head -1)"
    src="$(sed -n 's/^Source: //p' <<<"$info" | head -1)"
    if [[ -z "$src" ]]; then src="${pkg}"; fi
    # "Source: name (version)" when the binary was rebuilt without a new source.
    if [[ "$src" == *"("*")"* ]]; then
        ver="${src#*(}"; ver="${ver%)}"; src="${src%% *}"
    fi
    [[ -n "$ver" ]] || { echo "build-deps: apt knows no version of $pkg" >&2; exit 1; }
    src_name[$pkg]="$src"
    src_version[$pkg]="$ver"
done

emver="$(cat /usr/share/emscripten/emscripten-version.txt)"
# The key: emscripten's version, every source version and this recipe itself.
key_text="emscripten $emver"
for pkg in "${dev_packages[@]}"; do key_text+=$'\n'"${src_name[$pkg]} ${src_version[$pkg]}"; done
key_text+=$'\n'"recipe $(sha256sum "$0" | cut -c1-16)"
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-16)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/fightgame-web"
prefix="$cache_root/$key"

if [[ -f "$prefix/.complete" ]]; then
    echo "$prefix"
    exit 0
fi
# One build of a prefix at a time (play.sh --web and test.sh may run at once):
# the second waits for the first and then finds the prefix complete.
mkdir -p "$cache_root"
exec 9>"$cache_root/$key.lock"
flock 9
if [[ -f "$prefix/.complete" ]]; then
    echo "$prefix"
    exit 0
fi

echo "build-deps: building the web libraries into $prefix" >&2
printf '%s\n' "$key_text" >&2
started=$SECONDS
work="$cache_root/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work" "$prefix"

# --- sources through apt, with state of our own ------------------------------
apt_dir="$work/apt"
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/parts"
python3 - /etc/apt/sources.list.d/debian.sources > "$apt_dir/sources.list" <<'PY'
# deb822 "deb" stanzas -> one-line deb-src entries with the same URIs, suites,
# components and signing key.
import sys
text = open(sys.argv[1]).read()
for stanza in text.split("\n\n"):
    fields = {}
    for line in stanza.splitlines():
        if line.startswith("#") or ":" not in line or line[:1].isspace():
            continue
        k, v = line.split(":", 1)
        fields[k.strip()] = v.strip()
    if "deb" not in fields.get("Types", "").split():
        continue
    opts = f"[signed-by={fields['Signed-By']}] " if "Signed-By" in fields else ""
    for uri in fields["URIs"].split():
        for suite in fields["Suites"].split():
            print(f"deb-src {opts}{uri} {suite} {fields.get('Components', 'main')}")
PY
apt_opts=(-o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" -q update >&2
mkdir -p "$work/src"
for pkg in "${dev_packages[@]}"; do
    (cd "$work/src" && apt-get "${apt_opts[@]}" -q source "${src_name[$pkg]}=${src_version[$pkg]}" >&2)
done
srcdir() {  # the unpacked tree of a source package
    local d
    d="$(find "$work/src" -maxdepth 1 -type d -name "$1-[0-9]*" | head -1)"
    [[ -n "$d" ]] || { echo "build-deps: no unpacked source for $1" >&2; exit 1; }
    echo "$d"
}

# --- builds -------------------------------------------------------------------
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" PKG_CONFIG_PATH=""
common=(-DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
        -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF
        -DCMAKE_CROSSCOMPILING_EMULATOR="/usr/bin/node;--no-experimental-fetch")
cmake_build() {  # name source-dir cmake-args...
    local name=$1 src=$2; shift 2
    echo "build-deps: $name" >&2
    emcmake cmake -S "$src" -B "$work/build-$name" "${common[@]}" "$@" >&2
    cmake --build "$work/build-$name" -j"$jobs" >&2
    cmake --install "$work/build-$name" >&2
}

# zlib: its CMake wants a file the Debian tree lacks; six lines of emcc instead.
zsrc="$(srcdir zlib)"
echo "build-deps: zlib" >&2
mkdir -p "$work/build-zlib" "$prefix/include" "$prefix/lib/pkgconfig"
zfiles=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil)
for f in "${zfiles[@]}"; do
    emcc -O2 -c "$zsrc/$f.c" -o "$work/build-zlib/$f.o" -I"$zsrc" -DHAVE_UNISTD_H -DHAVE_STDARG_H &
    while (( $(jobs -rp | wc -l) >= jobs )); do wait -n; done
done
wait
emar rcs "$prefix/lib/libz.a" "$work"/build-zlib/*.o
cp "$zsrc/zlib.h" "$zsrc/zconf.h" "$prefix/include/"
zver="$(sed -n 's/^#define ZLIB_VERSION "\(.*\)"/\1/p' "$zsrc/zlib.h")"
cat > "$prefix/lib/pkgconfig/zlib.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: zlib
Description: zlib compression library
Version: $zver
Libs: -L\${libdir} -lz
Cflags: -I\${includedir}
PC

# libpng: the icon tool's PNG writer (the game module does not link it).
cmake_build libpng "$(srcdir libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_HARDWARE_OPTIMIZATIONS=OFF -DZLIB_ROOT="$prefix"

cmake_build freetype "$(srcdir freetype)" -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON -DZLIB_ROOT="$prefix"

# SDL2: no threads (a page without cross-origin isolation has no shared memory).
cmake_build sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF

cmake_build sdl2_ttf "$(srcdir libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
    -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_INSTALL=ON

cmake_build box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF

# Header-only libraries: their headers and CMake configs from the Debian packages.
copy_files() {  # package: copy its include/ and cmake/ files into the prefix
    dpkg -L "$1" | while read -r f; do
        [[ -f "$f" ]] || continue
        case "$f" in
            /usr/include/*) rel="include/${f#/usr/include/}" ;;
            /usr/share/cmake/*) rel="share/cmake/${f#/usr/share/cmake/}" ;;
            /usr/lib/cmake/*) rel="lib/cmake/${f#/usr/lib/cmake/}" ;;
            /usr/share/pkgconfig/*) rel="share/pkgconfig/${f#/usr/share/pkgconfig/}" ;;
            /usr/lib/*/cmake/*) rel="lib/cmake/${f#/usr/lib/*/cmake/}" ;;
            *) continue ;;
        esac
        mkdir -p "$prefix/$(dirname "$rel")"
        cp "$f" "$prefix/$rel"
    done
}
copy_files nlohmann-json3-dev
copy_files libcli11-dev

printf '%s\n' "$key_text" > "$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
echo "build-deps: done in $((SECONDS - started)) s" >&2
echo "$prefix"
