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
ICONS = ("tesk-skin.ico", "tesk-skin.png")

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

    print("%d passed, %d failed" % (passed, failed))
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
