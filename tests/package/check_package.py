#!/usr/bin/env python3
"""A distribution's build of the Linux program, checked.

From a read-only copy of the source: configure (a plain release build, no
preset), build, and `cmake --install --strip` into a staging folder
(DESTDIR, prefix /usr); then the staged tree must hold the programs, their
commands, the skin, the sounds, the desktop entry, the icons and the
metainfo, the manual pages and documents, with the skin in share/tesk-skin
where the installed programs find it, hardened; the validators must pass,
and the source must be as it was. Configuring alone shows the hardening
flags give way to a packager's own.

The source is read-only for real, root included (root ignores write bits):
as root, under a read-only bind mount in a private mount namespace, or, where
mounting is not allowed, with the build run as the unprivileged user nobody;
otherwise with the write bits cleared. The source is also compared before
and after, file by file.

Usage: check_package.py <source-root> [<windows-program-folder>]
Environment: TESK_READ_ONLY_BY=nobody takes the unprivileged build even
where a bind mount works.
"""

import hashlib
import os
import shutil
import stat
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools"))
from image_files import read_png  # noqa: E402

SOURCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
WINDOWS_DIST = sys.argv[2] if len(sys.argv) > 2 else ""
PREFIX = "usr"
ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)
PROGRAMS = ("tesk-skin", "tesk-skin-tool")   # the executables of the program folder
NOBODY = 65534


