#!/usr/bin/env python3
"""Checks the committed default skin against its generator and the formats
the program reads.

Usage: python3 tests/tools/test_default_skin.py <repo-root>
"""

import os
import struct
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from image_files import read_ico, read_png  # noqa: E402

SIZES = {"icon": (17, 17), "scrool": (15, 15)}
for kind in ("min", "max", "close"):
    for state in "noc":
        SIZES["%s_%s" % (kind, state)] = (15, 17)
for look in "ap":
    for name in ("tl", "top", "tr"):
        SIZES["%s_%s" % (name, look)] = (6, 24)
    for name in ("bl", "bot", "br"):
        SIZES["%s_%s" % (name, look)] = (7, 7)

OUTLINE = (0x90, 0x9B, 0xA5)
SOUNDS = ("close", "max", "min")
# The application icon: a PNG per size of the hicolor theme, and the .ico
# with the Windows sizes in 32-bit colour, all one drawing.
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)   # 100 to 200 %, small and large
# Box-filtered down, the 256 px icon matches each smaller size it divides
# within this much (mean difference per pixel, 0..255): anti-aliasing
# differs, the drawing must not. Another drawing differs by 18 in coverage.
SAME_DRAWING_COVERAGE = 6
SAME_DRAWING_COLOUR = 16

passed = 0
failed = 0


def check(ok, what):
    global passed, failed
    if ok:
        passed += 1
    else:
        failed += 1
        print("FAIL:", what)


def read_bmp(path):
    """Returns the pixel rows (top first) of a 24-bit uncompressed BMP, or
    raises ValueError naming what is wrong."""
    with open(path, "rb") as f:
        d = f.read()
    magic, file_size, _, _, offset = struct.unpack_from("<2sIHHI", d, 0)
    size, w, h, planes, bpp, comp = struct.unpack_from("<IiiHHI", d, 14)
    stride = (w * 3 + 3) // 4 * 4
    if magic != b"BM" or size != 40 or planes != 1:
        raise ValueError("not a BMP with a 40-byte info header")
    if bpp != 24 or comp != 0:
        raise ValueError("not 24-bit uncompressed (bpp %d, compression %d)" % (bpp, comp))
    if h <= 0 or offset != 54 or file_size != len(d) or len(d) != 54 + stride * h:
        raise ValueError("sizes in the header do not match the file")
    rows = []
    for y in range(h):
        base = offset + (h - 1 - y) * stride
        rows.append([tuple(d[base + 3 * x + 2 - c] for c in range(3)) for x in range(w)])
    return rows


