"""A PulseAudio server with a null sink as the speaker, and recordings of it.

The program under test plays into the null sink; parec records the sink's
monitor. parec runs with a short latency: with its default, the buffered tail
is lost when it is stopped, and a short sound records as silence.
"""
import array
import os
import subprocess
import wave

from .waiting import wait_until


class NullSinkAudio:
    SINK = "capture"

    def __init__(self, group, workdir, env):
        self.group = group
        self.workdir = os.path.join(workdir, "pulse")
        os.makedirs(self.workdir, exist_ok=True)
        self.socket = os.path.join(self.workdir, "native")
        script = os.path.join(self.workdir, "server.pa")
        with open(script, "w") as f:
            f.write(f"load-module module-null-sink sink_name={self.SINK}\n"
                    f"set-default-sink {self.SINK}\n"
                    f"load-module module-native-protocol-unix auth-anonymous=1 "
                    f"socket={self.socket}\n")
        self.env = dict(env)
        self.env["PULSE_SERVER"] = "unix:" + self.socket
        # The server keeps its state under HOME and XDG_RUNTIME_DIR: private ones.
        server_env = dict(self.env)
        server_env.pop("PULSE_SERVER")
        self.server = group.start(
            "pulseaudio",
            ["pulseaudio", "-n", "-F", script, "--daemonize=no", "--exit-idle-time=-1",
             "--disallow-exit", "--use-pid-file=no", "--log-target=stderr"],
            env=server_env, stderr=open(os.path.join(self.workdir, "pulse.log"), "wb"))

        def answering():
            if self.server.poll() is not None:
                raise RuntimeError("pulseaudio exited at start; see " + self.workdir)
            return subprocess.run(["pactl", "info"], env=self.env, capture_output=True,
                                  timeout=5).returncode == 0
        wait_until(answering, 15, what="PulseAudio to answer")

    def record(self, name="recording"):
        path = os.path.join(self.workdir, name + ".wav")
        proc = self.group.start(
            "parec", ["parec", "-d", self.SINK + ".monitor", "--latency-msec=20",
                      "--file-format=wav", "--format=s16le", "--channels=1", "--rate=44100",
                      path], env=self.env)
        return Recording(self.group, proc, path)


def wav_samples(path):
    """The 16-bit mono samples of a PCM WAV file."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getnchannels() != 1:
            raise ValueError(f"{path}: not 16-bit mono")
        return array.array("h", w.readframes(w.getnframes()))


def audible_span(samples, fraction=0.05):
    """Samples from the first to the last one louder than `fraction` of the
    loudest: how long a sound is heard, whatever its volume."""
    peak = max((abs(s) for s in samples), default=0)
    if peak == 0:
        return 0
    loud = [i for i, s in enumerate(samples) if abs(s) > fraction * peak]
    return loud[-1] - loud[0] + 1


class Recording:
    def __init__(self, group, proc, path):
        self.group = group
        self.proc = proc
        self.path = path

    def _samples(self):
        """The 16-bit samples written so far (the header may not be final yet)."""
        try:
            with open(self.path, "rb") as f:
                data = f.read()
        except FileNotFoundError:
            return array.array("h")
        start = data.find(b"data")
        if start < 0:
            return array.array("h")
        body = data[start + 8:]
        body = body[:len(body) - len(body) % 2]
        return array.array("h", body)

    def samples(self):
        return self._samples()

    def peak(self):
        samples = self._samples()
        return max((abs(s) for s in samples), default=0)

    def wait_for_sound(self, threshold=500, timeout=10.0):
        """Waits until the recording holds a sample louder than `threshold`."""
        return wait_until(lambda: self.peak() > threshold, timeout,
                          what=f"a sound above {threshold} in {self.path}")

    def wait_for_more(self, count, timeout=10.0):
        """Waits until `count` more samples than now have been recorded."""
        target = len(self._samples()) + count
        wait_until(lambda: len(self._samples()) >= target, timeout,
                   what=f"{count} more recorded samples")

    def wait_started(self, timeout=10.0):
        """parec is connected once the monitor's (silent) samples arrive."""
        wait_until(lambda: len(self._samples()) > 0, timeout, what="parec to start recording")

    def stop(self):
        self.group.stop(self.proc)
        with wave.open(self.path, "rb") as w:
            return w.getnframes()
