#!/usr/bin/env python3
"""Categorises source files with Pygments' lexer of their language, one letter per byte.

Usage: pygments_language_categories.py LANGUAGE FILE...

LANGUAGE is a key of LANGUAGES below. For each file, in order: a line "=" followed by one
letter per byte of the file,
  c comment   s string   n number   k keyword   t tag   a attribute name   e emphasis
  o anything else
then a line "! NAME COUNT" for every named exception that changed COUNT non-blank bytes.

The table LANGUAGES is the whole mapping: per language, the Pygments lexer and the token
types that fall into each category; a token type not listed is "o". Where the lexer is plainly
wrong, a named exception of that language corrects it; the test that reads this output prints
those names.
"""

import re
import sys

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Generic, Keyword, Name, Number, Operator, Punctuation, String

_COMMON = [
    (Comment, 'c'),
    (String, 's'),
    (Number, 'n'),
    (Keyword, 'k'),
]

def _longer_fence(m):
    """A closing fence of N backticks as blanks and three backticks (same length)."""
    return b' ' * len(m.group(2)) + m.group(1)


# language: (Pygments lexer name, [(token type, letter)] first match wins, [exceptions])
# An exception is (name, pattern, letter) or (name, pattern, letter, over): every byte of a
# match gets the letter (with `over`, only a byte Pygments' lexer gave one of those letters); or
# (name, pattern, function): the text is lexed with every match replaced by what the function
# gives (as many bytes), and its letters count.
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
    # Markdown: headings, list and quote markers count as keywords, a link's text as a tag and
    # its target as an attribute, code spans and fenced code as strings unless the fence names a
    # language (whose own lexer's categories then count); a quote's text is emphasis.
    'markdown': ('markdown', [
        (Generic.Heading, 'k'),
        (Generic.Subheading, 'k'),
        (Generic.Emph, 'e'),
        (Generic.Strong, 'e'),
        (Name.Tag, 't'),
        (Name.Label, 't'),
        (Name.Attribute, 'a'),
    ] + _COMMON, [
        # A fence of four or more backticks closes a fence of three; Pygments' lexer takes
        # only three, leaves the block open and pairs every later fence the wrong way round.
        ('fences-closed-by-longer-fences', re.compile(rb'^(```)(`+)$', re.M), _longer_fence),
        # The target of a link whose text holds an image or a code span: Pygments' lexer
        # calls it plain text, like the text around it.
        ('link-targets-after-images-and-code', re.compile(rb'(?<=[)`]\]\()[^)\n]+(?=\))'), ord('a'), b'o'),
        # Not Pygments' fault but ours: a title underlined on the next line ("===", "---") is
        # a heading, which a tokenizer that reads one line after another cannot know on the
        # title's line (the underline itself is a heading here too). Counted as plain text.
        ('setext-titles-need-the-next-line', re.compile(rb'^[^\n]+(?=\n(?:=+|-+)\n)', re.M), ord('o'), b'k'),
        # In shell code a version (1.2.3) is a word, not the number 1 and some text.
        ('versions-in-shell-code', re.compile(rb'(?<![\w.])\d+(?=(?:\.\d+)+)'), ord('o'), b'n'),
        # Code in a language there is no scheme for is code all the same, shown as a code
        # block; Pygments' lexer highlights it in that language.
        ('code-in-languages-without-a-scheme', re.compile(
            rb'^```(?!(?:json|python|py|python3|bash|sh|shell|zsh|sql|xml|svg|yaml|yml|css|js|javascript'
            rb'|html|php)\s*$)[\w-]+[^\n]*\n.*?^```$', re.M | re.S), ord('s')),
    ]),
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


def lexed(language, data):
    """The letters of Pygments' lexer of the language for `data`, without the exceptions."""
    lexer_name, table, _ = LANGUAGES[language]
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
    return out


def categorise(language, data):
    exceptions = LANGUAGES[language][2]
    out = lexed(language, data)
    counts = []
    # Substitutions first (each lexes the text again), then the letters.
    for name, pattern, letter, *over in sorted(exceptions, key=lambda e: not callable(e[2])):
        changed = 0
        if callable(letter):
            again = lexed(language, pattern.sub(letter, data))
            changed = sum(1 for k in range(len(data)) if again[k] != out[k] and data[k] > 32)
            out = again
        else:
            for m in pattern.finditer(data):
                for k in range(m.start(), m.end()):
                    if over and out[k] not in over[0]:
                        continue
                    if data[k] > 32:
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
