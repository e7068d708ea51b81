#!/usr/bin/env bash
# The Debian package: built by CPack as quillo_VERSION_amd64.deb, free of lintian errors, with
# dependencies the machine meets; installed into an empty root by dpkg, run from /usr/bin with
# the source and build trees out of sight, and removed again without a trace.
# usage: debian_package_test.sh BUILD_DIR SOURCE_DIR VERSION
build="$1"; source="$2"; version="$3"
. "$(dirname "$0")/install_common.sh"
for tool in cpack dpkg dpkg-deb dpkg-checkbuilddeps lintian; do need "$tool"; done

# gzip instead of xz: the same package, packed in a fraction of the time.
cpack --config "$build/CPackConfig.cmake" -B "$scratch/pkg" -D CPACK_DEBIAN_COMPRESSION_TYPE=gzip \
  >"$scratch/cpack.log" 2>&1 || { cat "$scratch/cpack.log"; fail "cpack"; }
deb="$scratch/pkg/quillo_${version}_amd64.deb"
[ -f "$deb" ] || fail "no $deb: $(ls "$scratch/pkg")"

lintian --fail-on error "$deb" >"$scratch/out.txt" 2>&1 || { cat "$scratch/out.txt"; fail "lintian"; }
cat "$scratch/out.txt"

depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-ttf-2.0-0 libsdl2-mixer-2.0-0 libbox2d2 \
           libsqlite3-0 libfribidi0 libfontconfig1 fonts-dejavu-core fonts-wqy-microhei; do
  [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
done
printf 'Source: quillo\n\nPackage: quillo\nArchitecture: any\n' >"$scratch/control"
dpkg-checkbuilddeps -d "$depends" "$scratch/control" || fail "this machine does not meet Depends: $depends"

# A fresh root that knows no packages: the dependencies are this machine's, not the root's.
root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg --root="$root" --force-depends -i "$deb" >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg -i"; }
[ "$(readlink "$root/usr/bin/quillo")" = "../games/quillo" ] || fail "/usr/bin/quillo does not lead to /usr/games"
[ -f "$root/usr/lib/games/quillo/quillo-game.so" ] || fail "the game module is not in /usr/lib/games/quillo"

data="$scratch/data"
mkdir -p "$data"
cd "$scratch"
run_installed='
  set -e
  command -v quillo
  quillo --version
  quillo sim --scene 0 --seconds 1 --data-dir "$1" --dump "$1/dump.json"
'
if unshare --mount true 2>/dev/null; then
  # Its own view of the file system: the root's /usr laid over the machine's (whose libraries
  # the game needs), the build and source trees hidden.
  unshare --mount --propagation private env -u QUILLO_CONTENT_DIR -u QUILLO_ASSETS_DIR \
    PATH=/usr/bin:/bin bash -c '
      set -e
      mount -t overlay overlay -o "lowerdir=$2/usr:/usr" /usr
      mount -t tmpfs hidden "$3"
      mount -t tmpfs hidden "$4"
      [ ! -e "$3/quillo" ]
      [ ! -e "$4/content" ]
      '"$run_installed" _ "$data" "$root" "$build" "$source" >"$scratch/out.txt" 2>&1 \
    || { cat "$scratch/out.txt"; fail "the installed game in its own view of /usr"; }
  expect_output "/usr/bin/quillo"
else
  echo "note: no mount namespace here; running the installed game in place under $root"
  PATH="$root/usr/bin:$PATH" env -u QUILLO_CONTENT_DIR -u QUILLO_ASSETS_DIR \
    bash -c "$run_installed" _ "$data" >"$scratch/out.txt" 2>&1 || { cat "$scratch/out.txt"; fail "the installed game"; }
fi
cat "$scratch/out.txt"
expect_output "quillo $version"
expect_output "sim: Intro"
grep -q '"name": *"Intro"' "$data/dump.json" || fail "the dump shows no Intro"

dpkg --root="$root" --purge quillo >"$scratch/dpkg.log" 2>&1 || { cat "$scratch/dpkg.log"; fail "dpkg --purge"; }
left="$(cd "$root" && find . -mindepth 1 -not -path './var' -not -path './var/lib' -not -path './var/lib/dpkg*')"
[ -z "$left" ] || fail "left after removal: $left"
echo "debian package: all checks passed"
