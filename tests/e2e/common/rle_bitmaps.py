"""Run-length bitmaps where the platforms' decoders part ways unless the
shared byte checks step in: each case is a small RLE8 or RLE4 file with the
reason the checks give for refusing it, or None where both hosts must draw
it, and draw it alike. Standard library only."""
from common.bad_bitmaps import bmp

# Index 0 is no black: a pixel that no run sets shows which colour each
# decoder leaves there.
PALETTE = [0x3366CC] + [((i * 97) % 256) << 16 | ((i * 53 + 80) % 256) << 8 | (i * 151 + 30) % 256
                        for i in range(1, 16)]
END_OF_LINE, END_OF_BITMAP = [0, 0], [0, 1]


def _rle8(width, height, codes):
    return bmp(width, height, 8, 1, palette=PALETTE, pixels=bytes(codes))


def _rle4(width, height, codes):
    return bmp(width, height, 4, 2, palette=PALETTE, pixels=bytes(codes))


def _rows(row, height=4):
    return row * height


# (name, file bytes, the checks' reason for refusing it or None)
CASES = [
    ("RLE8 rows of runs", _rle8(8, 4, _rows([5, 1, 3, 2] + END_OF_LINE) + END_OF_BITMAP), None),
    ("RLE8 absolute runs of odd and even length",
     _rle8(8, 4, _rows([0, 3, 1, 2, 3, 0, 0, 5, 4, 5, 6, 7, 8, 0] + END_OF_LINE) + END_OF_BITMAP),
     None),
    ("RLE8 delta inside the picture",
     _rle8(8, 4, [2, 1, 0, 2, 3, 1, 3, 2] + END_OF_LINE + [8, 4] + END_OF_BITMAP), None),
    ("RLE8 end of line before the row's end", _rle8(8, 4, _rows([3, 1] + END_OF_LINE)), None),
    ("RLE8 delta to the right edge, then end of line",
     _rle8(8, 4, [4, 1, 0, 2, 4, 0] + END_OF_LINE + [8, 2] + END_OF_BITMAP), None),
    ("RLE8 data ending after an end of line", _rle8(8, 4, [8, 1] + END_OF_LINE + [8, 2, 0, 0]),
     None),
    ("RLE8 bytes after the top row's end of line",
     _rle8(8, 4, _rows([8, 3] + END_OF_LINE) + [5, 5, 5]), None),
    ("RLE4 rows of runs", _rle4(8, 4, _rows([5, 0x12, 3, 0x34] + END_OF_LINE) + END_OF_BITMAP),
     None),
    ("RLE4 absolute runs of odd and even length",
     _rle4(8, 4, _rows([0, 3, 0x12, 0x30, 0, 5, 0x45, 0x67, 0x80, 0] + END_OF_LINE) +
           END_OF_BITMAP), None),
    ("RLE8 absolute run of 250 pixels with 2 bytes of data",
     _rle8(250, 2, [0, 250, 7, 7]), "run-length data cut short"),
    ("RLE8 run past the right edge", _rle8(8, 4, [9, 1] + END_OF_BITMAP),
     "run-length data past the right edge"),
    ("RLE8 absolute run past the right edge",
     _rle8(8, 4, [0, 9] + list(range(1, 10)) + [0] + END_OF_BITMAP),
     "run-length data past the right edge"),
    ("RLE8 delta past the right edge", _rle8(8, 4, [0, 2, 9, 0, 1, 1] + END_OF_BITMAP),
     "run-length delta outside the picture"),
    ("RLE8 delta above the top row", _rle8(8, 4, [0, 2, 0, 4, 1, 1] + END_OF_BITMAP),
     "run-length delta outside the picture"),
    ("RLE8 run cut in two", _rle8(8, 4, [8, 1] + END_OF_LINE + [5]), "run-length data cut short"),
    ("RLE8 data ending after a run", _rle8(8, 4, [8, 1] + END_OF_LINE + [8, 2]),
     "run-length data cut short"),
    ("RLE8 data ending after an absolute run", _rle8(8, 4, [0, 3, 1, 2, 3]),
     "run-length data cut short"),
    ("RLE8 delta cut short", _rle8(8, 4, [8, 1] + END_OF_LINE + [0, 2, 1]),
     "run-length data cut short"),
    ("RLE4 absolute run cut short", _rle4(8, 4, [0, 8, 0x12]), "run-length data cut short"),
    ("RLE4 run past the right edge", _rle4(8, 4, [9, 0x12] + END_OF_BITMAP),
     "run-length data past the right edge"),
]
