#!/usr/bin/env python3
"""The Windows downloads that `make dist-windows` leaves in dist/, checked
as a Windows user would meet them, under Wine in a fresh prefix:

- the zip holds the program folder with README.txt, LICENSE.txt and
  NOTICES.txt, and unpacked, its program runs;
- the executables carry their version block, every icon size and the
  terminal-server flag; the installer asks for no administrator rights;
- signed with a throwaway self-signed certificate made here (the signing
  step of make dist-windows, given a certificate and key), every signature
  verifies with osslsigncode, and a changed byte or a missing signature
  does not;
- a second run gives byte-identical files;
- the installer, run silently, installs for the user, lists an uninstaller
  in the user's apps with version, publisher and size, and puts a Start-menu
  shortcut whose target starts the program; the uninstaller, run silently,
  leaves nothing in the install folder, the shortcut or the uninstall key,
  and keeps only the files a user added.

Usage: check_windows_dist.py <source-root>
Environment: TESK_E2E_ARTIFACTS for failed screenshots.
"""
import os
import re
import atexit
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import zipfile

SOURCE = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else ""
sys.path.insert(0, os.path.join(SOURCE, "packaging"))
sys.path.insert(0, os.path.join(SOURCE, "tests", "e2e", "wine"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

WORK = tempfile.mkdtemp(prefix="tesk-windows-dist-")
atexit.register(shutil.rmtree, WORK, True)  # also when setting up fails
PREFIX = os.path.join(WORK, "prefix")
os.environ["TESK_WINEPREFIX"] = PREFIX
os.environ.setdefault("TESK_WINDOWS_DIST_DIR", os.path.join(SOURCE, "dist", "windows"))

import project  # noqa: E402
import wine_e2e as w  # noqa: E402
from harness import wait_until  # noqa: E402
from pe_file import PeFile, TERMINAL_SERVER_AWARE  # noqa: E402

VERSION = project.version() if SOURCE else ""
TOP = f"Tesk-Skin-{VERSION}"
DIST = os.path.join(SOURCE, "dist")
ZIP = os.path.join(DIST, f"{TOP}-win64.zip")
SETUP = os.path.join(DIST, f"{TOP}-setup.exe")
MAKE_DIST = os.path.join(SOURCE, "packaging", "make_windows_dist.py")
EXECUTABLES = ("Tesk-Skin.exe", "tesk-skin-tool.exe")
ICON_SIZES = [16, 20, 24, 32, 40, 48, 64, 256]
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\TeskSkin"


def expected_files():
    names = list(EXECUTABLES)
    for folder in ("skin", "wav"):
        names += [f"{folder}/{n}" for n in sorted(os.listdir(os.path.join(SOURCE, "install", folder)))]
    return sorted(names + ["README.txt", "LICENSE.txt", "NOTICES.txt"])


def shortcut_target(path):
    """The target path of a Windows shortcut (.lnk): its LinkInfo's local
    base path and common path suffix."""
    with open(path, "rb") as f:
        data = f.read()
    header, flags = struct.unpack_from("<I16xI", data, 0)
    at = header
    if flags & 0x1:  # HasLinkTargetIDList
        size, = struct.unpack_from("<H", data, at)
        at += 2 + size
    if not flags & 0x2:  # HasLinkInfo
        raise ValueError(f"{path} has no link information")
    info = at
    _, info_header, info_flags, _, base_at, _, suffix_at = struct.unpack_from("<7I", data, info)
    if not info_flags & 0x1:
        raise ValueError(f"{path} points at no local path")

    def text(offset, wide):
        start = info + offset
        if wide:
            end = start
            while data[end:end + 2] != b"\0\0":
                end += 2
            return data[start:end].decode("utf-16-le")
        return data[start:data.index(b"\0", start)].decode("mbcs" if os.name == "nt" else "latin-1")

    if info_header >= 0x24:
        base_wide, suffix_wide = struct.unpack_from("<II", data, info + 28)
        return text(base_wide, True) + text(suffix_wide, True)
    return text(base_at, False) + text(suffix_at, False)


def install_tree(folder):
    found = []
    for root, dirs, files in os.walk(folder):
        found += [os.path.relpath(os.path.join(root, f), folder).replace(os.sep, "/") for f in files]
    return sorted(found)


class WindowsDownloads(w.WineTestCase):
    @classmethod
    def setUpClass(cls):
        for path in (ZIP, SETUP):
            if not os.path.isfile(path):
                raise RuntimeError(f"no {path} (make dist-windows first)")
        # A throwaway self-signed code-signing certificate.
        cls.cert, cls.key = os.path.join(WORK, "cert.pem"), os.path.join(WORK, "key.pem")
        subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2",
                        "-subj", "/CN=Tesk Skin throwaway test signing", "-keyout", cls.key,
                        "-out", cls.cert, "-addext", "extendedKeyUsage=codeSigning",
                        "-addext", "keyUsage=digitalSignature"], check=True, capture_output=True)
        programs = os.environ["TESK_WINDOWS_DIST_DIR"]
        cls.signed = os.path.join(WORK, "signed")
        env = {k: v for k, v in os.environ.items() if not k.startswith("TESK_SIGN_")}
        subprocess.run([sys.executable, MAKE_DIST, programs, cls.signed], check=True, capture_output=True,
                       env=dict(env, TESK_SIGN_CERT=cls.cert, TESK_SIGN_KEY=cls.key))
        cls.again = os.path.join(WORK, "again")
        subprocess.run([sys.executable, MAKE_DIST, programs, cls.again], check=True, capture_output=True,
                       env=env)
        cls.home = os.path.join(WORK, "home")
        os.makedirs(cls.home)
        done = subprocess.run(["wineboot", "-i"], env=cls.wine_env(dict(os.environ)), capture_output=True,
                              timeout=300)
        if done.returncode != 0:
            raise RuntimeError("wineboot -i failed: " + done.stderr.decode(errors="replace")[-2000:])
        w.stop_wineserver(PREFIX, cls.wine_env(dict(os.environ)))
        super().setUpClass()

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(WORK, ignore_errors=True)

    @classmethod
    def wine_env(cls, base):
        """Wine in the fresh prefix; no menu entries written into anyone's
        desktop (winemenubuilder off, a private HOME)."""
        env = {k: v for k, v in base.items() if k not in ("WAYLAND_DISPLAY",)}
        env.update(w.wine_env(PREFIX))
        env["WINEDLLOVERRIDES"] = "mscoree,mshtml,winemenubuilder.exe="
        env["HOME"] = cls.home
        return env

    def wine(self, *args, timeout=120):
        return subprocess.run(["wine"] + list(args), env=self.wine_env(self.session.env), capture_output=True,
                              timeout=timeout)

    def registry(self):
        """The uninstall key's values, or None when there is no key."""
        run = self.wine("reg", "query", UNINSTALL_KEY)
        if run.returncode != 0:
            return None
        values = {}
        for line in run.stdout.decode(errors="replace").splitlines():
            found = re.match(r"\s+(\S+)\s+(REG_\w+)\s+(.*)$", line)
            if found:
                values[found.group(1)] = found.group(3).strip()
        return values

    def unix(self, windows_path):
        run = subprocess.run(["winepath", "-u", windows_path], env=self.wine_env(self.session.env),
                             capture_output=True, text=True, timeout=60)
        return run.stdout.strip()

    def start_exe(self, exe):
        app = self.session.launch(["wine", exe], env=self.wine_env({}))
        self.apps.append(app)
        window = self.main_window(app)
        self.wait_painted(window)
        return app, window

    # --- The files.
    def test_1_the_zip_holds_the_program_folder_and_its_texts(self):
        with zipfile.ZipFile(ZIP) as z:
            names = sorted(n[len(TOP) + 1:] for n in z.namelist() if not n.endswith("/"))
            self.assertTrue(all(n.startswith(TOP + "/") for n in z.namelist()), "one top folder")
            self.assertEqual(names, expected_files())
            for name in ("LICENSE", "NOTICES"):
                with open(os.path.join(SOURCE, name), encoding="utf-8") as f:
                    want = f.read().replace("\n", "\r\n").encode("utf-8")
                self.assertEqual(z.read(f"{TOP}/{name}.txt"), want, f"{name}.txt")
            readme = z.read(f"{TOP}/README.txt").decode("utf-8")
            self.assertNotIn("\n", readme.replace("\r\n", ""), "README.txt has bare line feeds")
            self.assertIn(VERSION, readme)
            for part in ("Installing and running", "Reskinning it", "Uninstalling"):
                self.assertIn(part, readme)

    def test_2_versions_icons_and_flags(self):
        with zipfile.ZipFile(ZIP) as z:
            z.extractall(os.path.join(WORK, "pe"))
        folder = os.path.join(WORK, "pe", TOP)
        for exe, description in (("Tesk-Skin.exe", "Ombrix Tesk Skin"),
                                 ("tesk-skin-tool.exe", "Tesk Skin skin tool")):
            with self.subTest(exe=exe):
                pe = PeFile(os.path.join(folder, exe))
                strings = pe.version_strings()
                self.assertEqual((strings.get("FileDescription"), strings.get("OriginalFilename"),
                                  strings.get("ProductName"), strings.get("CompanyName")),
                                 (description, exe, "Ombrix Tesk Skin", "Ombrix"))
                self.assertEqual(pe.icon_sizes(), ICON_SIZES)
                self.assertTrue(pe.dll_characteristics & TERMINAL_SERVER_AWARE, "not --tsaware")
                # No link time: two builds of one source are byte-identical.
                self.assertEqual(pe.time_date_stamp, 0, "the link time is in the header")
        setup = PeFile(SETUP)
        self.assertEqual(setup.version_strings().get("ProductVersion"), VERSION)
        self.assertIn('level="asInvoker"', setup.manifest(), "the installer asks for administrator rights")

    def test_3_signatures_verify_and_a_changed_byte_does_not(self):
        with zipfile.ZipFile(os.path.join(self.signed, f"{TOP}-win64.zip")) as z:
            z.extractall(os.path.join(WORK, "signed-zip"))
        signed = [os.path.join(WORK, "signed-zip", TOP, exe) for exe in EXECUTABLES]
        signed.append(os.path.join(self.signed, f"{TOP}-setup.exe"))
        for path in signed:
            with self.subTest(file=os.path.basename(path)):
                self.assertEqual(self.verify(path), 0)
        spoiled = os.path.join(WORK, "spoiled.exe")
        with open(signed[-1], "rb") as f:
            data = bytearray(f.read())
        data[len(data) // 3] ^= 0x01
        with open(spoiled, "wb") as f:
            f.write(data)
        self.assertNotEqual(self.verify(spoiled), 0, "a changed byte still verifies")
        self.assertNotEqual(self.verify(SETUP), 0, "the unsigned installer verifies")

    def verify(self, path):
        return subprocess.run(["osslsigncode", "verify", "-CAfile", self.cert, "-in", path],
                              capture_output=True).returncode

    def test_4_a_second_run_gives_the_same_files(self):
        for name in (f"{TOP}-win64.zip", f"{TOP}-setup.exe"):
            with open(os.path.join(DIST, name), "rb") as a, open(os.path.join(self.again, name), "rb") as b:
                self.assertTrue(a.read() == b.read(), f"{name} differs between two runs")

    # --- Under Wine.
    def test_5_the_zip_unpacked_runs(self):
        folder = os.path.join(WORK, "unzipped")
        with zipfile.ZipFile(ZIP) as z:
            z.extractall(folder)
        app, window = self.start_exe(os.path.join(folder, TOP, "Tesk-Skin.exe"))
        self.assertEqual(self.x.title(window), w.CAPTION)
        app.stop()

    def install(self):
        run = self.wine(os.path.join(self.signed, f"{TOP}-setup.exe"), "/S")
        self.assertEqual(run.returncode, 0, run.stderr.decode(errors="replace")[-2000:])
        values = self.registry()
        self.assertIsNotNone(values, "no uninstall key")
        return values

    def uninstall(self, values, folder):
        # What the list of apps runs for a silent uninstall. The uninstaller
        # copies itself away and returns at once: wait for its work.
        command = re.match(r'"([^"]+)"\s+(.*)$', values["QuietUninstallString"]).groups()
        run = self.wine(command[0], *command[1].split())
        self.assertEqual(run.returncode, 0)
        wait_until(lambda: self.registry() is None and not os.path.exists(os.path.join(folder, "Uninstall.exe")),
                   60, interval=0.5, what="the uninstaller's end")

    def test_6_silent_install_start_from_the_shortcut_and_silent_uninstall(self):
        values = self.install()
        location = values.get("InstallLocation", "")
        self.assertRegex(location, r"^C:\\users\\[^\\]+\\AppData\\Local\\Programs\\Tesk Skin$",
                         "not a per-user install")
        self.assertEqual((values.get("DisplayName"), values.get("DisplayVersion"), values.get("Publisher")),
                         ("Tesk Skin", VERSION, "Ombrix"))
        self.assertGreater(int(values.get("EstimatedSize", "0"), 16), 1000, "no size (KiB)")
        folder = self.unix(location)
        self.assertEqual(install_tree(folder), sorted(expected_files() + ["Uninstall.exe"]))
        self.assertEqual(self.verify(os.path.join(folder, "Uninstall.exe")), 0, "the uninstaller is unsigned")

        menu = self.unix(location.split("\\AppData\\")[0] +
                         r"\AppData\Roaming\Microsoft\Windows\Start Menu\Programs\Tesk Skin.lnk")
        self.assertTrue(os.path.isfile(menu), "no Start-menu shortcut")
        target = shortcut_target(menu)
        self.assertEqual(target.lower(), (location + "\\Tesk-Skin.exe").lower())
        app, window = self.start_exe(target)
        self.assertEqual(self.x.title(window), w.CAPTION)
        app.stop()

        self.uninstall(values, folder)
        self.assertFalse(os.path.exists(folder), "the install folder is left: %s" % install_tree(folder))
        self.assertFalse(os.path.exists(menu), "the shortcut is left")
        self.assertIsNone(self.registry(), "the uninstall key is left")

    def test_7_the_uninstaller_keeps_what_the_user_added(self):
        values = self.install()
        folder = self.unix(values["InstallLocation"])
        mine = ["notes.txt", "skin/my_tile.bmp"]
        for name in mine:
            with open(os.path.join(folder, name), "w") as f:
                f.write("the user's own")
        self.uninstall(values, folder)
        self.assertEqual(install_tree(folder), mine)


if __name__ == "__main__":
    if not SOURCE:
        print(__doc__)
        sys.exit(2)
    del sys.argv[1:]
    w.run_suite()
