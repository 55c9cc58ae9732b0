#!/usr/bin/env python3
"""Prints, for each box, how many pixels of an image are ink (darker than light grey).

    band_ink.py IMAGE LEFT TOP RIGHT BOTTOM [LEFT TOP RIGHT BOTTOM ...]

One count per line, in the order of the boxes (right and bottom excluded).
"""
import sys

from PIL import Image


def main():
    image = Image.open(sys.argv[1]).convert("L")
    values = [int(v) for v in sys.argv[2:]]
    for i in range(0, len(values) - 3, 4):
        left, top, right, bottom = values[i:i + 4]
        box = (max(0, left), max(0, top), min(right, image.width), min(bottom, image.height))
        if box[0] >= box[2] or box[1] >= box[3]:
            print(0)
            continue
        print(sum(image.crop(box).histogram()[:200]))


if __name__ == "__main__":
    main()
