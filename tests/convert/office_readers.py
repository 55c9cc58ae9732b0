#!/usr/bin/python3
"""The Word document, OpenDocument text and Excel workbook of three pages (the page with text in
every script, a corpus page, and a page of tabs, blanks and a control character), read back with
independent readers: python-docx, the OpenDocument parts through an XML parser, openpyxl, and
LibreOffice headless for all three (plain text or CSV, and PDF, whose text pdftotext gives). The
text comes back exactly, three sample tokens keep their colours, and LibreOffice opens each file
(its conversion to PDF succeeds and the PDF's text matches). A second run of the word processors
with a header, footer and line numbers reads them back from LibreOffice's PDF.

Usage: office_readers.py LUMATYPE_CLI FIXTURES_FOLDER CORPUS_FOLDER
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata
import xml.etree.ElementTree as ET
import zipfile

failures = []

# Tokens of the every-script page and the colour the highlighter gives each (red, green, blue).
SAMPLES = [('"en"', "800000"), ("/* 中文注释 */", "808080"), ("<body>", "0000FF")]
# The sheet lays a comment's words into cells of their own.
SHEET_SAMPLES = [('"en"', "800000"), ("/*", "808080"), ("<body>", "0000FF")]

# Indentation by tabs and blanks, blanks inside a line, a blank line, a control character XML
# cannot hold (left out and reported), and text in three scripts.
BLANKS_PAGE = "int main()\n{\n\tif (x)  y = 1;\n\n    return 0; // Привет \x01日本語 עברית\n}\n"

O = "urn:oasis:names:tc:opendocument:xmlns:office:1.0"
T = "urn:oasis:names:tc:opendocument:xmlns:text:1.0"
S = "urn:oasis:names:tc:opendocument:xmlns:style:1.0"
FO = "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"


def check(ok, message):
    if not ok:
        failures.append(message)
    return ok


def run(args, **kw):
    return subprocess.run(args, capture_output=True, text=True, **kw)


def has_rtl(text):
    return any(unicodedata.bidirectional(ch) in ("R", "AL") for ch in text)


def expected_lines(page):
    with open(page, encoding="utf-8") as f:
        return f.read().replace("\x01", "").splitlines()


def soffice(profile, target, outdir, files):
    """LibreOffice headless converts `files` to `target` in `outdir`; True when every file came out."""
    os.makedirs(outdir, exist_ok=True)
    r = run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to", target,
             "--outdir", outdir] + files, timeout=600)
    ext = target.split(":")[0]
    missing = [f for f in files if not os.path.exists(os.path.join(outdir, os.path.splitext(os.path.basename(f))[0] + "." + ext))]
    return check(r.returncode == 0 and not missing, "LibreOffice could not convert %s to %s: %s" % (missing, ext, r.stderr))


def pdf_text_matches(pdf, lines, what):
    """pdftotext's lines are the expected ones: exactly, blanks aside, for left-to-right lines; for
    a line with right-to-left text (which a PDF holds in visual order) the same characters."""
    r = run(["pdftotext", "-layout", pdf, "-"])
    if not check(r.returncode == 0, "%s: pdftotext fails: %s" % (what, r.stderr)):
        return
    strip = lambda s: re.sub(r"[\s\u200e\u200f\u202a-\u202e]", "", s)
    got = [strip(l) for l in r.stdout.replace("\f", "\n").splitlines() if strip(l)]
    want = [strip(l) for l in lines if strip(l)]
    check(len(got) == len(want), "%s: the PDF has %d lines of text, the page %d" % (what, len(got), len(want)))
    for g, w in zip(got, want):
        ok = sorted(g) == sorted(w) if has_rtl(w) else g == w
        check(ok, "%s: the PDF reads %r where the page has %r" % (what, g, w))


# ---- Word document ----

def docx_lines_and_colours(path):
    import docx
    document = docx.Document(path)
    lines, colours = [], {}
    for p in document.paragraphs:
        lines.append(p.text)
        for r in p.runs:
            colour = r.font.color.rgb if r.font.color and r.font.color.type else None
            if colour is None and r.style is not None and r.style.font.color.type:
                colour = r.style.font.color.rgb
            colours.setdefault(r.text, str(colour))
    return lines, colours, document


# ---- OpenDocument text ----

def odt_text(element, out):
    """The text of a paragraph's content as a reader takes it: space elements, tabs, spans."""
    if element.text:
        out.append(element.text)
    for child in element:
        if child.tag == "{%s}s" % T:
            out.append(" " * int(child.get("{%s}c" % T, "1")))
        elif child.tag == "{%s}tab" % T:
            out.append("\t")
        else:
            odt_text(child, out)
        if child.tail:
            out.append(child.tail)


