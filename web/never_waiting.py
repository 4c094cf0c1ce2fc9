#!/usr/bin/env python3
"""Writes the list of functions that Asyncify leaves as they are, one pattern
a line (emscripten's -sASYNCIFY_REMOVE=@FILE).

Asyncify instruments every function that may be on the stack when the run
gives control back to the page: by its own analysis, every one that makes an
indirect call, or a call through an exception's landing pad, and every caller
of those. Most of them never are: the layers below the machine never call
code that waits (they may include nothing above them), nor do the pure parts
of the layers above it. Their functions are named here by what the archives
define, as patterns of their qualified names; a pattern that would also name
a function of the code that may wait is left out, and code named here that
calls a function of the code that may wait is an error.

  never_waiting.py NM OUT FIXED NEVER... -- OTHERS...

NM       the nm that reads the archives (emscripten's)
OUT      the list written
FIXED    patterns written as they are (the runtime's own)
NEVER    an archive whose code never waits, whole (lib.a) or some of its
         members (lib.a:member.cpp.o,member.cpp.o)
OTHERS   the archives and objects of the code that may wait
"""
import fnmatch
import re
import subprocess
import sys

# Names that are no function of ours, or that the fixed patterns cover (the
# standard library's, with a template's return type before them or not).
SKIPPED = re.compile(r"^(std::|__|typeinfo |vtable |guard variable |VTT "
                     r"|[^(]* std::|decltype\(auto\) std::)")


def symbols(nm, path):
    """By member of an archive or object: the functions it defines, each
    with whether it is defined out of line (not weak), and the names it
    uses from elsewhere."""
    out = subprocess.run([nm, "-C", path], check=True, capture_output=True,
                         text=True).stdout
    member = path
    found, used = {}, {}
    for line in out.splitlines():
        if line.endswith(".o:"):
            member = line[:-1]
            continue
        # "address kind name", or "kind name" for a name used from elsewhere.
        fields = line.split(" ", 2) if line[:1].strip() else line.strip().split(" ", 1)
        if len(fields) < 2:
            continue
        kind, name = fields[-2], fields[-1]
        if kind in ("T", "t", "W", "w"):
            found.setdefault(member, set()).add((name, kind in "Tt"))
        elif kind == "U":
            used.setdefault(member, set()).add(name)
    return found, used


def qualified(name):
    """The return type of a template's instance (or ""), and the parts of its
    qualified name: what comes before the parameters, split at the top
    level's ::."""
    depth, parts, start, i = 0, [], 0, 0
    while i < len(name):
        c = name[i]
        # The parameters; a part that begins with ( is "(anonymous namespace)".
        if c == "(" and depth == 0 and name[start:i]:
            break
        if c in "<(":
            depth += 1
        elif c in ">)":
            depth -= 1
        elif depth == 0 and name.startswith("::", i):
            parts.append(name[start:i])
            start = i + 2
            i += 1
        i += 1
    parts.append(name[start:i])
    returned, _, first = parts[0].rpartition(" ")
    return returned, [first] + parts[1:]


def pattern(name):
    """A pattern for the function and its neighbours: every member of its
    class or namespace below the top one (pc::Scaler::*, pc::raster::*), or
    every overload of a free function and the lambdas in it; a template's
    instance with its return type; a C function by its name."""
    if "(" not in name:
        return name
    returned, parts = qualified(name)
    prefix = returned + " " if returned else ""
    if len(parts) >= 3 and not parts[1].startswith("("):
        return prefix + "::".join(parts[:2]) + "::*"
    return prefix + "::".join(parts) + "(*)*"


def main(argv):
    nm, out, fixed = argv[1:4]
    split = argv.index("--")
    never, others = argv[4:split], argv[split + 1:]
    names, calls = set(), {}
    for archive in never:
        path, _, members = archive.partition(":")
        by_member, used = symbols(nm, path)
        wanted = members.split(",") if members else list(by_member)
        for member in wanted:
            if member not in by_member:
                sys.exit(f"never_waiting.py: {path} has no member {member}")
            names.update(name for name, _ in by_member[member])
            calls[member] = used.get(member, set())
    # What may wait: every function, and those defined out of line.
    waiting, out_of_line = set(), set()
    for path in others:
        for found in symbols(nm, path)[0].values():
            waiting.update(name for name, _ in found)
            out_of_line.update(name for name, strong in found if strong)
    waiting -= names
    out_of_line -= names
    for member, used in sorted(calls.items()):
        for name in sorted(used & out_of_line):
            sys.exit(f"never_waiting.py: {member} calls {name}, which may wait")
    patterns = set()
    for name in names:
        # A name with neither parameters nor C linkage is data.
        if SKIPPED.match(name) or ("(" not in name and "::" in name):
            continue
        p = pattern(name)
        # A class's members defined inline, and emitted where they are
        # used, are the class's own; a function's namesake elsewhere, or a
        # member defined out of line above, may wait.
        against = out_of_line if p.endswith("::*") else waiting
        # fnmatch's [ and ? are not binaryen's: a name holds neither as such.
        literal = p.replace("[", "[[]").replace("?", "[?]")
        if not any(fnmatch.fnmatchcase(w, literal) for w in against):
            patterns.add(p)
    with open(fixed, encoding="utf-8") as f:
        lines = [line.strip() for line in f if line.strip()]
    with open(out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines + sorted(patterns)) + "\n")


if __name__ == "__main__":
    main(sys.argv)
