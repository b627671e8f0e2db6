#!/usr/bin/env python3
"""Fails when a folder of the product includes from a folder that uses it.

Every quoted include of every source file is resolved to the folder holding
the header (beside the including file first, then by its path below the
product's folders), which gives a graph of folders; every directory is a
node of its own, so app/controls/ and app/windows/main/ stand apart as
app/ and help/ do. The product's folders stand in layers, so the graph must have no cycle: a folder that includes
from one that already includes from it, directly or through others, is
reported with the include lines that close the circle. The engine includes
from no other folder at all.

Usage: check_include_layers.py SOURCE_ROOT
"""
import pathlib
import re
import sys

# Folders that hold the product; tests, benchmarks and tools only use it.
PRODUCT = ["engine", "files", "setup", "loader", "hyperlink", "desktop", "help", "plot", "print", "app", "cli"]
SELF_CONTAINED = ["engine"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
SOURCES = {".h", ".hpp", ".cpp", ".cc"}


def product_files(root):
    for top in PRODUCT:
        for path in sorted((root / top).rglob("*")):
            if path.suffix in SOURCES and path.is_file():
                yield path


def main():
    root = pathlib.Path(sys.argv[1]).resolve()
    files = list(product_files(root))
    by_suffix = {}
    for path in files:
        parts = path.relative_to(root).parts
        for start in range(len(parts)):
            by_suffix.setdefault("/".join(parts[start:]), []).append(path)

    edges = {}  # folder -> {folder: "file:line: include"}
    for path in files:
        folder = path.parent.relative_to(root).as_posix()
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            beside = path.parent / name
            targets = [beside] if beside.is_file() else by_suffix.get(name, [])
            # A generated header, or one outside the product: no edge.
            if len(targets) != 1:
                continue
            target = targets[0].resolve().parent.relative_to(root).as_posix()
            if target != folder:
                where = f"{path.relative_to(root)}:{number}: #include \"{name}\""
                edges.setdefault(folder, {}).setdefault(target, where)

    problems = []
    for folder in SELF_CONTAINED:
        for target, where in sorted(edges.get(folder, {}).items()):
            if not target.startswith(folder + "/"):
                problems.append(f"{folder}/ includes from {target}/: {where}")

    # Any cycle, found by a depth-first walk; each is told once.
    state = {}
    stack = []
    seen_cycles = set()

    def walk(folder):
        state[folder] = "open"
        stack.append(folder)
        for target in sorted(edges.get(folder, {})):
            if state.get(target) == "open":
                cycle = stack[stack.index(target):] + [target]
                key = frozenset(cycle)
                if key not in seen_cycles:
                    seen_cycles.add(key)
                    lines = [edges[a][b] for a, b in zip(cycle, cycle[1:])]
                    problems.append(" -> ".join(f"{c}/" for c in cycle) + "\n    " +
                                    "\n    ".join(lines))
            elif target not in state:
                walk(target)
        stack.pop()
        state[folder] = "done"

    for folder in sorted(edges):
        if folder not in state:
            walk(folder)

    for problem in problems:
        print(f"include layers: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
