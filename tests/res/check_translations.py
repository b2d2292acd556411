#!/usr/bin/env python3
"""Checks the program's Qt Linguist files against the texts of its tables.

Usage: check_translations.py LUPDATE SOURCES... -- TS_FILES... [-- OPTIONS...]

For each translation file, reports one line per fault:
  - a text left unfinished, vanished or obsolete, or translated as empty;
  - a text the tables mark (lupdate over SOURCES with OPTIONS, the options
    of the build's update_translations) that the file does not have.
lupdate works on a copy; the files themselves are never changed.
Exits 1 when it found anything, 0 otherwise.
"""
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET
from pathlib import Path


def messages(path):
    """(context, source) -> the <translation> element of each message."""
    found = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            found[(name, message.findtext("source"))] = message.find("translation")
    return found


def faults_of(lupdate, sources, ts, options):
    faults = []
    have = messages(ts)
    for (context, source), translation in have.items():
        kind = translation.get("type")
        if kind is not None:
            faults.append(f"{ts.name}: {kind}: {context}: {source!r}")
        elif not (translation.text or "").strip():
            faults.append(f"{ts.name}: empty: {context}: {source!r}")
    with tempfile.TemporaryDirectory() as work:
        copy = Path(work) / ts.name
        shutil.copy(ts, copy)
        subprocess.run([lupdate, "-silent", *options, *sources, "-ts", str(copy)], check=True)
        for key in messages(copy).keys() - have.keys():
            faults.append(f"{ts.name}: missing: {key[0]}: {key[1]!r}")
    return faults


def main(argv):
    parts = [[]]
    for arg in argv[1:]:
        if arg == "--" and len(parts) < 3:
            parts.append([])
        else:
            parts[-1].append(arg)
    if len(parts) < 2 or len(parts[0]) < 2 or not parts[1]:
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    lupdate, sources = parts[0][0], parts[0][1:]
    options = parts[2] if len(parts) > 2 else []
    faults = [f for ts in parts[1] for f in faults_of(lupdate, sources, Path(ts), options)]
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
