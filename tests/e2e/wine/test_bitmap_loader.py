"""The Windows host's bitmap loader under Wine, over the bmpsuite corpus:
every good file decodes to the reference decoder's pixels (the Linux hosts'
reader), and every questionable or bad one gives an image or run-time error
481, never a crash, a hang or another error. One Wine process (bitmap_dump)
decodes the whole corpus; it needs no display.

Environment: TESK_CORPUS_DIR (the bmpsuite folder) and TESK_BITMAP_DUMP (the
Windows program), besides those of wine_e2e.
"""
import os
import shutil
import subprocess
import tempfile
import unittest

from wine_e2e import HELPER, PREFIX, RgbImage, main, require_helper, wine_env
from common.rle_bitmaps import CASES as RLE_CASES  # noqa: E402 (its path comes with wine_e2e)

CORPUS = os.environ.get("TESK_CORPUS_DIR", "")
DUMP = os.environ.get("TESK_BITMAP_DUMP", "")

# Where Wine's GDI itself decodes differently from the reference decoder, and
# why: the comparison allows for it (and for nothing else).
PER_CHANNEL_TOLERANCE = {
    # 5- and 6-bit channels are widened to 8 bits by each decoder's own rule.
    "rgb16.bmp": 7, "rgb16bfdef.bmp": 7, "rgb16-565.bmp": 7, "rgb16-565pal.bmp": 7,
}


def wine_path(path):
    return "Z:" + os.path.abspath(path).replace("/", "\\")


class BitmapLoaderTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # Failures, not skips: a suite that ran nothing must not pass.
        for what, path in [("corpus", CORPUS), ("bitmap_dump.exe", DUMP)]:
            if not path or not os.path.exists(path):
                raise RuntimeError(f"no {what} at {path!r}")
        if not PREFIX or not os.path.isdir(PREFIX):
            raise RuntimeError(f"no Wine prefix at {PREFIX!r}")
        cls.workdir = tempfile.mkdtemp(prefix="tesk-bitmaps-")
        cls.files = [os.path.join(CORPUS, group, name) for group in ("g", "q", "b")
                     for name in sorted(os.listdir(os.path.join(CORPUS, group)))
                     if name.endswith(".bmp")]
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(wine_env())
        done = subprocess.run(["wine", DUMP, wine_path(cls.workdir)] +
                              [wine_path(f) for f in cls.files],
                              capture_output=True, env=env, timeout=120)
        cls.returncode = done.returncode
        cls.results = {}
        for index, line in enumerate(done.stdout.decode(errors="replace").splitlines()):
            kind, name, *rest = line.split(" ", 3)
            cls.results[name] = (kind, index, rest)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.workdir, ignore_errors=True)

    def decoded(self, path):
        kind, index, rest = self.results[wine_path(path)]
        self.assertEqual(kind, "ok", f"{path}: error {rest}")
        return RgbImage.load_ppm(os.path.join(self.workdir, f"{index}.ppm"))

    def reference(self, path):
        out = os.path.join(self.workdir, "reference.ppm")
        subprocess.run([HELPER, "--decode", path, out], check=True, capture_output=True,
                       timeout=30)
        return RgbImage.load_ppm(out)

    def reference_loads(self, path):
        out = os.path.join(self.workdir, "reference.ppm")
        done = subprocess.run([HELPER, "--decode", path, out], capture_output=True, timeout=30)
        self.assertIn(done.returncode, (0, 1), f"{path}: the reference decoder crashed")
        return done.returncode == 0

    def test_every_file_is_answered_without_a_crash(self):
        self.assertEqual(self.returncode, 0)
        missing = [f for f in self.files if wine_path(f) not in self.results]
        self.assertEqual(missing, [], "the loader stopped before these files")

    def test_questionable_and_bad_files_give_an_image_or_error_481(self):
        for path in self.files:
            if os.path.basename(os.path.dirname(path)) == "g":
                continue
            with self.subTest(file=os.path.relpath(path, CORPUS)):
                kind, _, rest = self.results.get(wine_path(path), ("missing", 0, []))
                self.assertTrue(kind == "ok" or (kind == "error" and rest[:1] == ["481"]),
                                f"{kind} {' '.join(rest)}")

    def test_both_hosts_accept_and_refuse_the_same_files(self):
        if not HELPER or not os.path.exists(HELPER):
            self.skipTest("no headless_composite (build the release preset)")
        for path in self.files:
            with self.subTest(file=os.path.relpath(path, CORPUS)):
                kind, _, rest = self.results.get(wine_path(path), ("missing", 0, []))
                self.assertEqual(kind == "ok", self.reference_loads(path), " ".join(rest))

    def test_good_files_decode_to_the_reference_pixels(self):
        require_helper()
        for path in self.files:
            name = os.path.basename(path)
            if os.path.basename(os.path.dirname(path)) != "g":
                continue
            with self.subTest(file=name):
                mine, expected = self.decoded(path), self.reference(path)
                self.assertEqual((mine.width, mine.height), (expected.width, expected.height))
                tolerance = PER_CHANNEL_TOLERANCE.get(name, 0)
                found, _ = mine.differences(expected, limit=10**9)
                beyond = [d for d in found
                          if max(abs(a - b) for a, b in zip(d[2], d[3])) > tolerance]
                self.assertEqual(beyond[:4], [], f"{len(beyond)} pixels differ")

    def dump_in_one_process(self, paths):
        """The images one bitmap_dump process (one kept decoder) makes of `paths`, in order."""
        folder = tempfile.mkdtemp(dir=self.workdir)
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(wine_env())
        done = subprocess.run(["wine", DUMP, wine_path(folder)] + [wine_path(p) for p in paths],
                              capture_output=True, env=env, timeout=120)
        lines = done.stdout.decode(errors="replace").splitlines()
        self.assertEqual([line.split(" ")[0] for line in lines], ["ok"] * len(paths), lines)
        return [RgbImage.load_ppm(os.path.join(folder, f"{i}.ppm")) for i in range(len(paths))]

    def test_a_picture_shows_nothing_of_the_one_decoded_before_it(self):
        # The decoder keeps GDI's storage per picture size. RLE pictures whose
        # runs skip pixels (leaving them black) come right after full-colour
        # ones of the same size: nothing of those may show through. (A 32-bit
        # one: 24-bit pictures are decoded without GDI.)
        full = os.path.join(CORPUS, "g", "rgb32.bmp")
        skipping = [os.path.join(CORPUS, "q", name) for name in ("pal8rletrns.bmp",
                                                                  "pal4rletrns.bmp")]
        alone = [self.dump_in_one_process([path])[0] for path in skipping]
        after = self.dump_in_one_process([full, skipping[0], full, skipping[1]])
        for path, fresh, kept in zip(skipping, alone, after[1::2]):
            with self.subTest(file=os.path.basename(path)):
                # The fixture shows the fault only if the sizes match.
                self.assertEqual((kept.width, kept.height), (after[0].width, after[0].height))
                found, _ = kept.differences(fresh, limit=10**9)
                self.assertEqual(found[:4], [], f"{len(found)} pixels differ")

    def test_run_length_files_get_one_verdict_and_one_picture_on_both_hosts(self):
        # Where Qt's reader and GDI part ways (an absolute run without its
        # bytes, a run past the right edge or never closed, a delta out of
        # the picture), the shared checks refuse the file on both hosts with
        # one reason; what they accept, both draw to the same pixels (a pixel
        # no run sets is black on both).
        require_helper()
        folder = tempfile.mkdtemp(dir=self.workdir)
        paths = []
        for index, (_, data, _) in enumerate(RLE_CASES):
            paths.append(os.path.join(folder, f"rle{index}.bmp"))
            with open(paths[-1], "wb") as f:
                f.write(data)
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        env.update(wine_env())
        done = subprocess.run(["wine", DUMP, wine_path(folder)] + [wine_path(p) for p in paths],
                              capture_output=True, env=env, timeout=120)
        lines = done.stdout.decode(errors="replace").splitlines()
        self.assertEqual(len(lines), len(paths), lines)
        for index, ((name, _, reason), line, path) in enumerate(zip(RLE_CASES, lines, paths)):
            with self.subTest(file=name):
                out = os.path.join(folder, f"linux{index}.ppm")
                linux = subprocess.run([HELPER, "--decode", path, out], capture_output=True,
                                       timeout=30)
                kind, _, *rest = line.split(" ", 3)
                if reason is None:
                    self.assertEqual(kind, "ok", line)
                    self.assertEqual(linux.returncode, 0, linux.stderr)
                    found, _ = RgbImage.load_ppm(os.path.join(folder, f"{index}.ppm")).differences(
                        RgbImage.load_ppm(out), limit=10**9)
                    self.assertEqual(found[:4], [], f"{len(found)} pixels differ")
                else:
                    self.assertEqual((kind, rest), ("error", ["481", reason]), line)
                    self.assertEqual(linux.returncode, 1, linux.stderr)
                    self.assertIn(f"({reason})", linux.stderr.decode(errors="replace"))


if __name__ == "__main__":
    main()
