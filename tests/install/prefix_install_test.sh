#!/usr/bin/env bash
# `cmake --install` into an empty prefix: every file where desktops look for it, the desktop
# entry and metadata valid, and the installed game running from its own share folder, moved or
# not, with --content and QUILLO_CONTENT_DIR still taking other content.
# usage: prefix_install_test.sh BUILD_DIR SOURCE_DIR VERSION
build="$1"; source="$2"; version="$3"
. "$(dirname "$0")/install_common.sh"
need desktop-file-validate
need appstreamcli
need man
need readelf

prefix="$scratch/prefix"
cmake --install "$build" --prefix "$prefix" >"$scratch/install.log" || { cat "$scratch/install.log"; fail "cmake --install"; }

for f in bin/quillo lib/games/quillo/quillo-game.so \
         share/quillo/content/build.json share/quillo/content/project.json \
         share/quillo/content/scenes/Intro.json share/quillo/content/i18n/ARA.json \
         share/quillo/assets/atlases/game.png share/quillo/assets/atlases/HD/game_HD.png \
         share/quillo/assets/sound/click.wav share/quillo/assets/scenes/Level1.json \
         share/applications/quillo.desktop share/metainfo/quillo.metainfo.xml \
         share/icons/hicolor/scalable/apps/quillo.svg share/icons/hicolor/48x48/apps/quillo.png \
         share/icons/hicolor/128x128/apps/quillo.png share/icons/hicolor/256x256/apps/quillo.png \
         share/man/man6/quillo.6.gz share/doc/quillo/copyright share/doc/quillo/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "not installed: $f"
done
# Only what the game reads: no art or sound sources, no build stamps.
[ ! -e "$prefix/share/quillo/content/art" ] || fail "art sources installed"
[ -z "$(find "$prefix/share/quillo" -name '.*')" ] || fail "hidden files installed: $(find "$prefix/share/quillo" -name '.*')"

desktop-file-validate "$prefix/share/applications/quillo.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$prefix/share/metainfo/quillo.metainfo.xml" >"$scratch/out.txt" 2>&1 \
  || { cat "$scratch/out.txt"; fail "appstreamcli validate"; }
# One comment per language of the game (English is the plain Comment).
comments="$(grep -c '^Comment\[' "$prefix/share/applications/quillo.desktop")"
[ "$comments" -eq "$(( $(ls "$source/content/i18n" | wc -l) - 1 ))" ] || fail "$comments translated comments"
MANWIDTH=80 man --warnings -l "$prefix/share/man/man6/quillo.6.gz" >/dev/null 2>"$scratch/man.txt"
[ ! -s "$scratch/man.txt" ] || { cat "$scratch/man.txt"; fail "the manual page has warnings"; }

# The newest changelog entry and the manual are of this version.
changelog="$(zcat "$prefix/share/doc/quillo/changelog.gz")"
[[ "${changelog%%$'\n'*}" == "quillo ($version) "* ]] || fail "packaging/changelog has no entry for $version on top"
manual="$(zcat "$prefix/share/man/man6/quillo.6.gz")"
[[ "$manual" == *$'\n'".TH QUILLO 6 "*"\"quillo $version\""* ]] || fail "the manual is not of $version"

data="$scratch/data"
cd "$scratch"  # nothing of the build or source tree is on hand from here
for place in "$prefix" "$scratch/moved"; do
  [ "$place" = "$prefix" ] || mv "$prefix" "$place"
  expect_exit 0 env -u QUILLO_CONTENT_DIR -u QUILLO_ASSETS_DIR "$place/bin/quillo" \
    sim --scene 0 --seconds 1 --data-dir "$data" --dump "$scratch/dump.json"
  grep -q '"name": *"Intro"' "$scratch/dump.json" || fail "the dump of $place shows no Intro"
done

# Other content with the installed assets, by option and by environment.
expect_exit 0 "$scratch/moved/bin/quillo" sim --scene Start --seconds 0.5 --data-dir "$data" \
  --content "$source/tests/fixtures/sim"
expect_exit 0 env QUILLO_CONTENT_DIR="$source/tests/fixtures/sim" "$scratch/moved/bin/quillo" \
  sim --scene Start --seconds 0.5 --data-dir "$data"

# The program links only what the store needs; SDL, fonts and audio come with the module.
needed="$(readelf -d "$scratch/moved/bin/quillo" | grep NEEDED)"
if grep -qiE 'SDL|fontconfig|freetype|fribidi|box2d' <<<"$needed"; then fail "bin/quillo links the game's libraries: $needed"; fi
grep -q 'libSDL2-2' <<<"$(readelf -d "$scratch/moved/lib/games/quillo/quillo-game.so" | grep NEEDED)" || fail "the module does not link SDL"

# Without its module the installed game says where it looked; the store and the version
# still answer.
mv "$scratch/moved/lib/games/quillo/quillo-game.so" "$scratch/module.so"
expect_exit 3 "$scratch/moved/bin/quillo" sim --scene 0 --seconds 1 --data-dir "$data"
expect_output "the game module could not be loaded"
expect_output "$scratch/moved/lib/games/quillo/quillo-game.so"
expect_exit 0 "$scratch/moved/bin/quillo" --version
expect_output "quillo $version"
expect_exit 0 "$scratch/moved/bin/quillo" settings set-int Music 4 --data-dir "$data"
expect_exit 0 "$scratch/moved/bin/quillo" settings get Music --data-dir "$data"
expect_output "4"
# A module that is not one (a broken copy) is said so too, with the loader's reason.
echo "not a module" >"$scratch/moved/lib/games/quillo/quillo-game.so"
expect_exit 3 "$scratch/moved/bin/quillo" sim --scene 0 --seconds 1 --data-dir "$data"
expect_output "the game module could not be loaded"
expect_output "quillo-game.so"
mv "$scratch/module.so" "$scratch/moved/lib/games/quillo/quillo-game.so"

# Without its share folder the installed game says where it looked and never falls back on
# the build tree, which is still there.
rm -rf "$scratch/moved/share/quillo"
expect_exit 3 env -u QUILLO_CONTENT_DIR -u QUILLO_ASSETS_DIR "$scratch/moved/bin/quillo" \
  sim --scene 0 --seconds 1 --data-dir "$data"
expect_output "no game data found"
expect_output "$scratch/moved/share/quillo/content"
if grep -qF "$build" "$scratch/out.txt"; then fail "the installed game looked in the build tree"; fi
echo "prefix install: all checks passed"
