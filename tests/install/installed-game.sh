#!/usr/bin/env bash
# Installs the game as a family or a distribution would, then plays the installed copy:
#   installed-game.sh install BUILD SHOTS BINDIR   cmake --install BUILD into a temporary prefix
#   installed-game.sh package BUILD SHOTS BINDIR   the Debian packages of BUILD (cpack: the program and its
#                                                  content), unpacked with dpkg-deb -x
# BINDIR is where the program goes under the prefix (bin, or games as tools/package builds).
# Then checks the layout, runs the installed program offscreen to the menu (a screenshot of it is
# kept in SHOTS), and runs it as a player would, to see it keep progress in the per-user data
# folder. Run from another folder, so only the program's own location can lead it to its content.
# Exits 77 (skipped) when a tool the mode needs is missing.
set -euo pipefail
mode=$1 build=$2 shots=$3 bindir=$4
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $mode in
install)
  cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" || { cat "$work/install.log"; fail "cmake --install"; }
  root=$work/prefix
  ;;
package)
  for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/bootstrap package installs the packaging tools)"
  done
  cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
  deb=$(ls "$work"/out/tumbrelo_*.deb)
  data=$(ls "$work"/out/tumbrelo-data_*_all.deb)
  for d in "$deb" "$data"; do echo "package: $(basename "$d")"; dpkg-deb -f "$d" Package Version Architecture Depends; done
  depends=$(dpkg-deb -f "$deb" Depends)
  for dep in tumbrelo-data libsdl2 libsqlite3; do
    [[ $depends == *"$dep"* ]] || fail "Depends does not name $dep (the linked libraries and the content)"
  done
  dpkg-deb -x "$deb" "$work/tree"
  dpkg-deb -x "$data" "$work/tree"
  root=$work/tree/usr
  ;;
*) fail "unknown mode $mode" ;;
esac

for f in $bindir/tumbrelo share/tumbrelo/assets/gfx/BG.jpg share/tumbrelo/assets/fonts/Dimbo.ttf \
  share/tumbrelo/assets/fonts/LICENSE-Dimbo.txt share/tumbrelo/assets/fonts/LICENSE-KGRedHands.txt \
  share/applications/com.veltaworks.Tumbrelo.desktop share/metainfo/com.veltaworks.Tumbrelo.metainfo.xml \
  share/icons/hicolor/48x48/apps/tumbrelo.png share/icons/hicolor/256x256/apps/tumbrelo.png \
  share/man/man6/tumbrelo.6.gz share/doc/tumbrelo/copyright share/doc/tumbrelo/changelog.gz \
  share/doc/tumbrelo-data/copyright; do
  [ -f "$root/$f" ] || fail "$f is not installed"
done
[ -x "$root/$bindir/tumbrelo" ] || fail "$bindir/tumbrelo is not executable"
for f in review appicons .stamp .stamp@2x; do
  [ ! -e "$root/share/tumbrelo/assets/$f" ] || fail "the build's $f was installed with the content"
done

mkdir -p "$shots"
shot=$shots/menu-$mode.png
rm -f "$shot"
cat >"$work/menu.txt" <<SCRIPT
launch
wait-scene SceneMenu 30
wait 1
expect-no-missing-pictures
screenshot $shot
SCRIPT
cd /
"$root/$bindir/tumbrelo" --offscreen --frame 640x1136 --script "$work/menu.txt" || fail "the installed game did not show the menu"
[ -s "$shot" ] || fail "no screenshot"
echo "screenshot: $shot"

# As a player runs it: progress goes to the data folder ($XDG_DATA_HOME/tumbrelo/).
XDG_DATA_HOME=$work/data "$root/$bindir/tumbrelo" --offscreen --frame 640x1136 --screenshot-after 0.2 "$work/start.png" \
  || fail "the installed game did not start"
[ -s "$work/data/tumbrelo/settings.db" ] || fail "no progress in the per-user data folder"
echo "ok: $mode"
