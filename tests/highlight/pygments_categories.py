#!/usr/bin/env python3
"""Categorises a web page with Pygments' HTML lexer, one letter per byte of the file.

Usage: pygments_categories.py FILE...

For each file, in order: a line "=" followed by one letter per byte of the file,
  p text   c comment   t tag   n attribute name   v attribute value
  e entity   d doctype and other markup declarations   x embedded code
then a line "! NAME COUNT" for every named exception that changed COUNT non-blank bytes.

Code handed on to the JavaScript and CSS lexers counts as embedded code, and so do
processing instructions (<?php ... ?>). Where the HTML lexer is plainly wrong, a named
exception below corrects it; the test that reads this output prints those names.
"""

import re
import sys

from pygments.lexers.css import CssLexer
from pygments.lexers.html import HtmlLexer
from pygments.lexers.javascript import JavascriptLexer
from pygments.lexer import bygroups, using
from pygments.token import Comment, Name, Operator, Punctuation, String, Text


class _EmbeddedJs(JavascriptLexer):
    """Marks every token of a script block as embedded code."""

    def get_tokens_unprocessed(self, text, *args):
        for index, _, value in super().get_tokens_unprocessed(text, *args):
            yield index, _EMBEDDED, value


class _EmbeddedCss(CssLexer):
    """Marks every token of a style block as embedded code."""

    def get_tokens_unprocessed(self, text, *args):
        for index, _, value in super().get_tokens_unprocessed(text, *args):
            yield index, _EMBEDDED, value


_EMBEDDED = Comment.Embedded  # a token type the HTML lexer never makes itself


def _content_state(name, lexer):
    """The HTML lexer's script-content / style-content state, with the marking lexer."""
    end = r'(<)(\s*)(/)(\s*)(%s)(\s*)(>)' % name
    return [
        (end, bygroups(Punctuation, Text, Punctuation, Text, Name.Tag, Text, Punctuation), '#pop'),
        (r'.+?(?=<\s*/\s*%s\s*>)' % name, using(lexer)),
        (r'.+?\n', using(lexer), '#pop'),
        (r'.+', using(lexer), '#pop'),
    ]


class _MarkedHtmlLexer(HtmlLexer):
    """Pygments' HTML lexer, unchanged except that embedded code comes out marked."""

    tokens = {
        'script-content': _content_state('script', _EmbeddedJs),
        'style-content': _content_state('style', _EmbeddedCss),
    }


# Named exceptions: (name, pattern, letter). Each span the pattern finds gets the letter,
# unless the lexer already put its first byte inside something else than text (an attribute
# value in quotes, a comment), where the span is not code of its own.
EXCEPTIONS = [
    # Server pages: the HTML lexer knows no <% ... %> block; it calls "<" an error and the
    # code plain text. The block is embedded code.
    ("asp-blocks-unknown-to-pygments", re.compile(rb'<%.*?%>', re.S), ord('x')),
]


# Named exceptions that lex a span again: (name, pattern). The pattern's group 1 gets the
# letters the HTML lexer gives it on its own.
# A script element whose type is a template holds markup, which browsers never run; the HTML
# lexer lexes every script element as JavaScript, whatever its type.
_TEMPLATE_TYPES = rb'text/(?:template|x-template|x-handlebars-template|x-handlebars|html|ng-template)'
RELEXED = [
    ("templates-are-markup",
     re.compile(rb'<script\b[^>]*?\btype=(?:"' + _TEMPLATE_TYPES + rb'"|\'' + _TEMPLATE_TYPES + rb'\'|'
                + _TEMPLATE_TYPES + rb'(?=[\s>]))[^>]*>(.*?)(?=<\s*/\s*script\s*>)', re.S | re.I)),
]


def category(tokentype, value):
    if tokentype is _EMBEDDED:
        return 'x'
    if tokentype in Comment.Preproc:
        return 'x' if value.startswith('<?') else 'd'
    if tokentype in Comment:
        return 'c'
    if tokentype in Name.Entity:
        return 'e'
    if tokentype in Name.Attribute:
        return 'n'
    if tokentype in Name.Tag or tokentype in Punctuation or tokentype in Operator:
        return 't'
    if tokentype in String:
        return 'v'
    return 'p'


def lexed(data):
    """The letters Pygments' HTML lexer gives `data`, without the exceptions."""
    text = data.decode('utf-8', 'surrogateescape')
    lexer = _MarkedHtmlLexer(stripnl=False, ensurenl=False)
    out = bytearray()
    for _, tokentype, value in lexer.get_tokens_unprocessed(text):
        out += category(tokentype, value).encode() * len(value.encode('utf-8', 'surrogateescape'))
    assert len(out) == len(data), (len(out), len(data))
    return out


def categorise(data):
    out = lexed(data)
    counts = []
    for name, pattern in RELEXED:
        changed = 0
        for m in pattern.finditer(data):
            again = lexed(m.group(1))
            for k, letter in enumerate(again, start=m.start(1)):
                if out[k] != letter and data[k] > 32:
                    changed += 1
                out[k] = letter
        if changed:
            counts.append((name, changed))
    for name, pattern, letter in EXCEPTIONS:
        changed = 0
        for m in pattern.finditer(data):
            if out[m.start()] != ord('p'):
                continue
            for k in range(m.start(), m.end()):
                if out[k] != letter and data[k] > 32:
                    changed += 1
                out[k] = letter
        if changed:
            counts.append((name, changed))
    return out, counts


def main():
    if len(sys.argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    for path in sys.argv[1:]:
        with open(path, 'rb') as f:
            data = f.read()
        letters, counts = categorise(data)
        sys.stdout.write('=' + letters.decode('ascii') + '\n')
        for name, changed in counts:
            sys.stdout.write('! %s %d\n' % (name, changed))
    return 0


if __name__ == '__main__':
    sys.exit(main())