def source_files(root):
    """The files a checkout holds (tracked and not ignored), relative paths."""
    run = subprocess.run(["git", "-C", root, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                         capture_output=True)
    if run.returncode == 0:
        names = [n for n in run.stdout.decode().split("\0") if n]
    else:  # not a git checkout: everything but the build products
        names = []
        for folder, dirs, files in os.walk(root):
            rel = os.path.relpath(folder, root)
            if rel == ".":
                dirs[:] = [d for d in dirs if d not in (".git", "build", "dist")]
            names += [os.path.normpath(os.path.join(rel, f)) for f in files]
    return sorted(n for n in names if os.path.isfile(os.path.join(root, n)))


def snapshot(root):
    """Every file and folder under root with its kind and content digest."""
    seen = {}
    for folder, dirs, files in os.walk(root):
        for name in dirs + files:
            path = os.path.join(folder, name)
            info = os.lstat(path)
            digest = ""
            if stat.S_ISREG(info.st_mode):
                with open(path, "rb") as f:
                    digest = hashlib.sha256(f.read()).hexdigest()
            seen[os.path.relpath(path, root)] = (stat.S_IFMT(info.st_mode), digest)
    return seen


def elf_has_symbols(path):
    """Whether an ELF file still has a .symtab section (not stripped)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"\x7fELF" or data[4] != 2:
        raise ValueError("%s is not a 64-bit ELF file" % path)
    shoff, = struct.unpack_from("<Q", data, 0x28)
    shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
    sections = [struct.unpack_from("<IIQQQQ", data, shoff + i * shentsize) for i in range(shnum)]
    names_at = sections[shstrndx][4]
    for name, kind, *_ in sections:
        end = data.index(b"\0", names_at + name)
        if data[names_at + name:end] == b".symtab":
            return True
    return False


def pe_has_symbols(path):
    """Whether a PE file still has a COFF symbol table (not stripped)."""
    with open(path, "rb") as f:
        data = f.read()
    pe, = struct.unpack_from("<I", data, 0x3C)
    if data[pe:pe + 4] != b"PE\0\0":
        raise ValueError("%s is not a PE file" % path)
    symbols_at, symbol_count = struct.unpack_from("<II", data, pe + 4 + 8)
    return symbols_at != 0 or symbol_count != 0


class ReadOnlySource:
    """Runs commands against a read-only view of a source copy, and says
    which way the view is made read-only."""

    def __init__(self, work, copy):
        self.work, self.copy = work, copy
        self.view = os.path.join(work, "ro")
        os.mkdir(self.view)
        self.user = None
        # TESK_READ_ONLY_BY=nobody tries the fallback where mounting works.
        forced = os.environ.get("TESK_READ_ONLY_BY", "")
        if os.geteuid() != 0:
            self.mode = "write bits cleared"
            self._clear_write_bits()
            self.view = copy
        elif forced != "nobody" and self._bind_mount_works():
            self.mode = "read-only bind mount"
        elif shutil.which("setpriv"):
            self.mode = "unprivileged user nobody"
            self._clear_write_bits()
            self.view = copy
            self.user = NOBODY
        else:
            raise RuntimeError("as root, neither a read-only bind mount nor setpriv is available")

    def _clear_write_bits(self):
        for folder, dirs, files in os.walk(self.copy):
            for name in files + dirs + [""]:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    os.chmod(path, os.stat(path).st_mode & ~0o222)

    def _mounted(self, argv):
        script = 'mount --bind "$1" "$2" && mount -o remount,bind,ro "$2" && shift 2 && exec "$@"'
        return ["unshare", "--mount", "--propagation", "private", "sh", "-c", script, "sh",
                self.copy, self.view] + argv

    def _bind_mount_works(self):
        if not shutil.which("unshare"):
            return False
        probe = os.path.join(self.view, "probe")
        run = subprocess.run(self._mounted(["sh", "-c", 'touch "$0" 2>/dev/null; test ! -e "$0"', probe]),
                             capture_output=True)
        return run.returncode == 0 and not os.path.exists(os.path.join(self.copy, "probe"))

    def writable_folder(self, name):
        path = os.path.join(self.work, name)
        os.mkdir(path)
        if self.user is not None:
            os.chown(path, self.user, self.user)
        return path

    def run(self, argv, env):
        if self.mode == "read-only bind mount":
            argv = self._mounted(argv)
        elif self.user is not None:
            argv = ["setpriv", "--reuid=%d" % self.user, "--regid=%d" % self.user, "--clear-groups"] + argv
        return subprocess.run(argv, env=env, capture_output=True, text=True)

    def write_is_refused(self):
        """Whether writing into the view fails the way the build runs."""
        probe = os.path.join(self.view, "write-probe")
        run = self.run(["sh", "-c", 'touch "$0" 2>/dev/null; test ! -e "$0"', probe], dict(os.environ))
        return run.returncode == 0


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="tesk-package-")
        os.chmod(cls.work, 0o755)  # the unprivileged builder must reach its folders
        cls.copy = os.path.join(cls.work, "source")
        for name in source_files(SOURCE):
            os.makedirs(os.path.dirname(os.path.join(cls.copy, name)), exist_ok=True)
            shutil.copy2(os.path.join(SOURCE, name), os.path.join(cls.copy, name))
        cls.before = snapshot(cls.copy)
        cls.source = ReadOnlySource(cls.work, cls.copy)
        build = cls.source.writable_folder("build")
        cls.stage = cls.source.writable_folder("stage")
        env = dict(os.environ, HOME=cls.work, DESTDIR=cls.stage)
        cls.steps = []
        for argv in (["cmake", "-S", cls.source.view, "-B", build, "-G", "Ninja",
                      "-DCMAKE_BUILD_TYPE=Release", "-DCMAKE_INSTALL_PREFIX=/" + PREFIX],
                     ["cmake", "--build", build],
                     ["cmake", "--install", build, "--strip"]):
            run = cls.source.run(argv, env)
            cls.steps.append((argv, run))
            if run.returncode != 0:
                break
        cls.after = snapshot(cls.copy)

    @classmethod
    def tearDownClass(cls):
        for folder, dirs, files in os.walk(cls.work):
            for name in dirs:
                path = os.path.join(folder, name)
                if not os.path.islink(path):
                    os.chmod(path, 0o755)
        shutil.rmtree(cls.work, ignore_errors=True)

    def staged(self, *parts):
        return os.path.join(self.stage, *parts)

    def test_1_the_source_is_read_only_and_the_build_succeeds(self):
        print("source made read-only by: %s" % self.source.mode, file=sys.stderr)
        self.assertTrue(self.source.write_is_refused(),
                        "a write into the source succeeded (%s)" % self.source.mode)
        for argv, run in self.steps:
            self.assertEqual(run.returncode, 0, "%s failed:\n%s%s" % (" ".join(argv), run.stdout[-4000:],
                                                                      run.stderr[-4000:]))
        self.assertEqual(len(self.steps), 3)

    def test_2_nothing_was_written_into_the_source(self):
        changed = sorted(set(self.before.items()) ^ set(self.after.items()))
        self.assertEqual(changed, [], "the build changed the source")

    def test_3_the_program_folder_and_its_commands(self):
        # Each command is a relative link into the one program folder, which
        # lies in the library folder (lib/ or Debian's lib/<triplet>/).
        folders = set()
        for name in PROGRAMS:
            command = self.staged(PREFIX, "bin", name)
            self.assertTrue(os.path.islink(command), "no command link /usr/bin/" + name)
            link = os.readlink(command)
            self.assertFalse(os.path.isabs(link), "the command link is absolute: " + link)
            program = os.path.realpath(command)
            self.assertEqual(os.path.basename(program), name)
            folder = os.path.relpath(os.path.dirname(program), self.stage)
            folders.add(folder)
            self.assertTrue(folder.startswith(os.path.join(PREFIX, "lib")) and folder.endswith("/tesk-skin"),
                            "the program folder is " + folder)
            self.assertTrue(os.path.isfile(program) and os.access(program, os.X_OK),
                            "no %s in %s" % (name, folder))
            self.assertFalse(elf_has_symbols(program), "the installed %s is not stripped" % name)
        self.assertEqual(len(folders), 1, "the programs lie in different folders: %s" % sorted(folders))
        folder = folders.pop()
        # The skin is architecture-independent data: in share/tesk-skin, none
        # of it in the program folder (which reads it from there).
        self.assertEqual(sorted(n for n in os.listdir(self.staged(folder)) if n in ("skin", "wav")), [],
                         "skin files in the program folder " + folder)
        data = self.staged(PREFIX, "share", "tesk-skin")
        for name in ("skin", "wav"):
            want = sorted(os.listdir(os.path.join(SOURCE, "install", name)))
            got = sorted(os.listdir(os.path.join(data, name)))
            self.assertEqual(got, want, "the installed %s/ differs from install/%s/" % (name, name))
            for file in want:
                with open(os.path.join(SOURCE, "install", name, file), "rb") as a, \
                        open(os.path.join(data, name, file), "rb") as b:
                    self.assertEqual(a.read(), b.read(), "%s/%s differs from the source" % (name, file))

    def test_3b_the_installed_programs_find_the_installed_skin(self):
        # No display needed: the tool checks the default skin it finds, and
        # maps it; the program answers --version from the installed path.
        tool = self.staged(PREFIX, "bin", "tesk-skin-tool")
        run = subprocess.run([tool, "check", self.staged(PREFIX, "share", "tesk-skin")],
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout[-2000:] + run.stderr[-2000:])
        picture = os.path.join(self.work, "map.png")
        run = subprocess.run([tool, "map", "-o", picture], capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, "map of the installed default skin: " + run.stderr[-2000:])
        with open(picture, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n", "map wrote no picture")
        run = subprocess.run([self.staged(PREFIX, "bin", "tesk-skin"), "--version"],
                             capture_output=True, text=True, timeout=30,
                             env=dict(os.environ, DISPLAY="", WAYLAND_DISPLAY=""))
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertTrue(run.stdout.startswith("tesk-skin (Ombrix Tesk Skin) "), run.stdout)

    def test_3c_manual_pages_and_documents(self):
        for page in PROGRAMS:
            path = self.staged(PREFIX, "share", "man", "man1", page + ".1")
            self.assertTrue(os.path.isfile(path), "no manual page " + path)
            run = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", path],
                                 capture_output=True, text=True)
            self.assertEqual((run.returncode, run.stderr), (0, ""), "man --warnings " + path)
        docs = self.staged(PREFIX, "share", "doc", "tesk-skin")
        for name in ("LICENSE", "README.md", "NOTICES"):
            with open(os.path.join(SOURCE, name), "rb") as a, open(os.path.join(docs, name), "rb") as b:
                self.assertEqual(a.read(), b.read(), "the installed %s differs from the source" % name)

    def test_3d_the_optimised_binaries_are_hardened(self):
        folder = os.path.dirname(os.path.realpath(self.staged(PREFIX, "bin", "tesk-skin")))
        for name in PROGRAMS + ("tesk-sound.so",):
            path = os.path.join(folder, name)
            with self.subTest(binary=name):
                dynamic = subprocess.run(["readelf", "-d", "-W", path], capture_output=True,
                                         text=True, check=True).stdout
                segments = subprocess.run(["readelf", "-l", "-W", path], capture_output=True,
                                          text=True, check=True).stdout
                symbols = subprocess.run(["readelf", "--dyn-syms", "-W", path], capture_output=True,
                                         text=True, check=True).stdout
                self.assertIn("GNU_RELRO", segments, "no RELRO")
                self.assertRegex(dynamic, r"\(FLAGS\)\s.*BIND_NOW|\(FLAGS_1\)\s.*NOW", "no BIND_NOW")
                self.assertIn("__stack_chk_fail", symbols, "no stack protector")
                if name in PROGRAMS:  # the audio module calls nothing FORTIFY checks
                    self.assertRegex(symbols, r"__\w+_chk\b", "no fortified call (FORTIFY_SOURCE)")

    def test_3e_a_packagers_flags_win_and_hardening_can_be_turned_off(self):
        # Configure only: what each compile and link would be given.
        cases = [
            ("default", {}, [], ["-fstack-protector-strong", "-D_FORTIFY_SOURCE=2", "-z,relro", "-z,now"],
             []),
            ("packager's own", {"CXXFLAGS": "-O2 -fno-stack-protector -D_FORTIFY_SOURCE=3",
                                "LDFLAGS": "-Wl,-z,norelro"}, [],
             ["-fno-stack-protector", "-D_FORTIFY_SOURCE=3", "-z,norelro", "-z,now"],
             ["-fstack-protector-strong", "-D_FORTIFY_SOURCE=2", "-Wl,-z,relro"]),
            ("turned off", {}, ["-DTESK_HARDENING=OFF"], [],
             ["-fstack-protector-strong", "_FORTIFY_SOURCE", "-z,relro", "-z,now"]),
        ]
        for what, flags, options, present, absent in cases:
            with self.subTest(flags=what):
                build = tempfile.mkdtemp(prefix="flags-", dir=self.work)
                env = {k: v for k, v in os.environ.items() if k not in ("CXXFLAGS", "LDFLAGS")}
                env.update(flags)
                run = subprocess.run(["cmake", "-S", SOURCE, "-B", build, "-G", "Ninja",
                                      "-DCMAKE_BUILD_TYPE=Release"] + options,
                                     env=env, capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, run.stderr[-3000:])
                with open(os.path.join(build, "build.ninja"), encoding="utf-8") as f:
                    lines = f.read()
                program = [line for line in lines.splitlines()
                           if "FLAGS = " in line or "LINK_FLAGS = " in line]
                commands = "\n".join(program)
                for flag in present:
                    self.assertIn(flag, commands)
                for flag in absent:
                    self.assertNotIn(flag, commands)

    def test_4_desktop_entry_icons_and_metainfo(self):
        entry = self.staged(PREFIX, "share", "applications", "tesk-skin.desktop")
        self.assertTrue(os.path.isfile(entry), "no desktop entry")
        run = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual((run.returncode, run.stdout + run.stderr), (0, ""), "desktop-file-validate")
        with open(entry, encoding="utf-8") as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(keys.get("Exec"), "tesk-skin", "the entry runs no installed command")
        self.assertEqual(keys.get("Icon"), "tesk-skin")
        self.assertTrue(keys.get("Keywords"), "the entry has no Keywords")

        for size in ICON_SIZES:
            path = self.staged(PREFIX, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps",
                               "tesk-skin.png")
            rows = read_png(path)
            self.assertEqual((len(rows[0]), len(rows)), (size, size), path)

        folder = self.staged(PREFIX, "share", "metainfo")
        names = os.listdir(folder) if os.path.isdir(folder) else []
        self.assertEqual(len(names), 1, "wants one metainfo file, finds %s" % names)
        metainfo = os.path.join(folder, names[0])
        # With the network checks: no URL that cannot be reached.
        run = subprocess.run(["appstreamcli", "validate", metainfo],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, "appstreamcli validate:\n" + run.stdout + run.stderr)
        root = ElementTree.parse(metainfo).getroot()
        self.assertEqual(names[0], root.findtext("id") + ".metainfo.xml")
        self.assertEqual(root.findtext("launchable"), "tesk-skin.desktop")
        self.assertEqual(root.findtext("project_license"), "MIT")
        self.assertEqual(root.findtext("id"), root.findtext("id").lower(), "the id is not lower case")
        self.assertTrue(root.findall("categories/category") and root.findall("keywords/keyword"),
                        "no categories or keywords")
        with open(os.path.join(SOURCE, "LICENSE"), encoding="utf-8") as f:
            self.assertEqual(f.readline().strip(), "MIT License", "LICENSE is not the MIT licence")

    def test_5_the_windows_folder_is_stripped(self):
        exe = os.path.join(WINDOWS_DIST, "Tesk-Skin.exe")
        if not WINDOWS_DIST or not os.path.exists(exe):
            self.skipTest("the Windows program is not built: " + exe)
        self.assertFalse(pe_has_symbols(exe), exe + " is not stripped")


if __name__ == "__main__":
    if not SOURCE:
        print(__doc__)
        sys.exit(2)
    unittest.main(argv=sys.argv[:1], verbosity=2)
