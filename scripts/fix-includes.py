#!/usr/bin/env python3
"""Spells every quoted include of the tree's C++ files from the project root.

An include written as the compiler once found it (a bare "EngineState.h"
through the engine's include folder, "session/CalculationSession.h" from
app/, "GuiFixture.h" from a test's fixtures) is rewritten to the path of the
header from the root ("engine/EngineState.h",
"app/session/CalculationSession.h", "tests/app/fixtures/GuiFixture.h"). A
name is looked up beside the including file first, then from the root, then
as the end of exactly one header's path (one below the includer's own
top-level folder wins); a generated header (moc, the style's pixels) is
found in none and stays as it is. Running it again changes nothing.

Usage: scripts/fix-includes.py [--check]   (--check lists, rewrites nothing)
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
# The folders where C++ is written are listed once, by the check that keeps
# the spelling.
sys.dont_write_bytecode = True
sys.path.insert(0, str(ROOT / "tests" / "layering"))
from check_include_layers import NOT_CPP, SOURCES, WRITTEN  # noqa: E402
INCLUDE = re.compile(r'^(\s*#\s*include\s+")([^"]+)(".*)$')


def tree_files():
    for top in WRITTEN:
        for path in sorted((ROOT / top).rglob("*")):
            relative = path.relative_to(ROOT).as_posix()
            if path.suffix in SOURCES and path.is_file() and not any(
                    relative.startswith(folder + "/") for folder in NOT_CPP):
                yield path


def main():
    check = "--check" in sys.argv[1:]
    files = list(tree_files())
    by_suffix = {}
    for path in files:
        parts = path.relative_to(ROOT).parts
        for start in range(len(parts)):
            by_suffix.setdefault("/".join(parts[start:]), []).append(path)

    def resolve(path, name):
        beside = path.parent / name
        if beside.is_file():
            return beside
        if (ROOT / name).is_file():
            return ROOT / name
        found = by_suffix.get(name, [])
        if len(found) > 1:
            top = path.relative_to(ROOT).parts[0]
            found = [f for f in found if f.relative_to(ROOT).parts[0] == top]
        if len(found) > 1:
            raise SystemExit(f"{path.relative_to(ROOT)}: \"{name}\" names "
                             f"{', '.join(str(f.relative_to(ROOT)) for f in found)}")
        return found[0] if found else None

    changed = 0
    for path in files:
        lines = path.read_text().splitlines(keepends=True)
        out = []
        for line in lines:
            match = INCLUDE.match(line)
            if match:
                target = resolve(path, match.group(2))
                if target is not None:
                    spelled = target.resolve().relative_to(ROOT).as_posix()
                    if spelled != match.group(2):
                        ending = line[len(line.rstrip("\r\n")):]
                        line = match.group(1) + spelled + match.group(3) + ending
            out.append(line)
        if out != lines:
            changed += 1
            print(path.relative_to(ROOT))
            if not check:
                path.write_text("".join(out))
    return 1 if check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
