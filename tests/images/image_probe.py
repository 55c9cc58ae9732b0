#!/usr/bin/env python3
"""Reads page images with PIL (an independent reader) for the image writer tests.

    image_probe.py info FILE            format, mode, width, height (one line, blank-separated)
    image_probe.py pixel FILE X Y       the pixel as red green blue
    image_probe.py dark FILE            bounding box (left top right bottom) of the dark pixels
    image_probe.py text FILE KEY        the PNG text chunk KEY
    image_probe.py lines FILE           the middle row of every band of rows holding dark pixels
                                        (the text lines), blank-separated
    image_probe.py spans FILE           every such band as "top bottom left right inked-columns",
                                        one a line
    image_probe.py differ A B TOP BOTTOM
                                        pixels dark in one image and not the other in rows TOP..BOTTOM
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


def bands(w, h, data):
    """(top, bottom) of every band of rows holding dark pixels, bottom exclusive."""
    bands = []
    top = None
    for y in range(h + 1):
        inked = y < h and any(v < 128 for v in data[y * w:(y + 1) * w])
        if inked and top is None:
            top = y
        elif not inked and top is not None:
            # A single blank row inside a line (a light stroke of some glyphs) joins its parts.
            if bands and top - bands[-1][1] <= 1:
                bands[-1] = (bands[-1][0], y)
            else:
                bands.append((top, y))
            top = None
    return bands


def lines(path):
    w, h, data = dark_mask(path)
    return " ".join(str((a + b - 1) // 2) for a, b in bands(w, h, data))


def spans(path):
    w, h, data = dark_mask(path)
    out = []
    for top, bottom in bands(w, h, data):
        columns = [x for x in range(w) if any(data[y * w + x] < 128 for y in range(top, bottom))]
        out.append("%d %d %d %d %d" % (top, bottom, columns[0], columns[-1] + 1, len(columns)))
    return "\n".join(out)


def differ(a, b, top, bottom):
    wa, ha, da = dark_mask(a)
    wb, hb, db = dark_mask(b)
    w = min(wa, wb)
    return sum(1 for y in range(top, min(bottom, ha, hb)) for x in range(w)
               if (da[y * wa + x] < 128) != (db[y * wb + x] < 128))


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
    elif cmd == "lines":
        print(lines(argv[2]))
    elif cmd == "spans":
        print(spans(argv[2]))
    elif cmd == "differ":
        print(differ(argv[2], argv[3], int(argv[4]), int(argv[5])))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
