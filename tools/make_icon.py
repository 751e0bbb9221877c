#!/usr/bin/env python3
"""Draws the game's icon: the runner, half red and half blue, leaping from a red ledge to a blue one
on a night sky, with the trail of its jump. Writes a PNG (no libraries beyond Python's own).

Usage: tools/make_icon.py OUT.png [SIZE]
"""
import math
import struct
import sys
import zlib

SKY_TOP = (0.10, 0.13, 0.27)
SKY_BOTTOM = (0.20, 0.27, 0.46)
RED = (0.90, 0.22, 0.25)
BLUE = (0.20, 0.52, 0.95)
TRAIL = (1.0, 0.93, 0.75)


def rounded_box(x, y, cx, cy, hw, hh, r):
    """Signed distance to a rounded box (negative inside)."""
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def shade(x, y):
    """The colour at (x, y) in [0, 1]^2 (y down), with its coverage; None outside the icon."""
    if rounded_box(x, y, 0.5, 0.5, 0.47, 0.47, 0.12) > 0:
        return None
    t = y
    color = tuple(a + (b - a) * t for a, b in zip(SKY_TOP, SKY_BOTTOM))
    # Ledges: red on the left, lower; blue on the right, higher.
    if rounded_box(x, y, 0.22, 0.84, 0.22, 0.07, 0.02) < 0:
        color = RED
    if rounded_box(x, y, 0.80, 0.70, 0.20, 0.07, 0.02) < 0:
        color = BLUE
    # The jump's trail: dots along an arc from the red ledge towards the runner.
    for i in range(6):
        s = i / 6.0
        px = 0.18 + 0.34 * s
        py = 0.74 - 0.42 * math.sin(s * math.pi * 0.62)
        radius = 0.012 + 0.018 * s
        if math.hypot(x - px, y - py) < radius:
            color = TRAIL
    # The runner: a ball split along its diagonal into its two colours, with a light rim.
    rx, ry, rr = 0.64, 0.36, 0.14
    d = math.hypot(x - rx, y - ry)
    if d < rr:
        color = RED if (x - rx) + (y - ry) > 0 else BLUE
        if d > rr - 0.018:
            color = TRAIL
        # A highlight for roundness.
        if math.hypot(x - (rx - 0.05), y - (ry - 0.05)) < 0.035:
            color = tuple(min(1.0, c + 0.35) for c in color)
    return color


def render(size, samples=4):
    rows = []
    for j in range(size):
        row = bytearray([0])  # filter: none
        for i in range(size):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(samples):
                for si in range(samples):
                    c = shade((i + (si + 0.5) / samples) / size, (j + (sj + 0.5) / samples) / size)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 1.0
            n = samples * samples
            alpha = acc[3] / n
            if acc[3] > 0:
                row += bytes(int(round(255 * acc[k] / acc[3])) for k in range(3))
            else:
                row += b"\0\0\0"
            row.append(int(round(255 * alpha)))
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, size, pixels):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", header))
        out.write(chunk(b"IDAT", zlib.compress(pixels, 9)))
        out.write(chunk(b"IEND", b""))


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    size = int(sys.argv[2]) if len(sys.argv) > 2 else 256
    write_png(sys.argv[1], size, render(size))
