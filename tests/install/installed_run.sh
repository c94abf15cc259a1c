#!/bin/sh
# installed_run.sh CMAKE BUILD_DIR: installs the build into a temporary
# staging root (DESTDIR, prefix /usr), checks that every file is in its FHS
# place, plays the installed program headless for a second, and shows that
# it reads its clips from the installed tree: with one installed clip gone
# it refuses to start, naming that file.
set -eu
cmake=$1
build=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
root=$tmp/root
fail() { echo "installed_run: $*" >&2; exit 1; }

DESTDIR=$root "$cmake" --install "$build" --prefix /usr >"$tmp/install.log" 2>&1 || { cat "$tmp/install.log" >&2; fail "cmake --install failed"; }

for f in bin/fightgame share/fightgame/data/levels.json share/fightgame/data/scenery.json \
         share/fightgame/data/skeletons/hero.json share/fightgame/audio/ui_click.wav \
         share/applications/fightgame.desktop share/icons/hicolor/16x16/apps/fightgame.png \
         share/icons/hicolor/48x48/apps/fightgame.png share/icons/hicolor/256x256/apps/fightgame.png; do
    [ -s "$root/usr/$f" ] || fail "missing $f under the prefix"
done
[ -x "$root/usr/bin/fightgame" ] || fail "bin/fightgame is not executable"
grep -q '^Exec=fightgame$' "$root/usr/share/applications/fightgame.desktop" || fail "the .desktop file does not run fightgame"
grep -q '^Icon=fightgame$' "$root/usr/share/applications/fightgame.desktop" || fail "the .desktop file names another icon"
if command -v desktop-file-validate >/dev/null 2>&1; then
    desktop-file-validate "$root/usr/share/applications/fightgame.desktop" || fail "desktop-file-validate refused the .desktop file"
fi

# The installed program, with nothing pointing it at the build tree.
run() {
    env -u FIGHT_AUTHORED_DIR -u FIGHT_AUDIO_DIR "$root/usr/bin/fightgame" --headless --seconds 1 \
        --data-dir "$tmp/save" >"$tmp/out" 2>"$tmp/err"
}
run || { cat "$tmp/err" >&2; fail "the installed program failed"; }
grep -q '"frames":60' "$tmp/out" || { cat "$tmp/out" "$tmp/err" >&2; fail "no summary of a one-second run"; }

rm "$root/usr/share/fightgame/audio/ui_click.wav"
if run; then fail "ran without its installed clip: it reads the clips from elsewhere"; fi
grep -q "$root/usr/share/fightgame/audio/ui_click.wav" "$tmp/err" ||
    { cat "$tmp/err" >&2; fail "the refusal does not name the installed clip"; }
echo "installed_run: ok"
