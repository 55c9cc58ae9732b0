#!/usr/bin/python3
"""The page with text in every script (and a page declared Japanese), converted to the paged formats and read back with the
programs users open them with: poppler for the PDF (every line's text, and right-to-left words
drawn from the right), librsvg for the SVG, pngcheck and PIL for the page images. No character an
installed face has may be reported as drawn without a glyph.

Usage: every_script_readers.py LUMATYPE_CLI FIXTURES_FOLDER
"""
import os
import re
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET

from PIL import Image

BIDI_CONTROLS = re.compile("[\u200e\u200f\u202a-\u202e]")
failures = []


def check(ok, message):
    if not ok:
        failures.append(message)


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def is_rtl(ch):
    return unicodedata.bidirectional(ch) in ("R", "AL")


def poppler_reading(line):
    """A line as poppler's text extraction gives it back: a left-to-right line's right-to-left
    run is drawn from the right; poppler reads the page by position and turns each right-to-left
    word back into reading order, so the run's words come in the order they stand on the page."""
    rtl = [i for i, ch in enumerate(line) if is_rtl(ch)]
    if not rtl:
        return line
    a, b = rtl[0], rtl[-1] + 1
    visual = line[:a] + line[a:b][::-1] + line[b:]
    return re.sub(r"[^\W\d_]+", lambda m: m.group(0)[::-1] if is_rtl(m.group(0)[0]) else m.group(0), visual)


def japanese_page(cli, fixtures):
    """A page declared Japanese draws its ideographs in Japanese forms: the kanji that open a line
    (with no kana before them to tell) come from the same face as those after kana, one East Asian
    face for the whole page, and every line reads back."""
    page = os.path.join(fixtures, "japanese-euc-jp.html")
    with open(page, encoding="euc-jp") as f:
        source = [l for l in f.read().splitlines() if l.strip()]
    with tempfile.TemporaryDirectory() as out:
        pdf = os.path.join(out, "japanese.pdf")
        r = run([cli, "convert", "--to", "pdf", "--out", pdf, page])
        check(r.returncode == 0, "japanese page: convert failed: " + r.stderr)
        fonts = run(["pdffonts", pdf]).stdout.splitlines()[2:]
        faces = {line.split()[0].split("+")[-1] for line in fonts if "Identity-H" in line}
        faces = {f for f in faces if not f.startswith("CourierNew")}
        check(len(faces) == 1, "japanese page: ideographs drawn from %s, expected one Japanese face" % sorted(faces))
        got = [l.rstrip() for l in run(["pdftotext", pdf, "-"]).stdout.replace("\f", "").splitlines() if l.strip()]
        check(got == source, "japanese page: pdftotext gives %r" % got)


def main():
    cli, fixtures = sys.argv[1], sys.argv[2]
    page = os.path.join(fixtures, "every-script.html")
    with open(page, encoding="utf-8") as f:
        source = f.read().splitlines()
    with tempfile.TemporaryDirectory() as out:
        r = run([cli, "convert", "--to", "pdf,svg,png", "--out-dir", out, page])
        check(r.returncode == 0, "convert failed: " + r.stderr)
        check("no glyph" not in r.stderr, "characters reported without a glyph: " + r.stderr)
        base = os.path.join(out, "every-script")

        # PDF: every line, in reading order as poppler reads it.
        pdf = base + ".pdf"
        check(run(["qpdf", "--check", pdf]).returncode == 0, "qpdf --check fails")
        text = run(["pdftotext", pdf, "-"]).stdout
        got = [BIDI_CONTROLS.sub("", l).rstrip() for l in text.replace("\f", "").splitlines() if l.strip()]
        want = [poppler_reading(l) for l in source]
        check(len(got) == len(want), "pdftotext gives %d lines for %d" % (len(got), len(want)))
        for g, w in zip(got, want):
            check(g == w, "pdf line %r, expected %r" % (g, w))
        # Right-to-left words are drawn from the right: on the page (poppler's words by position,
        # unreordered) the first letter of a word is its rightmost glyph.
        bbox = run(["pdftotext", "-bbox", pdf, "-"]).stdout
        for word in ("עברית", "דג", "العربية", "مرحبا"):
            check(word[::-1] in bbox, "%s is not drawn from the right" % word)

        # SVG: valid, drawn by librsvg, every line's text in its text elements.
        svg = base + ".svg" if os.path.exists(base + ".svg") else base + "1.svg"
        check(os.path.exists(svg), "no SVG page written")
        tree = ET.parse(svg)
        texts = "".join("".join((t.text or "").split()) for t in tree.iter() if t.tag.endswith(("text", "a")))
        for line in source:
            check("".join(line.split()) in texts, "svg lacks %r" % line)
        r = run(["rsvg-convert", "-o", os.path.join(out, "svg.png"), svg])
        check(r.returncode == 0, "rsvg-convert fails: " + r.stderr)

        # PNG: a valid image whose text is drawn (no reported missing glyph above), and the
        # Hebrew word drawn from the right: its ink matches poppler's drawing of the PDF page.
        png = base + ".png" if os.path.exists(base + ".png") else base + "1.png"
        check(run(["pngcheck", png]).returncode == 0, "pngcheck fails on " + png)
        ours = Image.open(png).convert("L")
        r = run(["pdftoppm", "-r", "96", "-f", "1", "-l", "1", "-gray", "-png", pdf, os.path.join(out, "poppler")])
        theirs = Image.open(os.path.join(out, "poppler-1.png")).convert("L")
        if theirs.size != ours.size:
            theirs = theirs.resize(ours.size)
        # The Hebrew line: its words' boxes from poppler, in points, to the image's pixels.
        boxes = [tuple(float(v) for v in m.groups()) for m in re.finditer(
            r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">[^<]*[\u05d0-\u05ea]', bbox)]
        check(bool(boxes), "no Hebrew word on the PDF page")
        scale = 96 / 72
        for x0, y0, x1, y1 in boxes:
            box = (int(x0 * scale), int(y0 * scale), int(x1 * scale) + 1, int(y1 * scale) + 1)
            a = [255 - v for v in ours.crop(box).getdata()]
            b = [255 - v for v in theirs.crop(box).getdata()]
            dot = sum(p * q for p, q in zip(a, b))
            norm = (sum(p * p for p in a) * sum(q * q for q in b)) ** 0.5
            check(norm > 0 and dot / norm > 0.6, "the PNG's Hebrew word at %s differs from the PDF's" % (box,))

    japanese_page(cli, fixtures)

    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
