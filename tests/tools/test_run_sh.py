#!/usr/bin/env python3
"""`make run`'s launcher (tools/run.sh) with no display: it starts its own
virtual display at :100 or above (never :0 or another low number a desktop
session expects), shows the program there, saves the screenshot of the
first frame, and on Ctrl+C stops everything it started and exits 0.

Usage: test_run_sh.py <repo-root> <program>
"""

import os
import re
import select
import signal
import subprocess
import sys
import tempfile
import time
import unittest

ROOT, PROGRAM = (sys.argv[1:3] + ["", ""])[:2]
READY = re.compile(r"runs on the virtual display :(\d+) ")


def session_processes(session):
    """Command names of the processes still in the given session."""
    names = []
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                stat = f.read()
        except OSError:
            continue
        name, fields = stat[stat.index("(") + 1:stat.rindex(")")], stat[stat.rindex(")") + 2:].split()
        if int(fields[3]) == session and fields[0] != "Z":
            names.append(name)
    return names


class RunScriptTest(unittest.TestCase):
    def start(self, workdir):
        env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
        env["TESK_RUN_SCREENSHOT"] = os.path.join(workdir, "shot.png")
        env["TMPDIR"] = workdir
        return subprocess.Popen(["bash", os.path.join(ROOT, "tools", "run.sh"), PROGRAM], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, start_new_session=True)

    def wait_ready(self, launcher, seconds=60):
        """The display number the launcher reports, or fails with its output."""
        output, deadline = b"", time.monotonic() + seconds
        while time.monotonic() < deadline:
            ready, _, _ = select.select([launcher.stdout], [], [], 1)
            if ready:
                chunk = os.read(launcher.stdout.fileno(), 4096)
                if not chunk:
                    break
                output += chunk
                match = READY.search(output.decode(errors="replace"))
                if match:
                    return int(match.group(1)), output.decode(errors="replace")
        os.killpg(launcher.pid, signal.SIGKILL)
        self.fail("run.sh never said the program runs:\n" + output.decode(errors="replace"))

    def test_two_launchers_take_high_display_numbers_and_clean_up(self):
        with tempfile.TemporaryDirectory() as workdir:
            first = self.start(workdir)
            number, output = self.wait_ready(first)
            second = self.start(workdir)
            other, _ = self.wait_ready(second)
            try:
                self.assertGreaterEqual(number, 100, output)
                self.assertGreaterEqual(other, 100)
                self.assertNotEqual(number, other, "two launchers share one display")
                with open(os.path.join(workdir, "shot.png"), "rb") as f:
                    self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", "no screenshot of the first frame")
            finally:
                for launcher in (first, second):
                    launcher.send_signal(signal.SIGINT)
            for launcher, n in ((first, number), (second, other)):
                rest, _ = launcher.communicate(timeout=60)
                self.assertEqual(launcher.returncode, 0, rest.decode(errors="replace"))
                self.assertEqual(session_processes(launcher.pid), [],
                                 "run.sh on :%d left processes running" % n)
            self.assertEqual([n for n in os.listdir(workdir) if n.startswith("tesk-run.")], [],
                             "run.sh left its work folder")


if __name__ == "__main__":
    if not PROGRAM:
        print(__doc__)
        sys.exit(2)
    unittest.main(argv=sys.argv[:1], verbosity=2)
