"""Child processes tracked by PID and stopped when the group is closed.

Each child gets the parent-death signal, so nothing outlives a harness that is
killed outright (a test runner's timeout, say).
"""
import ctypes
import os
import signal
import subprocess

_PR_SET_PDEATHSIG = 1


def _die_with_parent():
    try:
        ctypes.CDLL(None, use_errno=True).prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)
    except (OSError, AttributeError):
        pass


class ProcessGroup:
    def __init__(self):
        self._children = []  # (name, Popen), in start order

    def start(self, name, argv, env=None, stdout=None, stderr=None, pass_fds=(), cwd=None):
        proc = subprocess.Popen(
            argv, env=env, stdin=subprocess.DEVNULL,
            stdout=stdout if stdout is not None else subprocess.DEVNULL,
            stderr=stderr if stderr is not None else subprocess.DEVNULL,
            pass_fds=pass_fds, cwd=cwd, preexec_fn=_die_with_parent)
        # The child holds its own copies of the output files.
        for stream in (stdout, stderr):
            if hasattr(stream, "close"):
                stream.close()
        self._children.append((name, proc))
        return proc

    def stop(self, proc, grace=3.0, sig=signal.SIGTERM):
        """Stops one child by its PID: the signal, then SIGKILL after `grace` s."""
        if proc.poll() is None:
            try:
                os.kill(proc.pid, sig)
            except ProcessLookupError:
                pass
            try:
                proc.wait(timeout=grace)
            except subprocess.TimeoutExpired:
                os.kill(proc.pid, signal.SIGKILL)
                proc.wait()
        self._children = [(n, p) for n, p in self._children if p is not proc]
        return proc.returncode

    def close(self):
        """Stops every child still running, the last started first."""
        for _, proc in reversed(list(self._children)):
            self.stop(proc)
        self._children.clear()
