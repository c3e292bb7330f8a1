"""A sound server of a test's own that fails while the program plays a
sound: killed (its socket goes away), or stopped (it keeps its socket and
never answers again). Each case gets a server of its own, so the session's
server, if any, stays untouched.

    server = FailingSoundServer(session, "killed")
    app = session.launch([...], env=server.env)
    ... the program plays a sound ...
    server.fail()
    ...
    server.close()
"""
import os
import signal
import subprocess

from harness import NullSinkAudio

FAULTS = ("killed", "stopped")


def write_long_tone(path, seconds=5.0):
    """A tone longer than the end's bound, so that it still plays when the
    end begins (through a temporary name and a rename)."""
    temporary = path + ".new.wav"
    subprocess.run(["sox", "-n", "-r", "44100", "-c", "1", "-b", "16", temporary, "synth",
                    str(seconds), "sine", "440", "vol", "0.5"],
                   check=True, capture_output=True, timeout=30)
    os.replace(temporary, path)


class FailingSoundServer:
    def __init__(self, session, fault):
        if fault not in FAULTS:
            raise ValueError(fault)
        self.fault = fault
        self.group = session.group
        self.audio = NullSinkAudio(session.group, os.path.join(session.workdir, "server-" + fault),
                                   session.display.env)
        self.env = self.audio.env

    def wait_for_sound(self, timeout=10.0):
        """Waits until the program's sound is heard from the server's sink."""
        recording = self.audio.record("before-" + self.fault)
        try:
            recording.wait_started()
            recording.wait_for_sound(timeout=timeout)
        finally:
            recording.stop()

    def fail(self):
        server = self.audio.server
        if self.fault == "killed":
            server.kill()
            server.wait(timeout=10)
        else:
            server.send_signal(signal.SIGSTOP)

    def close(self):
        server = self.audio.server
        if server.poll() is None:
            server.send_signal(signal.SIGCONT)
            self.group.stop(server)
