#!/usr/bin/env python3
"""Reads page images with PIL (an independent reader) for the image writer tests.

    image_probe.py info FILE            format, mode, width, height (one line, blank-separated)
    image_probe.py pixel FILE X Y       the pixel as red green blue
    image_probe.py dark FILE            bounding box (left top right bottom) of the dark pixels
    image_probe.py text FILE KEY        the PNG text chunk KEY
    image_probe.py compare A B [SHIFT]  how far the dark-pixel row and column profiles of A and
                                        B (B moved down by SHIFT rows) differ, 0 = the same
"""
import sys

from PIL import Image


def load(path):
    im = Image.open(path)
    im.load()
    return im


def rgba(im):
    # Transparency marks (tRNS) do not hide the colour: read the colour values themselves.
    if im.mode in ("P", "1", "L", "LA", "RGB", "I"):
        im.info.pop("transparency", None)
    return im.convert("RGBA")


def dark_mask(path):
    im = rgba(load(path)).convert("L")
    w, h = im.size
    data = im.tobytes()
    return w, h, data


def dark(path):
    w, h, data = dark_mask(path)
    xs, ys = [], []
    for y in range(h):
        row = data[y * w:(y + 1) * w]
        hits = [x for x, v in enumerate(row) if v < 128]
        if hits:
            ys.append(y)
            xs.append(hits[0])
            xs.append(hits[-1])
    if not ys:
        return "none"
    return "%d %d %d %d" % (min(xs), min(ys), max(xs) + 1, max(ys) + 1)


def profiles(path, shift=0):
    w, h, data = dark_mask(path)
    rows = [0] * h
    cols = [0] * w
    for y in range(h):
        row = data[y * w:(y + 1) * w]
        for x, v in enumerate(row):
            if v < 128:
                yy = y + shift
                if 0 <= yy < h:
                    rows[yy] += 1
                cols[x] += 1
    return rows, cols


def smooth(values, radius=4):
    out = []
    total = 0
    window = []
    for i in range(len(values) + radius):
        if i < len(values):
            window.append(values[i])
            total += values[i]
        if len(window) > 2 * radius + 1:
            total -= window.pop(0)
        if i >= radius:
            out.append(total)
    return out


def compare(a, b, shift):
    ra, ca = profiles(a)
    rb, cb = profiles(b, shift)
    if len(ra) != len(rb) or len(ca) != len(cb):
        return "size"
    ra, rb, ca, cb = smooth(ra), smooth(rb), smooth(ca), smooth(cb)
    total = max(1, sum(ra))
    rows = sum(abs(x - y) for x, y in zip(ra, rb)) / total
    cols = sum(abs(x - y) for x, y in zip(ca, cb)) / total
    return "%.4f" % max(rows, cols)


def main(argv):
    cmd = argv[1]
    if cmd == "info":
        im = load(argv[2])
        print(im.format, im.mode, im.size[0], im.size[1])
    elif cmd == "pixel":
        print(*rgba(load(argv[2])).getpixel((int(argv[3]), int(argv[4])))[:3])
    elif cmd == "dark":
        print(dark(argv[2]))
    elif cmd == "text":
        print(load(argv[2]).text.get(argv[3], "<none>"))
    elif cmd == "compare":
        print(compare(argv[2], argv[3], int(argv[4]) if len(argv) > 4 else 0))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
