"""One test session: a private display with a window manager, optionally a
sound server, and the programs started on it; all stopped when it closes.

    with Session(audio=True) as s:
        app = s.launch([program])
        window = s.x.wait_window(app.pid, "^Tesk Skin")
"""
import os
import shutil
import subprocess
import tempfile

from .audio import NullSinkAudio
from .display import VirtualDisplay
from .processes import ProcessGroup
from .waiting import wait_until
from .x11 import X11


class Program:
    """A program under test, with its stdout and stderr kept in files."""

    def __init__(self, session, proc, out_path, err_path):
        self.session = session
        self.proc = proc
        self.pid = proc.pid
        self.out_path = out_path
        self.err_path = err_path

    def running(self):
        return self.proc.poll() is None

    def wait_exit(self, timeout=10.0):
        try:
            return self.proc.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the program did not end within {timeout} s") from None

    def stderr(self):
        with open(self.err_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stdout(self):
        with open(self.out_path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def stop(self):
        return self.session.group.stop(self.proc)


class Session:
    def __init__(self, size=(1280, 1024), window_manager=True, audio=False,
                 root_color="#ff00ff", keep_dir=False):
        self.size = size
        self.window_manager = window_manager
        self.audio_wanted = audio
        self.root_color = root_color
        self.keep_dir = keep_dir
        self.group = ProcessGroup()
        self.workdir = None
        self.display = None
        self.audio = None
        self.x = None
        self._count = 0

    def __enter__(self):
        self.workdir = tempfile.mkdtemp(prefix="tesk-e2e-")
        try:
            self.display = VirtualDisplay(self.group, self.workdir, self.size)
            if self.root_color:
                self.display.set_root_color(self.root_color)
            if self.window_manager:
                self.display.start_window_manager()
            if self.audio_wanted:
                self.audio = NullSinkAudio(self.group, self.workdir, self.display.env)
            self.x = X11(self.display)
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def close(self):
        self.group.close()
        if self.workdir and not self.keep_dir:
            shutil.rmtree(self.workdir, ignore_errors=True)

    @property
    def env(self):
        return dict(self.audio.env if self.audio else self.display.env)

    def launch(self, argv, env=None, cwd=None):
        self._count += 1
        out = os.path.join(self.workdir, f"program{self._count}.out")
        err = os.path.join(self.workdir, f"program{self._count}.err")
        full_env = self.env
        full_env.update(env or {})
        # A variable given as None is left out (a Wayland client has no DISPLAY).
        full_env = {k: v for k, v in full_env.items() if v is not None}
        proc = self.group.start(os.path.basename(argv[0]), argv, env=full_env,
                                stdout=open(out, "wb"), stderr=open(err, "wb"),
                                cwd=cwd or self.workdir)
        return Program(self, proc, out, err)

    def wait(self, condition, timeout=10.0, what="condition"):
        return wait_until(condition, timeout, what=what)
