"""Spoiled skins and what tesk-skin-tool check must say of each, shared by
the Linux test and the Wine test (the Windows build must give the same
verdicts on the same files).

Each case spoils a fresh copy of the default skin and names the file it is
about, the verdict of that file's line, words its line must hold, when the
program fails (None: it runs to the end) and the exit status.
"""
import os
import select
import shutil
import signal
import struct
import subprocess
import time


def bmp(width, height, rgb=(0x40, 0x80, 0xC0)):
    """A bottom-up 24-bit BMP of one colour."""
    row = (width * 3 + 3) // 4 * 4
    pixels = (bytes((rgb[2], rgb[1], rgb[0])) * width + b"\0" * (row - width * 3)) * height
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 0, 0, 0, 0) +
            pixels)


def bmp32(width, height, argb):
    """A bottom-up 32-bit BMP (40-byte header, no compression) whose fourth
    bytes carry alpha: argb(x, y) -> (a, r, g, b)."""
    pixels = b"".join(bytes((b, g, r, a)) for y in range(height) for x in range(width)
                      for a, r, g, b in [argb(x, y)])
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, len(pixels), 0, 0, 0, 0) +
            pixels)


def bmp16(width, height, value=0x7FFF):
    """A bottom-up 16-bit (5-5-5) BMP of one value."""
    row = (width * 2 + 3) // 4 * 4
    pixels = (struct.pack("<H", value) * width + b"\0" * (row - width * 2)) * height
    return (b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, 16, 0, len(pixels), 0, 0, 0, 0) +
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


def rename_to(new_name):
    """Renames the file, keeping it in its folder."""
    return lambda path: os.rename(path, os.path.join(os.path.dirname(path), new_name))


def add_file(name, data):
    return lambda folder: open(os.path.join(folder, *name.split("/")), "wb").write(data)


def both(*spoils):
    def spoil(folder):
        for one in spoils:
            one(folder)
    return spoil


