"""Holding a window shown at a device scale against the 96-dpi composite:
a device pixel shows the logical pixel it falls in (as the program composes
at a scale), the tiles are that pixel's colour, and text drawn at the
device's resolution is not made of whole logical pixels."""
import math


def logical(device, factor):
    """The logical pixel a device pixel shows."""
    return math.floor(device / factor + 1e-9)


def well_inside(ref, x, y):
    """A logical pixel whose neighbours all lie in the shape too: at a
    fractional factor the platform may round the shape's edges its own way."""
    return all(ref.in_shape(x + dx, y + dy) for dx in (-1, 0, 1) for dy in (-1, 0, 1))


def in_rects(rects, x, y):
    return any(rx <= x < rx + rw and ry <= y < ry + rh for rx, ry, rw, rh in rects)


def tile_mismatches(shot, ref, factor, labels):
    """Device pixels of `shot` outside the `labels` (logical rectangles)
    that do not show the reference's pixel they stand for."""
    width, height = ref.image.width, ref.image.height
    checked = [[well_inside(ref, x, y) and not in_rects(labels, x, y) for x in range(width)]
               for y in range(height)]
    wrong = []
    for y in range(shot.height):
        ly = logical(y, factor)
        if ly >= height:
            continue
        for x in range(shot.width):
            lx = logical(x, factor)
            if lx < width and checked[ly][lx] and shot.pixel(x, y) != ref.image.pixel(lx, ly):
                wrong.append((x, y))
    return wrong


def shape_mismatches(shot, ref, factor, root):
    """At a whole factor, the device pixels whose logical pixel lies outside
    the shape and that do not show the root window behind (`root`): the
    shape is the 96-dpi one scaled exactly."""
    wrong = []
    for y in range(shot.height):
        for x in range(shot.width):
            if not ref.in_shape(logical(x, factor), logical(y, factor)) and \
                    shot.pixel(x, y) != root:
                wrong.append((x, y))
    return wrong


def device_area(rects, factor):
    """The device pixels wholly inside the union's bounds of logical rects."""
    lx = min(r[0] for r in rects)
    ly = min(r[1] for r in rects)
    rx = max(r[0] + r[2] for r in rects)
    ry = max(r[1] + r[3] for r in rects)
    x, y = math.ceil(lx * factor), math.ceil(ly * factor)
    return x, y, math.floor(rx * factor) - x, math.floor(ry * factor) - y


def split_pixels(shot, area, factor):
    """Of the neighbouring device pixels in `area` that show one logical
    pixel, the share that differ: none for a scaled-up 96-dpi image."""
    x0, y0, w, h = area
    same = differ = 0
    for y in range(y0, y0 + h - 1):
        for x in range(x0, x0 + w - 1):
            for nx, ny in ((x + 1, y), (x, y + 1)):
                if (logical(nx, factor), logical(ny, factor)) == \
                        (logical(x, factor), logical(y, factor)):
                    same += 1
                    differ += shot.pixel(x, y) != shot.pixel(nx, ny)
    return differ / same if same else 0.0
