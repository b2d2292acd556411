#!/usr/bin/env python3
"""Checks that every file naming the release names the same one.

    check-release.py SOURCE_DIR [PROJECT_VERSION]

The version is CMake's project() VERSION (read from SOURCE_DIR/CMakeLists.txt
when PROJECT_VERSION is not given). It must be the version of the newest
entry of debian/changelog (a native package: no Debian revision) and of the
newest release in the AppStream metainfo, and that release's date must be
the changelog entry's date. The metainfo's id must name the metainfo file,
the desktop entry beside it and its launchable. Prints one line per
disagreement and exits with status 1 when there is any.
"""
import datetime
import email.utils
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ET


def ProjectVersion(source):
    text = (source / "CMakeLists.txt").read_text(encoding="utf-8")
    match = re.search(r"project\(\s*\S+\s+VERSION\s+([0-9.]+)", text)
    if not match:
        sys.exit(f"{source / 'CMakeLists.txt'}: no project(... VERSION ...)")
    return match.group(1)


def ChangelogField(changelog, field):
    return subprocess.run(["dpkg-parsechangelog", "-l", str(changelog), "-S", field],
                          check=True, capture_output=True, text=True).stdout.strip()


def Check(source, version):
    problems = []
    changelog = source / "debian" / "changelog"
    changelog_version = ChangelogField(changelog, "Version")
    if changelog_version != version:
        problems.append(f"{changelog}: version {changelog_version}, CMakeLists.txt project() says {version}")
    changelog_date = email.utils.parsedate_to_datetime(ChangelogField(changelog, "Date"))
    changelog_day = changelog_date.astimezone(datetime.timezone.utc).date().isoformat()

    metainfos = sorted((source / "dist").glob("*.metainfo.xml"))
    if len(metainfos) != 1:
        return problems + [f"{source / 'dist'}: {len(metainfos)} metainfo files, expected one"]
    metainfo = metainfos[0]
    root = ET.parse(metainfo).getroot()
    component_id = root.findtext("id", "").strip()
    if metainfo.name != component_id + ".metainfo.xml":
        problems.append(f"{metainfo}: component id {component_id} does not name the file")
    desktop = source / "dist" / (component_id + ".desktop")
    if not desktop.is_file():
        problems.append(f"{metainfo}: no desktop entry {desktop} for component id {component_id}")
    launchable = root.findtext("launchable[@type='desktop-id']", "").strip()
    if launchable != desktop.name:
        problems.append(f"{metainfo}: launchable {launchable or '(none)'}, expected {desktop.name}")

    # AppStream lists the newest release first.
    release = root.find("releases/release")
    if release is None:
        return problems + [f"{metainfo}: no release"]
    if release.get("version") != version:
        problems.append(f"{metainfo}: release {release.get('version')}, CMakeLists.txt project() says {version}")
    if release.get("date") != changelog_day:
        problems.append(f"{metainfo}: release date {release.get('date')}, {changelog} says {changelog_day}")
    return problems


def main():
    if len(sys.argv) not in (2, 3):
        print("usage: check-release.py SOURCE_DIR [PROJECT_VERSION]", file=sys.stderr)
        return 2
    source = pathlib.Path(sys.argv[1])
    version = sys.argv[2] if len(sys.argv) == 3 else ProjectVersion(source)
    problems = Check(source, version)
    for problem in problems:
        print(problem, file=sys.stderr)
    if problems:
        return 1
    print(f"release {version}: CMakeLists.txt, debian/changelog and the metainfo agree")
    return 0


if __name__ == "__main__":
    sys.exit(main())