def box_filtered(rows, size):
    """rows shrunk to size x size by averaging blocks, colour weighted by alpha."""
    k = len(rows) // size
    out = []
    for y in range(size):
        line = []
        for x in range(size):
            block = [rows[y * k + j][x * k + i] for j in range(k) for i in range(k)]
            alpha = sum(p[3] for p in block)
            rgb = tuple((sum(p[c] * p[3] for p in block) + alpha // 2) // alpha if alpha else 0
                        for c in range(3))
            line.append(rgb + ((alpha + k * k // 2) // (k * k),))
        out.append(line)
    return out


def check_icons(folder):
    pngs = {}
    for size in ICON_SIZES:
        path = os.path.join(folder, "tesk-skin-%d.png" % size)
        try:
            rows = read_png(path)
        except (OSError, ValueError) as e:
            check(False, "%s: %s" % (path, e))
            continue
        check((len(rows[0]), len(rows)) == (size, size),
              "%s is %dx%d" % (path, len(rows[0]), len(rows)))
        # An icon on a transparent ground: clear corner, opaque middle.
        check(rows[0][0][3] == 0 and rows[size // 2][size // 2][3] == 255,
              "%s: the corner is not transparent or the middle not opaque" % path)
        pngs[size] = rows

    path = os.path.join(folder, "tesk-skin.ico")
    try:
        images = read_ico(path)
    except (OSError, ValueError) as e:
        check(False, "%s: %s" % (path, e))
        images = []
    sizes = [w for w, h, bpp, rows in images]
    check(sizes == list(ICO_SIZES), "%s holds the sizes %s, wants %s" % (path, sizes, list(ICO_SIZES)))
    for w, h, bpp, rows in images:
        check(bpp == 32, "%s: the %d px image has %d bits per pixel, wants 32" % (path, w, bpp))
        if w in pngs:
            check(rows == pngs[w], "%s: the %d px image differs from tesk-skin-%d.png" % (path, w, w))

    big = pngs.get(256)
    for size in (16, 32, 64, 128):
        if big is None or size not in pngs:
            continue
        small, shrunk = pngs[size], box_filtered(big, size)
        pairs = [(a, b) for ra, rb in zip(small, shrunk) for a, b in zip(ra, rb)]
        coverage = sum(abs(a[3] - b[3]) for a, b in pairs) / len(pairs)
        opaque = [(a, b) for a, b in pairs if a[3] > 128 and b[3] > 128]
        colour = sum(abs(a[c] - b[c]) for a, b in opaque for c in range(3)) / (3 * max(1, len(opaque)))
        check(coverage <= SAME_DRAWING_COVERAGE and colour <= SAME_DRAWING_COLOUR,
              "tesk-skin-%d.png is not the 256 px drawing: coverage differs by %.1f, colour by %.1f"
              % (size, coverage, colour))


def files_in(folder):
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    root = os.path.abspath(sys.argv[1])
    skin = os.path.join(root, "install", "skin")
    wav = os.path.join(root, "install", "wav")
    icon = os.path.join(root, "app", "icon")

    # The committed files are exactly what the generator writes.
    with tempfile.TemporaryDirectory() as tmp:
        run = subprocess.run(
            [sys.executable, os.path.join(root, "tools", "make_default_skin.py"),
             os.path.join(tmp, "install"), "--icon-dir", os.path.join(tmp, "icon")],
            capture_output=True, text=True)
        check(run.returncode == 0, "generator failed: " + run.stderr.strip())
        for committed, fresh in ((skin, os.path.join(tmp, "install", "skin")),
                                 (wav, os.path.join(tmp, "install", "wav")),
                                 (icon, os.path.join(tmp, "icon"))):
            names = files_in(fresh)
            check(files_in(committed) == names,
                  "%s holds %s, the generator writes %s" % (committed, files_in(committed), names))
            for name in names:
                path = os.path.join(committed, name)
                with open(os.path.join(fresh, name), "rb") as f:
                    want = f.read()
                got = open(path, "rb").read() if os.path.exists(path) else None
                check(got == want, "%s differs from the generator's output" % path)

    check(files_in(skin) == sorted(n + ".bmp" for n in SIZES), "unexpected skin files: %s" % files_in(skin))
    images = {}
    for name, (w, h) in sorted(SIZES.items()):
        path = os.path.join(skin, name + ".bmp")
        try:
            img = read_bmp(path)
        except (OSError, ValueError, struct.error) as e:
            check(False, "%s: %s" % (path, e))
            continue
        images[name] = img
        check((len(img[0]), len(img)) == (w, h),
              "%s is %dx%d, wants %dx%d" % (name, len(img[0]), len(img), w, h))

    top = images.get("top_a")
    if top:
        check(top[0] == [OUTLINE] * 6 and top[23] == [OUTLINE] * 6, "top_a rows 0 and 23 are not 909BA5")
        # The icon and the plain buttons are drawn opaque over the title bar:
        # their outer columns must be the bar itself, row for row.
        for name, y0 in (("icon", 3), ("min_n", 4), ("max_n", 4), ("close_n", 4)):
            img = images.get(name)
            if img:
                edge = [(row[0], row[-1]) for row in img]
                bar = [(top[y0 + y][0], top[y0 + y][0]) for y in range(len(img))]
                check(edge == bar, "%s's background does not match the title bar" % name)

    for name in SOUNDS:
        path = os.path.join(wav, name + ".wav")
        try:
            with wave.open(path, "rb") as w:
                ok = w.getsampwidth() == 2 and w.getcomptype() == "NONE"
                seconds = w.getnframes() / w.getframerate()
            check(ok and 0 < seconds < 0.5, "%s: not 16-bit PCM or not under 0.5 s" % path)
        except (OSError, wave.Error, EOFError) as e:
            check(False, "%s: %s" % (path, e))

    check_icons(icon)

    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
