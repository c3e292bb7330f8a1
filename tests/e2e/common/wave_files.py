"""Wave files for the sound tests of both suites: every kind of bad wave a
skin's wav folder may hold (made in place: some are FIFOs, device links or
folders), and a tone in each wave encoding, written by sox."""
import os
import random
import struct
import subprocess


def pcm_wave(rate=8000, channels=1, bits=16, frames=4000):
    """A PCM wave of a loud square wave, every header field consistent."""
    block = channels * bits // 8
    level = (0x60 if bits > 8 else 0xE0, 0xA0 if bits > 8 else 0x20)
    data = bytearray()
    for i in range(frames):
        top = level[(i // 20) % 2]
        data += (bytes(bits // 8 - 1) + bytes([top])) * channels
    fmt = struct.pack("<HHIIHH", 1, channels, rate & 0xFFFFFFFF, (rate * block) & 0xFFFFFFFF,
                      block, bits)
    return riff(chunk(b"fmt ", fmt) + chunk(b"data", bytes(data)))


def chunk(name, body):
    return name + struct.pack("<I", len(body)) + body + (b"\0" if len(body) % 2 else b"")


def riff(chunks):
    return b"RIFF" + struct.pack("<I", 4 + len(chunks)) + b"WAVE" + chunks


def poked(data, at, fmt, value):
    out = bytearray(data)
    struct.pack_into(fmt, out, at, value)
    return bytes(out)


def _write(data):
    def make(path):
        with open(path, "wb") as f:
            f.write(data)
    return make


def _link(target):
    return lambda path: os.symlink(target, path)


def _truncated():
    data = pcm_wave()
    return data[:len(data) // 2]


def _mu_law_with_lying_extra():
    fmt = struct.pack("<HHIIHHH", 7, 1, 8000, 8000, 1, 8, 0xFFFF)
    return riff(chunk(b"fmt ", fmt) + chunk(b"data", bytes(4000)))


def gsm_tone_wave(path, blocks):
    """A GSM 6.10 wave of `blocks` blocks of 65 bytes (320 samples each): the
    test tone's blocks written by sox, over and over."""
    write_tone(path, ["-e", "gsm-full-rate"])
    with open(path, "rb") as f:
        data = f.read()
    at = data.index(b"data") + 8
    tone = data[at:at + 65 * 8]  # 8 whole blocks of the tone, 320 ms
    fmt = struct.pack("<HHIIHHHH", 0x31, 1, 8000, 1625, 65, 0, 2, 320)
    samples = (tone * (blocks // 8 + 1))[:65 * blocks]
    with open(path, "wb") as f:
        f.write(riff(chunk(b"fmt ", fmt) + chunk(b"data", samples)))


def _ima_with_lying_block():
    fmt = struct.pack("<HHIIHHHH", 0x11, 1, 8000, 4055, 256, 4, 2, 4000)
    return riff(chunk(b"fmt ", fmt) + chunk(b"data", bytes(2560)))


# Offsets in pcm_wave(): RIFF size 4, fmt size 16, channels 22, rate 24,
# block align 32, data size 40.
BAD_SOUNDS = [
    ("FIFO", lambda path: os.mkfifo(path)),
    ("symlink to /dev/zero", _link("/dev/zero")),
    ("symlink to /dev/urandom", _link("/dev/urandom")),
    ("directory", lambda path: os.mkdir(path)),
    ("random bytes", _write(random.Random(5).randbytes(4096))),
    ("empty file", _write(b"")),
    ("1 Hz", _write(pcm_wave(rate=1))),
    ("20 Hz", _write(pcm_wave(rate=20))),
    ("2,147,483,647 Hz", _write(pcm_wave(rate=2147483647, frames=2000))),
    ("1,000,000 Hz", _write(pcm_wave(rate=1000000))),
    ("RIFF size 0xFFFFFFF0", _write(poked(pcm_wave(), 4, "<I", 0xFFFFFFF0))),
    ("fmt size 0xFFFFFFF0", _write(poked(pcm_wave(), 16, "<I", 0xFFFFFFF0))),
    ("data size 0xFFFFFFF0", _write(poked(pcm_wave(), 40, "<I", 0xFFFFFFF0))),
    ("no fmt chunk", _write(riff(chunk(b"data", bytes(8000))))),
    ("0 channels", _write(poked(pcm_wave(), 22, "<H", 0))),
    ("block align 65535", _write(poked(pcm_wave(), 32, "<H", 0xFFFF))),
    ("truncated data", _write(_truncated())),
    ("mu-law cbSize past its fmt chunk", _write(_mu_law_with_lying_extra())),
    ("IMA ADPCM samples per block that lie", _write(_ima_with_lying_block())),
    # Valid, but Windows (Wine 8) plays nothing of it: silence on both hosts.
    ("64-bit float", lambda path: write_tone(path, ["-b", "64", "-e", "floating-point"])),
]

# (name, sox options): a 0.4 s tone at 8000 Hz, mono, in each encoding.
ENCODINGS = [
    ("PCM 8-bit", ["-b", "8", "-e", "unsigned-integer"]),
    ("PCM 16-bit", ["-b", "16", "-e", "signed-integer"]),
    ("PCM 24-bit", ["-b", "24", "-e", "signed-integer"]),
    ("PCM 32-bit", ["-b", "32", "-e", "signed-integer"]),
    # sox writes 24 and 32 bits as WAVE_FORMAT_EXTENSIBLE; wavpcm forces the
    # plain PCM tag that other writers use.
    ("PCM 24-bit, plain fmt", ["-b", "24", "-e", "signed-integer", "-t", "wavpcm"]),
    ("PCM 32-bit, plain fmt", ["-b", "32", "-e", "signed-integer", "-t", "wavpcm"]),
    ("float 32-bit", ["-b", "32", "-e", "floating-point"]),
    ("IMA ADPCM", ["-e", "ima-adpcm"]),
    ("MS ADPCM", ["-e", "ms-adpcm"]),
    ("mu-law", ["-e", "u-law"]),
    ("A-law", ["-e", "a-law"]),
    ("GSM 6.10", ["-e", "gsm-full-rate"]),
]
TONE_SECONDS = 0.4


def write_tone(path, options, seconds=TONE_SECONDS):
    """Writes the test tone in an encoding, through a temporary name and a
    rename (the program may read the file at any moment)."""
    temporary = path + ".new.wav"
    subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", *options, temporary,
                    "synth", str(seconds), "sine", "440", "vol", "0.5"],
                   check=True, capture_output=True, timeout=30)
    os.replace(temporary, path)


def replace_wave(folder, name, make):
    """Puts a bad wave in place of wav/<name>."""
    path = os.path.join(folder, "wav", name)
    if os.path.lexists(path):
        os.remove(path)
    make(path)
    return path


def in_threes(items):
    """The items three at a time (the three sounds of one run), the last
    group filled up from the start."""
    groups = [items[i:i + 3] for i in range(0, len(items), 3)]
    if len(groups[-1]) < 3:
        groups[-1] = (groups[-1] + items)[:3]
    return groups
