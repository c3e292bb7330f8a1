"""Spoiled skins and what tesk-skin-tool check must say of each, shared by
the Linux test and the Wine test (the Windows build must give the same
verdicts on the same files).

Each case spoils a fresh copy of the default skin and names the file it is
about, the verdict of that file's line, words its line must hold, when the
program fails (None: it runs to the end) and the exit status.
"""
import os
import shutil
import struct


def bmp(width, height, rgb=(0x40, 0x80, 0xC0)):
    """A bottom-up 24-bit BMP of one colour."""
    row = (width * 3 + 3) // 4 * 4
    pixels = (bytes((rgb[2], rgb[1], rgb[0])) * width + b"\0" * (row - width * 3)) * height
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0) +
            pixels)


def wave(bits, rate=22050, seconds=0.25):
    """A mono PCM wave of silence (the middle value) with `bits` per sample."""
    step = bits // 8
    frames = int(rate * seconds)
    silence = (b"\x80" if bits == 8 else b"\0" * step) * frames
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * step, step, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + \
        struct.pack("<I", len(silence)) + silence
    return b"RIFF" + struct.pack("<I", len(body)) + body


def write(path, data):
    os.remove(path)
    with open(path, "wb") as f:
        f.write(data)


def cut_in_half(path):
    with open(path, "rb") as f:
        data = f.read()
    write(path, data[:len(data) // 2])


def replace_with_directory(path):
    os.remove(path)
    os.mkdir(path)


def replace_with_fifo(path):
    os.remove(path)
    os.mkfifo(path)


class Case:
    def __init__(self, name, spoil, file, verdict, words, fails_when, exit_status,
                 linux_words=(), windows=None):
        self.name, self.spoil, self.file = name, spoil, file
        self.verdict, self.words = verdict, words
        self.fails_when, self.exit_status = fails_when, exit_status
        # Words only the Linux build can say: Wine shows a FIFO to Windows
        # programs as no file at all (and the program says "File not found" too).
        self.linux_words = linux_words
        # (verdict, words) where the Windows build's answer differs: its host plays more.
        self.windows = windows


def _at(rel, action):
    return lambda folder: action(os.path.join(folder, *rel.split("/")))


CASES = [
    Case("missing file of the first display", _at("skin/top_a.bmp", os.remove),
         "skin/top_a.bmp", "error", ["Run-time error '53': File not found: "],
         "at start-up", 1),
    Case("missing file used later", _at("skin/close_o.bmp", os.remove),
         "skin/close_o.bmp", "error", ["Run-time error '53': File not found: "],
         "at the first hover of the close button", 1),
    Case("undersized middle tile", _at("skin/top_a.bmp", lambda p: write(p, bmp(4, 24))),
         "skin/top_a.bmp", "warning", ["4 x 24", "smaller than its 6 x 24 block", "stripes"],
         None, 0),
    Case("undersized left corner", _at("skin/bl_a.bmp", lambda p: write(p, bmp(5, 7))),
         "skin/bl_a.bmp", "warning", ["5 x 7", "smaller than the 7 x 7"], None, 0),
    Case("corrupt bitmap", _at("skin/max_c.bmp", lambda p: write(p, b"BM" + b"\x07" * 60)),
         "skin/max_c.bmp", "error", ["Run-time error '481': Invalid picture"],
         "at the first click of the maximize button", 1),
    # The program's own words for a file cut short, its reason included.
    Case("truncated bitmap", _at("skin/top_a.bmp", cut_in_half),
         "skin/top_a.bmp", "error",
         ["Run-time error '481': Invalid picture: ", "top_a.bmp (pixel data cut short)"],
         "at start-up", 1),
    Case("directory in a file's place", _at("skin/min_o.bmp", replace_with_directory),
         "skin/min_o.bmp", "error", ["Run-time error '53': File not found: ", "(not a regular file)"],
         "at the first hover of the minimize button", 1),
    Case("FIFO in a file's place", _at("skin/tl_p.bmp", replace_with_fifo),
         "skin/tl_p.bmp", "error", ["Run-time error '53': File not found"], "at the first menu", 1,
         linux_words=["(not a regular file)"]),
    Case("oversized icon", _at("skin/icon.bmp", lambda p: write(p, bmp(24, 24))),
         "skin/icon.bmp", "warning", ["24 x 24", "larger than its room 17 x 17", "cut off"],
         None, 0),
    Case("over image wider than the normal one",
         _at("skin/min_o.bmp", lambda p: write(p, bmp(19, 17))),
         "skin/min_o.bmp", "warning",
         ["not the size of the normal image (15 x 17)", "covering 2 px of pctMax"], None, 0),
    Case("missing sound", _at("wav/close.wav", os.remove),
         "wav/close.wav", "warning", ["no such file", "plays nothing", "silent at the first click of "
                                      "the close button"], None, 0),
    Case("corrupt sound", _at("wav/max.wav", lambda p: write(p, b"RIFX not a wave")),
         "wav/max.wav", "warning", ["not a RIFF/WAVE file", "silent at the first click of the "
                                    "maximize button"], None, 0),
    # Both hosts play 24-bit PCM, and both refuse a rate past 384,000 Hz.
    Case("24-bit wave", _at("wav/min.wav", lambda p: write(p, wave(24))),
         "wav/min.wav", "ok", ["0.25 s, PCM 24-bit mono 22050 Hz", "played at"], None, 0),
    Case("wave at 1,000,000 Hz",
         _at("wav/max.wav", lambda p: write(p, wave(16, rate=1000000, seconds=0.05))),
         "wav/max.wav", "warning", ["sample rate outside 1000 to 384000 Hz", "silent at"],
         None, 0),
]


def spoiled_copy(install_dir, into, case):
    """A copy of the default skin (skin/, wav/) under `into`, spoiled by `case`."""
    folder = os.path.join(into, case.name.replace(" ", "-").replace("'", ""))
    for sub in ("skin", "wav"):
        shutil.copytree(os.path.join(install_dir, sub), os.path.join(folder, sub))
    case.spoil(folder)
    return folder


def line_of(output, file):
    for line in output.splitlines():
        if line.startswith(file + ": "):
            return line
    return None


def summary_of(output):
    lines = [line for line in output.splitlines() if line.startswith("summary: ")]
    return lines[-1] if lines else None


class VerdictChecks:
    """The assertions both platforms' tests make; mixed into a TestCase
    that provides run_check(folder, json) -> (returncode, stdout) and says
    whether it runs the Linux build (on_linux)."""

    on_linux = False

    def check_default_skin_runs_to_the_end(self, folder):
        code, out = self.run_check(folder, False)
        self.assertEqual(code, 0, out)
        self.assertRegex(summary_of(out), r"^summary: runs to the end \(")
        lines = [line for line in out.splitlines() if not line.startswith("summary: ")]
        self.assertEqual(len(lines), 26, out)  # 23 bitmaps and 3 sounds
        self.assertEqual([line for line in lines if ": ok: " not in line], [])

    def check_case(self, case, folder):
        verdict, words = case.verdict, list(case.words)
        if self.on_linux:
            words += list(case.linux_words)
        elif case.windows:
            verdict, words = case.windows
        code, out = self.run_check(folder, False)
        line = line_of(out, case.file)
        self.assertIsNotNone(line, out)
        self.assertTrue(line.startswith(f"{case.file}: {verdict}: "), line)
        for text in words:
            self.assertIn(text, line)
        summary = summary_of(out)
        if case.fails_when is None and verdict == "warning":
            self.assertRegex(summary, r"^summary: runs to the end, with 1 warning \(")
        elif case.fails_when is None:
            self.assertRegex(summary, r"^summary: runs to the end \(")
        else:
            self.assertTrue(
                summary.startswith(f"summary: fails {case.fails_when}: {case.file}: Run-time error"),
                summary)
        self.assertEqual(code, case.exit_status, out)

        code_json, text = self.run_check(folder, True)
        import json
        report = json.loads(text)
        self.assertEqual(code_json, code)
        self.assertEqual(report["exit_status"], code)
        entry = [f for f in report["files"] if f["file"] == case.file]
        self.assertEqual(len(entry), 1)
        self.assertEqual(entry[0]["verdict"], verdict)
        self.assertEqual(report["runs_to_the_end"], case.fails_when is None)
        if case.fails_when is None:
            self.assertIsNone(report["fails"])
        else:
            self.assertEqual(report["fails"]["when"], case.fails_when)
            self.assertEqual(report["fails"]["file"], case.file)
        # The plain lines and the JSON agree file by file.
        plain = {line.split(": ")[0]: line.split(": ")[1] for line in out.splitlines()
                 if not line.startswith("summary: ")}
        self.assertEqual(plain, {f["file"]: f["verdict"] for f in report["files"]})
