"""RGB images read from PPM (what ImageMagick and the composite helper write)
and written as PNG (to look at), with pixel access and region comparison."""
import struct
import zlib


class RgbImage:
    def __init__(self, width, height, data):
        self.width = width
        self.height = height
        self.data = bytes(data)  # rows of r, g, b bytes

    @staticmethod
    def from_ppm(blob):
        """Parses a binary PPM (P6, maxval 255)."""
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise ValueError("not an 8-bit binary PPM")
        width, height = int(fields[1]), int(fields[2])
        pos += 1  # the single whitespace after maxval
        data = blob[pos:pos + width * height * 3]
        if len(data) != width * height * 3:
            raise ValueError("truncated PPM")
        return RgbImage(width, height, data)

    @staticmethod
    def load_ppm(path):
        with open(path, "rb") as f:
            return RgbImage.from_ppm(f.read())

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def crop(self, x, y, w, h):
        if x < 0 or y < 0 or x + w > self.width or y + h > self.height:
            raise ValueError(f"crop {w}x{h}+{x}+{y} outside {self.width}x{self.height}")
        rows = [self.data[((y + r) * self.width + x) * 3:((y + r) * self.width + x + w) * 3]
                for r in range(h)]
        return RgbImage(w, h, b"".join(rows))

    def differences(self, other, region=None, exclude=(), limit=10):
        """Pixels where the two images differ, as (x, y, mine, theirs), at most
        `limit` of them plus the total count. `region` (x, y, w, h) limits the
        comparison; rectangles in `exclude` are skipped."""
        if (self.width, self.height) != (other.width, other.height):
            raise ValueError(f"sizes differ: {self.width}x{self.height} and "
                             f"{other.width}x{other.height}")
        rx, ry, rw, rh = region or (0, 0, self.width, self.height)
        found, count = [], 0
        for y in range(ry, ry + rh):
            for x in range(rx, rx + rw):
                if any(ex <= x < ex + ew and ey <= y < ey + eh for ex, ey, ew, eh in exclude):
                    continue
                a, b = self.pixel(x, y), other.pixel(x, y)
                if a != b:
                    count += 1
                    if len(found) < limit:
                        found.append((x, y, a, b))
        return found, count

    def colors(self, region=None):
        rx, ry, rw, rh = region or (0, 0, self.width, self.height)
        return {self.pixel(x, y) for y in range(ry, ry + rh) for x in range(rx, rx + rw)}

    def save_png(self, path):
        raw = b"".join(b"\x00" + self.data[y * self.width * 3:(y + 1) * self.width * 3]
                       for y in range(self.height))

        def chunk(kind, body):
            return (struct.pack(">I", len(body)) + kind + body +
                    struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))
        png = (b"\x89PNG\r\n\x1a\n" +
               chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)) +
               chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
        with open(path, "wb") as f:
            f.write(png)
