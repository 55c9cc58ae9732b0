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

from pygments_stylesheets import (SELECTORS, category, class_marks, less_comments, less_declarations,
                                  less_statements, less_variable_values, scss_declarations,
                                  scss_expressions, scss_statements, scss_value_words)

_COMMON = [
    (Comment, 'c'),
    (String, 's'),
    (Number, 'n'),
    (Keyword, 'k'),
]

# language: (Pygments lexer name, [(token type, letter)] first match wins, [exceptions])
# An exception is (name, pattern, letter): every match of the pattern outside comments and strings
# gets the letter; or (name, function, None): the function rewrites the letters itself.
# YAML: a key's colon counts with the key (Pygments makes it punctuation of its own), as in
# XML the "=" after an attribute name counts with the name (Pygments does so itself).
LANGUAGES = {
    'css': ('css', SELECTORS + [
        (Keyword.Type, 'n'),
        (Comment.Preproc, 'k'),
    ] + _COMMON, []),
    # SCSS: a value word (Pygments' Name.Constant, its colour names Name.Entity and Name.Builtin) is a
    # keyword as CSS's values are; `#{` and `}` of an interpolation are no string.
    'scss': ('scss', [
        (String.Interpol, 'o'),
    ] + SELECTORS + [
        (Name.Constant, 'k'),
        (Name.Entity, 'k'),
        (Name.Builtin, 'k'),
        (Operator.Word, 'k'),
        (Keyword.Type, 'n'),
    ] + _COMMON, [
        # Pygments' SCSS lexer stays in its selector state past a semicolon, so that every statement
        # after a declaration (`@include`, `$x: 1;`) is read as selector words: each statement is
        # read again from the lexer's root state.
        ('statement read on as a selector', scss_statements, None),
        # It has no state for a declaration inside a rule either (its own rule for one is disabled):
        # `color: $x;` comes out as selector words, its numbers and values as tag names. Such a
        # declaration is read as Pygments reads a variable's value: the property name is a keyword
        # (as CSS's), the value goes through the lexer's own value state.
        ('declaration read as a selector', scss_declarations, None),
        # After `@return`, `@each`, `@else`, `@while` and `@function` it reads the expression as
        # selector words too (`$x` as an error and a tag name); it is read as a value.
        ('expression read as a selector', scss_expressions, None),
        # The SCSS lexer's list of value words is older than its own CSS lexer's: a word that the
        # CSS lexer knows as a keyword value (`space-between`, `nowrap`) is one in a value here too,
        # whole (it splits `inline-block` at the hyphen).
        ('value word missing from the SCSS list', scss_value_words, None),
        # In a selector (and in `calc(...)`) a variable comes out as an error and a tag name, and the
        # `#` of an interpolation `#{...}` as an id: both are what they are everywhere else.
        ('variable or interpolation taken for a selector', re.compile(rb'\$[\w-]+|#(?=\{)'), 'o'),
        # `!default` and `!important` are flags, which the value state takes for variables.
        ('flag taken for a variable', re.compile(rb'!(?:default|important|global|optional)\b'), 'k'),
    ]),
    'json': ('json', [(Name.Tag, 's')] + _COMMON, []),
    # Less: Pygments' Less lexer is its CSS lexer with variables; the mapping is CSS's.
    'less': ('less', SELECTORS + [
        (Keyword.Type, 'n'),
        (Comment.Preproc, 'k'),
    ] + _COMMON, [
        # The lexer knows `//` comments only inside a rule: one outside is read as selector words,
        # and a quote in it starts a string that runs on over the lines after it. The file is read
        # again by the lexer taught `//` comments outside rules too.
        ('line comment outside a rule', less_comments, None),
        # Inside a rule the lexer knows declarations only: a nested rule, a mixin call or a variable
        # (`&:hover {`, `.button-size(...);`, `@x: 1;`) comes out as error characters. Such a
        # statement is read again from the lexer's root state, as it is read at the top level.
        ('statement in a rule read as errors', less_statements, None),
        # A variable's value is read as selector words (`#fff` as an id, `10px` as a tag name): it
        # is read as the value of a declaration.
        ('variable value read as a selector', less_variable_values, None),
        # A media query inside a rule leaves the lexer one state too far out, so that after it the
        # declarations of the rule are read as selector words: a declaration (a property name, a
        # colon starting no pseudo-class, a value up to its semicolon) is read as the lexer reads
        # one in a rule.
        ('declaration read as a selector', less_declarations, None),
        # Outside a declaration a number (a mixin's argument `.pad(2)`, a guard's `> 0`, a media
        # query's `768px`) is read as a tag name.
        ('number read as a tag name', re.compile(rb'(?<![\w@.#-])(?:\d*\.)?\d+(?:%|[a-z]+)?(?![\w-])'), 'n'),
        # A variable's name ends at its first hyphen (`@gray` and the tag name `-base`); an
        # interpolation `@{name}` is a variable too.
        ('variable name cut at a hyphen', re.compile(rb'@\{?[\w-]+\}?'), 'o'),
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
            if m.end() > m.start() and out[m.start()] in b'cs' and code != out[m.start()]:
                continue  # the words of a comment or string are left as they are
            for k in range(m.start(), m.end()):
                if out[k] != code and data[k] > 32:
                    changed += 1
                out[k] = code
        if changed:
            counts.append((name, changed))
    if language == 'less':
        class_marks(data, out)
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
