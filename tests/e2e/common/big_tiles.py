"""Frame tiles as large as the program accepts, for the edge drag's bound:
every tile of the title bar, the bottom bar and the strip replaced by one
valid 24-bit picture of the given size, its file padded with trailing bytes
to the largest file read. Standard library only."""
import os

from common.bad_bitmaps import bmp

# The program's bounds (hosts/files/bitmap_bytes.h): the largest picture and file.
LARGEST_PICTURE = (256, 256)
LARGEST_FILE = 1 << 20

FRAME_TILES = ["tl_a", "top_a", "tr_a", "tl_p", "top_p", "tr_p",
               "bl_a", "bot_a", "br_a", "bl_p", "bot_p", "br_p", "scrool"]


def write_frame_tiles(skin_folder, width, height, names=FRAME_TILES, file_size=LARGEST_FILE):
    """Writes each tile through a temporary name and a rename."""
    data = bmp(width, height)
    data += bytes(max(0, file_size - len(data)))
    for name in names:
        path = os.path.join(skin_folder, name + ".bmp")
        with open(path + ".new", "wb") as f:
            f.write(data)
        os.replace(path + ".new", path)
