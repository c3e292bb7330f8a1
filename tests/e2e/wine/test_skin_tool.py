"""tesk-skin-tool.exe under Wine: the same verdicts, "fails when" and exit
statuses as the Linux build on the same table of spoiled skins, with the
Windows host's own bitmap loader. It needs no display.

Its preview has the Linux build's layout, and the same pixels wherever no
text lies (the frames below the title bars, the caption buttons in every
state): the two platforms' decoders and the one core agree.

Environment: those of wine_e2e; the tool lies in TESK_WINDOWS_DIST_DIR, the
Linux build's in TESK_SKIN_TOOL (the comparison is skipped without it).
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

from wine_e2e import DIST, PREFIX, RgbImage, main, stop_wineserver, wine_env

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools", "skin_tool", "tests"))
from skin_cases import (CASES, VerdictChecks, check_watch_follows_a_changed_tile,  # noqa: E402
                        line_of, spoiled_copy)
from common.rle_bitmaps import CASES as RLE_CASES  # noqa: E402 (its path comes with wine_e2e)

TOOL = os.path.join(DIST, "tesk-skin-tool.exe")
LINUX_TOOL = os.environ.get("TESK_SKIN_TOOL", "")
INSTALL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..", "install")


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class SkinToolUnderWineTest(unittest.TestCase, VerdictChecks):
    @classmethod
    def setUpClass(cls):
        if not os.path.exists(TOOL):
            raise unittest.SkipTest(f"not built: {TOOL!r} (build the windows preset first)")
        if not PREFIX or not os.path.isdir(PREFIX):
            raise unittest.SkipTest(f"no Wine prefix at {PREFIX!r}")
        cls.temp = tempfile.TemporaryDirectory(prefix="tesk-skin-tool-wine-")
        cls.env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        cls.env.update(wine_env())
        # Every check of the table, run a few at a time up front (a Wine start
        # is mostly waiting); the tests then read the answers.
        cls.folders = {case.name: spoiled_copy(INSTALL, cls.temp.name, case) for case in CASES}
        runs = [(folder, json) for folder in [INSTALL, *cls.folders.values()]
                for json in (False, True)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            cls.answers = dict(zip(runs, pool.map(lambda run: cls.wine_check(*run), runs)))

    @classmethod
    def tearDownClass(cls):
        # The prefix's wineserver and desktop process were started here without
        # a display: a later suite's windows would never show through them.
        stop_wineserver(env=cls.env)
        cls.temp.cleanup()

    @classmethod
    def wine_check(cls, folder, json):
        done = subprocess.run(["wine", TOOL, "check", wine_path(folder)] +
                              (["--json"] if json else []),
                              capture_output=True, env=cls.env, timeout=180)
        return done.returncode, done.stdout.decode(errors="replace").replace("\r\n", "\n")

    def run_check(self, folder, json):
        return self.answers.get((folder, json)) or self.wine_check(folder, json)

    def test_default_skin_runs_to_the_end(self):
        self.check_default_skin_runs_to_the_end(INSTALL)

    def test_spoiled_skins(self):
        for case in CASES:
            with self.subTest(case=case.name):
                self.check_case(case, self.folders[case.name])

    def png(self, path):
        done = subprocess.run(["convert", path, "ppm:-"], capture_output=True, check=True,
                              timeout=60)
        return RgbImage.from_ppm(done.stdout)

    def test_preview_matches_the_linux_build_where_no_text_lies(self):
        if not LINUX_TOOL or not os.path.exists(LINUX_TOOL):
            self.skipTest("no Linux tesk-skin-tool (build the release preset)")
        mine = os.path.join(self.temp.name, "windows.png")
        theirs = os.path.join(self.temp.name, "linux.png")
        done = subprocess.run(["wine", TOOL, "preview", wine_path(INSTALL), "-o", wine_path(mine)],
                              capture_output=True, env=self.env, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        subprocess.run([LINUX_TOOL, "preview", INSTALL, "-o", theirs], check=True,
                       capture_output=True, timeout=60)
        a, b = self.png(mine), self.png(theirs)
        self.assertEqual((a.width, a.height), (b.width, b.height))
        # Per size: the two windows below their title bars, then the row of
        # button states (the sheet's layout, as the Linux test fixes it).
        regions = [(10, 42 + 25, 940, 256 - 25), (10, 324, 809, 25),
                   (10, 401 + 25, 584, 200 - 25), (10, 627, 809, 25)]
        for x, y, w, h in regions:
            with self.subTest(region=(x, y, w, h)):
                differing = [(px, py) for py in range(y, y + h) for px in range(x, x + w)
                             if a.pixel(px, py) != b.pixel(px, py)]
                self.assertEqual(differing[:5], [], f"{len(differing)} pixels differ")

    def test_help_and_version_and_a_wrong_argument(self):
        for args, code, stream, first in [
                (["--help"], 0, "stdout", "Usage: tesk-skin-tool check DIR [--json]"),
                (["--version"], 0, "stdout", "tesk-skin-tool (Ombrix Tesk Skin) 1.0.0"),
                (["preview", wine_path(INSTALL), "-o", "x.png", "--scale", "0"], 2, "stderr",
                 "tesk-skin-tool: --scale 0: takes a whole number from 1 to 16; see "
                 "'tesk-skin-tool --help'")]:
            with self.subTest(args=args):
                done = subprocess.run(["wine", TOOL] + args, capture_output=True, env=self.env,
                                      timeout=120)
                self.assertEqual(done.returncode, code)
                text = getattr(done, stream).decode(errors="replace").replace("\r\n", "\n")
                self.assertEqual(text.splitlines()[0], first)

    def test_preview_draws_a_placeholder_for_a_file_that_ends_the_program(self):
        case = next(c for c in CASES if c.name == "missing file of the first display")
        mine = os.path.join(self.temp.name, "placeholder.png")
        done = subprocess.run(["wine", TOOL, "preview", wine_path(self.folders[case.name]), "-o",
                               wine_path(mine)], capture_output=True, env=self.env, timeout=120)
        self.assertEqual(done.returncode, 1, done.stderr)
        self.assertIn(b"top_a.bmp", done.stderr)
        image = self.png(mine)
        self.assertEqual((image.width, image.height), (960, 662))
        # The active look's title bar: the placeholder's stripes along its middle.
        stripes = [image.pixel(x, 42 + 2) for x in range(10 + 6, 10 + 150)]
        self.assertIn((0xE8, 0x30, 0x4A), stripes)

    def test_watch_picks_up_a_changed_tile(self):
        folder = os.path.join(self.temp.name, "watched")
        done = subprocess.run(["wine", TOOL, "new", wine_path(folder)], capture_output=True,
                              env=self.env, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)
        out = os.path.join(self.temp.name, "watched.png")
        check_watch_follows_a_changed_tile(
            self, ["wine", TOOL, "watch", wine_path(folder), "-o", wine_path(out)], folder,
            env=self.env)
        self.assertTrue(os.path.exists(out))

    def test_run_length_tiles_get_one_verdict_from_both_tools(self):
        # The run-length table as the title bar's middle tile: both tools use
        # their program's readers, so both refuse the same files with the
        # same reason, or both let the program run to the end.
        if not LINUX_TOOL or not os.path.exists(LINUX_TOOL):
            self.skipTest("no Linux tesk-skin-tool (build the release preset)")
        folders = []
        for index, (_, data, _) in enumerate(RLE_CASES):
            folder = os.path.join(self.temp.name, f"rle-{index}")
            for sub in ("skin", "wav"):
                shutil.copytree(os.path.join(INSTALL, sub), os.path.join(folder, sub))
            with open(os.path.join(folder, "skin", "top_a.bmp"), "wb") as f:
                f.write(data)
            folders.append(folder)
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            windows = list(pool.map(lambda folder: self.wine_check(folder, False), folders))
        for (name, _, reason), folder, (code, out) in zip(RLE_CASES, folders, windows):
            with self.subTest(file=name):
                linux = subprocess.run([LINUX_TOOL, "check", folder], capture_output=True,
                                       text=True, timeout=60)
                self.assertEqual(code, 1 if reason else 0, out)
                self.assertEqual(linux.returncode, code, linux.stdout)
                mine, theirs = line_of(out, "skin/top_a.bmp"), line_of(linux.stdout,
                                                                         "skin/top_a.bmp")
                if reason:
                    self.assertIn(f"({reason})", mine)
                    self.assertIn(f"({reason})", theirs)

    def test_verdicts_name_the_windows_host(self):
        code, out = self.run_check(INSTALL, False)
        self.assertEqual(code, 0)
        self.assertTrue(out.rstrip().endswith("(Windows, Win32 host)"), out[-200:])


if __name__ == "__main__":
    main()
