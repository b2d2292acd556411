#!/usr/bin/env python3
"""Checks that the program's rooms point one way.

Reads the #include lines of every C++ file in the rooms below ROOT and
reports, one line each:
  - an include of a room that the including room may not use (the arrows
    of the README's layout), or of a Qt header outside platform/;
  - a cycle of headers that reach themselves through their includes;
  - a circle of units outside platform/. A unit is a header and its source
    (same folder, same stem) read as one: it uses what either file
    includes. Units that reach each other through their includes (a
    strongly connected component of more than one unit) form a circle,
    named by its units and the includes that close it;
  - a circle of units inside platform/ that is not in KEPT_PLATFORM_CIRCLES,
    or a kept circle that changed (its units are here but no longer make
    that circle).
A framework's classes legitimately know each other (a window and its
application), so platform/'s kept circles are listed as information.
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
    "pacing": {"platform", "surface"},
    "recording": {"pacing", "animation", "platform", "surface"},
    "form": {"core", "surface", "platform", "res", "animation", "output", "pacing", "recording"},
    "shell": {"form", "core", "surface", "platform", "res", "animation", "output", "pacing", "recording"},
}
QT_ROOMS = {"platform"}
# The room of the application framework, where circles may be kept.
FRAMEWORK_ROOM = "platform"

# The circles of platform/ that are the framework's own, each with why
# (the README's "Layout" names them too).
KEPT_PLATFORM_CIRCLES = {
    frozenset({
        "platform/ControlFactory", "platform/Controls", "platform/DataExchange", "platform/Dc",
        "platform/DialogFont", "platform/DocTemplate", "platform/Document", "platform/FrameWnd",
        "platform/MessageBox", "platform/PlotInput", "platform/PlotWidget", "platform/ScrollBar",
        "platform/View", "platform/WinApp", "platform/Wnd",
    }): "a document-view framework's application, documents, frames, views and controls know each other",
}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)


def includes(path):
    return INCLUDE.findall(path.read_text(encoding="utf-8", errors="replace"))


def unit_of(name):
    """The unit of a file: its path without the extension."""
    return name.rsplit(".", 1)[0]


def components(graph):
    """The strongly connected components of `graph` (Tarjan), each sorted."""
    index, low, on_stack, stack, found = {}, {}, set(), [], []

    def visit(node):
        index[node] = low[node] = len(index)
        stack.append(node)
        on_stack.add(node)
        for nxt in sorted(graph.get(node, ())):
            if nxt not in index:
                visit(nxt)
                low[node] = min(low[node], low[nxt])
            elif nxt in on_stack:
                low[node] = min(low[node], index[nxt])
        if low[node] == index[node]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == node:
                    break
            found.append(sorted(component))

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return found


def describe(circle, via):
    """A circle's units and the includes between them."""
    members = set(circle)
    links = [f"{source} includes {target}" for (source, target) in sorted(via)
             if unit_of(source) in members and unit_of(target) in members]
    return ", ".join(circle) + " (" + "; ".join(links) + ")"


def main(root):
    root = Path(root)
    findings = []
    notes = []
    graph = {}
    unit_graph = {}
    via = set()  # (including file, included file) between two units
    for room in ARROWS:
        for path in sorted((root / room).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            name = path.relative_to(root).as_posix()
            unit = unit_of(name)
            unit_graph.setdefault(unit, set())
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
                    if unit_of(target) != unit:
                        unit_graph[unit].add(unit_of(target))
                        via.add((name, target))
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

    # Circles of units: failures outside the framework's room; inside it,
    # listed when kept and failures when not.
    found_kept = set()
    for circle in components(unit_graph):
        if len(circle) < 2:
            continue
        if not all(unit.split("/", 1)[0] == FRAMEWORK_ROOM for unit in circle):
            findings.append("unit circle: " + describe(circle, via))
            continue
        key = frozenset(circle)
        if key in KEPT_PLATFORM_CIRCLES:
            found_kept.add(key)
            notes.append(f"kept {FRAMEWORK_ROOM} circle ({KEPT_PLATFORM_CIRCLES[key]}): " + ", ".join(circle))
        else:
            findings.append(f"{FRAMEWORK_ROOM} circle not in KEPT_PLATFORM_CIRCLES: " + describe(circle, via))
    # A kept circle that changed (its units are here but no longer make it)
    # is taken out of the list or replaced by what the tree has now.
    for key in sorted(KEPT_PLATFORM_CIRCLES.keys() - found_kept, key=sorted):
        if key & unit_graph.keys():
            findings.append(f"kept {FRAMEWORK_ROOM} circle no longer in the tree (update KEPT_PLATFORM_CIRCLES): " +
                            ", ".join(sorted(key)))

    for line in notes + findings:
        print(line)
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
