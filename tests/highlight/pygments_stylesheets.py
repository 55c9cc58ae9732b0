"""Where Pygments' SCSS and Less lexers lose their way, for pygments_language_categories.py.

Each reader, reader(lexer, letter_of, text, offsets, out), is a named exception of that script's
table: it reads the places where the lexer is plainly wrong again with the lexer's own states (or
its CSS lexer's), writes the letters of what it reads (letter_of(token type, text)) over those of
the first reading in `out` (one per byte; `offsets` gives each character's first byte) and
returns how many non-blank bytes changed.
"""

import bisect
import re

from pygments.lexer import inherit
from pygments.lexers import css as css_lexers
from pygments.lexers.css import LessCssLexer, ScssLexer
from pygments.token import Comment, Error, Name, Punctuation

# The selector tokens of Pygments' style-sheet lexers: a tag name, a class, an id, a pseudo-class.
SELECTORS = [
    (Name.Tag, 't'),
    (Name.Class, 't'),
    (Name.Namespace, 't'),
    (Name.Decorator, 't'),
]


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


def _read_again(lexer_class, letter_of, text, offsets, out):
    """Letters of the whole text as a corrected lexer reads it."""
    letters = _Letters(text, offsets, out)
    for index, tokentype, value in lexer_class(stripnl=False, ensurenl=False).get_tokens_unprocessed(text):
        letters.put(index, index + len(value), letter_of(tokentype, value))
    return letters.changed


def scss_statements(lexer, letter_of, text, offsets, out):
    return _read_again(_ScssStatementLexer, letter_of, text, offsets, out)


def scss_declarations(lexer, letter_of, text, offsets, out):
    letters = _Letters(text, offsets, out)
    put = letters.put
    for m in _DECLARATION.finditer(text):
        if out[offsets[m.start('name')]] == ord('c'):
            continue  # words of a comment
        if m.group('value').count(')') > m.group('value').count('('):
            continue  # a key of a map: `(sm: 576px, ...)`
        put(m.start('name'), m.end('name'), 'k')
        put(m.end('name'), m.start('value'), 'o')
        _read_part(lexer, ('root', 'value'), letter_of, text, m.start('value'), m.end('value'), letters)
    return letters.changed


_SCSS_EXPRESSION = re.compile(r'@(?:return|each|else|while|function)\b(?P<value>[^;{}]*)')


def scss_expressions(lexer, letter_of, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for m in _SCSS_EXPRESSION.finditer(text):
        if out[offsets[m.start()]] != ord('c'):
            _read_part(lexer, ('root', 'value'), letter_of, text, m.start('value'), m.end('value'), letters)
    return letters.changed


def _read_part(lexer, stack, letter_of, text, start, end, letters):
    """Letters of text[start:end] as the lexer reads it from the states of the stack."""
    for index, tokentype, value in lexer.get_tokens_unprocessed(text[start:end], stack=stack):
        letters.put(start + index, start + index + len(value), letter_of(tokentype, value))


_CSS_VALUE_WORDS = re.compile(r'(?<![\w$@#.%&!-])(?:' + '|'.join(
    re.escape(w) for w in sorted(set(css_lexers._keyword_values) | set(css_lexers._other_keyword_values)
                                 | set(css_lexers._color_keywords), key=len, reverse=True)) + r')(?![\w(-])')


def scss_value_words(lexer, letter_of, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for m in _CSS_VALUE_WORDS.finditer(text):
        if all(out[k] in b'ok' for k in range(offsets[m.start()], offsets[m.end()])):
            letters.put(m.start(), m.end(), 'k')
    return letters.changed


class _LessCommentLexer(LessCssLexer):
    """Pygments' Less lexer that knows `//` comments in every state, not only in a rule's."""
    tokens = {state: [(r'//.*?$', Comment.Single), inherit]
              for state in ('root', 'atrule', 'atcontent', 'value-start', 'function-start')}


def less_comments(lexer, letter_of, text, offsets, out):
    return _read_again(_LessCommentLexer, letter_of, text, offsets, out)


def less_statements(lexer, letter_of, text, offsets, out):
    letters = _Letters(text, offsets, out)
    # Statements end at `;`, `{` and `}`, not at the braces of an interpolation `@{name}`.
    bounds = [m.start() for m in re.finditer(r'@\{[\w-]*\}|([;{}])', text) if m.group(1)]
    done = -1
    reader = _LessCommentLexer(stripnl=False, ensurenl=False)
    for index, tokentype, value in reader.get_tokens_unprocessed(text):
        if tokentype not in Error or index < done:
            continue
        at = bisect.bisect_left(bounds, index)
        start = bounds[at - 1] + 1 if at > 0 else 0
        if any(text[k] > ' ' and out[offsets[k]] != ord('c') for k in range(start, index)):
            continue  # an error inside a declaration the lexer did read
        done = bounds[at] if at < len(bounds) else len(text)
        _read_part(reader, ('root',), letter_of, text, start, done, letters)
    return letters.changed


_LESS_VARIABLE = re.compile(r'(?m)(?:^|(?<=[;{}]))[ \t]*@[\w-]+[ \t]*:(?P<value>(?:[^;{}]|@\{[\w-]+\})*)(?=;)')


def less_variable_values(lexer, letter_of, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for m in _LESS_VARIABLE.finditer(text):
        if out[offsets[m.start('value')]] == ord('c'):
            continue
        _read_part(lexer, ('root', 'content', 'value-start'), letter_of, text, m.start('value'), m.end('value'),
                   letters)
    return letters.changed


def less_declarations(lexer, letter_of, text, offsets, out):
    letters = _Letters(text, offsets, out)
    for m in _DECLARATION.finditer(text):
        if out[offsets[m.start('name')]] == ord('c'):
            continue
        _read_part(lexer, ('root', 'content'), letter_of, text, m.start('name'), m.end('value'), letters)
    return letters.changed


def class_marks(data, out):
    # Less: the `.` of a class and the `#` of an id count with their name, as in SCSS (the CSS
    # lexer underneath makes them punctuation of their own).
    for k in range(len(data) - 1):
        if data[k] in b'.#' and out[k] == ord('o') and out[k + 1] == ord('t'):
            out[k] = ord('t')
