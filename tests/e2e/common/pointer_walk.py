"""The pointer paths of the flood suites: a random walk of single-pixel
steps, the same for a given seed on every run."""
import random

EVERY_WAY = ((1, 0), (-1, 0), (0, 1), (0, -1), (1, 1), (-1, -1))


def walk(seed, start, bound, moves, steps=EVERY_WAY):
    """`moves` points of a random walk of single-pixel steps from `start`
    (x, y), kept within `bound` pixels of it on each axis; every point differs
    from the one before, so each is a movement."""
    rng = random.Random(seed)
    x, y = start
    points = []
    for _ in range(moves):
        dx, dy = rng.choice(steps)
        if abs(x + dx - start[0]) > bound:
            dx = -dx
        if abs(y + dy - start[1]) > bound:
            dy = -dy
        x, y = x + dx, y + dy
        points.append((x, y))
    return points
