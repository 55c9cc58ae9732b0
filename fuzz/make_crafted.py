#!/usr/bin/env python3
"""Writes the crafted malformed inputs of the binary parsers into tests/fixtures/malformed/.

Each case is what fuzzers reach slowly: counts and lengths past the record, offset + length
overflow, width x height x bits overflow, bad object indices, header sizes that disagree with the
data, RLE escapes past the row, sign extension of 16-bit fields, deep nesting. Run it again after
changing a case; the test suite replays every file.
"""
import os
import struct
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures", "malformed")


def rec(kind, payload=b"", size=None):
    body = payload + b"\0" * (-len(payload) % 4)
    return struct.pack("<II", kind, size if size is not None else 8 + len(body)) + body


def emf(*records, header_size=108, count=None, total=None):
    body = b"".join(records) + rec(14, struct.pack("<III", 0, 16, 20))
    n = (count if count is not None else len(records) + 2)
    size = total if total is not None else header_size + len(body)
    head = struct.pack("<4i4i", 0, 0, 100, 100, 0, 0, 2645, 2645)
    head += struct.pack("<IIIIHHIII", 0x464D4520, 0x10000, size, n, 4, 0, 0, 0, 0)
    head += struct.pack("<2i2i", 1024, 768, 320, 240)
    head = struct.pack("<II", 1, header_size) + head
    head = head[:header_size] + b"\0" * max(0, header_size - len(head))
    return head + body


def bmi(width, height, bits, compression=0, clr_used=0, size=40, planes=1, size_image=0):
    return struct.pack("<IiiHHIIiiII", size, width, height, planes, bits, compression, size_image, 0, 0, clr_used, 0)


