#!/usr/bin/env python3
"""Draws the overview pictures of the stage areas into docs/overviews/W-L-A.png
with the game's own --overview (a whole area at 1:1, its spawn points and
trigger zones marked), stored small: the game writes its pictures
uncompressed, these are kept as compressed palette pictures.

    python3 tools/stages/make_overviews.py              every area
    python3 tools/stages/make_overviews.py 2-3-0 1-1-0  the named areas

The game must be built (cmake --build build -j2 --target pelkin); BUILD_DIR
chooses another build folder. Standard library only.
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
AREAS = os.path.join(ROOT, "assets", "areas")
OUT = os.path.join(ROOT, "docs", "overviews")


def read_game_png(path):
    """Width, height and RGB rows of a picture the game wrote (8-bit RGB, no
    filters, stored blocks)."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat = 8, b""
    while pos < len(data):
        n, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + n]
        if kind == b"IHDR":
            w, h, depth, colour = struct.unpack(">IIBB", body[:10])
            if (depth, colour) != (8, 2):
                raise ValueError("%s: not an 8-bit RGB picture" % path)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + n
    raw = zlib.decompress(idat)
    stride = 3 * w
    rows = []
    for y in range(h):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        if line[0] != 0:
            raise ValueError("%s: row %d is filtered" % (path, y))
        rows.append(line[1:])
    return w, h, rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def small_png(w, h, rows):
    """The picture as a compressed PNG: with a palette when it has at most 256
    colours."""
    colours = {}
    for row in rows:
        for i in range(0, len(row), 3):
            colours.setdefault(row[i:i + 3], len(colours))
            if len(colours) > 256:
                break
    if len(colours) <= 256:
        index = colours
        lines = [b"\0" + bytes(index[row[i:i + 3]] for i in range(0, len(row), 3)) for row in rows]
        header = struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)
        extra = chunk(b"PLTE", b"".join(sorted(colours, key=colours.get)))
    else:
        lines = [b"\0" + row for row in rows]
        header = struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)
        extra = b""
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + extra +
            chunk(b"IDAT", zlib.compress(b"".join(lines), 9)) + chunk(b"IEND", b""))


def main(argv):
    build = os.environ.get("BUILD_DIR", os.path.join(ROOT, "build"))
    game = os.path.join(build, "pelkin")
    if not os.path.exists(game):
        print("make_overviews: no %s: build the game first (cmake --build build -j2 --target pelkin)" % game,
              file=sys.stderr)
        return 1
    names = argv[1:] or sorted(f[:-5] for f in os.listdir(AREAS) if f.endswith(".area"))
    with tempfile.TemporaryDirectory() as tmp:
        for name in names:
            raw = os.path.join(tmp, name + ".png")
            if subprocess.run([game, "--overview", name, raw], cwd=os.path.join(ROOT, "assets")).returncode != 0:
                return 1
            target = os.path.join(OUT, name + ".png")
            with open(target + ".tmp", "wb") as f:
                f.write(small_png(*read_game_png(raw)))
            os.replace(target + ".tmp", target)
            print("wrote", os.path.relpath(target, ROOT))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
