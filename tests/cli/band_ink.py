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
    pixels = image.load()
    for i in range(0, len(values) - 3, 4):
        left, top, right, bottom = values[i:i + 4]
        count = 0
        for y in range(max(0, top), min(bottom, image.height)):
            for x in range(max(0, left), min(right, image.width)):
                if pixels[x, y] < 200:
                    count += 1
        print(count)


if __name__ == "__main__":
    main()
