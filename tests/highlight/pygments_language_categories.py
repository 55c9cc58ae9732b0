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

import bisect
import re
import sys

from pygments.lexer import inherit
from pygments.lexers import get_lexer_by_name
from pygments.lexers import css as css_lexers
from pygments.lexers.css import LessCssLexer, ScssLexer
from pygments.token import Comment, Error, Keyword, Name, Number, Operator, Punctuation, String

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
        # The SCSS lexer's list of value words is older than its own CSS lexer's: a word that the
        # CSS lexer knows as a keyword value (`space-between`, `nowrap`) is one in a value here too,
        # whole (it splits `inline-block` at the hyphen).
        ('value word missing from the SCSS list', lambda *a: scss_value_words(*a), None),
        # In a selector (and in `calc(...)`) a variable comes out as an error and a tag name, and the
        # `#` of an interpolation `#{...}` as an id: both are what they are everywhere else.
        ('variable or interpolation taken for a selector', re.compile(rb'\$[\w-]+|#(?=\{)'), 'o'),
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
        # The lexer knows `//` comments only inside a rule: one outside is read as selector words,
        # and a quote in it starts a string that runs on over the lines after it. The file is read
        # again by the lexer taught `//` comments outside rules too.
        ('line comment outside a rule', lambda *a: less_comments(*a), None),
        # Inside a rule the lexer knows declarations only: a nested rule, a mixin call or a variable
        # (`&:hover {`, `.button-size(...);`, `@x: 1;`) comes out as error characters. Such a
        # statement is read again from the lexer's root state, as it is read at the top level.
        ('statement in a rule read as errors', lambda *a: less_statements(*a), None),
        # A variable's value is read as selector words (`#fff` as an id, `10px` as a tag name): it
        # is read as the value of a declaration.
        ('variable value read as a selector', lambda *a: less_variable_values(*a), None),
        # A media query inside a rule leaves the lexer one state too far out, so that after it the
        # declarations of the rule are read as selector words: a declaration (a property name, a
        # colon starting no pseudo-class, a value up to its semicolon) is read as the lexer reads
        # one in a rule.
        ('declaration read as a selector', lambda *a: less_declarations(*a), None),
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


def category(table, tokentype):
    for kind, letter in table:
        if tokentype in kind:
            return letter
    return 'o'


# A declaration inside a rule: a property name, a colon that starts no pseudo-class, and a value
# up to its semicolon (a rule's last declaration may end at the closing brace).
_DECLARATION = re.compile(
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
    for m in _DECLARATION.finditer(text):
        if out[offsets[m.start('name')]] == ord('c'):
            continue  # words of a comment
        if m.group('value').count(')') > m.group('value').count('('):
            continue  # a key of a map: `(sm: 576px, ...)`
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


_CSS_VALUE_WORDS = re.compile(r'(?<![\w$@#.%&!-])(?:' + '|'.join(
    re.escape(w) for w in sorted(set(css_lexers._keyword_values) | set(css_lexers._other_keyword_values)
                                 | set(css_lexers._color_keywords), key=len, reverse=True)) + r')(?![\w(-])')


def scss_value_words(lexer, table, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for m in _CSS_VALUE_WORDS.finditer(text):
        if all(out[k] in b'ok' for k in range(offsets[m.start()], offsets[m.end()])):
            letters.put(m.start(), m.end(), 'k')
    return letters.changed


class _LessCommentLexer(LessCssLexer):
    """Pygments' Less lexer that knows `//` comments in every state, not only in a rule's."""
    tokens = {state: [(r'//.*?$', Comment.Single), inherit]
              for state in ('root', 'atrule', 'atcontent', 'value-start', 'function-start')}


def less_comments(lexer, table, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for index, tokentype, value in _LessCommentLexer(stripnl=False, ensurenl=False).get_tokens_unprocessed(text):
        letters.put(index, index + len(value), category(table, tokentype))
    return letters.changed


def less_statements(lexer, table, text, offsets, out):
    letters = _Letters(text, offsets, out)
    # Statements end at `;`, `{` and `}`, not at the braces of an interpolation `@{name}`.
    bounds = [m.start() for m in re.finditer(r'@\{[\w-]*\}|([;{}])', text) if m.group(1)]
    done = -1
    for index, tokentype, value in _LessCommentLexer(stripnl=False, ensurenl=False).get_tokens_unprocessed(text):
        if tokentype not in Error or index < done:
            continue
        at = bisect.bisect_left(bounds, index)
        start = bounds[at - 1] + 1 if at > 0 else 0
        if any(text[k] > ' ' and out[offsets[k]] != ord('c') for k in range(start, index)):
            continue  # an error inside a declaration the lexer did read
        done = bounds[at] if at < len(bounds) else len(text)
        for i, t, v in _LessCommentLexer(stripnl=False, ensurenl=False).get_tokens_unprocessed(text[start:done]):
            letters.put(start + i, start + i + len(v), category(table, t))
    return letters.changed


_LESS_VARIABLE = re.compile(r'(?m)(?:^|(?<=[;{}]))[ \t]*@[\w-]+[ \t]*:(?P<value>(?:[^;{}]|@\{[\w-]+\})*)(?=;)')


def less_variable_values(lexer, table, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for m in _LESS_VARIABLE.finditer(text):
        if out[offsets[m.start('value')]] == ord('c'):
            continue
        start = m.start('value')
        stack = ('root', 'content', 'value-start')
        for i, t, v in lexer.get_tokens_unprocessed(m.group('value'), stack=stack):
            letters.put(start + i, start + i + len(v), category(table, t))
    return letters.changed


def less_declarations(lexer, table, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for m in _DECLARATION.finditer(text):
        if out[offsets[m.start('name')]] == ord('c'):
            continue
        start = m.start('name')
        for i, t, v in lexer.get_tokens_unprocessed(text[start:m.end('value')], stack=('root', 'content')):
            letters.put(start + i, start + i + len(v), category(table, t))
    return letters.changed


def _class_marks(data, out):
    # Less: the `.` of a class and the `#` of an id count with their name, as in SCSS (the CSS
    # lexer underneath makes them punctuation of their own).
    for k in range(len(data) - 1):
        if data[k] in b'.#' and out[k] == ord('o') and out[k + 1] == ord('t'):
            out[k] = ord('t')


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
        _class_marks(data, out)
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
