#!/usr/bin/env python3
"""tesk-skin-tool check on Linux: the default skin runs to the end; each
spoiled skin of the table gives its verdict line, when the program fails
and the exit status, in plain lines and in JSON; usage errors exit 2.

Usage: test_check.py TOOL INSTALL_DIR
"""
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from skin_cases import CASES, VerdictChecks, spoiled_copy  # noqa: E402

TOOL, INSTALL = sys.argv[1], sys.argv[2]


class CheckTest(unittest.TestCase, VerdictChecks):
    on_linux = True

    @classmethod
    def setUpClass(cls):
        cls.temp = tempfile.TemporaryDirectory(prefix="tesk-skin-check-")
        # Every check of the table, a few at a time up front; the tests read the answers.
        cls.folders = {case.name: spoiled_copy(INSTALL, cls.temp.name, case) for case in CASES}
        runs = [(folder, json) for folder in [INSTALL, *cls.folders.values()]
                for json in (False, True)]
        with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
            cls.answers = dict(zip(runs, pool.map(lambda run: cls.check(*run), runs)))

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    @staticmethod
    def check(folder, json):
        done = subprocess.run([TOOL, "check", folder] + (["--json"] if json else []),
                              capture_output=True, timeout=60)
        return done.returncode, done.stdout.decode()

    def run_check(self, folder, json):
        return self.answers.get((folder, json)) or self.check(folder, json)

    def test_default_skin_runs_to_the_end(self):
        self.check_default_skin_runs_to_the_end(INSTALL)

    def test_spoiled_skins(self):
        for case in CASES:
            with self.subTest(case=case.name):
                self.check_case(case, self.folders[case.name])

    def test_wrong_command_lines_get_one_line_naming_the_argument(self):
        a_file = os.path.join(INSTALL, "skin", "icon.bmp")
        fifo = os.path.join(self.temp.name, "out.fifo")
        os.mkfifo(fifo)
        out = os.path.join(self.temp.name, "x.png")
        # (arguments, words the line must hold)
        for args, words in [
                ([], "no command"), (["check"], "needs a program folder"),
                (["check", os.path.join(self.temp.name, "no-such-folder")], "does not exist"),
                (["check", a_file], "is a file, not a folder"),
                (["preview", INSTALL], "needs -o OUT.png"),
                (["preview", INSTALL, "-o", out, "--size", "0x0"], "--size 0x0: takes WxH, each 1 to 8192"),
                (["preview", INSTALL, "-o", out, "--scale", "0"], "--scale 0: takes a whole number from 1 to 16"),
                (["preview", INSTALL, "-o", fifo], "not a regular file"),
                (["map", "-o", self.temp.name], "not a regular file"),
                (["map"], "needs -o OUT.png"), (["frobnicate"], "unknown command 'frobnicate'"),
                (["--bogus"], "unknown option '--bogus'"),
                (["check", INSTALL, "--bogus"], "unknown option '--bogus'"),
                (["new", INSTALL], "already holds files")]:
            with self.subTest(args=args):
                # A FIFO as the output must not block: the timeout is the safety net.
                done = subprocess.run([TOOL] + args, capture_output=True, timeout=60)
                self.assertEqual(done.returncode, 2)
                lines = done.stderr.decode().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertIn(words, lines[0])
                self.assertTrue(lines[0].startswith("tesk-skin-tool: "), lines[0])
                self.assertEqual(done.stdout, b"")

    def test_help_and_version_need_no_display(self):
        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")}
        for arg, first in [("--help", "Usage: tesk-skin-tool check DIR [--json]"),
                           ("--version", "tesk-skin-tool (Ombrix Tesk Skin) 1.0.0")]:
            with self.subTest(arg=arg):
                done = subprocess.run([TOOL, arg], capture_output=True, env=env, timeout=60)
                self.assertEqual(done.returncode, 0)
                self.assertEqual(done.stdout.decode().splitlines()[0], first)
                self.assertEqual(done.stderr, b"")
        done = subprocess.run([TOOL, "--help"], capture_output=True, env=env, timeout=60)
        for command in ("check", "preview", "map", "new", "watch"):
            self.assertIn(f"tesk-skin-tool {command} ", done.stdout.decode())

    def test_no_qt_start_up_noise(self):
        env = {k: v for k, v in os.environ.items() if k != "XDG_RUNTIME_DIR"}
        done = subprocess.run([TOOL, "check", INSTALL], capture_output=True, env=env, timeout=60)
        self.assertEqual(done.returncode, 0)
        self.assertEqual(done.stderr, b"")

    def test_the_root_folder_is_named_once(self):
        done = subprocess.run([TOOL, "check", "/"], capture_output=True, timeout=60)
        self.assertIn("File not found: /skin/", done.stdout.decode())
        self.assertNotIn("//skin", done.stdout.decode())


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
