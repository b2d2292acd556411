#!/usr/bin/env bash
# make deb: builds the Debian package into build-deb/ and checks it.
#
# dpkg-buildpackage writes its results into the parent folder of the tree it
# builds, so the build runs on a copy: the tracked files as they are in the
# working tree (uncommitted changes included, untracked files and build
# trees left out) go to build-deb/<source>-<version>/, and the .deb, the
# debug symbols, .buildinfo and .changes land in build-deb/. Nothing is
# written outside the checkout.
#
# Steps: the release's version agrees everywhere (scripts/check-release.py);
# the build dependencies of debian/control are installed when missing
# (apt-get, as root or through sudo); dpkg-buildpackage -b; lintian on the
# result and on the source package, whose errors fail the build; the
# AppStream check of the package's own tree (the metainfo with the desktop
# entry it launches).
# JOBS: parallel compile jobs (make passes its own).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/as-root.sh

out=build-deb
python3 scripts/check-release.py .
source_name=$(dpkg-parsechangelog -S Source)
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
tree=$out/$source_name-$version

if ! git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  echo "deb: $(pwd) is not a git checkout; the package is built from its tracked files" >&2
  exit 1
fi
rm -rf "$out"
mkdir -p "$out"
# A commit of the working tree's tracked files, or HEAD when nothing changed.
snapshot=$(git stash create)
git archive --prefix="$source_name-$version/" "${snapshot:-HEAD}" | tar -x -C "$out"

if ! (cd "$tree" && dpkg-checkbuilddeps) 2>/dev/null; then
  RequireRoot "deb: missing build dependencies ($(cd "$tree" && dpkg-checkbuilddeps 2>&1 | sed 's/.*Unmet build dependencies: //'))"
  export DEBIAN_FRONTEND=noninteractive
  AsRoot apt-get update -qq
  AsRoot apt-get build-dep -y -qq --no-install-recommends "./$tree"
fi

# The source package too, from the tree before it is built in, only so that
# lintian reads debian/control, debian/copyright and debian/rules as well.
(cd "$out" && dpkg-source -b "$source_name-$version")
(cd "$tree" && dpkg-buildpackage -us -uc -b -J"${JOBS:-2}")

deb=$out/${source_name}_${version}_${arch}.deb
changes=$out/${source_name}_${version}_${arch}.changes
dsc=$out/${source_name}_${version}.dsc
echo "deb: lintian $changes $dsc"
lintian --fail-on error --display-info "$changes" "$dsc"

unpacked=$out/unpacked
dpkg-deb -x "$deb" "$unpacked"
appstreamcli validate-tree --no-net "$unpacked"
rm -rf "$unpacked"
echo "deb: built $deb"