def odt_lines_and_colours(path):
    with zipfile.ZipFile(path) as z:
        first = z.infolist()[0]
        check(first.filename == "mimetype" and first.compress_type == zipfile.ZIP_STORED,
              "%s: the first entry is %s, compression %d" % (path, first.filename, first.compress_type))
        check(z.read("mimetype") == b"application/vnd.oasis.opendocument.text", path + ": wrong mimetype")
        manifest = ET.fromstring(z.read("META-INF/manifest.xml"))
        listed = {e.get("{urn:oasis:names:tc:opendocument:xmlns:manifest:1.0}full-path") for e in manifest}
        check({"/", "content.xml", "styles.xml", "meta.xml"} <= listed, path + ": the manifest lists " + str(listed))
        content = ET.fromstring(z.read("content.xml"))
        styles = ET.fromstring(z.read("styles.xml"))
    colour_of = {}
    for style in styles.iter("{%s}style" % S):
        props = style.find("{%s}text-properties" % S)
        if props is not None and props.get("{%s}color" % FO):
            colour_of[style.get("{%s}name" % S)] = props.get("{%s}color" % FO).lstrip("#").upper()
    lines, colours = [], {}
    for p in content.iter("{%s}p" % T):
        parts = []
        odt_text(p, parts)
        lines.append("".join(parts))
        for span in p.iter("{%s}span" % T):
            text = []
            odt_text(span, text)
            colours.setdefault("".join(text), colour_of.get(span.get("{%s}style-name" % T)))
    return lines, colours


# ---- Excel workbook ----

def xlsx_rows(path):
    import openpyxl
    sheet = openpyxl.load_workbook(path).active
    rows = {}
    for row in sheet.iter_rows():
        cells = [c for c in row if c.value is not None]
        if cells:
            rows[cells[0].row] = cells
    return rows


def check_sheet_text(rows, lines, what):
    """Each source line with text is a row: its cells hold its text in order (the layout puts the
    blanks between cells; right-to-left words stand in the columns of their visual order), and the
    first cell keeps the line's indentation."""
    texts = [l for l in lines if l.strip()]
    got = [rows[r] for r in sorted(rows)]
    check(len(got) == len(texts), "%s: %d rows for %d lines" % (what, len(got), len(texts)))
    for cells, line in zip(got, texts):
        joined = "".join(str(c.value) for c in cells)
        a, b = re.sub(r"\s", "", joined), re.sub(r"\s", "", line)
        check(sorted(a) == sorted(b) if has_rtl(line) else a == b, "%s: row %r for line %r" % (what, joined, line))
        indent = line[:len(line) - len(line.lstrip(" "))]
        check(str(cells[0].value).startswith(indent) and not str(cells[0].value)[len(indent):].startswith(" "),
              "%s: the first cell %r lost the indentation of %r" % (what, cells[0].value, line))


