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

Exit status 3 with a message when this Pygments has no lexer of the language (Debian's
bookworm Pygments, 2.14, predates its JSX, TSX and Vue lexers).
"""

import re
import sys

import pygments

from pygments.lexers import get_lexer_by_name
from pygments.token import Comment, Error, Generic, Keyword, Name, Number, Operator, Punctuation, String, Whitespace
from pygments.util import ClassNotFound

from pygments_stylesheets import (SELECTORS, class_marks, less_comments, less_declarations, less_statements,
                                  less_variable_values, scss_declarations, scss_expressions, scss_statements,
                                  scss_value_words)

_COMMON = [
    (Comment, 'c'),
    (String, 's'),
    (Number, 'n'),
    (Keyword, 'k'),
]

# The reserved words of JavaScript and TypeScript (keywords, literals, operator words).
_SCRIPT_WORDS = set('''abstract any as asserts async await bigint boolean break byte case catch char
    class const constructor continue debugger declare default delete do double else enum export
    extends false final finally float for from function goto if implements import in infer Infinity
    instanceof int interface is keyof let long module namespace NaN native never new null number
    object of override package private protected public readonly return satisfies short static
    string super switch symbol synchronized this throw throws transient true try type typeof
    undefined unique unknown var void volatile while with yield'''.split())
# TypeScript's own words that Pygments' lexer does not know and reads as names, and the
# literals it reads as names before a colon ("c ? false : x").
_TS_ONLY_WORDS = {'any', 'asserts', 'bigint', 'infer', 'is', 'keyof', 'namespace', 'never', 'object',
                  'satisfies', 'symbol', 'unique', 'unknown', 'true', 'false', 'null', 'undefined', 'this'}
# Pygments' TypeScript lexer makes any word after a colon a Keyword.Type: the type of "x: Foo",
# and as well the value of "{ key: value }" or "c ? a : b". A name stays a name there.
_TS_EXCEPTIONS = [
    ('a name after a colon is a name, not a keyword', Keyword.Type, _SCRIPT_WORDS, 'o', True),
    ('reserved words Pygments reads as names', Name.Other, _TS_ONLY_WORDS, 'k', False),
]
_SCRIPT = [(Operator.Word, 'k')] + _COMMON
_JSX_EXCEPTIONS = [
    # Pygments ends an element's name at a dot: of <Context.Provider> it makes "Provider" an
    # attribute name.
    ('a dotted element name is one tag', re.compile(rb'(?<=<)/?[A-Za-z_$][\w$]*(?:\.[\w$]+)+(?=[\s/>])'), 't'),
    # In a type argument read as a tag ("Omit<T, 'key'>") the quotes become errors and the
    # word inside an attribute name.
    ('a quoted word is a string', re.compile(rb'\'[\w$.-]*\'|"[\w$.-]*"'), 's'),
    # Between a tag's attributes Pygments reads a comment's words as attribute names, and
    # "{...props}" (spread attributes) as an attribute named "...props".
    ('a comment in a tag is a comment', re.compile(rb'//[^\n]*|/\*.*?\*/', re.S), 'c'),
    ('a spread in a tag is an expression', re.compile(rb'(?<=\{)\.\.\.[\w$.]+(?=\})'), 'o'),
]
# JSX: an element's brackets count with its tag (as in XML); the "=" after an attribute name
# counts with the name (see categorise).
_JSX = [
    (Name.Tag, 't'),
    (Punctuation, 't', {'<', '</', '>', '/', '<>', '</>'}),
    (Name.Attribute, 'a'),
] + _SCRIPT

# Every letter: a pattern exception with these as `over` changes each byte of its matches.
_ANY = b'cnsktaedo'


def _fences_read_as(languages):
    """A reader: the code of a fence in one of `languages` gets the letters that language's own
    row gives it (with its exceptions), in place of what the Markdown lexer's embedding made."""
    fence = re.compile(r'^```(%s)[ \t]*\n(.*?)^```$' % '|'.join(languages), re.M | re.S)

    def reader(lexer, category_of, text, offsets, out):
        changed = 0
        for m in fence.finditer(text):
            code = m.group(2).encode('utf-8', 'surrogateescape')
            letters, _ = categorise(m.group(1), code)
            start = offsets[m.start(2)]
            for k, letter in enumerate(letters):
                if out[start + k] != letter and code[k] > 32:
                    changed += 1
                out[start + k] = letter
        return changed
    return reader


