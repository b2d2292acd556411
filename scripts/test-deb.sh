#!/usr/bin/env bash
# The package test, the last stage of make test: builds the .deb (make deb,
# scripts/deb.sh), installs it on this machine with apt-get, runs the
# installed program from a temporary folder, checks with dpkg -L that the
# desktop entry, the icons, the manual page and the metainfo are where they
# belong, and purges the package again, checking that nothing of it is left.
#
# Installing needs root or sudo. A quorvel01 already installed here (a
# package, or its files put under /usr by hand) stops the test before
# anything is built: the test would replace it and then remove it.
# JOBS: parallel compile jobs for the package build.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/as-root.sh

start=$SECONDS
package=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
deb=build-deb/${package}_${version}_${arch}.deb
metainfo=$(cd dist && echo *.metainfo.xml)
app_id=${metainfo%.metainfo.xml}

Fail() {
  echo "test-deb: FAILED: $*" >&2
  exit 1
}

RequireRoot "test-deb: installing the package needs root"
status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
case "$status" in
  "" | *" not-installed" | *" config-files") ;;
  *)
    echo "test-deb: $package is installed on this machine ($status)." >&2
    echo "test-deb: the test installs its own build and purges it afterwards, so it stops here;" >&2
    echo "test-deb: remove yours first (apt-get purge $package) and run it again." >&2
    exit 1
    ;;
esac

JOBS=${JOBS:-2} bash scripts/deb.sh

# A file of the package that exists already belongs to an installation by
# hand (cmake --install --prefix /usr): the package would overwrite it and
# the purge remove it.
while read -r path; do
  if [ -e "$path" ] || [ -L "$path" ]; then
    echo "test-deb: $path exists already, though $package is not installed." >&2
    echo "test-deb: the test would overwrite and then remove it, so it stops here." >&2
    exit 1
  fi
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\.||')

work=$(mktemp -d)
installed=0
Cleanup() {
  if [ "$installed" -eq 1 ]; then
    echo "test-deb: purging $package after the failure" >&2
    AsRoot apt-get purge -y -qq "$package" >/dev/null || true
  fi
  rm -rf "$work"
}
trap Cleanup EXIT

export DEBIAN_FRONTEND=noninteractive
installed=1
AsRoot apt-get install -y -q -o Dpkg::Use-Pty=0 "./$deb"

# The installed program, as Debian's package tests run it (debian/tests).
program=/usr/bin/$package
AUTOPKGTEST_TMP=$work sh debian/tests/smoke || Fail "the installed program's smoke test failed"

files=$(dpkg -L "$package")
expected=(
  "$program"
  "/usr/share/applications/$app_id.desktop"
  "/usr/share/metainfo/$app_id.metainfo.xml"
  "/usr/share/man/man1/$package.1.gz"
  "/usr/share/icons/hicolor/scalable/apps/$package.svg"
  "/usr/share/doc/$package/copyright"
)
for size in 16 32 48 64 128 256; do
  expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$package.png")
done
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$files" || Fail "dpkg -L $package does not list $path"
  [ -f "$path" ] || Fail "$path is listed but not installed"
done
desktop-file-validate "/usr/share/applications/$app_id.desktop" || Fail "the installed desktop entry is not valid"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml" ||
  Fail "the installed metainfo is not valid"

AsRoot apt-get purge -y -q -o Dpkg::Use-Pty=0 "$package"
installed=0
if dpkg -L "$package" >/dev/null 2>&1; then
  Fail "dpkg still lists files of $package after the purge"
fi
# What the package brought is gone; a folder stays only when another
# package owns it too.
while read -r path; do
  [ "$path" = "/." ] && continue
  if [ -e "$path" ] || [ -L "$path" ]; then
    [ -d "$path" ] && [ ! -L "$path" ] && dpkg -S "$path" >/dev/null 2>&1 && continue
    Fail "$path is left after the purge"
  fi
done <<<"$files"
if compgen -G "/var/lib/dpkg/info/$package.*" >/dev/null; then
  Fail "dpkg keeps $(compgen -G "/var/lib/dpkg/info/$package.*" | tr '\n' ' ')after the purge"
fi

echo "test-deb: passed in $((SECONDS - start)) s ($deb built, installed, run, checked and purged)"