def emf_cases():
    pt = struct.pack("<4i", 0, 0, 10, 10)  # bounds
    yield "record-size-past-end", emf(rec(43, pt + struct.pack("<4i", 0, 0, 5, 5), size=4096))
    yield "record-size-not-multiple-of-4", emf(rec(43, pt + struct.pack("<4i", 0, 0, 5, 5), size=30))
    yield "record-size-below-8", emf(rec(43, b"", size=4))
    text = struct.pack("<4iIff", 0, 0, 10, 10, 1, 1.0, 1.0)
    yield "text-count-past-record", emf(rec(84, text + struct.pack("<iiIII4iI", 0, 0, 0x7FFFFFFF, 76, 0, 0, 0, 10, 10, 0)))
    yield "text-offset-overflow", emf(rec(84, text + struct.pack("<iiIII4iI", 0, 0, 8, 0xFFFFFFF8, 0, 0, 0, 10, 10, 0xFFFFFFF0)))
    yield "polyline16-count-past-record", emf(rec(87, pt + struct.pack("<I", 0x40000000) + struct.pack("<4h", 1, 2, 3, 4)))
    yield "polypolygon16-counts-disagree", emf(rec(91, pt + struct.pack("<II", 3, 2) + struct.pack("<3I", 1, 0xFFFFFFFF, 2) + b"\0" * 8))
    yield "polypolygon16-many-polygons", emf(rec(91, pt + struct.pack("<II", 0x3FFFFFFF, 0x3FFFFFFF)))
    yield "select-object-bad-index", emf(rec(37, struct.pack("<I", 0x7FFFFFF0)), rec(40, struct.pack("<I", 9999)))
    yield "create-pen-index-huge", emf(rec(38, struct.pack("<IIiiI", 0xFFFFFFFF, 0, 1, 0, 0xFF)), rec(37, struct.pack("<I", 0xFFFFFFFF)))
    stretch = pt + struct.pack("<iiiiii", 0, 0, 0, 0, 4, 4)
    yield "stretchdibits-header-offset-overflow", emf(rec(81, stretch + struct.pack("<IIIIIIii", 0xFFFFFFF0, 0x40, 80, 16, 0, 0xCC0020, 4, 4)))
    yield "stretchdibits-size-overflow", emf(rec(81, stretch + struct.pack("<IIIIIIii", 80, 40, 120, 4, 0, 0xCC0020, 4, 4) + bmi(0x7FFFFFFF, 0x7FFFFFFF, 32) + b"\0" * 4))
    yield "stretchdibits-negative-height-min", emf(rec(81, stretch + struct.pack("<IIIIIIii", 80, 40, 120, 4, 0, 0xCC0020, 4, 4) + bmi(1, -0x80000000, 24) + b"\0" * 4))
    yield "savedc-deep", emf(*([rec(33)] * 20000), rec(34, struct.pack("<i", -20001)))
    yield "restoredc-positive-and-huge", emf(rec(33), rec(34, struct.pack("<i", 5)), rec(34, struct.pack("<i", -0x80000000)))
    yield "header-description-past-end", emf(header_size=108) [:60] + struct.pack("<II", 0x7FFFFFFF, 100) + emf()[68:]
    yield "header-size-below-struct", emf(header_size=40)
    yield "header-counts-disagree", emf(rec(43, pt + struct.pack("<4i", 0, 0, 5, 5)), count=1, total=16)
    yield "font-record-short", emf(rec(82, struct.pack("<I", 1) + b"\0" * 20))
    # Object index, usage (1: DIB_PAL_INDICES, which has no colour table), header and bits offsets
    # from the record's start.
    yield "monobrush-pal-indices-no-colours", emf(rec(93, struct.pack("<IIIIII", 2, 1, 32, 40, 72, 32) + bmi(8, 8, 1) + b"\xAA" * 32),
                                                  rec(37, struct.pack("<I", 2)), rec(43, pt + struct.pack("<4i", 0, 0, 8, 8)))
    yield "monobrush-bits-past-record", emf(rec(93, struct.pack("<IIIIII", 2, 0, 32, 48, 0x7FFFFF00, 0x100) + bmi(8, -8, 1) + b"\0" * 8))
    xf = struct.pack("<6f", float("nan"), 0.0, 0.0, float("inf"), 1e38, -1e38)
    yield "world-transform-not-finite", emf(rec(35, xf), rec(43, pt + struct.pack("<4i", 0, 0, 5, 5)))
    yield "modify-transform-singular", emf(rec(36, struct.pack("<6fI", 0.0, 0.0, 0.0, 0.0, 0, 0, 4)), rec(42, pt + struct.pack("<4i", 0, 0, 5, 5)))
    yield "clip-rect-extreme", emf(rec(30, struct.pack("<4i", -0x80000000, -0x80000000, 0x7FFFFFFF, 0x7FFFFFFF)), rec(43, pt + struct.pack("<4i", 0, 0, 5, 5)))
    yield "extcreatepen-style-count-huge", emf(rec(95, struct.pack("<IIIIIIIII", 3, 0, 0, 0, 0, 0x10000, 1, 0, 0) + struct.pack("<I", 0x3FFFFFFF)))
    yield "comment-empty", emf(rec(70, struct.pack("<I", 0)), rec(70, struct.pack("<I", 0xFFFFFFFF)))
    yield "polydraw16-types-past-record", emf(rec(92, pt + struct.pack("<I", 1000) + struct.pack("<2h", 1, 1) + b"\x02"))
    yield "arc-empty-box", emf(rec(45, struct.pack("<4i4i", 5, 5, 5, 5, 5, 5, 5, 5)), rec(47, struct.pack("<4i4i", 0, 0, 0, 0, 1, 1, 1, 1)))
    yield "sixteen-bit-points-negative", emf(rec(86, pt + struct.pack("<I", 3) + struct.pack("<6h", -32768, -32768, 32767, -32768, 0, 32767)))