# What stands before a name in a Vue directive: its kind (":", "@", "#") and its modifiers (".").
_VUE_NAME_MARKS = {':', '@', '#', '.'}
# A script or style element of a Vue component, its lang attribute, and its content.
_VUE_BLOCK = re.compile(rb'<(script|style)\b([^>]*)>(.*?)</\1\s*>', re.S | re.I)
_VUE_LANG = re.compile(rb'\blang\s*=\s*["\']?([\w-]+)', re.I)
# The row that reads the content of each: (element, lang) -> row; none for a plain script,
# whose JavaScript the Vue row maps itself.
_VUE_ROWS = {(b'style', None): 'css', (b'style', b'css'): 'css', (b'style', b'scss'): 'scss',
             (b'style', b'less'): 'less', (b'script', b'ts'): 'typescript', (b'script', b'tsx'): 'tsx'}


def _vue_blocks(data, out, counts):
    """The style elements of a Vue component read by the row of their stylesheet language, and
    its script elements in TypeScript by the TypeScript row. Pygments' Vue lexer reads every
    script as JavaScript and every style as CSS, whatever its lang says: what that changes in a
    block with a lang is counted under the exception's name."""
    name = 'script or style read as JavaScript or CSS whatever its lang'
    for m in _VUE_BLOCK.finditer(data):
        lang = _VUE_LANG.search(m.group(2))
        lang = lang.group(1).lower() if lang else None
        row = _VUE_ROWS.get((m.group(1).lower(), lang))
        if row is None:
            continue
        code = m.group(3)
        letters, _ = categorise(row, code)
        changed = 0
        for k, letter in enumerate(letters):
            if out[m.start(3) + k] != letter and code[k] > 32:
                changed += 1
            out[m.start(3) + k] = letter
        if changed and lang not in (None, b'css'):
            counts[name] = counts.get(name, 0) + changed


def _longer_fence(m):
    """A closing fence of N backticks as blanks and three backticks (same length)."""
    return b' ' * len(m.group(2)) + m.group(1)


