#!/usr/bin/env python3
"""Writes the default skin (bitmaps and sounds) and the application icon.

Usage:
    python3 tools/make_default_skin.py [OUT] [--icon-dir DIR]

OUT defaults to <repo>/install and receives skin/*.bmp and wav/*.wav;
DIR defaults to <repo>/app/icon and receives the application icon:
tesk-skin-N.png at every size of the hicolor theme, and tesk-skin.ico.

The output is byte-for-byte the same on every run and every machine: all
pixel arithmetic is done in integers, the sounds use only the basic IEEE
float operations (our own sine, no libm), and the PNGs are compressed by our
own deflate so the bytes do not depend on the zlib build.
"""

import argparse
import os
import struct
import wave
import zlib

# ---------------------------------------------------------------------------
# Palette of the look. Everything is a light, cool grey with blue accents.

OUTLINE = (0x90, 0x9B, 0xA5)          # window outline, active
OUTLINE_P = (0xBA, 0xBD, 0xC0)        # window outline, passive

# Title bar, rows 1..22: a gradient from white into a light blue-grey.
# The window icon and the caption buttons are opaque and exist in one look
# only, and they cover rows 3..20; so both looks share those rows, and the
# passive look differs where nothing is drawn over it: the active look has a
# white highlight on top and a blue accent at the foot, the passive look a
# flat top, a grey foot and a lighter outline.
TITLE_MID = ((0xF9, 0xFA, 0xFC), (0xDF, 0xE5, 0xEB))      # rows 3..20
TITLE_HEAD = [(0xFF, 0xFF, 0xFF), (0xFC, 0xFD, 0xFE)]      # rows 1..2
TITLE_FOOT = [(0x9D, 0xBF, 0xE6), (0x6F, 0x9C, 0xD6)]      # rows 21..22
TITLE_HEAD_P = [(0xF5, 0xF6, 0xF7), (0xF7, 0xF8, 0xF9)]
TITLE_FOOT_P = [(0xD9, 0xDA, 0xDB), (0xCF, 0xD0, 0xD1)]

# Bottom bar: light top line, blue-grey body (grey when passive), outline at the bottom.
BOTTOM_LIGHT, BOTTOM_TOP, BOTTOM_LOW = (0xF6, 0xF8, 0xFA), (0xC9, 0xD9, 0xEC), (0xA9, 0xC3, 0xE3)
BOTTOM_LIGHT_P, BOTTOM_TOP_P, BOTTOM_LOW_P = (0xF4, 0xF4, 0xF4), (0xE4, 0xE4, 0xE5), (0xD8, 0xD9, 0xDA)

GLYPH = (0x3C, 0x4A, 0x5A)            # caption glyphs on the plain bar

TITLE_H = 24                          # title bar tiles
CORNER_W = 6
BOTTOM_H = 7                          # bottom bar tiles
RADIUS = 5                            # the window is a rounded rectangle

BUTTON_W, BUTTON_H = 15, 17
BUTTON_Y = 4                          # buttons sit at y 4..20 of the title bar
ICON_SIZE = 17
ICON_Y = 3                            # icon sits at y 3..19 of the title bar