def main():
    cli, fixtures, corpus = sys.argv[1:4]
    for program in ("soffice", "pdftotext", "xmllint"):
        if not shutil.which(program):
            print("SKIP: %s is not installed" % program)
            return 0
    with tempfile.TemporaryDirectory() as out:
        profile = os.path.join(out, "profile")
        blanks = os.path.join(out, "blanks.c")
        with open(blanks, "w", encoding="utf-8") as f:
            f.write(BLANKS_PAGE)
        pages = [os.path.join(fixtures, "scripts", "every-script.html"), os.path.join(corpus, "whatwg-html", "small.html"), blanks]
        written = {}
        for fmt in ("docx", "odt", "xlsx"):
            folder = os.path.join(out, fmt)
            os.makedirs(folder)
            r = run([cli, "convert", "--to", fmt, "--out-dir", folder] + pages)
            check(r.returncode == 0, "%s: convert failed: %s" % (fmt, r.stderr))
            # The word processors report the control character; nothing else is lost. (On the sheet
            # road the rich-text control has left it out before the workbook's writer sees the text.)
            losses = [l for l in r.stderr.splitlines() if "converted," not in l]
            reported = ["lumatype-cli: %s: 1 control character was left out (XML cannot hold it)" % blanks]
            check(losses == (reported if fmt != "xlsx" else []), "%s: reported %r" % (fmt, losses))
            written[fmt] = [os.path.join(folder, os.path.splitext(os.path.basename(p))[0] + "." + fmt) for p in pages]

        # Word document: python-docx and LibreOffice Writer.
        for page, path in zip(pages, written["docx"]):
            lines, colours, _ = docx_lines_and_colours(path)
            check(lines == expected_lines(page), "docx %s: python-docx reads %r" % (page, lines[:40]))
            if page.endswith("every-script.html"):
                for token, colour in SAMPLES:
                    check(colours.get(token) == colour, "docx: %r is %s, not %s" % (token, colours.get(token), colour))
        # OpenDocument text: its parts through an XML parser and xmllint, and LibreOffice Writer.
        for page, path in zip(pages, written["odt"]):
            lines, colours = odt_lines_and_colours(path)
            check(lines == expected_lines(page), "odt %s: the content reads %r" % (page, lines[:40]))
            if page.endswith("every-script.html"):
                for token, colour in SAMPLES:
                    check(colours.get(token) == colour, "odt: %r is %s, not %s" % (token, colours.get(token), colour))
            with zipfile.ZipFile(path) as z:
                for part in ("content.xml", "styles.xml", "meta.xml", "META-INF/manifest.xml"):
                    r = run(["xmllint", "--noout", "-"], input=z.read(part).decode("utf-8"))
                    check(r.returncode == 0, "odt %s: %s is not well-formed: %s" % (page, part, r.stderr))
        for fmt in ("docx", "odt"):
            if soffice(profile, "txt:Text (encoded):UTF8", os.path.join(out, fmt + "-txt"), written[fmt]):
                for page, path in zip(pages, written[fmt]):
                    txt = os.path.join(out, fmt + "-txt", os.path.splitext(os.path.basename(path))[0] + ".txt")
                    with open(txt, encoding="utf-8-sig") as f:
                        got = f.read().splitlines()
                    check(got == expected_lines(page), "%s %s: LibreOffice Writer reads %r" % (fmt, page, got[:40]))
            if soffice(profile, "pdf", os.path.join(out, fmt + "-pdf"), written[fmt]):
                for page, path in zip(pages, written[fmt]):
                    pdf = os.path.join(out, fmt + "-pdf", os.path.splitext(os.path.basename(path))[0] + ".pdf")
                    pdf_text_matches(pdf, expected_lines(page), "%s %s through LibreOffice's PDF" % (fmt, page))

        # Excel workbook: openpyxl, and LibreOffice Calc (CSV with the same cells; PDF).
        for page, path in zip(pages, written["xlsx"]):
            rows = xlsx_rows(path)
            check_sheet_text(rows, expected_lines(page), "xlsx " + page)
            if page.endswith("every-script.html"):
                colours = {}
                for cells in rows.values():
                    for c in cells:
                        colours.setdefault(str(c.value).strip(), c.font.color.rgb if c.font.color else None)
                for token, colour in SHEET_SAMPLES:
                    check(colours.get(token) == "FF" + colour, "xlsx: %r is %s, not FF%s" % (token, colours.get(token), colour))
        if soffice(profile, "csv:Text - txt - csv (StarCalc):44,34,76", os.path.join(out, "xlsx-csv"), written["xlsx"]):
            import csv
            for page, path in zip(pages, written["xlsx"]):
                rows = xlsx_rows(path)
                name = os.path.join(out, "xlsx-csv", os.path.splitext(os.path.basename(path))[0] + ".csv")
                with open(name, encoding="utf-8", newline="") as f:
                    calc = [[v for v in row if v != ""] for row in csv.reader(f)]
                calc = [row for row in calc if row]
                mine = [[str(c.value) for c in rows[r]] for r in sorted(rows)]
                check(calc == mine, "xlsx %s: LibreOffice Calc reads %r, openpyxl %r" % (page, calc[:5], mine[:5]))
        if soffice(profile, "pdf", os.path.join(out, "xlsx-pdf"), written["xlsx"]):
            for page, path in zip(pages, written["xlsx"]):
                pdf = os.path.join(out, "xlsx-pdf", os.path.splitext(os.path.basename(path))[0] + ".pdf")
                text = re.sub(r"\s", "", run(["pdftotext", pdf, "-"]).stdout)
                for cells in xlsx_rows(path).values():
                    for c in cells:
                        value = re.sub(r"\s", "", str(c.value))
                        check(has_rtl(value) or value in text, "xlsx %s: %r is not in LibreOffice's PDF" % (page, value))

        # The page as the word processors lay it out: Page Setup's A4, the header and footer with
        # the page number and count as fields, the format's own line numbers; the title and author
        # in each format's document properties.
        folder = os.path.join(out, "decorated")
        os.makedirs(folder)
        r = run([cli, "convert", "--to", "docx,odt,xlsx", "--out-dir", folder, "--header", "<%FileName%>|Page <%Pg#%> of <%PgCnt%>|",
                 "--footer", "|end of <%FileName%>|", "--line-numbers", "--title", "Überblick", "--author", "A. Writer", blanks])
        check(r.returncode == 0, "decorated: convert failed: " + r.stderr)
        decorated = [os.path.join(folder, "blanks.docx"), os.path.join(folder, "blanks.odt")]
        import docx
        import openpyxl
        properties = docx.Document(decorated[0]).core_properties
        check((properties.title, properties.author) == ("Überblick", "A. Writer"),
              "docx: title and author %r" % ((properties.title, properties.author),))
        properties = openpyxl.load_workbook(os.path.join(folder, "blanks.xlsx")).properties
        check((properties.title, properties.creator) == ("Überblick", "A. Writer"),
              "xlsx: title and author %r" % ((properties.title, properties.creator),))
        section = docx.Document(decorated[0]).sections[0]
        check(round(section.page_width.mm) == 210 and round(section.page_height.mm) == 297,
              "docx: the page is %s × %s mm" % (section.page_width.mm, section.page_height.mm))
        check(round(section.left_margin.mm) == 10 and round(section.top_margin.mm) == 10, "docx: margins %s, %s mm"
              % (section.left_margin.mm, section.top_margin.mm))
        if soffice(profile, "pdf", os.path.join(out, "decorated-pdf"), [decorated[0]]) and \
                soffice(profile, "pdf", os.path.join(out, "decorated-pdf-odt"), [decorated[1]]):
            for fmt, pdf in (("docx", os.path.join(out, "decorated-pdf", "blanks.pdf")),
                             ("odt", os.path.join(out, "decorated-pdf-odt", "blanks.pdf"))):
                info = run(["pdfinfo", pdf]).stdout
                check(re.search(r"^Title:\s+Überblick$", info, re.M) and re.search(r"^Author:\s+A. Writer$", info, re.M),
                      "%s: LibreOffice did not take the title and author: %s" % (fmt, info))
                check(re.search(r"Page size:\s+595(\.\d+)? x 841(\.\d+)?|Page size:\s+595(\.\d+)? x 842", info) is not None,
                      "%s: LibreOffice's page is not A4: %s" % (fmt, info))
                text = run(["pdftotext", "-layout", pdf, "-"]).stdout
                check("blanks.c" in text and "Page 1 of 1" in text and "end of blanks.c" in text,
                      "%s: header or footer missing from\n%s" % (fmt, text))
                numbered = [int(m.group(1)) for m in re.finditer(r"^[ \t]*(\d+)(?:[ \t]|$)", text, re.M)]
                check(numbered == [1, 2, 3, 4, 5, 6], "%s: line numbers %s in\n%s" % (fmt, numbered, text))
        # A page declared Japanese says so, so a word processor sets its ideographs as Japanese (its
        # faces and forms), not in the Chinese it assumes for them: LibreOffice Writer, saving the Word
        # document and the OpenDocument text again, keeps the East Asian language Japanese.
        folder = os.path.join(out, "japanese")
        os.makedirs(folder)
        japanese = os.path.join(fixtures, "scripts", "japanese-euc-jp.html")
        r = run([cli, "convert", "--to", "docx,odt", "--out-dir", folder, japanese])
        check(r.returncode == 0, "japanese: convert failed: " + r.stderr)
        for fmt in ("docx", "odt"):
            again = os.path.join(out, "japanese-" + fmt)
            if soffice(profile, "odt", again, [os.path.join(folder, "japanese-euc-jp." + fmt)]):
                with zipfile.ZipFile(os.path.join(again, "japanese-euc-jp.odt")) as z:
                    xml = z.read("styles.xml").decode("utf-8") + z.read("content.xml").decode("utf-8")
                check('style:language-asian="ja"' in xml and 'style:language-asian="zh"' not in xml,
                      "%s: LibreOffice does not take the Japanese page as Japanese" % fmt)
    for f in failures:
        print("FAIL:", f)
    print("%d failures" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