# language: (Pygments lexer name, [(token type, letter)] first match wins, [exceptions])
# A table row may name the token texts it takes: (token type, letter, {texts}).
# An exception is one of
# (name, token type, {texts}, letter, negate): every token of that type whose text is (with
#   negate: is not) one of the texts gets the letter;
# (name, pattern, letter): every match of the pattern outside Pygments' comments and strings
#   gets the letter;
# (name, pattern, letter, over): every byte of a match that Pygments gave one of the letters
#   `over` (bytes) gets the letter;
# (name, pattern, function): the text is lexed again with every match replaced by what the
#   function gives (as many bytes), and those letters count;
# (name, reader): reader(lexer, letter_of, text, offsets, out) reads places of the text again
#   (pygments_stylesheets.py) and writes their letters over the others, before the patterns.
# YAML: a key's colon counts with the key (Pygments makes it punctuation of its own), as in
# XML the "=" after an attribute name counts with the name (Pygments does so itself).
LANGUAGES = {
    'css': ('css', SELECTORS + [
        (Keyword.Type, 'n'),
        (Comment.Preproc, 'k'),
    ] + _COMMON, []),
    'jsx': ('jsx', _JSX, _JSX_EXCEPTIONS),
    # Less: Pygments' Less lexer is its CSS lexer with variables; the mapping is CSS's.
    'less': ('less', SELECTORS + [
        (Keyword.Type, 'n'),
        (Comment.Preproc, 'k'),
    ] + _COMMON, [
        # The lexer knows `//` comments only inside a rule: one outside is read as selector words,
        # and a quote in it starts a string that runs on over the lines after it. The file is read
        # again by the lexer taught `//` comments outside rules too.
        ('line comment outside a rule', less_comments),
        # Inside a rule the lexer knows declarations only: a nested rule, a mixin call or a variable
        # (`&:hover {`, `.button-size(...);`, `@x: 1;`) comes out as error characters. Such a
        # statement is read again from the lexer's root state, as it is read at the top level.
        ('statement in a rule read as errors', less_statements),
        # A variable's value is read as selector words (`#fff` as an id, `10px` as a tag name): it
        # is read as the value of a declaration.
        ('variable value read as a selector', less_variable_values),
        # A media query inside a rule leaves the lexer one state too far out, so that after it the
        # declarations of the rule are read as selector words: a declaration (a property name, a
        # colon starting no pseudo-class, a value up to its semicolon) is read as the lexer reads
        # one in a rule.
        ('declaration read as a selector', less_declarations),
        # Outside a declaration a number (a mixin's argument `.pad(2)`, a guard's `> 0`, a media
        # query's `768px`) is read as a tag name.
        ('number read as a tag name', re.compile(rb'(?<![\w@.#-])(?:\d*\.)?\d+(?:%|[a-z]+)?(?![\w-])'), 'n'),
        # A variable's name ends at its first hyphen (`@gray` and the tag name `-base`); an
        # interpolation `@{name}` is a variable too.
        ('variable name cut at a hyphen', re.compile(rb'@\{?[\w-]+\}?'), 'o'),
    ]),
    'json': ('json', [(Name.Tag, 's')] + _COMMON, []),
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
        ('link-targets-after-images-and-code', re.compile(rb'(?<=[)`]\]\()[^)\n]+(?=\))'), 'a', b'o'),
        # In shell code a version (1.2.3) is a word, not the number 1 and some text.
        ('versions-in-shell-code', re.compile(rb'(?<![\w.])\d+(?=(?:\.\d+)+)'), 'o', b'n'),
        # Code in a language there is no scheme for is code all the same, shown as a code
        # block; Pygments' lexer highlights it in that language.
        # Pygments' Markdown lexer highlights SCSS and Less fences with the lexers whose faults
        # the rows of those languages correct; their code is read as those rows read it.
        ('stylesheet-fences-as-their-languages-rows', _fences_read_as(('scss', 'less'))),
        ('code-in-languages-without-a-scheme', re.compile(
            rb'^```(?!(?:json|python|py|python3|bash|sh|shell|zsh|sql|xml|svg|yaml|yml|css|js|javascript'
            rb'|html|php|ts|typescript|jsx|tsx|scss|less)\s*$)[\w-]+[^\n]*\n.*?^```$', re.M | re.S), 's', _ANY),
    ]),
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
        ('statement read on as a selector', scss_statements),
        # It has no state for a declaration inside a rule either (its own rule for one is disabled):
        # `color: $x;` comes out as selector words, its numbers and values as tag names. Such a
        # declaration is read as Pygments reads a variable's value: the property name is a keyword
        # (as CSS's), the value goes through the lexer's own value state.
        ('declaration read as a selector', scss_declarations),
        # After `@return`, `@each`, `@else`, `@while` and `@function` it reads the expression as
        # selector words too (`$x` as an error and a tag name); it is read as a value.
        ('expression read as a selector', scss_expressions),
        # The SCSS lexer's list of value words is older than its own CSS lexer's: a word that the
        # CSS lexer knows as a keyword value (`space-between`, `nowrap`) is one in a value here too,
        # whole (it splits `inline-block` at the hyphen).
        ('value word missing from the SCSS list', scss_value_words),
        # In a selector (and in `calc(...)`) a variable comes out as an error and a tag name, and the
        # `#` of an interpolation `#{...}` as an id: both are what they are everywhere else.
        ('variable or interpolation taken for a selector', re.compile(rb'\$[\w-]+|#(?=\{)'), 'o'),
        # `!default` and `!important` are flags, which the value state takes for variables.
        ('flag taken for a variable', re.compile(rb'!(?:default|important|global|optional)\b'), 'k'),
    ]),
    'python': ('python3', [(Operator.Word, 'k')] + _COMMON, []),
    'shell': ('bash', _COMMON, []),
    'sql': ('sql', _COMMON, []),
    'tsx': ('tsx', _JSX, _TS_EXCEPTIONS + _JSX_EXCEPTIONS),
    'typescript': ('typescript', _SCRIPT, _TS_EXCEPTIONS),
    'yaml': ('yaml', [(Name.Tag, 'k'), (Comment, 'c'), (String, 's'), (Number, 'n')], []),
    # Vue: the template as HTML (the "=" after an attribute or directive name counts with the tag,
    # as the HTML check has it), the JavaScript of `{{ }}` and of directive values as JavaScript;
    # `{{`, `}}` and the brackets of a dynamic argument are delimiters, not comments. The
    # content of script and style elements is read by the row of its language (see _vue_blocks).
    'vue': ('vue', [
        (Name.Tag, 't'),
        (Punctuation, 't', {'<', '</', '>', '/', '/>'}),
        (Name.Attribute, 'a'),
        (Comment.Preproc, 'o', {'{{', '}}', '[', ']'}),
    ] + _SCRIPT, []),
    'xml': ('xml', [
        (Comment.Preproc, 'd'),
        (Comment, 'c'),
        (Name.Tag, 't'),
        (Punctuation, 't'),
        (Name.Attribute, 'a'),
        (String, 's'),
    ], []),
}


def category(table, tokentype, value):
    for row in table:
        if tokentype in row[0] and (len(row) < 3 or value in row[2]):
            return row[1]
    return 'o'


