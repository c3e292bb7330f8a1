#!/usr/bin/env python3
"""tesk-skin-tool preview and map through the binary: the pictures' sizes
follow the asked size and scale (the sheet's layout is fixed), and a skin
that ends the program gives the program's error and no picture.

Usage: test_pictures.py TOOL INSTALL_DIR
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skin_cases import CASES, spoiled_copy  # noqa: E402

TOOL, INSTALL = sys.argv[1], sys.argv[2]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    return struct.unpack(">II", head[16:24])


class PicturesTest(unittest.TestCase):
    def setUp(self):
        self.temp = tempfile.TemporaryDirectory(prefix="tesk-skin-pictures-")
        self.addCleanup(self.temp.cleanup)

    def tool(self, *args):
        return subprocess.run([TOOL, *args], capture_output=True, timeout=60)

    def test_sheet_sizes(self):
        # (arguments, width, height): two windows side by side and nine
        # button cells per size, the start-up (or asked) size over the minimum;
        # a size below the minimum is raised to it, as the program does.
        cases = [([], 960, 662), (["--scale", "2"], 1920, 1324),
                 (["--size", "600x300"], 1230, 706), (["--size", "200x100"], 856, 606)]
        for args, width, height in cases:
            with self.subTest(args=args):
                out = os.path.join(self.temp.name, "preview.png")
                done = self.tool("preview", INSTALL, "-o", out, *args)
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(png_size(out), (width, height))
                os.remove(out)

    def test_map_of_the_default_layout(self):
        for scale, width in [(None, 954), ("3", 1419)]:
            with self.subTest(scale=scale):
                out = os.path.join(self.temp.name, "map.png")
                done = self.tool("map", "-o", out, *(["--scale", scale] if scale else []))
                self.assertEqual(done.returncode, 0, done.stderr)
                self.assertEqual(png_size(out)[0], width)

    def test_a_skin_that_ends_the_program_gives_its_error_and_no_picture(self):
        for case in [c for c in CASES if c.fails_when is not None]:
            with self.subTest(case=case.name):
                folder = spoiled_copy(INSTALL, self.temp.name, case)
                out = os.path.join(self.temp.name, "never.png")
                done = self.tool("preview", folder, "-o", out)
                self.assertEqual(done.returncode, 1)
                self.assertIn(b"Run-time error '", done.stderr)
                self.assertIn(case.file.split("/")[-1].encode(), done.stderr)
                self.assertFalse(os.path.exists(out))

    def test_an_unwritable_output_is_an_error(self):
        done = self.tool("preview", INSTALL, "-o", os.path.join(self.temp.name, "no", "x.png"))
        self.assertEqual(done.returncode, 1)
        self.assertIn(b"cannot write", done.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
