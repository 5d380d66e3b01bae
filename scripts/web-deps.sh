#!/usr/bin/env bash
# Builds the libraries the browser build links, static, with emscripten, from their Debian source
# packages: zlib, libpng, freetype, Box2D, libogg, libvorbis, SDL2, SDL2_mixer/ttf/image, and the header-only
# nlohmann-json, CLI11, spdlog and fmt. Each library is built once; its stamp in WORK keeps it.
# Usage: web-deps.sh WORK   (the libraries land in WORK/prefix)
set -euo pipefail
W=$(realpath -m "$1")
J=${WEB_JOBS:-6}
P=$W/prefix S=$W/src B=$W/build STAMPS=$W/stamps
mkdir -p "$P" "$S" "$B" "$STAMPS" "$W/apt/lists/partial" "$W/apt/cache/archives/partial"

# The sources come through a deb-src list of our own, so the system's apt configuration stays as it is.
A=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$W/apt" -o Dir::State::Lists="$W/apt/lists"
   -o Dir::Cache="$W/apt/cache")
# Usage: fetch STAMP PACKAGE...; a later list of packages has a stamp of its own.
fetch() {
    local stamp=$1
    shift
    [[ -e $STAMPS/$stamp ]] && return
    # The system's own Debian mirrors, as sources: a deb822 file or a one-line list.
    if [[ -e /etc/apt/sources.list.d/debian.sources ]]; then
        sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$W/apt/deb-src.sources"
    else
        sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$W/apt/deb-src.list"
    fi
    apt-get "${A[@]}" update -qq
    cd "$S"
    # A mirror may list a security upload whose files it does not have yet: then the newest
    # upload it does have.
    local p v
    for p in "$@"; do
        for v in $(apt-cache "${A[@]}" showsrc "$p" | awk '/^Version:/ {print $2}' | sort -rV) none; do
            [[ $v == none ]] && { echo "web-deps: cannot fetch the Debian source of $p" >&2; exit 1; }
            apt-get "${A[@]}" source --download-only "$p=$v" >/dev/null 2>&1 && break
        done
    done
    # apt checked the files against the signed index already; the keys to check the uploads again
    # are not installed.
    local d
    for d in *.dsc; do
        find . -maxdepth 1 -type d -name "${d%%_*}-[0-9]*" | grep -q . || dpkg-source --no-check -x "$d" >/dev/null
    done
    touch "$STAMPS/$stamp"
}
fetch sources libsdl2 libsdl2-mixer libsdl2-ttf libsdl2-image box2d zlib libpng1.6 freetype nlohmann-json3 cli11 \
    spdlog fmtlib
fetch sources-ogg libogg libvorbis

# The one folder of a Debian source package, whatever its version.
src() {
    local d
    d=$(find "$S" -maxdepth 1 -type d -name "$1-[0-9]*" | sort | tail -1)
    [[ -n $d ]] || { echo "web-deps: no source folder for $1" >&2; exit 1; }
    echo "$d"
}

step() {
    local name=$1
    shift
    [[ -e $STAMPS/$name ]] && return
    local start=$SECONDS
    echo "web-deps: building $name"
    "$@"
    touch "$STAMPS/$name"
    echo "web-deps: $name took $((SECONDS - start)) s"
}

EMC=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$P" -DBUILD_SHARED_LIBS=OFF
     -DCMAKE_FIND_ROOT_PATH="$P" -DCMAKE_PREFIX_PATH=/)
cm() {
    local name=$1 source=$2
    shift 2
    rm -rf "${B:?}/$name"
    mkdir -p "$B/$name"
    cd "$B/$name"
    emcmake cmake "$source" "${EMC[@]}" "$@" >cfg.log 2>&1 || { tail -20 cfg.log; exit 1; }
    { ninja -j"$J" >build.log 2>&1 && ninja install >install.log 2>&1; } || { tail -20 build.log; exit 1; }
}

# zlib's CMake build wants the win32/ folder that Debian's source leaves out.
zlib() {
    rm -rf "$B/zlib"
    cp -a "$(src zlib)" "$B/zlib"
    cd "$B/zlib"
    { emconfigure ./configure --static --prefix="$P" >cfg.log 2>&1 && emmake make -j"$J" libz.a >build.log 2>&1 &&
        emmake make install >install.log 2>&1; } || { tail -20 ./*.log; exit 1; }
}
ZL=(-DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include")
SD=(-DSDL2_DIR="$P/lib/cmake/SDL2")

step zlib zlib
step libpng cm libpng "$(src libpng1.6)" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF \
    -DPNG_HARDWARE_OPTIMIZATIONS=OFF -Dld-version-script=OFF "${ZL[@]}"
# freetype against the zlib above, not its own copy of it (two crc32_z otherwise).
step freetype cm freetype "$(src freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON "${ZL[@]}"
# Box2D's source is fetched above; the game's build compiles it with its patches (cmake/box2d.cmake).
step sdl2 cm sdl2 "$(src libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# Ogg Vorbis through libvorbisfile, the decoder the native build's SDL_mixer uses too. Their CMake
# builds measure the integer types by running a test program, which emscripten cannot; their
# configure scripts, told of a 32-bit host as wasm32 is (their config.sub predates the name), measure
# them by compiling alone.
ac() {
    local name=$1
    shift
    rm -rf "${B:?}/$name"
    cp -a "$(src "$name")" "$B/$name"
    cd "$B/$name"
    { emconfigure ./configure --host=arm-unknown-linux-gnu --disable-shared --enable-static --prefix="$P" "$@" \
        >cfg.log 2>&1 &&
        emmake make -j"$J" >build.log 2>&1 && emmake make install >install.log 2>&1; } || { tail -n 20 ./*.log; exit 1; }
}
step libogg ac libogg
step libvorbis ac libvorbis OGG_CFLAGS="-I$P/include" OGG_LIBS="-L$P/lib -logg" --disable-docs --disable-examples \
    --disable-oggtest
step sdl2_mixer_vorbis cm sdl2_mixer "$(src libsdl2-mixer)" "${SD[@]}" -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
    -DSDL2MIXER_WAVE=ON -Dvorbisfile_LIBRARY="$P/lib/libvorbisfile.a" -Dvorbisfile_INCLUDE_PATH="$P/include" \
    -Dvorbisfile_LINK_LIBRARIES="$P/lib/libvorbis.a;$P/lib/libogg.a"
step sdl2_ttf cm sdl2_ttf "$(src libsdl2-ttf)" "${SD[@]}" -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF \
    -DSDL2TTF_HARFBUZZ=OFF -DFREETYPE_LIBRARY="$P/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$P/include/freetype2"
step sdl2_image cm sdl2_image "$(src libsdl2-image)" "${SD[@]}" -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF \
    -DPNG_LIBRARY="$P/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$P/include" "${ZL[@]}"

headers() {
    cp -r "$(src nlohmann-json3)"/single_include/nlohmann "$(src cli11)"/include/CLI \
        "$(src spdlog)"/include/spdlog "$(src fmtlib)"/include/fmt "$P/include/"
}
step headers headers
