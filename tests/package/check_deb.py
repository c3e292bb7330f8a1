#!/usr/bin/env python3
"""The Debian package that `make deb` leaves in dist/, checked as a user
and a packager would: lintian shows no error and no warning, it holds the
install tree, its dependencies are ones this Debian has, and installed with
dpkg into a scratch root (dpkg --root, no container) its program starts
under Xvfb, finds the installed skin and draws the start-up frame the
headless host composes from that skin; removed, it leaves no file behind.

Usage: check_deb.py <source-root>
Environment (set by CTest): TESK_COMPOSITE_HELPER, the headless_composite
program (the reference picture); TESK_E2E_ARTIFACTS for failed screenshots.
"""
import os
import re
import atexit
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
sys.path.insert(0, os.path.join(SOURCE, "packaging"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e", "linux"))

# The scratch root: the Linux suites' helpers read the program folder from
# the environment when they are imported.
ROOT = tempfile.mkdtemp(prefix="tesk-deb-root-")
atexit.register(shutil.rmtree, ROOT, True)  # also when setting up fails
os.environ["TESK_DIST_DIR"] = os.path.join(ROOT, "usr", "share", "tesk-skin")

import project  # noqa: E402
import tesk_e2e as t  # noqa: E402


def arch():
    return subprocess.run(["dpkg", "--print-architecture"], capture_output=True, text=True,
                          check=True).stdout.strip()


DEB = os.path.join(SOURCE, "dist", "tesk-skin_%s_%s.deb" % (project.version(), arch())) if SOURCE else ""


def dpkg_root(*args):
    return subprocess.run(["dpkg", "--root=" + ROOT, "--log=/dev/null"] + list(args),
                          capture_output=True, text=True)


def unmet_dependencies(depends):
    """The clauses of a Depends field that the installed packages do not meet."""
    unmet = []
    for clause in filter(None, (c.strip() for c in depends.split(","))):
        met = False
        for alternative in clause.split("|"):
            found = re.match(r"\s*([\w.+-]+)(?::\w+)?\s*(?:\((<<|<=|=|>=|>>)\s*([^)]+)\))?", alternative)
            name, relation, wanted = found.groups()
            run = subprocess.run(["dpkg-query", "-W", "-f=${Status} ${Version}", name],
                                 capture_output=True, text=True)
            if run.returncode != 0 or not run.stdout.startswith("install ok installed"):
                continue
            have = run.stdout.split()[-1]
            op = {"<<": "lt", "<=": "le", "=": "eq", ">=": "ge", ">>": "gt"}.get(relation)
            if op is None or subprocess.run(["dpkg", "--compare-versions", have, op, wanted]).returncode == 0:
                met = True
                break
        if not met:
            unmet.append(clause)
    return unmet


class DebPackage(t.TeskTestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(DEB):
            raise RuntimeError(f"no package {DEB} (make deb first)")
        for folder in ("var/lib/dpkg/updates", "var/lib/dpkg/info"):
            os.makedirs(os.path.join(ROOT, folder), exist_ok=True)
        open(os.path.join(ROOT, "var", "lib", "dpkg", "status"), "a").close()
        # The scratch root has no libraries: the host's serve (the
        # dependencies are checked against the host below).
        cls.installed = dpkg_root("--force-depends", "-i", DEB)
        if not t.HELPER or not os.path.exists(t.HELPER):
            raise RuntimeError(f"no headless_composite at {t.HELPER!r} (build the debug preset)")
        # The display session, without the check for a program in a build's
        # folder: this one is the installed program.
        super(t.TeskTestCase, cls).setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(ROOT, ignore_errors=True)

    def field(self, name):
        return subprocess.run(["dpkg-deb", "-f", DEB, name], capture_output=True, text=True,
                              check=True).stdout.strip()

    def test_1_lintian_reports_no_error_and_no_warning(self):
        run = subprocess.run(["lintian", "--fail-on", "error,warning", DEB], capture_output=True,
                             text=True, timeout=600)
        tags = [line for line in run.stdout.splitlines() if re.match(r"[EW]: ", line)]
        self.assertEqual(tags, [], "lintian:\n" + run.stdout)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)

    def test_2_the_package_and_its_dependencies(self):
        self.assertEqual((self.field("Package"), self.field("Version"), self.field("Architecture")),
                         ("tesk-skin", project.version(), arch()))
        self.assertEqual(unmet_dependencies(self.field("Depends")), [],
                         "dependencies that this Debian's installed packages do not meet")
        listing = subprocess.run(["dpkg-deb", "-c", DEB], capture_output=True, text=True,
                                 check=True).stdout
        for path in ("./usr/bin/tesk-skin -> ", "./usr/bin/tesk-skin-tool -> ",
                     "./usr/share/man/man1/tesk-skin.1.gz", "./usr/share/man/man1/tesk-skin-tool.1.gz",
                     "./usr/share/doc/tesk-skin/copyright", "./usr/share/doc/tesk-skin/NOTICES",
                     "./usr/share/tesk-skin/skin/tl_a.bmp", "./usr/share/tesk-skin/wav/min.wav",
                     "./usr/share/applications/tesk-skin.desktop"):
            self.assertIn(path, listing)

    def test_3_installed_into_a_scratch_root_it_starts_on_the_installed_skin(self):
        self.assertEqual(self.installed.returncode, 0, self.installed.stdout + self.installed.stderr)
        program = os.path.join(ROOT, "usr", "bin", "tesk-skin")
        self.assertTrue(os.path.islink(program))
        # The frame the headless host composes from the installed skin.
        app, window, ref = self.start(program=program)
        self.assertEqual(self.x.title(window), t.CAPTION)
        self.assertTrue(app.running())
        app.stop()
        self.assertNotIn("rror", app.stderr())

        tool = os.path.join(ROOT, "usr", "bin", "tesk-skin-tool")
        run = subprocess.run([tool, "check", os.environ["TESK_DIST_DIR"]], capture_output=True,
                             text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout[-2000:] + run.stderr[-2000:])

    def test_9_removed_it_leaves_no_file(self):
        run = dpkg_root("--purge", "tesk-skin")
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        left = []
        for folder, dirs, files in os.walk(os.path.join(ROOT, "usr")):
            left += [os.path.join(folder, f) for f in files]
        self.assertEqual(left, [])


if __name__ == "__main__":
    if not SOURCE:
        print(__doc__)
        sys.exit(2)
    del sys.argv[1:]
    t.main()