def lerp(a, b, num, den):
    """Integer blend of two colours: num/den of the way from a to b."""
    return tuple((x * (den - num) + y * num + den // 2) // den for x, y in zip(a, b))


def gradient(top, bottom, n):
    """n colours from top to bottom, eased so the light part lasts longer."""
    if n == 1:
        return [top]
    # Halfway between linear and t^2, i.e. (t + t^2) / 2 with t = i/(n-1),
    # kept in integers: ((n-1)*i + i*i) / (2*(n-1)^2).
    den = 2 * (n - 1) * (n - 1)
    return [lerp(top, bottom, (n - 1) * i + i * i, den) for i in range(n)]


# ---------------------------------------------------------------------------
# Anti-aliased shapes, supersampled on an integer grid.
#
# A pixel (x, y) holds S*S samples; sample (i, j) lies at
# ((2*S*x + 2*i + 1) / (2*S), ...), so sample coordinates are the integers
# X = 2*S*x + 2*i + 1 in units of 1/(2*S) px. Shapes are given in whole
# pixels and tested in those units, so no float ever enters the images.

S = 4
U = 2 * S


def in_rrect(X, Y, x0, y0, x1, y1, r):
    """Sample inside the rounded rectangle [x0, x1) x [y0, y1), radius r px."""
    X0, Y0, X1, Y1, R = x0 * U, y0 * U, x1 * U, y1 * U, r * U
    if not (X0 < X < X1 and Y0 < Y < Y1):
        return False
    cx = X0 + R if X < X0 + R else (X1 - R if X > X1 - R else X)
    cy = Y0 + R if Y < Y0 + R else (Y1 - R if Y > Y1 - R else Y)
    return (X - cx) ** 2 + (Y - cy) ** 2 <= R * R


def render(w, h, layers, background=None):
    """Paints layers (test(X, Y), colour(x, y)) in order, the last on top.

    With a background(x, y) colour, returns an opaque RGB image. Without one,
    returns RGBA with the sample coverage as alpha and the colour averaged
    over the covered samples only (straight, not premultiplied)."""
    img = []
    n = S * S
    for y in range(h):
        row = []
        for x in range(w):
            acc = [0, 0, 0]
            covered = 0
            for j in range(S):
                Y = U * y + 2 * j + 1
                for i in range(S):
                    X = U * x + 2 * i + 1
                    c = None
                    for test, colour in reversed(layers):
                        if test(X, Y):
                            c = colour(x, y)
                            break
                    if c is None:
                        if background is None:
                            continue
                        c = background(x, y)
                    covered += 1
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
            if background is not None:
                row.append(tuple((v + n // 2) // n for v in acc))
            elif covered:
                rgb = tuple((v + covered // 2) // covered for v in acc)
                row.append(rgb + ((covered * 255 + n // 2) // n,))
            else:
                row.append((0, 0, 0, 0))
        img.append(row)
    return img


def rrect(x0, y0, x1, y1, r):
    return lambda X, Y: in_rrect(X, Y, x0, y0, x1, y1, r)


def flat(c):
    return lambda x, y: c


def vgrad(y0, y1, top, bottom):
    """Colour function: a vertical gradient over pixel rows y0..y1."""
    span = max(1, y1 - y0)
    return lambda x, y: lerp(top, bottom, min(span, max(0, y - y0)), span)


# ---------------------------------------------------------------------------
# Frame: title bar and bottom bar.

class Look:
    def __init__(self, outline, head, foot, b_light, b_top, b_low):
        self.outline = outline
        middle = gradient(TITLE_MID[0], TITLE_MID[1], TITLE_H - 2 - len(head) - len(foot))
        self.title = [outline] + head + middle + foot + [outline]
        assert len(self.title) == TITLE_H
        self.bottom = [b_light] + gradient(b_top, b_low, BOTTOM_H - 2) + [outline]


ACTIVE = Look(OUTLINE, TITLE_HEAD, TITLE_FOOT, BOTTOM_LIGHT, BOTTOM_TOP, BOTTOM_LOW)
PASSIVE = Look(OUTLINE_P, TITLE_HEAD_P, TITLE_FOOT_P, BOTTOM_LIGHT_P, BOTTOM_TOP_P, BOTTOM_LOW_P)


def outline_share(x, d):
    """How much of pixel (x, d) of a left corner belongs to the outline, in
    samples out of S*S. d counts rows from the outer edge (0 = the edge row).

    The window is clipped to a circle of RADIUS px around (RADIUS, RADIUS);
    the outline is the 1-px ring just inside it. Pixels outside the circle
    are cut away by the window shape, so they count as outline too: that way
    the arc stays dark even where the clip rounds differently from us."""
    if x >= RADIUS or d >= RADIUS:
        return S * S if (x == 0 or d == 0) else 0
    c = RADIUS * U
    inner = (RADIUS - 1) * U
    hits = 0
    for j in range(S):
        Y = U * d + 2 * j + 1
        for i in range(S):
            X = U * x + 2 * i + 1
            if (X - c) ** 2 + (Y - c) ** 2 > inner * inner:
                hits += 1
    return hits


def title_middle(look):
    return [[look.title[y]] * CORNER_W for y in range(TITLE_H)]


def title_left(look):
    img = title_middle(look)
    for y in range(TITLE_H):
        for x in range(CORNER_W):
            if y == TITLE_H - 1:
                continue                       # bottom line stays as is
            share = outline_share(x, y)
            img[y][x] = lerp(look.title[y], look.outline, share, S * S)
    # A faint highlight just inside the left edge, like the white row 1.
    for y in range(RADIUS, TITLE_H - 1):
        img[y][1] = lerp(img[y][1], (0xFF, 0xFF, 0xFF), 1, 2)
    return img


def mirror_x(img):
    return [list(reversed(row)) for row in img]


def bottom_middle(look):
    return [[look.bottom[y]] * BOTTOM_H for y in range(BOTTOM_H)]


def bottom_left(look):
    img = bottom_middle(look)
    for y in range(BOTTOM_H):
        d = BOTTOM_H - 1 - y
        for x in range(BOTTOM_H):
            share = outline_share(x, d)
            img[y][x] = lerp(look.bottom[y], look.outline, share, S * S)
    return img


# ---------------------------------------------------------------------------
# Right-hand strip, tiled vertically inside the 2-px C0C0C0 edge.

def strip():
    cols = [
        (0xA9, 0xB3, 0xBD),   # thin darker line towards the window middle
        (0xFA, 0xFB, 0xFC),   # highlight
    ]
    # A soft bevel: light at the left, gently darker towards the edge.
    cols += gradient((0xEE, 0xF1, 0xF4), (0xD2, 0xD9, 0xE0), 12)
    cols.append((0xC8, 0xCF, 0xD6))    # shade next to the grey edge
    assert len(cols) == 15
    return [list(cols) for _ in range(15)]


# ---------------------------------------------------------------------------
# Window icon: a small stylised pair of windows, a light one behind a blue
# one, i.e. a window wearing a new skin.

BLUE_DARK = (0x1F, 0x57, 0x9E)
BLUE = (0x3A, 0x7F, 0xD0)
BLUE_LIGHT = (0x5C, 0x9C, 0xE6)
BACK_BORDER = (0x6F, 0x98, 0xC9)
BACK_BAND = (0x9E, 0xC0, 0xE8)
BACK_BODY = (0xF2, 0xF6, 0xFB)
FRONT_BODY_TOP = (0xFF, 0xFF, 0xFF)
FRONT_BODY_LOW = (0xDD, 0xE9, 0xF6)


# The drawing is given on a 17 x 17 grid, the size of the window icon in
# the title bar, and rendered at any size N by scaling it by N/17: every size
# of the application icon is this one drawing.
ICON_GRID = ICON_SIZE
APP_ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)   # the hicolor theme's PNGs
# The Windows .ico: every size Windows asks for from 100 to 200 % (20 and
# 40 px are the small icon at 125 and 250 %, 64 px the large one at 200 %).
ICO_SIZES = (16, 20, 24, 32, 40, 48, 64, 256)


def scaled_rrect(x0, y0, x1, y1, r, size):
    """rrect() of a rectangle on the icon grid, for an image of `size` px."""
    g = ICON_GRID
    return lambda X, Y: in_rrect(X * g, Y * g, x0 * size, y0 * size, x1 * size, y1 * size, r * size)


def window_layers(x0, y0, x1, y1, r, band, border, band_top, band_low, body_top, body_low, size):
    """A window glyph on the icon grid: border ring, title band of `band`
    grid rows, a border-coloured line, body below; drawn at `size` px.

    A pixel takes the colour of the grid row under its centre, and the
    gradients run over the centre's exact position, in integers: the centre
    of pixel y lies at c = (2y + 1) * 17 / (2 * size) grid units, which is
    y + 1/2 at the grid's own size."""
    g = ICON_GRID
    band_end = y0 + 1 + band

    def colour(x, y):
        c2 = (2 * y + 1) * g                  # the centre, in 1/(2*size) grid units
        if c2 < 2 * size * band_end:
            num = c2 - size - 2 * size * (y0 + 1)
            den = 2 * size * max(1, band - 1)
            return lerp(band_top, band_low, min(den, max(0, num)), den)
        if c2 < 2 * size * (band_end + 1):
            return border
        num = c2 - size - 2 * size * (band_end + 1)
        den = 2 * size * max(1, y1 - band_end - 3)
        return lerp(body_top, body_low, min(den, max(0, num)), den)

    return [
        (scaled_rrect(x0, y0, x1, y1, r, size), flat(border)),
        (scaled_rrect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1, size), colour),
    ]


def icon_layers(size):
    """A light window behind a blue one, on the icon grid, at `size` px."""
    back = window_layers(1, 1, 12, 12, 2, 2, BACK_BORDER, BACK_BAND, BACK_BAND, BACK_BODY, BACK_BODY, size)
    front = window_layers(5, 5, 16, 16, 2, 2, BLUE_DARK, BLUE_LIGHT, BLUE, FRONT_BODY_TOP, FRONT_BODY_LOW,
                          size)
    return back + front


def icon_bmp():
    rows = ACTIVE.title[ICON_Y:ICON_Y + ICON_SIZE]
    return render(ICON_SIZE, ICON_SIZE, icon_layers(ICON_SIZE), lambda x, y: rows[y])


def icon_rgba(size):
    return render(size, size, icon_layers(size))


# ---------------------------------------------------------------------------
# Caption buttons.

# 7 x 7 glyphs, '#' full ink, '+' a soft edge pixel.
GLYPHS = {
    "min": [
        ".......",
        ".......",
        ".......",
        ".......",
        ".......",
        "#######",
        "#######",
    ],
    "max": [
        "#######",
        "#######",
        "#.....#",
        "#.....#",
        "#.....#",
        "#.....#",
        "#######",
    ],
    "close": [
        "#+...+#",
        "+#+.+#+",
        ".+#+#+.",
        "..+#+..",
        ".+#+#+.",
        "+#+.+#+",
        "#+...+#",
    ],
}
GLYPH_X, GLYPH_Y = 4, 5
SOFT = (1, 2)   # share of ink in a '+' pixel

# state -> (border, fill top, fill bottom, ink); None box = plain bar.
BLUE_STATES = {
    "n": (None, None, None, GLYPH),
    "o": ((0x6E, 0xA0, 0xD8), (0xF0, 0xF7, 0xFF), (0xC9, 0xE0, 0xF8), (0x1E, 0x4C, 0x86)),
    "c": ((0x22, 0x50, 0x8E), (0x2C, 0x62, 0xAA), (0x4A, 0x86, 0xCC), (0xFF, 0xFF, 0xFF)),
}
RED_STATES = {
    "n": (None, None, None, GLYPH),
    "o": ((0xB4, 0x34, 0x2A), (0xF2, 0x7C, 0x70), (0xDA, 0x48, 0x3C), (0xFF, 0xFF, 0xFF)),
    "c": ((0x7E, 0x1C, 0x14), (0xA2, 0x26, 0x1C), (0xC2, 0x3C, 0x30), (0xFF, 0xFF, 0xFF)),
}


def button(kind, state):
    states = RED_STATES if kind == "close" else BLUE_STATES
    border, top, bottom, ink = states[state]
    rows = ACTIVE.title[BUTTON_Y:BUTTON_Y + BUTTON_H]
    layers = []
    if border is not None:
        layers = [
            (rrect(0, 0, BUTTON_W, BUTTON_H, 3), flat(border)),
            (rrect(1, 1, BUTTON_W - 1, BUTTON_H - 1, 2), vgrad(1, BUTTON_H - 2, top, bottom)),
        ]
    img = render(BUTTON_W, BUTTON_H, layers, lambda x, y: rows[y])
    dy = 1 if state == "c" else 0   # pressed: the glyph sinks by a pixel
    for gy, line in enumerate(GLYPHS[kind]):
        for gx, ch in enumerate(line):
            x, y = GLYPH_X + gx, GLYPH_Y + gy + dy
            if ch == "#":
                img[y][x] = ink
            elif ch == "+":
                img[y][x] = lerp(img[y][x], ink, *SOFT)
    return img


# ---------------------------------------------------------------------------
# File formats.

def bmp_bytes(img):
    """24-bit uncompressed BMP, bottom-up, rows padded to 4 bytes."""
    h, w = len(img), len(img[0])
    pad = b"\0" * ((4 - w * 3 % 4) % 4)
    data = bytearray()
    for row in reversed(img):
        for r, g, b in row:
            data += bytes((b, g, r))
        data += pad
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    head = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return head + info + bytes(data)


# Deflate (RFC 1951) with the fixed Huffman codes and a greedy match against
# the last place each 3-byte string was seen. Our own code, so the bytes are
# the same on every machine (zlib's own output differs between its builds).

LENGTH_BASE = (3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99,
               115, 131, 163, 195, 227, 258)
LENGTH_EXTRA = (0,) * 8 + (1,) * 4 + (2,) * 4 + (3,) * 4 + (4,) * 4 + (5,) * 4 + (0,)
DIST_BASE = (1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537,
             2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577)
DIST_EXTRA = (0, 0, 0, 0) + tuple(n for n in range(1, 14) for _ in (0, 1))
WINDOW = 32768
MAX_MATCH = 258


def reverse_bits(code, n):
    return int(format(code, "0%db" % n)[::-1], 2)


def fixed_literal_codes():
    """(code with its bits reversed, length) of literal/length symbols 0..287."""
    codes = []
    for v in range(288):
        if v < 144:
            code, n = 0x30 + v, 8
        elif v < 256:
            code, n = 0x190 + v - 144, 9
        elif v < 280:
            code, n = v - 256, 7
        else:
            code, n = 0xC0 + v - 280, 8
        codes.append((reverse_bits(code, n), n))
    return codes


LITERAL_CODES = fixed_literal_codes()


def deflate_fixed(data):
    out = bytearray()
    acc, nbits = 0, 0

    def put(value, n):   # n bits, least significant first
        nonlocal acc, nbits
        acc |= value << nbits
        nbits += n
        while nbits >= 8:
            out.append(acc & 0xFF)
            acc >>= 8
            nbits -= 8

    def symbol(v):
        put(*LITERAL_CODES[v])

    put(1, 1)     # the last block
    put(1, 2)     # fixed Huffman codes
    last = {}
    i, n = 0, len(data)
    while i < n:
        length = 0
        if i + 3 <= n:
            key = data[i:i + 3]
            start = last.get(key)
            last[key] = i
            if start is not None and i - start <= WINDOW:
                length = 3
                limit = min(MAX_MATCH, n - i)
                while length < limit and data[start + length] == data[i + length]:
                    length += 1
        if length < 3:
            symbol(data[i])
            i += 1
            continue
        distance = i - start
        code = max(c for c, base in enumerate(LENGTH_BASE) if base <= length)
        symbol(257 + code)
        put(length - LENGTH_BASE[code], LENGTH_EXTRA[code])
        code = max(c for c, base in enumerate(DIST_BASE) if base <= distance)
        put(reverse_bits(code, 5), 5)
        put(distance - DIST_BASE[code], DIST_EXTRA[code])
        for j in range(i + 1, min(i + length, n - 2)):
            last[data[j:j + 3]] = j
        i += length
    symbol(256)   # end of block
    if nbits:
        out.append(acc & 0xFF)
    return bytes(out)


def zlib_stream(data):
    return b"\x78\x01" + deflate_fixed(data) + struct.pack(">I", zlib.adler32(data))


def png_bytes(rgba):
    """RGBA PNG, 8 bits a channel, no filter."""
    h, w = len(rgba), len(rgba[0])
    raw = bytearray()
    for row in rgba:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib_stream(bytes(raw)))
            + chunk(b"IEND", b""))


def ico_dib(rgba):
    """One icon image as a 32-bit BGRA DIB (straight alpha) with its AND mask:
    pixels less than half covered are masked out for the displays that
    ignore alpha."""
    h, w = len(rgba), len(rgba[0])
    xor = bytearray()
    mask = bytearray()
    mask_stride = ((w + 31) // 32) * 4
    for y in reversed(range(h)):
        line = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(rgba[y]):
            xor += bytes((b, g, r, a))
            if a < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        mask += line
    info = struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    return info + bytes(xor) + bytes(mask)


def ico_bytes(images):
    """An .ico of the given RGBA images in 32-bit colour: DIBs below 256 px,
    and the 256 px image as a PNG, the way Windows stores that size."""
    head = struct.pack("<HHH", 0, 1, len(images))
    entries, bodies = b"", b""
    offset = len(head) + 16 * len(images)
    for rgba in images:
        size = len(rgba)
        body = png_bytes(rgba) if size >= 256 else ico_dib(rgba)
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(body), offset)
        bodies += body
        offset += len(body)
    return head + entries + bodies


# ---------------------------------------------------------------------------
# Sounds: short, soft, and without clicks.

RATE = 44100
PEAK = 8231            # 32767 * 10^(-12/20): -12 dBFS
PI = 3.141592653589793
TWO_PI = 2 * PI


def sine(x):
    """sin(x) from +, -, *, / only, so every machine gets the same bits."""
    x -= TWO_PI * round(x / TWO_PI)
    term = x
    total = x
    x2 = x * x
    for k in range(1, 14):
        term *= -x2 / ((2 * k) * (2 * k + 1))
        total += term
    return total


def bell(buf, start, freq, tau, gain=1.0):
    """A soft chime from `start` s: fundamental plus two faster-decaying
    partials, 5 ms attack, exponential decay with time constant tau s."""
    first = int(start * RATE)
    attack = int(0.005 * RATE)
    partials = ((1.0, 1.0, 1.0), (2.0, 0.28, 0.55), (3.0, 0.08, 0.35))
    for mult, amp, life in partials:
        step = TWO_PI * freq * mult / RATE
        decay = 1.0 - 1.0 / (tau * life * RATE)
        env = gain * amp
        phase = 0.0
        for n in range(first, len(buf)):
            k = n - first
            a = env * (k / attack if k < attack else 1.0)
            buf[n] += a * sine(phase)
            phase += step
            env *= decay


def thock(buf):
    """A soft low knock: a sine falling from 300 to 150 Hz with a quick
    decay, and a little low-passed noise for the hit."""
    freq, env, phase = 300.0, 1.0, 0.0
    attack = int(0.003 * RATE)
    seed = 12345
    noise = 0.0
    for n in range(len(buf)):
        a = env * (n / attack if n < attack else 1.0)
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        white = seed / 0x3FFFFFFF - 1.0
        noise += 0.08 * (white - noise)
        buf[n] += a * (sine(phase) + 0.6 * noise * env)
        phase += TWO_PI * freq / RATE
        freq = 150.0 + (freq - 150.0) * 0.9992
        env *= 0.99935


def finish(buf):
    """Fades the ends, scales the peak to -12 dBFS, returns 16-bit PCM."""
    fade_in, fade_out = int(0.002 * RATE), int(0.025 * RATE)
    n = len(buf)
    for i in range(fade_in):
        buf[i] *= i / fade_in
    for i in range(fade_out):
        buf[n - 1 - i] *= i / fade_out
    peak = max(abs(v) for v in buf)
    scale = PEAK / peak
    return b"".join(struct.pack("<h", int(round(v * scale))) for v in buf)


def sound(name):
    if name == "max":        # rising: G5 then C6
        buf = [0.0] * int(0.32 * RATE)
        bell(buf, 0.0, 783.99, 0.07)
        bell(buf, 0.085, 1046.50, 0.09)
    elif name == "min":      # falling: C6 then G5
        buf = [0.0] * int(0.32 * RATE)
        bell(buf, 0.0, 1046.50, 0.07)
        bell(buf, 0.085, 783.99, 0.09)
    else:                    # close
        buf = [0.0] * int(0.18 * RATE)
        thock(buf)
    return finish(buf)


def write_wav(path, pcm):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm)


# ---------------------------------------------------------------------------

def skin_images():
    images = {
        "icon": icon_bmp(),
        "scrool": strip(),
    }
    for kind in ("min", "max", "close"):
        for state in ("n", "o", "c"):
            images["%s_%s" % (kind, state)] = button(kind, state)
    for suffix, look in (("a", ACTIVE), ("p", PASSIVE)):
        left = title_left(look)
        images["tl_" + suffix] = left
        images["top_" + suffix] = title_middle(look)
        images["tr_" + suffix] = mirror_x(left)
        bl = bottom_left(look)
        images["bl_" + suffix] = bl
        images["bot_" + suffix] = bottom_middle(look)
        images["br_" + suffix] = mirror_x(bl)
    return images


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def main():
    repo = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ap = argparse.ArgumentParser(description="Write the default skin, sounds and application icon.")
    ap.add_argument("out", nargs="?", default=os.path.join(repo, "install"),
                    help="folder that receives skin/ and wav/ (default: <repo>/install)")
    ap.add_argument("--icon-dir", default=os.path.join(repo, "app", "icon"),
                    help="folder for the application icon (default: <repo>/app/icon)")
    args = ap.parse_args()

    skin_dir = os.path.join(args.out, "skin")
    wav_dir = os.path.join(args.out, "wav")
    for d in (skin_dir, wav_dir, args.icon_dir):
        os.makedirs(d, exist_ok=True)

    for name, img in sorted(skin_images().items()):
        write(os.path.join(skin_dir, name + ".bmp"), bmp_bytes(img))
    for name in ("close", "max", "min"):
        write_wav(os.path.join(wav_dir, name + ".wav"), sound(name))
    icons = {size: icon_rgba(size) for size in sorted(set(APP_ICON_SIZES) | set(ICO_SIZES))}
    for size in APP_ICON_SIZES:
        write(os.path.join(args.icon_dir, "tesk-skin-%d.png" % size), png_bytes(icons[size]))
    write(os.path.join(args.icon_dir, "tesk-skin.ico"), ico_bytes([icons[size] for size in ICO_SIZES]))


if __name__ == "__main__":
    main()
