#!/usr/bin/env python3
"""Checks that the program's rooms point one way.

Reads the #include lines of every C++ file in the rooms below ROOT and
reports, one line each:
  - an include of a room that the including room may not use (the arrows
    of the README's layout), or of a Qt header outside platform/;
  - a cycle of headers that reach themselves through their includes.
Exits 1 when it found anything, 0 otherwise.
"""
import re
import sys
from pathlib import Path

# Which rooms each room may include, itself always allowed.
ARROWS = {
    "surface": set(),
    "core": {"surface"},
    "platform": {"surface"},
    "res": {"platform"},
    "animation": set(),
    "output": set(),
    "form": {"core", "surface", "platform", "res", "animation", "output"},
    "shell": {"form", "core", "surface", "platform", "res", "animation", "output"},
}
QT_ROOMS = {"platform"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def main(root):
    root = Path(root)
    findings = []
    graph = {}
    for room in ARROWS:
        for path in sorted((root / room).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            name = path.relative_to(root).as_posix()
            edges = []
            for kind, target in includes(path):
                if kind == "<":
                    if target.startswith("Q") and room not in QT_ROOMS:
                        findings.append(f"{name} includes the Qt header <{target}>")
                    continue
                other = target.split("/", 1)[0]
                if other in ARROWS and other != room and other not in ARROWS[room]:
                    findings.append(f"{name} includes {target}: {room}/ does not use {other}/")
                if (root / target).is_file():
                    edges.append(target)
            graph[name] = edges

    # Depth-first search over the headers; a back edge closes a cycle.
    state = {}
    reported = set()

    def visit(node, stack):
        state[node] = "open"
        stack.append(node)
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                cycle = stack[stack.index(nxt):] + [nxt]
                key = frozenset(cycle)
                if key not in reported:
                    reported.add(key)
                    findings.append("cycle: " + " -> ".join(cycle))
            elif nxt not in state:
                visit(nxt, stack)
        stack.pop()
        state[node] = "done"

    for node in sorted(graph):
        if node not in state:
            visit(node, [])

    for line in findings:
        print(line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
