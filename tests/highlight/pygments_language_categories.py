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

from pygments.lexer import inherit
from pygments.lexers import get_lexer_by_name
from pygments.lexers.css import ScssLexer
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
    # SCSS: a value word (Pygments' Name.Constant, its colour names Name.Entity and Name.Builtin) is a
    # keyword as CSS's values are; `#{` and `}` of an interpolation are no string.
    'scss': ('scss', [
        (String.Interpol, 'o'),
        (Name.Tag, 't'),
        (Name.Class, 't'),
        (Name.Namespace, 't'),
        (Name.Decorator, 't'),
        (Name.Constant, 'k'),
        (Name.Entity, 'k'),
        (Name.Builtin, 'k'),
        (Operator.Word, 'k'),
        (Keyword.Type, 'n'),
    ] + _COMMON, [
        # Pygments' SCSS lexer stays in its selector state past a semicolon, so that every statement
        # after a declaration (`@include`, `$x: 1;`) is read as selector words: each statement is
        # read again from the lexer's root state.
        ('statement read on as a selector', lambda *a: scss_statements(*a), None),
        # It has no state for a declaration inside a rule either (its own rule for one is disabled):
        # `color: $x;` comes out as selector words, its numbers and values as tag names. Such a
        # declaration is read as Pygments reads a variable's value: the property name is a keyword
        # (as CSS's), the value goes through the lexer's own value state.
        ('declaration read as a selector', lambda *a: scss_declarations(*a), None),
        # After `@return`, `@each`, `@else`, `@while` and `@function` it reads the expression as
        # selector words too (`$x` as an error and a tag name); it is read as a value.
        ('expression read as a selector', lambda *a: scss_expressions(*a), None),
        # `!default` and `!important` are flags, which the value state takes for variables.
        ('flag taken for a variable', re.compile(rb'!(?:default|important|global|optional)\b'), 'k'),
    ]),
    'json': ('json', [(Name.Tag, 's')] + _COMMON, []),
    # Less: Pygments' Less lexer is its CSS lexer with variables; the mapping is CSS's.
    'less': ('less', [
        (Name.Tag, 't'),
        (Name.Class, 't'),
        (Name.Namespace, 't'),
        (Name.Decorator, 't'),
        (Keyword.Type, 'n'),
        (Comment.Preproc, 'k'),
    ] + _COMMON, [
        # The lexer knows `//` comments only inside a rule: one outside is read as selector words.
        ('line comment outside a rule', re.compile(rb'(?m)(?:^|(?<=[;{}]))[ \t]*//[^\n]*'), 'c'),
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


# A declaration inside a rule: a property name, a colon that starts no pseudo-class, and a value
# up to its semicolon (a rule's last declaration may end at the closing brace).
_SCSS_DECLARATION = re.compile(
    r'(?<=[{;\n])[ \t]*(?P<name>-?[A-Za-z][\w-]*)[ \t]*:(?![\w:&-])(?P<value>[^;{}]*)(?=;|\s*\})')


class _ScssStatementLexer(ScssLexer):
    """Pygments' SCSS lexer whose selector state ends at a semicolon, as its value state does."""
    tokens = {'selector': [(r';', Punctuation, '#pop'), inherit]}


class _Letters:
    """Writes category letters over a text's characters, counting the non-blank bytes changed."""

    def __init__(self, text, offsets, out):
        self.data = text.encode('utf-8', 'surrogateescape')
        self.offsets = offsets
        self.out = out
        self.changed = 0

    def put(self, start, end, letter):
        for k in range(self.offsets[start], self.offsets[end]):
            if self.out[k] != ord(letter) and self.data[k] > 32:
                self.changed += 1
            self.out[k] = ord(letter)


def scss_statements(lexer, table, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for index, tokentype, value in _ScssStatementLexer(stripnl=False, ensurenl=False).get_tokens_unprocessed(text):
        letters.put(index, index + len(value), category(table, tokentype))
    return letters.changed


def scss_declarations(lexer, table, text, offsets, out):
    letters = _Letters(text, offsets, out)
    put = letters.put
    for m in _SCSS_DECLARATION.finditer(text):
        if out[offsets[m.start('name')]] == ord('c'):
            continue  # words of a comment
        put(m.start('name'), m.end('name'), 'k')
        put(m.end('name'), m.start('value'), 'o')
        _value_letters(lexer, table, text, m.start('value'), m.end('value'), letters)
    return letters.changed


_SCSS_EXPRESSION = re.compile(r'@(?:return|each|else|while|function)\b(?P<value>[^;{}]*)')


def scss_expressions(lexer, table, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for m in _SCSS_EXPRESSION.finditer(text):
        if out[offsets[m.start()]] != ord('c'):
            _value_letters(lexer, table, text, m.start('value'), m.end('value'), letters)
    return letters.changed


def _value_letters(lexer, table, text, start, end, letters):
    for index, tokentype, value in lexer.get_tokens_unprocessed(text[start:end], stack=('root', 'value')):
        letters.put(start + index, start + index + len(value), category(table, tokentype))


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
    offsets = None
    for name, pattern, letter in exceptions:
        if callable(pattern):
            if offsets is None:
                offsets = [0]
                for ch in text:
                    offsets.append(offsets[-1] + len(ch.encode('utf-8', 'surrogateescape')))
            changed = pattern(lexer, table, text, offsets, out)
            if changed:
                counts.append((name, changed))
            continue
        changed = 0
        code = ord(letter)
        for m in pattern.finditer(data):
            for k in range(m.start(), m.end()):
                if out[k] != code and data[k] > 32:
                    changed += 1
                out[k] = code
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
