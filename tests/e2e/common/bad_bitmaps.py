"""Bad skin bitmaps for the end-to-end suites: each kind as a function that
writes it at a path, with the reason and number of the program's run-time
error (481 Invalid picture; 53 File not found where no regular file is),
and the BMP Suite corpus as skin files. Standard library only."""
import os
import socket
import struct


def bmp(width=6, height=24, bits=24, compression=0, colors_used=0, palette=None,
        pixels=None, offset_shift=0):
    """A BMP file with a 40-byte header; pixels default to a pattern that fills
    every row, the palette to a grey ramp for 8 bits and fewer."""
    if palette is None and bits <= 8:
        palette = [(i * 0x010101) & 0xFFFFFF for i in range(colors_used or 1 << bits)][:256]
    palette = palette or []
    if not colors_used and bits <= 8 and len(palette) < 1 << bits:
        colors_used = len(palette)
    if pixels is None:
        stride = (width * bits + 31) // 32 * 4
        pixels = bytes((i * 7 + 1) & 0xFF for i in range(stride * abs(height)))
    table = b"".join(struct.pack("<I", c) for c in palette)
    offset = 14 + 40 + len(table)
    header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, compression, len(pixels),
                         2835, 2835, colors_used, 0)
    return (b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset + offset_shift) +
            header + table + pixels)


def _write(data):
    def make(path):
        with open(path, "wb") as f:
            f.write(data)
    return make


def _cut(data, keep):
    return _write(data[:keep])


def _sparse(path):
    _write(bmp(height=-24))(path)
    os.truncate(path, 1 << 30)


def _socket(path):
    # The socket's file stays after the socket is closed.
    with socket.socket(socket.AF_UNIX) as s:
        s.bind(path)


def _big_tile(path):
    header = bmp(4000, 4000, pixels=b"")
    _write(header)(path)
    os.truncate(path, len(header) + 4000 * 4000 * 3)  # zero pixels, sparse


# (name, make(path), reason[, run-time error number: 481 unless given])
KINDS = [
    ("empty file", _write(b""), "not a BMP file"),
    ("PNG renamed", _write(b"\x89PNG\r\n\x1a\n" + bytes(40)), "not a BMP file"),
    ("header cut short", _cut(bmp(), 30), "header cut short"),
    ("bottom-up pixel data cut short", _cut(bmp(), len(bmp()) - 1), "pixel data cut short"),
    ("top-down pixel data cut short", _cut(bmp(height=-24), len(bmp()) - 20),
     "pixel data cut short"),
    ("bfOffBits past the end", _write(bmp(offset_shift=100000)), "pixel data outside the file"),
    ("RLE8 declaring 16000 x 16000 in 1080 bytes",
     _write(bmp(16000, 16000, 8, 1, colors_used=2, pixels=bytes(1000))),
     "picture of more than 65,536 pixels"),
    ("1 bit declaring 20000 x 20000", _write(bmp(20000, 20000, 1, pixels=bytes(64))),
     "picture wider or higher than 16384 pixels"),
    ("valid 4000 x 4000 24-bit tile (48 MB)", _big_tile, "file larger than 1 MB"),
    ("valid 257 x 256 tile, one column past the bound", _write(bmp(257, 256)),
     "picture of more than 65,536 pixels"),
    ("RLE8 stored top-down",
     _write(bmp(6, -24, 8, 1, pixels=bytes([6, 1, 0, 0] * 24 + [0, 1]))),
     "run-length bitmap stored top-down"),
    ("valid tile padded to a sparse 1 GiB file", _sparse, "file larger than 1 MB"),
    ("FIFO with no writer", lambda path: os.mkfifo(path), "not a regular file", 53),
    ("symlink to /dev/zero", lambda path: os.symlink("/dev/zero", path), "not a regular file", 53),
    ("directory", lambda path: os.mkdir(path), "not a regular file", 53),
    ("socket", _socket, "not a regular file", 53),
]


KINDS = [kind if len(kind) == 4 else kind + (481,) for kind in KINDS]


def corpus_files(corpus):
    """Every .bmp of the BMP Suite's g, q and b folders, as (group, path)."""
    files = []
    for group in ("g", "q", "b"):
        folder = os.path.join(corpus, group)
        files += [(group, os.path.join(folder, name)) for name in sorted(os.listdir(folder))
                  if name.endswith(".bmp")]
    return files


def interleaved(files):
    """The files with the groups mixed, so that batches of them hold good and
    bad files alike (fewer program starts are lost to a refused file)."""
    groups = {}
    for group, path in files:
        groups.setdefault(group, []).append((group, path))
    out = []
    while any(groups.values()):
        for group in ("g", "q", "b"):
            if groups.get(group):
                out.append(groups[group].pop(0))
    return out


def _palette(count):
    """A palette of distinct, saturated colours."""
    return [((i * 97) % 256) << 16 | ((i * 53 + 80) % 256) << 8 | ((i * 151 + 30) % 256)
            for i in range(count)]


def _rle_rows(rows, count, value):
    return bytes([count, value, 0, 0] * rows + [0, 1])


# Odd but valid skin files: tiles smaller and larger than their blocks, 1 x 1
# and very wide buttons, a non-square icon, every bit depth both hosts
# decode to the same pixels (16-bit pixels widen by each decoder's own
# rule), run-length and top-down files. name -> bytes
ODD_SKIN = {
    "min": bmp(1, 1, pixels=bytes([0x20, 0x40, 0xE0, 0])),
    "max": bmp(60, 17, 8, palette=_palette(256)),
    "close": bmp(14, -14, 32),
    "tl": bmp(3, 10),
    "top": bmp(40, 40, 8, 1, palette=_palette(40),
               pixels=b"".join(bytes([40, i, 0, 0]) for i in range(40)) + bytes([0, 1])),
    "tr": bmp(6, 24, 4, 2, palette=_palette(16), pixels=_rle_rows(24, 6, 0x5A)),
    "icon": bmp(30, 12, 1, palette=[0x102030, 0xF0E0A0]),
    "scrool": bmp(15, -15, 8, palette=_palette(256)),
    "bl": bmp(7, 7, 4, palette=_palette(16)),
    "bot": bmp(3, 3, 32),
    "br": bmp(20, -20),
}


def write_odd_skin(skin_folder):
    """Replaces every skin bitmap in skin_folder with its odd counterpart."""
    for name, data in ODD_SKIN.items():
        if name in ("min", "max", "close"):
            targets = [f"{name}_{state}" for state in ("n", "o", "c")]
        elif name in ("icon", "scrool"):
            targets = [name]
        else:
            targets = [f"{name}_a", f"{name}_p"]
        for target in targets:
            with open(os.path.join(skin_folder, target + ".bmp"), "wb") as f:
                f.write(data)
