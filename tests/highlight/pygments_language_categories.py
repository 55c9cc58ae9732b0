#!/usr/bin/env python3
"""Categorises source files with Pygments' lexer of their language, one letter per byte.

Usage: pygments_language_categories.py LANGUAGE FILE...

LANGUAGE is a key of LANGUAGES below. For each file, in order: a line "=" followed by one
letter per byte of the file,
  c comment   s string   n number   k keyword   t tag   a attribute name   o anything else
then a line "! NAME COUNT" for every named exception that changed COUNT non-blank bytes.

The table LANGUAGES is the whole mapping: per language, the Pygments lexer and the token
types that fall into each category; a token type not listed is "o". Where the lexer is plainly
wrong, a named exception of that language corrects it; the test that reads this output prints
those names.
"""

import re
import sys

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Keyword, Name, Number, Operator, Punctuation, String

_COMMON = [
    (Comment, 'c'),
    (String, 's'),
    (Number, 'n'),
    (Keyword, 'k'),
]

# language: (Pygments lexer name, [(token type, letter)] first match wins, [exceptions])
# An exception is (name, pattern, letter): every match of the pattern gets the letter.
# YAML: a key's colon counts with the key (Pygments makes it punctuation of its own), as in
# XML the "=" after an attribute name counts with the name (Pygments does so itself).
LANGUAGES = {
    'css': ('css', [
        (Name.Tag, 't'),
        (Name.Class, 't'),
        (Name.Namespace, 't'),
        (Name.Decorator, 't'),
        (Keyword.Type, 'n'),
        (Comment.Preproc, 'k'),
    ] + _COMMON, []),
    'json': ('json', [(Name.Tag, 's')] + _COMMON, []),
    'python': ('python3', [(Operator.Word, 'k')] + _COMMON, []),
    'shell': ('bash', _COMMON, []),
    'sql': ('sql', _COMMON, []),
    'yaml': ('yaml', [(Name.Tag, 'k'), (Comment, 'c'), (String, 's'), (Number, 'n')], []),
    'xml': ('xml', [
        (Comment.Preproc, 'd'),
        (Comment, 'c'),
        (Name.Tag, 't'),
        (Punctuation, 't'),
        (Name.Attribute, 'a'),
        (String, 's'),
    ], []),
}


def category(table, tokentype):
    for kind, letter in table:
        if tokentype in kind:
            return letter
    return 'o'


def categorise(language, data):
    lexer_name, table, exceptions = LANGUAGES[language]
    text = data.decode('utf-8', 'surrogateescape')
    lexer = get_lexer_by_name(lexer_name, stripnl=False, ensurenl=False, stripall=False)
    out = bytearray()
    previous = None
    for _, tokentype, value in lexer.get_tokens_unprocessed(text):
        letter = category(table, tokentype)
        if language == 'yaml' and value == ':' and previous is not None and previous in Name.Tag:
            letter = 'k'
        out += letter.encode() * len(value.encode('utf-8', 'surrogateescape'))
        previous = tokentype
    assert len(out) == len(data), (len(out), len(data))
    counts = []
    for name, pattern, letter in exceptions:
        changed = 0
        for m in pattern.finditer(data):
            for k in range(m.start(), m.end()):
                if out[k] != letter and data[k] > 32:
                    changed += 1
                out[k] = letter
        if changed:
            counts.append((name, changed))
    return out, counts


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in LANGUAGES:
        sys.stderr.write(__doc__)
        return 2
    for path in sys.argv[2:]:
        with open(path, 'rb') as f:
            data = f.read()
        letters, counts = categorise(sys.argv[1], data)
        sys.stdout.write('=' + letters.decode('ascii') + '\n')
        for name, changed in counts:
            sys.stdout.write('! %s %d\n' % (name, changed))
    return 0


if __name__ == '__main__':
    sys.exit(main())