def is_token_exception(exception):
    return len(exception) == 5


def is_reader(exception):
    return len(exception) == 2


def lexed(language, data):
    """Pygments' letters for `data` with the token exceptions applied, and their counts."""
    lexer_name, table, exceptions = LANGUAGES[language]
    text = data.decode('utf-8', 'surrogateescape')
    lexer = get_lexer_by_name(lexer_name, stripnl=False, ensurenl=False, stripall=False)
    token_exceptions = [e for e in exceptions if is_token_exception(e)]
    out = bytearray()
    previous = None
    solid = None  # the last token that is not whitespace
    counts = {}
    tokens = list(lexer.get_tokens_unprocessed(text))
    for i, (_, tokentype, value) in enumerate(tokens):
        letter = category(table, tokentype, value)
        if language == 'vue' and value in _VUE_NAME_MARKS and i + 1 < len(tokens) and tokens[i + 1][1] in Name.Attribute:
            # The ":", "@", "#" or "." that begins a directive's name or a modifier is punctuation
            # of the tag; written without a value (`@click.prevent`, `#icon`), Pygments' lexer
            # makes it an error.
            if tokentype in Error:
                name = 'directive without a value read as errors'
                counts[name] = counts.get(name, 0) + int(letter != 't')
            letter = 't'
        if language == 'yaml' and value == ':' and previous is not None and previous in Name.Tag:
            letter = 'k'
        if language in ('jsx', 'tsx') and value == '=' and solid is not None and solid in Name.Attribute:
            letter = 'a'
        if language == 'vue' and value == '=' and solid is not None and solid in Name.Attribute:
            letter = 't'
        for name, kind, texts, replacement, negate in token_exceptions:
            if tokentype in kind and (value in texts) != negate:
                changed = sum(1 for ch in value if ch > ' ') if letter != replacement else 0
                if changed:
                    counts[name] = counts.get(name, 0) + changed
                letter = replacement
        out += letter.encode() * len(value.encode('utf-8', 'surrogateescape'))
        previous = tokentype
        if tokentype not in Whitespace and value.strip():
            solid = tokentype
    assert len(out) == len(data), (len(out), len(data))
    return out, counts


def categorise(language, data):
    out, counts = lexed(language, data)
    exceptions = LANGUAGES[language][2]
    patterns = [e for e in exceptions if not is_token_exception(e) and not is_reader(e)]
    # Substitutions first (each lexes the text again), then the letters.
    substitutions = [e for e in patterns if callable(e[2])]
    for name, pattern, function in substitutions:
        again, counts = lexed(language, pattern.sub(function, data))
        changed = sum(1 for k in range(len(data)) if again[k] != out[k] and data[k] > 32)
        out = again
        if changed:
            counts[name] = counts.get(name, 0) + changed
    readers = [e for e in exceptions if is_reader(e)]
    if readers:
        text = data.decode('utf-8', 'surrogateescape')
        offsets = [0]
        for ch in text:
            offsets.append(offsets[-1] + len(ch.encode('utf-8', 'surrogateescape')))
        lexer_name, table, _ = LANGUAGES[language]
        lexer = get_lexer_by_name(lexer_name, stripnl=False, ensurenl=False, stripall=False)
        for name, reader in readers:
            changed = reader(lexer, lambda tokentype, value: category(table, tokentype, value), text, offsets, out)
            if changed:
                counts[name] = counts.get(name, 0) + changed
    counts = list(counts.items())
    for name, pattern, letter, *over in (e for e in patterns if not callable(e[2])):
        letter = ord(letter)
        changed = 0
        for m in pattern.finditer(data):
            if not over and out[m.start()] in b'cs':
                continue
            for k in range(m.start(), m.end()):
                if over and out[k] not in over[0]:
                    continue
                if out[k] != letter and data[k] > 32:
                    changed += 1
                out[k] = letter
        if changed:
            counts.append((name, changed))
    if language == 'less':
        class_marks(data, out)
    if language == 'vue':
        vue_counts = {}
        _vue_blocks(data, out, vue_counts)
        counts = list(vue_counts.items()) + counts
    return out, counts


def main():
    if len(sys.argv) < 3 or sys.argv[1] not in LANGUAGES:
        sys.stderr.write(__doc__)
        return 2
    try:
        get_lexer_by_name(LANGUAGES[sys.argv[1]][0])
    except ClassNotFound:
        sys.stderr.write('Pygments %s has no lexer "%s"\n' % (pygments.__version__, LANGUAGES[sys.argv[1]][0]))
        return 3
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
