#!/usr/bin/env python3
"""Writes the formatter configuration files of the data folder from the installed tidy.

    scripts/make_formatter_config.py [DATA_DIR]     (default: data/ of the repository)

Reads every option tidy offers (`tidy -xml-config`: category, type, default, allowed values,
description) and writes config/html/standard.ini, compact.ini, xhtml.ini, code_example.txt and
config-files.txt. The house style of each set is the HOUSE_STYLE table below. Run it again after
a tidy upgrade and commit the result.
"""
import html
import os
import re
import subprocess
import sys
import xml.etree.ElementTree as ET

# tidy's option classes, in the order of the "Categories" keys, with their captions.
CATEGORIES = [
    ("TidyMarkupCleanup", "Markup Cleanup"),
    ("TidyMarkupRepair", "Markup Repair"),
    ("TidyMarkupXForm", "Markup Transformation"),
    ("TidyMarkupEntities", "Character Entities"),
    ("TidyMarkupTeach", "New Tags"),
    ("TidyPrettyPrint", "Pretty Print"),
    ("TidyEncoding", "Encoding"),
    ("TidyDocumentIO", "Document Type and Output"),
    ("TidyFileIO", "Files"),
    ("TidyDiagnostics", "Diagnostics"),
    ("TidyDisplay", "Messages"),
]

# Defaults tidy reports differently from what it does.
DEFAULT_OVERRIDES = {"indent-spaces": "2"}
ALLOWED_OVERRIDES = {"doctype": "html5, omit, auto, strict, loose, user"}

# "Value" keys of each set; every other option is left to tidy's default.
STANDARD = {
    "indent": "auto", "indent-spaces": "2", "wrap": "100", "tidy-mark": "0",
    "char-encoding": "utf8", "newline": "LF", "vertical-space": "no", "drop-empty-elements": "0",
    "uppercase-tags": "0", "uppercase-attributes": "no", "sort-attributes": "none",
    "doctype": "auto", "quiet": "1",
}
HOUSE_STYLE = {
    "standard": STANDARD,
    # Compact: no line wrapping, the smallest indent, no blank lines added.
    "compact": {**STANDARD, "wrap": "0", "indent-spaces": "1", "break-before-br": "0", "indent-cdata": "0"},
    # XHTML: well-formed XHTML output, no XML declaration.
    "xhtml": {**STANDARD, "output-xhtml": "1", "add-xml-decl": "0"},
}

# One example per category, shown under the option's own line (the two characters "\n" are line breaks).
CATEGORY_EXAMPLES = {
    "TidyMarkupCleanup": r'<p><font color="red">Red</font> and <b>bold</b> text</p>\n<div><div>nested</div></div>',
    "TidyMarkupRepair": r'<p>An <a href=page.html>unclosed link\n<p>Next <B>paragraph',
    "TidyMarkupXForm": r'<!-- a comment -->\n<ul><li>first<li>second</ul>',
    "TidyMarkupEntities": r'<p>&copy; 2024 &amp; &nbsp;&mdash; "quoted"</p>',
    "TidyMarkupTeach": r'<my-card>\n<my-title>Custom tags</my-title>\n</my-card>',
    "TidyPrettyPrint": r'<html><head><title>Page</title></head>\n<body><div><p>Paragraph with <b>bold</b> text.</p></div></body></html>',
    "TidyEncoding": r'<p>Café naïve — ©</p>',
    "TidyDocumentIO": r'<!DOCTYPE html>\n<html><head><title>Page</title></head><body><p>Text</p></body></html>',
    "TidyFileIO": r'<p>The file is rewritten in place by Indent.</p>',
    "TidyDiagnostics": r'<img src="photo.jpg">\n<table><tr><td>cell</table>',
    "TidyDisplay": r'<p>Unclosed <b>bold\n<p>text',
}


def plain(text):
    text = re.sub(r"<[^>]+>", "", text or "")
    return " ".join(html.unescape(text).split())


def read_options():
    xml = subprocess.run(["tidy", "-xml-config"], check=True, capture_output=True, text=True).stdout
    options = []
    for o in ET.fromstring(xml).findall("option"):
        name = o.findtext("name")
        kind = o.findtext("type")
        default = DEFAULT_OVERRIDES.get(name, (o.findtext("default") or "").strip())
        default = re.sub(r"\s*\(.*\)$", "", default)  # "0 (Tidy Classic)" -> "0"
        if kind == "Boolean":
            default = {"no": "0", "yes": "1"}.get(default, default)
        description = ET.tostring(o.find("description"), encoding="unicode", method="html")
        options.append({
            "name": name,
            "class": o.get("class"),
            "type": kind,
            "editor": {"Boolean": "boolean", "Integer": "numeric"}.get(kind, "text"),
            "allowed": ALLOWED_OVERRIDES.get(name, plain(o.findtext("example"))),
            "default": default,
            "description": plain(description),
        })
    known = {c for c, _ in CATEGORIES}
    missing = sorted({o["class"] for o in options} - known)
    if missing:
        sys.exit(f"unknown tidy option classes {missing}: add them to CATEGORIES")
    order = {c: i for i, (c, _) in enumerate(CATEGORIES)}
    return sorted(options, key=lambda o: (order[o["class"]], o["name"]))


def write(path, lines):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


def configuration(options, values):
    lines = ["[Categories]"] + [f"{i}={caption}" for i, (_, caption) in enumerate(CATEGORIES)]
    order = {c: i for i, (c, _) in enumerate(CATEGORIES)}
    for o in options:
        lines += ["", f"[{o['name']}]",
                  f"Category={order[o['class']]}",
                  f"Editor Type={o['editor']}",
                  f"Type={o['type']}",
                  f"Allowed Values={o['allowed']}",
                  f"Value={values.get(o['name'], '')}",
                  f"Default Value={o['default']}",
                  f"Description={o['description']}"]
    return lines


def example(o):
    shown = STANDARD.get(o["name"]) or o["default"] or o["allowed"].split(",")[0]
    return f"<!-- {o['name']}: {shown} -->\\n" + CATEGORY_EXAMPLES[o["class"]]


def main():
    data = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data")
    folder = os.path.join(data, "config", "html")
    os.makedirs(folder, exist_ok=True)
    options = read_options()
    for set_name, values in HOUSE_STYLE.items():
        unknown = set(values) - {o["name"] for o in options}
        if unknown:
            sys.exit(f"{set_name}: tidy has no option {sorted(unknown)}")
        write(os.path.join(folder, set_name + ".ini"), configuration(options, values))
    examples = []
    for o in options:
        examples += [f"[{o['name']}]", f"Code Example={example(o)}", ""]
    write(os.path.join(folder, "code_example.txt"), examples[:-1])
    write(os.path.join(folder, "config-files.txt"), list(HOUSE_STYLE))


if __name__ == "__main__":
    main()
