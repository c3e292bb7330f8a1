#!/usr/bin/env python3
"""tesk-skin-tool check on Linux: the default skin runs to the end; each
spoiled skin of the table gives its verdict line, when the program fails
and the exit status, in plain lines and in JSON; usage errors exit 2.

Usage: test_check.py TOOL INSTALL_DIR
"""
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

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def run_check(self, folder, json):
        done = subprocess.run([TOOL, "check", folder] + (["--json"] if json else []),
                              capture_output=True, timeout=60)
        return done.returncode, done.stdout.decode()

    def test_default_skin_runs_to_the_end(self):
        self.check_default_skin_runs_to_the_end(INSTALL)

    def test_spoiled_skins(self):
        for case in CASES:
            with self.subTest(case=case.name):
                self.check_case(case, spoiled_copy(INSTALL, self.temp.name, case))

    def test_usage_errors_exit_2(self):
        for args in [[], ["check"], ["check", os.path.join(self.temp.name, "no-such-folder")],
                     ["preview", INSTALL], ["preview", INSTALL, "-o", "x.png", "--size", "0x9"],
                     ["map"], ["frobnicate"], ["check", INSTALL, "--bogus"]]:
            with self.subTest(args=args):
                done = subprocess.run([TOOL] + args, capture_output=True, timeout=60)
                self.assertEqual(done.returncode, 2)
                self.assertIn(b"usage: tesk-skin-tool", done.stderr)
                self.assertEqual(done.stdout, b"")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
