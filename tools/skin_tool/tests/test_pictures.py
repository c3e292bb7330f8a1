#!/usr/bin/env python3
"""tesk-skin-tool preview, map, new and watch through the binary: the
pictures' sizes follow the asked size and scale (the sheet's layout is
fixed), a skin that ends the program still gets its picture with the
program's error and exit 1, map draws a skin of one's own, new makes a skin
that passes check, and watch follows a changed tile.

Usage: test_pictures.py TOOL INSTALL_DIR
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skin_cases import CASES, check_watch_follows_a_changed_tile, spoiled_copy  # noqa: E402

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

    def test_a_skin_that_ends_the_program_still_gets_its_picture(self):
        # The same sheet, the bad file drawn as a placeholder (the unit test
        # looks at its pixels), the program's error on stderr, exit 1.
        for case in [c for c in CASES if c.fails_when is not None]:
            with self.subTest(case=case.name):
                folder = spoiled_copy(INSTALL, self.temp.name, case)
                out = os.path.join(self.temp.name, "spoiled.png")
                done = self.tool("preview", folder, "-o", out)
                self.assertEqual(done.returncode, 1)
                self.assertIn(b"Run-time error '", done.stderr)
                self.assertIn(case.fail_file.split("/")[-1].encode(), done.stderr)
                self.assertEqual(png_size(out), (960, 662))
                os.remove(out)

    def test_map_of_the_authors_own_skin(self):
        case = next(c for c in CASES if c.name == "undersized middle tile")
        folder = spoiled_copy(INSTALL, self.temp.name, case)
        pictures = {}
        for name, args in [("mine", [folder]), ("default", []), ("install", [INSTALL])]:
            pictures[name] = os.path.join(self.temp.name, name + ".png")
            done = self.tool("map", *args, "-o", pictures[name])
            self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(png_size(pictures["mine"])[0], 954)

        def data(name):
            with open(pictures[name], "rb") as f:
                return f.read()
        # The author's tile shows (the unit test looks at its pixels); the
        # default skin, named or not, gives the same map.
        self.assertNotEqual(data("mine"), data("default"))
        self.assertEqual(data("install"), data("default"))
        out = pictures["mine"]
        done = self.tool("map", os.path.join(folder, "skin", "scrool.bmp"), "-o", out)
        self.assertEqual(done.returncode, 2)

    def test_new_then_check_passes(self):
        folder = os.path.join(self.temp.name, "mine")
        done = self.tool("new", folder)
        self.assertEqual(done.returncode, 0, done.stderr)
        with open(os.path.join(folder, "SKIN.txt"), encoding="utf-8") as f:
            text = f.read()
        self.assertIn("skin/top_a.bmp  6 x 24; title bar middle tile, active look: its top-left "
                      "6 x 24 block is repeated every 6 px across the bar", text)
        self.assertIn("wav/close.wav  PCM", text)
        done = self.tool("check", folder)
        self.assertEqual(done.returncode, 0, done.stdout)
        self.assertEqual([line for line in done.stdout.decode().splitlines()
                          if ": ok: " not in line and not line.startswith("summary: ")], [])

    def test_watch_picks_up_a_changed_tile(self):
        folder = os.path.join(self.temp.name, "watched")
        self.assertEqual(self.tool("new", folder).returncode, 0)
        out = os.path.join(self.temp.name, "watched.png")
        check_watch_follows_a_changed_tile(self, [TOOL, "watch", folder, "-o", out], folder)
        self.assertEqual(png_size(out), (960, 662))

    def test_an_output_in_no_folder_is_named(self):
        done = self.tool("preview", INSTALL, "-o", os.path.join(self.temp.name, "no", "x.png"))
        self.assertEqual(done.returncode, 2)
        self.assertIn(b"-o " + os.path.join(self.temp.name, "no", "x.png").encode() +
                      b": its folder ", done.stderr)
        self.assertIn(b"does not exist", done.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
