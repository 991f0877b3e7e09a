#!/usr/bin/env python3
"""Packs the sound effects for the browser edition's download, losslessly.

The effects are plain 16-bit PCM WAV files, which a general compressor hardly
shrinks. For the page each one also gets a packed twin, NAME.wav.pack: the
file's bytes with its samples replaced by the error of a straight-line
guess from the two before (zigzag coded, low bytes then high bytes), all
gzipped. The page (platform/web/page.js, unpackSound) turns it back into the
very same bytes before the game or the browser's audio sees it; a browser
that cannot unzip a download fetches the WAV file itself.

    web_pack_sounds.py FOLDER...     packs every .wav file in the folders

Layout before gzip: "PKWZ", u32 length of the bytes before the samples, u32
sample count, u16 channels, those bytes, the low bytes, the high bytes, the
bytes after the samples (little-endian).
"""
import array
import gzip
import os
import struct
import sys


def samples_span(data):
    """Where a 16-bit PCM file's samples start and how many there are, or None."""
    if len(data) < 12 or data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        return None
    at, channels, bits, fmt = 12, 0, 0, 0
    while at + 8 <= len(data):
        cid, n = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
        if cid == b"fmt " and n >= 16:
            fmt, channels, _, _, _, bits = struct.unpack_from("<HHIIHH", data, at + 8)
        if cid == b"data":
            if fmt != 1 or bits != 16 or channels < 1:
                return None
            start = at + 8
            count = min(n, len(data) - start) // 2
            return start, count, channels
        at += 8 + n + (n & 1)
    return None


def pack(data):
    span = samples_span(data)
    if span is None:
        return None
    start, count, channels = span
    samples = array.array("h", data[start:start + 2 * count])
    if sys.byteorder != "little":
        samples.byteswap()
    low, high = bytearray(count), bytearray(count)
    for k in range(count):
        p1 = samples[k - channels] if k >= channels else 0
        p2 = samples[k - 2 * channels] if k >= 2 * channels else 0
        d = (samples[k] - (2 * p1 - p2) + 32768) % 65536 - 32768
        z = (d << 1) if d >= 0 else ((-d) << 1) - 1
        low[k], high[k] = z & 255, z >> 8
    body = (b"PKWZ" + struct.pack("<IIH", start, count, channels) + data[:start] + bytes(low) + bytes(high)
            + data[start + 2 * count:])
    return gzip.compress(body, 9, mtime=0)


def main(folders):
    for folder in folders:
        for name in sorted(os.listdir(folder)):
            if not name.endswith(".wav"):
                continue
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                packed = pack(f.read())
            if packed is not None:
                with open(path + ".pack", "wb") as f:
                    f.write(packed)


if __name__ == "__main__":
    main(sys.argv[1:])
