#!/usr/bin/env python3
"""Prints the text a browser shows for the body of an HTML page, one displayed line per line.

    visible_text.py PAGE

<br> ends a line; runs of blanks, tabs and line breaks in the markup show as one blank and
vanish at the ends of a line; non-breaking spaces show as blanks and never collapse.
"""
import html.parser
import re
import sys


class Visible(html.parser.HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.in_body = False
        self.skip = 0

    def handle_starttag(self, tag, attrs):
        if tag == "body":
            self.in_body = True
        elif tag in ("script", "style", "title", "head"):
            self.skip += 1
        elif tag == "br" and self.in_body:
            self.parts.append("\n")

    def handle_endtag(self, tag):
        if tag in ("script", "style", "title", "head"):
            self.skip -= 1

    def handle_data(self, data):
        if self.in_body and not self.skip:
            self.parts.append(re.sub(r"[ \t\r\n\f]+", " ", data))


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        parser = Visible()
        parser.feed(f.read())
        parser.close()
    lines = "".join(parser.parts).split("\n")
    out = [line.strip(" ").replace("\u00a0", " ") for line in lines]
    sys.stdout.buffer.write("\n".join(out).encode("utf-8"))


if __name__ == "__main__":
    main()