class Case:
    def __init__(self, name, spoil, file, verdict, words, fails_when, exit_status,
                 linux_words=(), windows=None, hint=None, windows_fails=False, fail_file=None):
        self.name, self.spoil, self.file = name, spoil, file
        self.verdict, self.words = verdict, words
        self.fails_when, self.exit_status = fails_when, exit_status
        # Words only the Linux build can say: Wine shows a FIFO to Windows
        # programs as no file at all (and the program says "File not found" too).
        self.linux_words = linux_words
        # (verdict, words) where the Windows build's answer differs: its host plays more.
        self.windows = windows
        # The kind of the hint the file's --json entry carries.
        self.hint = hint
        # The fails_when and exit status do not hold on Windows (its names ignore case).
        self.windows_fails = windows_fails
        # The file that ends the program, when it is not the one the case is about.
        self.fail_file = fail_file or file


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
    # The check's hints: each on the file it names; a skin that still works exits 0.
    Case("name in the wrong case", _at("skin/tl_a.bmp", rename_to("Tl_a.bmp")),
         "skin/Tl_a.bmp", "warning", ["differs from tl_a.bmp only in case", "case-sensitive",
                                      "rename it to tl_a.bmp"],
         "at start-up", 1, hint="case", windows_fails=True, fail_file="skin/tl_a.bmp"),
    Case("near-miss name", _at("skin/scrool.bmp", rename_to("scroll.bmp")),
         "skin/scroll.bmp", "warning", ["never reads", "did you mean scrool.bmp?",
                                        "skin/scrool.bmp, which is missing"],
         "at start-up", 1, hint="unknown", fail_file="skin/scrool.bmp"),
    Case("unknown file beside a full skin", add_file("wav/notes.txt", b"mine"),
         "wav/notes.txt", "warning", ["a file the program never reads"], None, 0, hint="unknown"),
    Case("corner wider than the frame draws", _at("skin/tl_a.bmp", lambda p: write(p, bmp(12, 24))),
         "skin/tl_a.bmp", "warning", ["only its top-left 6 x 24 is ever shown",
                                      "144 of its 12 x 24 pixels never are",
                                      "at the start-up size 465 x 256 or the minimum 287 x 200"],
         None, 0, hint="unseen"),
    Case("tile taller than the bar", _at("skin/top_p.bmp", lambda p: write(p, bmp(6, 30))),
         "skin/top_p.bmp", "warning", ["only its top-left 6 x 24 is ever shown",
                                       "36 of its 6 x 30 pixels never are"],
         None, 0, hint="unseen"),
    Case("transparency that is dropped",
         _at("skin/max_n.bmp", lambda p: write(p, bmp32(15, 17, lambda x, y: (
             0 if x < 3 else 255, 0x20, 0x40, 0x80)))),
         "skin/max_n.bmp", "warning", ["alpha channel is dropped", "51 of its pixels are not "
                                       "opaque"], None, 0, hint="alpha"),
    Case("depth read differently", _at("skin/bot_p.bmp", lambda p: write(p, bmp16(7, 7))),
         "skin/bot_p.bmp", "warning", ["5-bit colour channels", "248 on Linux and 255 on "
                                       "Windows"], None, 0, hint="platforms"),
    Case("dark title bar under the black caption",
         _at("skin/top_a.bmp", lambda p: write(p, bmp(6, 24, (0x30, 0x30, 0x38)))),
         "skin/top_a.bmp", "warning", ["the caption (#000000) lies on it in the active look",
                                       "below the 3.0:1"], None, 0, hint="contrast"),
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
        fails_when, exit_status = case.fails_when, case.exit_status
        if not self.on_linux and case.windows_fails:
            fails_when, exit_status = None, 0
        code, out = self.run_check(folder, False)
        line = line_of(out, case.file)
        self.assertIsNotNone(line, out)
        self.assertTrue(line.startswith(f"{case.file}: {verdict}: "), line)
        for text in words:
            self.assertIn(text, line)
        summary = summary_of(out)
        if fails_when is None and verdict == "warning":
            self.assertRegex(summary, r"^summary: runs to the end, with 1 warning \(")
        elif fails_when is None:
            self.assertRegex(summary, r"^summary: runs to the end \(")
        else:
            self.assertTrue(summary.startswith(
                f"summary: fails {fails_when}: {case.fail_file}: Run-time error"), summary)
        # Warnings never change the exit status of a skin that works.
        self.assertEqual(code, exit_status, out)

        code_json, text = self.run_check(folder, True)
        import json
        report = json.loads(text)
        self.assertEqual(code_json, code)
        self.assertEqual(report["exit_status"], code)
        entry = [f for f in report["files"] if f["file"] == case.file]
        self.assertEqual(len(entry), 1)
        self.assertEqual(entry[0]["verdict"], verdict)
        if case.hint:
            self.assertIn(case.hint, [h["kind"] for h in entry[0]["hints"]], entry[0])
        # Every hint of the line is in the JSON, word for word.
        for hint in entry[0]["hints"]:
            self.assertIn(hint["text"], line)
        self.assertEqual(report["runs_to_the_end"], fails_when is None)
        if fails_when is None:
            self.assertIsNone(report["fails"])
        else:
            self.assertEqual(report["fails"]["when"], fails_when)
            self.assertEqual(report["fails"]["file"], case.fail_file)
        # The plain lines and the JSON agree file by file.
        plain = {line.split(": ")[0]: line.split(": ")[1] for line in out.splitlines()
                 if not line.startswith("summary: ")}
        self.assertEqual(plain, {f["file"]: f["verdict"] for f in report["files"]})


def check_watch_follows_a_changed_tile(test, argv, folder, env=None):
    """Runs `argv` (a watch of `folder`, a skin made by new), replaces its
    top_a.bmp as an editor saves (written elsewhere, renamed over it) and
    expects the check's new line for it, then Ctrl+C ends the watch with 0.
    The timeouts are a safety net, not a measure."""
    watch = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    lines = []

    def read_until(words):
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            if not select.select([watch.stdout], [], [], 1)[0]:
                continue
            line = watch.stdout.readline().decode(errors="replace").replace("\r\n", "\n")
            test.assertTrue(line, f"watch ended early after {lines}")
            lines.append(line)
            if words in line:
                return line
        test.fail(f"no line with {words!r} in {lines}")

    try:
        read_until("watching")
        part = os.path.join(folder, "skin", ".top_a.part")
        with open(part, "wb") as f:
            f.write(bmp(4, 24))
        os.replace(part, os.path.join(folder, "skin", "top_a.bmp"))
        line = read_until("skin/top_a.bmp")
        test.assertTrue(line.startswith("skin/top_a.bmp: warning: 4 x 24"), line)
        read_until("watching")
    finally:
        watch.send_signal(signal.SIGINT)
        try:
            code = watch.wait(timeout=30)
        except subprocess.TimeoutExpired:
            watch.kill()
            code = watch.wait()
    test.assertEqual(code, 0)
