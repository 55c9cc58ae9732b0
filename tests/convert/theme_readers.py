#!/usr/bin/python3
"""Every colour theme of the data folder through PDF, PNG, RTF and HTML, read back by the programs
users open them with: the page's background (poppler's and LibreOffice's rendering, PIL, the
tidied page's style sheet) and the colours of a tag, an attribute name, a string and a comment
(poppler's text colours, the image's pixels, unrtf's reading, the style sheet). The default look
("Scheme colours") writes exactly what a conversion without a theme writes.

Usage: theme_readers.py LUMATYPE_CLI DATA_FOLDER SAMPLE_PAGE CORPUS_PAGE
"""
import configparser
import glob
import os
import re
import subprocess
import sys
import tempfile

from PIL import Image

failures = []

# The editors' own colours, which the default look keeps: style -> colour.
DEFAULT_COLOURS = {"Html tags": "#0000FF", "Html params": "#0000FF", "String": "#800000", "Comment": "#808080"}
TOKEN_STYLES = ("Html tags", "Html params", "String", "Comment")


def check(ok, message):
    if not ok:
        failures.append(message)


def run(args):
    return subprocess.run(args, capture_output=True, text=True)


def rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def from_setting(value):
    """$00BBGGRR -> #RRGGBB."""
    v = int(value.strip()[1:], 16)
    return "#%02X%02X%02X" % (v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF)


def near(a, b, by):
    return all(abs(x - y) <= by for x, y in zip(rgb(a), rgb(b)))


def read_theme(path):
    ini = configparser.ConfigParser(strict=False, interpolation=None)
    ini.optionxform = str
    ini.read(path, encoding="utf-8")
    name = ini.get("Theme", "Name")
    background = from_setting(ini.get("Background", "Color", fallback="$00FFFFFF"))
    colours = {}
    for style in TOKEN_STYLES:
        section = "Style " + style
        colours[style] = from_setting(ini.get(section, "Font Color")) if ini.has_section(section) \
            else DEFAULT_COLOURS[style]
    return name, background, colours


def pixel(png, x, y):
    return "#%02X%02X%02X" % Image.open(png).convert("RGB").getpixel((x, y))[:3]


def check_theme(cli, sample, out, name, background, colours):
    def convert(fmt, target):
        r = run([cli, "convert", "--to", fmt, "--theme", name, "--out", target, sample])
        check(r.returncode == 0, "%s %s: convert failed: %s" % (name, fmt, r.stderr))
        return target

    # PDF: the rendered page's corner, and the colours poppler gives the text.
    pdf = convert("pdf", os.path.join(out, "page.pdf"))
    run(["pdftoppm", "-r", "20", "-png", "-f", "1", "-l", "1", pdf, os.path.join(out, "pdf")])
    corner = pixel(glob.glob(os.path.join(out, "pdf*.png"))[0], 1, 1)
    check(near(corner, background, 2), "%s pdf: page %s, not %s" % (name, corner, background))
    xml = run(["pdftohtml", "-xml", "-i", "-stdout", pdf]).stdout
    text_colours = set(c.upper() for c in re.findall(r'color="(#[0-9a-fA-F]{6})"', xml))
    for style, colour in colours.items():
        check(any(near(colour, c, 1) for c in text_colours),
              "%s pdf: no text in %s (%s) among %s" % (name, style, colour, sorted(text_colours)))

    # PNG: the corner, and pixels of each token's colour exactly.
    convert("png", os.path.join(out, "page.png"))
    image = Image.open(os.path.join(out, "page1.png")).convert("RGB")
    check(pixel(os.path.join(out, "page1.png"), 2, 2) == background, "%s png: page not %s" % (name, background))
    seen = set("#%02X%02X%02X" % p for p in image.getdata())
    for style, colour in colours.items():
        check(colour in seen, "%s png: no pixel of %s (%s)" % (name, style, colour))

    # RTF: the colours unrtf reads (LibreOffice draws the page below, for every theme at once).
    rtf = convert("rtf", os.path.join(out, "page.rtf"))
    read = run(["unrtf", "--html", rtf]).stdout.upper()
    for style, colour in colours.items():
        check('COLOR="%s"' % colour in read, "%s rtf: unrtf reads no %s (%s)" % (name, style, colour))

    # HTML, tidied: the page's style and the text's colours.
    html = open(convert("html", os.path.join(out, "page.html")), encoding="utf-8").read().upper()
    if background != "#FFFFFF":
        check("BACKGROUND-COLOR: %s" % background in html, "%s html: page not %s" % (name, background))
    for style, colour in colours.items():
        check("COLOR: %s" % colour in html, "%s html: no %s (%s)" % (name, style, colour))
    return rtf


