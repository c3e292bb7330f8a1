"""Readers of the application icon's files (PNG and ICO), standard library
only. Each returns RGBA pixel rows (top first) or raises ValueError naming
what is wrong, so a test can tell a file that decodes from one that merely
has the right name."""

import struct
import zlib

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    if len(raw) != height * (stride + 1):
        raise ValueError("image data holds %d bytes, %dx%d wants %d"
                         % (len(raw), width, height, height * (stride + 1)))
    rows = []
    previous = bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - bpp] if i >= bpp else 0
            up = previous[i]
            corner = previous[i - bpp] if i >= bpp else 0
            if kind == 0:
                add = 0
            elif kind == 1:
                add = left
            elif kind == 2:
                add = up
            elif kind == 3:
                add = (left + up) // 2
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                add = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
            else:
                raise ValueError("row %d has filter type %d" % (y, kind))
            line[i] = (line[i] + add) & 0xFF
        rows.append([tuple(line[x * bpp:(x + 1) * bpp]) for x in range(width)])
        previous = line
    return rows


def decode_png(data):
    """RGBA rows of an 8-bit RGBA, non-interlaced PNG (what the icons are)."""
    if not data.startswith(PNG_SIGNATURE):
        raise ValueError("no PNG signature")
    pos, header, idat, ended = 8, None, b"", False
    while pos < len(data):
        if pos + 12 > len(data):
            raise ValueError("a chunk runs past the end of the file")
        length, tag = struct.unpack_from(">I4s", data, pos)
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack_from(">I", data, pos + 8 + length)
        if len(body) != length or zlib.crc32(tag + body) != crc:
            raise ValueError("chunk %r is cut short or fails its CRC" % tag)
        if tag == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
        elif tag == b"IEND":
            ended = True
            break
        pos += 12 + length
    if header is None or not idat or not ended:
        raise ValueError("IHDR, IDAT or IEND missing")
    width, height, depth, colour, compression, filtering, interlace = header
    if (depth, colour, compression, filtering, interlace) != (8, 6, 0, 0, 0):
        raise ValueError("not 8-bit RGBA without interlace (IHDR %r)" % (header,))
    try:
        raw = zlib.decompress(idat)
    except zlib.error as e:
        raise ValueError("image data does not inflate: %s" % e)
    return _unfilter(raw, width, height, 4)


def read_png(path):
    with open(path, "rb") as f:
        return decode_png(f.read())


def _decode_dib(data, width, height):
    """RGBA rows of a 32-bit icon DIB (BGRA, bottom-up, then the AND mask)."""
    if len(data) < 40:
        raise ValueError("DIB header cut short")
    size, w, h2, planes, bpp, compression = struct.unpack_from("<IiiHHI", data, 0)
    if size != 40 or (w, h2) != (width, 2 * height) or planes != 1:
        raise ValueError("DIB header says %dx%d/2, the directory %dx%d" % (w, h2, width, height))
    if bpp != 32 or compression != 0:
        raise ValueError("not 32-bit uncompressed (bpp %d, compression %d)" % (bpp, compression))
    mask_stride = (width + 31) // 32 * 4
    if len(data) != 40 + width * height * 4 + mask_stride * height:
        raise ValueError("DIB of %d bytes, %dx%d in 32 bits with a mask wants %d"
                         % (len(data), width, height, 40 + width * height * 4 + mask_stride * height))
    rows = []
    for y in range(height):
        base = 40 + (height - 1 - y) * width * 4
        rows.append([(data[base + 4 * x + 2], data[base + 4 * x + 1], data[base + 4 * x],
                      data[base + 4 * x + 3]) for x in range(width)])
    return rows


def read_ico(path):
    """[(width, height, bits per pixel, RGBA rows)] of every image of an .ico;
    an image may be a DIB or a PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if len(data) < 6:
        raise ValueError("no ICONDIR")
    reserved, kind, count = struct.unpack_from("<HHH", data, 0)
    if reserved != 0 or kind != 1 or count == 0:
        raise ValueError("not an icon file (reserved %d, type %d, %d images)" % (reserved, kind, count))
    images = []
    for i in range(count):
        if 6 + 16 * (i + 1) > len(data):
            raise ValueError("directory cut short")
        w, h, colours, _, planes, bpp, length, offset = struct.unpack_from("<BBBBHHII", data, 6 + 16 * i)
        width, height = w or 256, h or 256
        body = data[offset:offset + length]
        if len(body) != length:
            raise ValueError("image %d runs past the end of the file" % i)
        rows = decode_png(body) if body.startswith(PNG_SIGNATURE) else _decode_dib(body, width, height)
        if (len(rows[0]), len(rows)) != (width, height):
            raise ValueError("image %d is %dx%d, its entry says %dx%d"
                             % (i, len(rows[0]), len(rows), width, height))
        images.append((width, height, bpp, rows))
    return images