def dib_cases():
    px = b"\x55" * 64
    yield "header-size-huge", bmi(4, 4, 24, size=0x7FFFFFFF) + px
    yield "header-size-small", struct.pack("<I", 8) + px
    yield "core-header", struct.pack("<IHHHH", 12, 4, 4, 1, 24) + px
    yield "v5-header-short", bmi(4, 4, 24, size=124) + px[:8]
    yield "width-negative", bmi(-4, 4, 24) + px
    yield "width-zero", bmi(0, 4, 24) + px
    yield "height-int-min", bmi(4, -0x80000000, 24) + px
    yield "size-overflow", bmi(0x7FFFFFFF, 0x7FFFFFFF, 32) + px
    yield "size-overflow-32bit-product", bmi(0x10001, 0x10001, 32) + px
    yield "bits-zero", bmi(4, 4, 0) + px
    yield "bits-three", bmi(4, 4, 3) + px
    yield "bits-sixty-four", bmi(4, 4, 64) + px
    yield "planes-zero", bmi(4, 4, 24, planes=0) + px
    yield "colours-used-huge", bmi(4, 4, 8, clr_used=0x7FFFFFFF) + px
    yield "colours-used-over-depth", bmi(4, 4, 1, clr_used=300) + b"\0" * 1200 + px
    yield "palette-missing", bmi(4, 4, 8)
    yield "bitfields-masks-missing", bmi(4, 4, 16, compression=3)
    yield "rle8-run-past-row", bmi(4, 4, 8, compression=1, clr_used=2) + b"\0" * 8 + b"\xFF\x01" * 8 + b"\x00\x01"
    yield "rle8-absolute-past-data", bmi(4, 4, 8, compression=1, clr_used=2) + b"\0" * 8 + b"\x00\xFF\x01"
    yield "rle8-delta-past-image", bmi(4, 4, 8, compression=1, clr_used=2) + b"\0" * 8 + b"\x00\x02\xFF\xFF\x05\x01\x00\x01"
    yield "rle4-escape-past-row", bmi(4, 4, 4, compression=2, clr_used=2) + b"\0" * 8 + b"\x00\x10\x12\x34\x56\x78\x9A\xBC\xDE\xF0" + b"\x00\x01"
    yield "rle-top-down", bmi(4, -4, 8, compression=1, clr_used=2) + b"\0" * 8 + b"\x04\x01\x00\x01"
    yield "size-image-disagrees", bmi(4, 4, 24, size_image=0x7FFFFFFF) + px
    yield "jpeg-compression", bmi(4, 4, 24, compression=4) + px


def ttf(tables, num_tables=None):
    n = num_tables if num_tables is not None else len(tables)
    head = struct.pack(">IHHHH", 0x00010000, n, 16, 0, 0)
    offset = 12 + 16 * len(tables)
    directory, data = b"", b""
    for tag, body, off, length in tables:
        real_off = offset + len(data)
        directory += struct.pack(">4sIII", tag, 0, off if off is not None else real_off, length if length is not None else len(body))
        data += body + b"\0" * (-len(body) % 4)
    return head + directory + data


def head_table(loc_format=0):
    return struct.pack(">IIIIHHqqhhhhHHhhh", 0x10000, 0, 0, 0x5F0F3CF5, 0, 1000, 0, 0, 0, 0, 1000, 1000, 0, 8, 2, loc_format, 0)