def rtf_pages_in_libreoffice(rtfs, backgrounds, out):
    """LibreOffice renders each theme's RTF page in the theme's background."""
    r = run(["soffice", "--headless", "--convert-to", "pdf", "--outdir", out] + rtfs)
    check(r.returncode == 0, "LibreOffice failed: " + r.stderr)
    for rtf, background in zip(rtfs, backgrounds):
        pdf = os.path.join(out, os.path.splitext(os.path.basename(rtf))[0] + ".pdf")
        if not os.path.exists(pdf):
            check(False, "LibreOffice wrote no " + pdf)
            continue
        prefix = pdf[:-4] + "-page"
        run(["pdftoppm", "-r", "20", "-png", "-f", "1", "-l", "1", pdf, prefix])
        corner = pixel(glob.glob(prefix + "*.png")[0], 1, 1)
        check(near(corner, background, 2), "%s in LibreOffice: page %s, not %s" % (rtf, corner, background))


def without_dates(data):
    return re.sub(rb"/(CreationDate|ModDate) ?(\([^)]*\)|<[0-9A-Fa-f]*>)|/ID ?\[ ?<[0-9A-Fa-f]+> ?<[0-9A-Fa-f]+> ?\]", b"", data)


def default_look_unchanged(cli, page, out):
    for fmt in ("rtf", "html-raw", "pdf", "svg", "png"):
        written = []
        for theme in (None, "Scheme colours"):
            target = os.path.join(out, "%s-%s.%s" % (fmt, "theme" if theme else "none", fmt))
            args = [cli, "convert", "--to", fmt, "--out", target, page] + (["--theme", theme] if theme else [])
            r = run(args)
            check(r.returncode == 0, "default look %s: %s" % (fmt, r.stderr))
            first = sorted(l for l in r.stdout.splitlines() if l)[:1]
            written.append(open(first[0], "rb").read() if first else b"")
        if fmt == "pdf":
            written = [without_dates(w) for w in written]
        check(written[0] == written[1] and written[0], "default look: %s differs from no theme" % fmt)


def main():
    cli, data, sample, corpus_page = sys.argv[1:5]
    themes = sorted(glob.glob(os.path.join(data, "themes", "*.theme")))
    check(len(themes) >= 8, "only %d themes" % len(themes))
    with tempfile.TemporaryDirectory() as top:
        rtfs, backgrounds = [], []
        for path in themes:
            name, background, colours = read_theme(path)
            out = os.path.join(top, os.path.basename(path)[:-6])
            os.makedirs(out)
            rtf = check_theme(cli, sample, out, name, background, colours)
            kept = os.path.join(top, os.path.basename(out) + ".rtf")
            os.rename(rtf, kept)
            rtfs.append(kept)
            backgrounds.append(background)
        lo = os.path.join(top, "libreoffice")
        os.makedirs(lo)
        rtf_pages_in_libreoffice(rtfs, backgrounds, lo)
        default_out = os.path.join(top, "default")
        os.makedirs(default_out)
        default_look_unchanged(cli, corpus_page, default_out)
    for f in failures:
        print("FAIL:", f)
    print("%d themes checked, %d failures" % (len(themes), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
