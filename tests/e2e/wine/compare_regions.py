#!/usr/bin/env python3
"""Holds the form runtime's rounded-rectangle rasterisation against GDI's.

Usage: compare_regions.py REGION_ORACLE_EXE REGION_DUMP SIZES_FILE

Runs the Windows program region_oracle under Wine (GDI's answer) and the
Linux program region_dump (the runtime's), both reading the sizes file; each
prints, per size, the rectangles of CreateRoundRectRgn(0, 0, x2, y2, 10, 10).
The two sides may band the same pixels into different rectangles, so they are
compared as pixel sets, row by row; every row that differs is printed with
both sides' spans. The Wine prefix comes from TESK_WINEPREFIX.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_e2e import PREFIX, wine_env  # noqa: E402


def run(argv, sizes, env=None):
    with open(sizes, "rb") as stdin:
        done = subprocess.run(argv, stdin=stdin, capture_output=True, env=env, timeout=120)
    if done.returncode != 0:
        raise SystemExit(f"{argv} failed ({done.returncode}): {done.stderr.decode()[-2000:]}")
    return done.stdout.decode("ascii")


def read_regions(text):
    """{(x2, y2): {row: [(x0, x1), ...]}} with each row's spans merged and sorted."""
    regions, current = {}, None
    for line in text.splitlines():
        fields = line.split()
        if not fields:
            continue
        if fields[0] == "size":
            current = regions.setdefault((int(fields[1]), int(fields[2])), {})
            continue
        left, top, right, bottom = map(int, fields)
        for y in range(top, bottom):
            current.setdefault(y, []).append((left, right))
    for rows in regions.values():
        for y, spans in rows.items():
            rows[y] = merge(spans)
    return regions


def merge(spans):
    merged = []
    for x0, x1 in sorted(spans):
        if merged and x0 <= merged[-1][1]:
            merged[-1] = (merged[-1][0], max(merged[-1][1], x1))
        else:
            merged.append((x0, x1))
    return merged


def describe(spans):
    return " ".join(f"{x0}..{x1 - 1}" for x0, x1 in spans) or "(empty)"


def main():
    oracle, dump, sizes = sys.argv[1:4]
    if not os.path.exists(oracle):
        print(f"not built: {oracle} (build the windows preset first)")
        return 1
    if not PREFIX or not os.path.isdir(PREFIX):
        print(f"no Wine prefix at {PREFIX!r} (run the e2e_wine_prefix test)")
        return 1
    env = dict(os.environ)
    env.pop("DISPLAY", None)  # GDI's regions need no display
    env.update(wine_env())
    gdi = read_regions(run(["wine", oracle], sizes, env))
    core = read_regions(run([dump], sizes))
    failures = 0
    for size in sorted(set(gdi) | set(core)):
        if size not in gdi or size not in core:
            print(f"size {size}: only in {'GDI' if size in gdi else 'the runtime'}")
            failures += 1
            continue
        g, c = gdi[size], core[size]
        bad = [y for y in sorted(set(g) | set(c)) if g.get(y, []) != c.get(y, [])]
        pixels = sum(x1 - x0 for spans in g.values() for x0, x1 in spans)
        if not bad:
            print(f"size {size[0]} x {size[1]}: equal ({len(g)} rows, {pixels} pixels)")
            continue
        failures += 1
        print(f"size {size[0]} x {size[1]}: {len(bad)} rows differ")
        for y in bad[:20]:
            print(f"  row {y}: GDI {describe(g.get(y, []))}  runtime {describe(c.get(y, []))}")
    if not gdi:
        print("GDI gave no regions")
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