def truetype_cases():
    maxp = struct.pack(">IH", 0x10000, 3) + b"\0" * 26
    hhea = struct.pack(">I", 0x10000) + b"\0" * 30 + struct.pack(">H", 3)
    hmtx = struct.pack(">HhHhHh", 500, 0, 500, 0, 500, 0)
    glyf = struct.pack(">hhhhh", 1, 0, 0, 10, 10) + struct.pack(">H", 0) + struct.pack(">H", 0) + b"\x01" + struct.pack(">bb", 5, 5)
    loca = struct.pack(">HHHH", 0, len(glyf) // 2, len(glyf) // 2, len(glyf) // 2)
    base = [(b"head", head_table(), None, None), (b"hhea", hhea, None, None), (b"maxp", maxp, None, None),
            (b"hmtx", hmtx, None, None), (b"loca", loca, None, None), (b"glyf", glyf, None, None)]
    yield "tables-count-huge", ttf(base, num_tables=0xFFFF)
    yield "table-offset-past-end", ttf([(t, b, 0x7FFFFFF0 if t == b"glyf" else o, l) for t, b, o, l in base])
    yield "table-length-overflow", ttf([(t, b, o, 0xFFFFFFF0 if t == b"loca" else l) for t, b, o, l in base])
    yield "head-short", ttf([(b"head", b"\0\1", None, None)] + base[1:])
    yield "maxp-no-glyphs", ttf([base[0], base[1], (b"maxp", struct.pack(">IH", 0x10000, 0), None, None)] + base[3:])
    yield "maxp-glyphs-over-loca", ttf([base[0], base[1], (b"maxp", struct.pack(">IH", 0x10000, 0xFFFF), None, None)] + base[3:])
    yield "loca-decreasing", ttf(base[:4] + [(b"loca", struct.pack(">HHHH", 0, 20, 5, 0), None, None)] + base[5:])
    yield "loca-long-past-glyf", ttf([(b"head", head_table(1), None, None)] + base[1:4]
                                     + [(b"loca", struct.pack(">IIII", 0, 0x7FFFFFFF, 0xFFFFFFFF, 0), None, None)] + base[5:])
    composite_self = struct.pack(">hhhhh", -1, 0, 0, 10, 10) + struct.pack(">HH", 0x0001 | 0x0020, 1) + struct.pack(">hh", 0, 0) + struct.pack(">HH", 0x0001, 1) + struct.pack(">hh", 0, 0)
    yield "composite-refers-to-itself", ttf(base[:4] + [(b"loca", struct.pack(">HHHH", 0, 0, len(composite_self) // 2, len(composite_self) // 2), None, None),
                                                        (b"glyf", composite_self, None, None)])
    composite_past = struct.pack(">hhhhh", -1, 0, 0, 10, 10) + struct.pack(">HH", 0x0001, 0xFFFF)
    yield "composite-component-past-glyphs", ttf(base[:4] + [(b"loca", struct.pack(">HHHH", 0, 0, 4, 4), None, None),
                                                             (b"glyf", composite_past, None, None)])
    yield "hmtx-shorter-than-metrics", ttf(base[:3] + [(b"hmtx", b"\0\1", None, None)] + base[4:])
    yield "hhea-metrics-zero", ttf([base[0], (b"hhea", struct.pack(">I", 0x10000) + b"\0" * 32, None, None)] + base[2:])
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 0x7FFFFFF0)
    yield "cmap-subtable-past-end", ttf(base + [(b"cmap", cmap, None, None)])
    cmap4 = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + struct.pack(">HHHHHHH", 4, 0xFFFF, 0, 0xFFFE, 0, 0, 0)
    yield "cmap4-segments-huge", ttf(base + [(b"cmap", cmap4, None, None)])
    yield "os2-short", ttf(base + [(b"OS/2", struct.pack(">H", 5), None, None)])
    yield "glyph-contours-huge", ttf(base[:5] + [(b"glyf", struct.pack(">hhhhh", 0x7FFF, 0, 0, 10, 10), None, None)])
    yield "glyph-points-huge", ttf(base[:5] + [(b"glyf", struct.pack(">hhhhhH", 1, 0, 0, 10, 10, 0xFFFF) + b"\0\0", None, None)])
    yield "glyph-flags-repeat-past-end", ttf(base[:5] + [(b"glyf", struct.pack(">hhhhhHH", 1, 0, 0, 10, 10, 20, 0) + b"\x08\xFF", None, None)])
    yield "name-table-offsets-past", ttf(base + [(b"name", struct.pack(">HHH", 0, 100, 0xFFFF) + b"\0" * 12, None, None)])
    yield "truncated-directory", ttf(base)[:40]
    yield "collection-header", b"ttcf" + struct.pack(">IIII", 0x10000, 0x7FFFFFFF, 12, 0xFFFFFFF0)


def main():
    for name, cases in (("emf", emf_cases), ("dib", dib_cases), ("truetype", truetype_cases)):
        folder = os.path.join(ROOT, name)
        os.makedirs(folder, exist_ok=True)
        for case, data in cases():
            with open(os.path.join(folder, "crafted-" + case), "wb") as f:
                f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main())
