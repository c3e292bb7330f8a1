"""tesk-skin-tool.exe under Wine: the same verdicts, "fails when" and exit
statuses as the Linux build on the same table of spoiled skins, with the
Windows host's own bitmap loader. It needs no display.

Environment: those of wine_e2e; the tool lies in TESK_WINDOWS_DIST_DIR.
"""
import os
import subprocess
import sys
import tempfile
import unittest

from wine_e2e import DIST, PREFIX, main, wine_env

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools", "skin_tool", "tests"))
from skin_cases import CASES, VerdictChecks, spoiled_copy  # noqa: E402

TOOL = os.path.join(DIST, "tesk-skin-tool.exe")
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

    @classmethod
    def tearDownClass(cls):
        cls.temp.cleanup()

    def run_check(self, folder, json):
        done = subprocess.run(["wine", TOOL, "check", wine_path(folder)] +
                              (["--json"] if json else []),
                              capture_output=True, env=self.env, timeout=120)
        return done.returncode, done.stdout.decode(errors="replace").replace("\r\n", "\n")

    def test_default_skin_runs_to_the_end(self):
        self.check_default_skin_runs_to_the_end(INSTALL)

    def test_spoiled_skins(self):
        for case in CASES:
            with self.subTest(case=case.name):
                self.check_case(case, spoiled_copy(INSTALL, self.temp.name, case))

    def test_verdicts_name_the_windows_host(self):
        code, out = self.run_check(INSTALL, False)
        self.assertEqual(code, 0)
        self.assertTrue(out.rstrip().endswith("(Windows, Win32 host)"), out[-200:])


if __name__ == "__main__":
    main()
