#!/usr/bin/env bash
# Plants one break of each kind in a small tree of its own and checks that the house checks catch
# it, and that the same tree without the break passes. Usage: planted-breaks.sh SOURCE_DIR
set -uo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect <exit code> <what> <command...>
    local want=$1 what=$2; shift 2
    "$@" >"$work/out" 2>&1
    local got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: $what: exit $got, expected $want"; cat "$work/out"; failures=$((failures + 1))
    else
        echo "ok: $what"
    fi
}

# A tiny tree in the shape of ours: engine core, an engine backend, two game folders, the launcher.
layers=$work/layers
mkdir -p "$layers"/{tools,engine/scene,engine/render,game/state,game/framework,apps/desktop}
cp "$src/tools/check-layers" "$layers/tools/"
echo '#pragma once' >"$layers/engine/scene/Node.h"
echo '#include "engine/scene/Node.h"' >"$layers/engine/scene/Node.cpp"
printf '#include <GLES2/gl2.h>\n#include "engine/scene/Node.h"\n' >"$layers/engine/render/Gles2Renderer.cpp"
echo '#pragma once' >"$layers/engine/render/Gles2Renderer.h"
echo '#pragma once' >"$layers/game/state/CustomVar.h"
echo '#pragma once' >"$layers/game/framework/SceneLayer.h"
printf '#include "state/CustomVar.h"\n#include "engine/scene/Node.h"\n' >"$layers/game/framework/SceneLayer.cpp"
echo '#include "state/CustomVar.h"' >"$layers/game/state/CustomVar.cpp"
echo '#pragma once' >"$layers/apps/desktop/Launcher.h"
echo '#include "engine/render/Gles2Renderer.h"' >"$layers/apps/desktop/Launcher.cpp"
expect 0 "a layered tree passes" "$layers/tools/check-layers" "$layers"

plant() {  # plant <file> <line> <what>
    cp "$layers/$1" "$work/saved"
    echo "$2" >>"$layers/$1"
    expect 1 "$3" "$layers/tools/check-layers" "$layers"
    cp "$work/saved" "$layers/$1"
}
plant engine/scene/Node.cpp '#include <SDL2/SDL.h>' "engine core including a platform library"
plant engine/scene/Node.cpp '#include "engine/render/Gles2Renderer.h"' "engine core including a backend"
plant engine/scene/Node.cpp '#include "game/state/CustomVar.h"' "the engine including the game"
plant game/state/CustomVar.cpp '#include "apps/desktop/Launcher.h"' "the game including the launcher"
plant game/state/CustomVar.cpp '#include <sqlite3.h>' "the game including a platform library"
plant game/state/CustomVar.cpp '#include "framework/SceneLayer.h"' "a cycle between the game's folders"

# Formatting: a small repository with the real style file and one file as clang-format writes it.
fmt=$work/format
mkdir -p "$fmt/tools"
cp "$src/tools/check-format" "$fmt/tools/"
cp "$src/.clang-format" "$fmt/"
printf 'int twice(int x) { return 2 * x; }\n' >"$fmt/a.cpp"
git -C "$fmt" init -q && git -C "$fmt" add -A
expect 0 "a formatted tree passes" "$fmt/tools/check-format"
printf 'int   twice(int x){return 2*x;}\n' >"$fmt/a.cpp"
expect 1 "an unformatted file fails" "$fmt/tools/check-format"

[ "$failures" -eq 0 ] || { echo "$failures planted break(s) not caught"; exit 1; }
