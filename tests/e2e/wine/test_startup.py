"""Tesk-Skin.exe under Wine at start-up: centred at its design size (also ten
started at once), the versioned caption read back from its own version
resource, the frame the runtime composed, the rounded shape, the icon; and
the version block itself."""
import os
import shutil
import struct
import unittest

from wine_e2e import (CAPTION, DIST, EXE, PRODUCT, START_SIZE, TITLE_HEIGHT, WineTestCase,
                      main, require_program)
from harness.x11 import CreatedWindows


def version_block(exe):
    """The fixed file info and the strings of the version resource, read from
    the file's bytes: the VS_VERSIONINFO structure is found by its key."""
    with open(exe, "rb") as f:
        data = f.read()
    key = "VS_VERSION_INFO".encode("utf-16-le")
    start = data.find(key)
    if start < 0:
        return None
    block_start = start - 6  # wLength, wValueLength, wType come before the key
    length = struct.unpack_from("<H", data, block_start)[0]
    block = data[block_start:block_start + length]
    fixed = block.find(struct.pack("<I", 0xFEEF04BD))
    file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<IIII", block, fixed + 8)
    info = {"FileVersionNumbers": (file_ms >> 16, file_ms & 0xFFFF, file_ls >> 16,
                                   file_ls & 0xFFFF),
            "ProductVersionNumbers": (product_ms >> 16, product_ms & 0xFFFF, product_ls >> 16,
                                      product_ls & 0xFFFF)}

    def read_structs(offset, end, depth):
        # Each entry: wLength, wValueLength, wType, key (UTF-16, NUL), padding
        # to 32 bits, value, padding, children.
        while offset + 6 <= end:
            length, value_length, kind = struct.unpack_from("<HHH", block, offset)
            if length == 0:
                break
            key_end = offset + 6
            while block[key_end:key_end + 2] != b"\0\0":
                key_end += 2
            name = block[offset + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if depth == 2 and kind == 1:
                text = block[value_at:value_at + 2 * value_length].decode("utf-16-le")
                info[name] = text.rstrip("\0")
            elif depth == 1 and name == "Translation":
                info["Translation"] = struct.unpack_from("<HH", block, value_at)
            elif depth == 1:
                info["StringTable"] = name
            if depth < 2:
                child = value_at + (value_length if kind == 0 else 2 * value_length)
                child = (child + 3) & ~3
                read_structs(child, offset + length, depth + 1)
            offset = (offset + length + 3) & ~3

    top_children = (fixed + 52 + 3) & ~3  # VS_FIXEDFILEINFO is 52 bytes
    read_structs(top_children, len(block), 0)
    return info


class VersionResourceTest(unittest.TestCase):
    def test_the_version_block_says_what_the_build_says(self):
        require_program()
        info = version_block(EXE)
        self.assertIsNotNone(info, "no VS_VERSION_INFO in the executable")
        expected = {
            "FileVersionNumbers": (1, 0, 0, 0), "ProductVersionNumbers": (1, 0, 0, 0),
            "FileVersion": "1.00", "ProductVersion": "1.00", "ProductName": PRODUCT,
            "InternalName": "Tesk-Skin", "OriginalFilename": "Tesk-Skin.exe",
            "CompanyName": "Ombrix", "LegalCopyright": "Copyright (c) 2026 Ombrix",
            "StringTable": "040904B0", "Translation": (0x0409, 1200),
        }
        self.assertEqual({k: info.get(k) for k in expected}, expected)


class StartupTest(WineTestCase):
    def test_window_geometry_caption_frame_and_shape(self):
        app, window = self.start()
        w, h = START_SIZE
        sw, sh = self.session.size
        # Centred on the screen at 6975 x 3840 twips.
        self.x.wait_geometry(window, ((sw - w) // 2, (sh - h) // 2, w, h))
        # The caption is read back from the executable's version resource.
        self.assertEqual(self.x.title(window), CAPTION)
        self.assertNotIn("_NET_WM_STATE_MAXIMIZED_VERT", self.x.net_wm_state(window))
        # The system shows no frame of its own: the window manager's frame
        # around the client is the client's size (no title bar, no border).
        self.wait_frame(window, self.reference(), what="the start-up frame and shape")

        # The caption is drawn: dark text and its grey shadow in the title bar's middle.
        image = self.window_image(window)
        middle = image.colors((w // 2 - 40, 2, 80, TITLE_HEIGHT - 4))
        self.assertTrue(any(max(p) < 0x50 for p in middle), "no caption text in the title bar")
        self.assertIn((0x80, 0x80, 0x80), middle, "no grey caption shadow")
        self.assertTrue(app.running())

    def test_the_x_window_is_made_at_the_design_size(self):
        # Made at 1 x 1 and sized afterwards, the X window could be given
        # back that first geometry by a busy window manager's answer to the
        # map (one start in a few of ten at once came up at the minimum size).
        created = CreatedWindows(self.session.display, self.session.workdir)
        try:
            app, window = self.start()
        finally:
            made = created.stop()
        w, h = START_SIZE
        sw, sh = self.session.size
        self.assertEqual(made.get(window), ((sw - w) // 2, (sh - h) // 2, w, h))

    def test_ten_programs_started_at_once_open_at_the_design_size(self):
        apps = [self.launch() for _ in range(10)]
        windows = [self.main_window(app) for app in apps]
        for window in windows:
            self.wait_painted(window, timeout=30)
        # Every start has shown its first frame; none was sized on the way.
        sizes = [self.x.info(window).rect[2:] for window in windows]
        self.assertEqual(sizes, [START_SIZE] * 10)

    def test_the_window_has_the_executables_icon(self):
        app, window = self.start()
        self.assertIn((32, 32), self.x.icon_sizes(window))

    def test_runs_from_a_folder_outside_the_code_page(self):
        # The program reads its skin from its own folder, with a name in
        # Cyrillic: the wide-character calls find the files.
        folder = os.path.join(self.session.workdir, "Программа")
        shutil.copytree(DIST, folder)
        app, window = self.start(os.path.join(folder, "Tesk-Skin.exe"))
        self.wait_frame(window, self.reference(), what="the frame from a Cyrillic folder")


if __name__ == "__main__":
    main()
