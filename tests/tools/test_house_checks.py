#!/usr/bin/env python3
"""The house's own checks on small trees of their own: the include layering
(cmake/check_layers.cmake) refuses what breaks a layer and a folder that
belongs to none, and the formatting check (tools/check-format.sh) names each
file that drifts from .clang-format.

Usage: test_house_checks.py <repo-root>
"""

import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else ".")


def write(tree, path, text):
    full = os.path.join(tree, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


class LayeringTest(unittest.TestCase):
    def check(self, files):
        """Runs the layering check over a tree of the given files; returns
        (exit status, what it printed)."""
        with tempfile.TemporaryDirectory() as tree:
            for path, text in files.items():
                write(tree, path, text)
            done = subprocess.run(
                ["cmake", "-DTESK_SOURCE_DIR=" + tree, "-P",
                 os.path.join(ROOT, "cmake", "check_layers.cmake")],
                capture_output=True, text=True, timeout=60)
            return done.returncode, done.stdout + done.stderr

    def test_the_repository_passes(self):
        done = subprocess.run(
            ["cmake", "-DTESK_SOURCE_DIR=" + ROOT, "-P",
             os.path.join(ROOT, "cmake", "check_layers.cmake")],
            capture_output=True, text=True, timeout=120)
        self.assertEqual(done.returncode, 0, done.stderr)

    def test_refusals(self):
        # (file, its include, what the report must say of it)
        cases = [
            ("hosts/qt/window_part.cpp", "window/frm_main.h",
             'hosts/qt/window_part.cpp includes "window/frm_main.h": hosts/qt/ may include only'),
            ("forms/form_part.cpp", "frame/mdl_declarations.h",
             'forms/form_part.cpp includes "frame/mdl_declarations.h"'),
            ("hosts/sdl/sdl_window.cpp", "window/frm_main.h",
             "hosts/sdl/ (hosts/sdl/sdl_window.cpp) belongs to no layer"),
            ("plugins/plugin.cpp", "hosts/qt/host_window.h",
             "plugins/ (plugins/plugin.cpp) belongs to no layer"),
            ("tools/skin_tool/window_use.cpp", "hosts/qt/host_window.h",
             'tools/skin_tool/window_use.cpp includes "hosts/qt/host_window.h"'),
            ("tests/unit/real_host_test.cpp", "hosts/win32/win32_host.h",
             'tests/unit/real_host_test.cpp includes "hosts/win32/win32_host.h"'),
        ]
        for path, included, said in cases:
            with self.subTest(path=path):
                status, report = self.check({path: '#include "%s"\n' % included})
                self.assertNotEqual(status, 0, report)
                self.assertIn(said, " ".join(report.split()))

    def test_what_a_layer_may_include_passes(self):
        status, report = self.check({
            "window/resize_part.cpp": '#include "frame/mdl_declarations.h"\n#include "forms/form.h"\n',
            "hosts/qt/host_part.cpp": '#include "forms/host.h"\n#include "hosts/wave/wave_checks.h"\n',
            "tools/skin_tool/reader_use.cpp": '#include "hosts/files/skin_bitmap.h"\n',
            # A header of the file's own folder, named without its folder.
            "tests/unit/local_test.cpp": '#include "fixture.h"\n',
            "tests/unit/fixture.h": "#pragma once\n",
            # Build trees are not sources.
            "build/debug/moc_window.cpp": '#include "hosts/qt/host_window.h"\n',
        })
        self.assertEqual(status, 0, report)


class FormatCheckTest(unittest.TestCase):
    @unittest.skipUnless(shutil.which("clang-format"), "clang-format is not installed")
    def test_names_each_drifting_file(self):
        with tempfile.TemporaryDirectory() as tree:
            shutil.copy(os.path.join(ROOT, ".clang-format"), tree)
            os.makedirs(os.path.join(tree, "tools"))
            shutil.copy(os.path.join(ROOT, "tools", "check-format.sh"), os.path.join(tree, "tools"))
            write(tree, "forms/tidy.h", "#pragma once\n\nint Tidy();\n")
            write(tree, "forms/untidy.cpp", "int  Untidy( ) {return 1;}\n")
            write(tree, "window/also_untidy.h", "int   x;\n")
            script = os.path.join(tree, "tools", "check-format.sh")
            done = subprocess.run(["bash", script], capture_output=True, text=True, timeout=60)
            self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
            named = [line.strip() for line in done.stderr.splitlines() if line.startswith("  ")]
            self.assertEqual(named, ["forms/untidy.cpp", "window/also_untidy.h"])

            fixed = subprocess.run(["bash", script, "--fix"], capture_output=True, text=True,
                                   timeout=60)
            self.assertEqual(fixed.returncode, 0, fixed.stderr)
            again = subprocess.run(["bash", script], capture_output=True, text=True, timeout=60)
            self.assertEqual(again.returncode, 0, again.stderr)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
