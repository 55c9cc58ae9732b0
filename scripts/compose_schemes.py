#!/usr/bin/env python3
"""Writes the embedded languages of the host schemes in data/ from the languages' own schemes.

A host scheme keeps, by hand, the block that holds another language: in html.sch the script and
style elements (start tag, attributes, end), in markdown.sch the fenced code block, in vue.sch
the interpolation and the directive. What stands inside is a copy of that language's blocks from
data/LANG.sch, made here: its IDs and ParentIDs renumbered after the host's, its outermost block
entered at the end of the start tag (after the fence's info string) and left at the end tag (the
closing fence) wherever it stands, its attributes mapped onto the host's font table. An element
whose type or lang attribute names another language gets a copy of the element block (a
variant, entered by that attribute) holding that language. vue.sch is built on html.sch: all of
html.sch's blocks come first, IDs kept.

Every block this script writes has a name ending in "[...]"; the script first drops all such
blocks, so running it again gives the same file. Edit the hand-written blocks or the languages'
own schemes, never the copies, and run it again from the repository's root:
    python3 scripts/compose_schemes.py           rewrites the host schemes
    python3 scripts/compose_schemes.py --check   lists the host schemes it would change (exit 1)
    --data DIR reads and writes the schemes of DIR instead of data/.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import sch_file  # noqa: E402

DATA = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'data'))

# The blocks of a host that hold another language, and how: an element (its content begins at
# the end of its start tag and ends at its end tag, wherever that stands; a variant is chosen by
# attribute values), or a fence (a language named after the opening fence, up to the closing
# one; the fences are the block's own delimiters).
ELEMENTS = {
    ('html.sch', 'Script element'): ('element', ('>', '</script')),
    ('html.sch', 'Style element'): ('element', ('>', '</style')),
    ('markdown.sch', 'Fenced code'): ('fence', '```', '~~~'),
    ('vue.sch', 'Interpolation'): ('element', ('{{', '}}')),
    # A directive's value from its double quote, the "=" before it left to the directive (drawn as
    # the tag's); a value in single quotes stays a string of the directive: a copy entered by either
    # quote would let a string in the other quote inside it run on past the value.
    ('vue.sch', 'Directive'): ('element', ('"', '"')),
}

# A host built on another scheme: all of that scheme's blocks (as composed, IDs kept, named as
# copies) and its font table come first; the host's own blocks (IDs from 100) nest in them.
BASES = {
    'vue.sch': 'html.sch',
}

# Properties of base blocks a host changes: in a Vue tag ":" and "@" begin a directive, not an
# attribute name, and a name ends at ":" (`v-bind:href` is the directive `v-bind`, its argument
# after the colon; `xlink:href` an attribute of a namespace).
BASE_CHANGES = {
    ('vue.sch', 'Tag [html.sch]'): [('FirstIdentChars', "'A-Z_a-z'"), ('OtherIdentChars', "'\\-.0-9A-Z_a-z'")],
}

# One row per embedding: host scheme, host block, variant (None: the element's own content,
# whatever its attributes say), what chooses it (attribute values of an element's variant; the
# names after a fence), and the scheme of the language inside. A script type that is no script
# language (a template) holds markup.
EMBEDDINGS = [
    ('html.sch', 'Script element', None, [], 'js.sch'),
    ('html.sch', 'Script element', 'TypeScript',
     [('lang', ('ts', 'typescript')), ('type', ('text/typescript', 'application/typescript'))], 'typescript.sch'),
    ('html.sch', 'Script element', 'JSON',
     [('type', ('application/ld+json', 'application/json', 'importmap'))], 'json.sch'),
    ('html.sch', 'Script element', 'template',
     [('type', ('text/template', 'text/x-template', 'text/x-handlebars-template', 'text/x-handlebars',
                'text/html', 'text/ng-template'))], 'html.sch'),
    ('html.sch', 'Style element', None, [], 'css.sch'),
    ('html.sch', 'Style element', 'SCSS', [('lang', ('scss',))], 'scss.sch'),
    ('html.sch', 'Style element', 'Less', [('lang', ('less',))], 'less.sch'),
    ('markdown.sch', 'Fenced code', None, ['json'], 'json.sch'),
    ('markdown.sch', 'Fenced code', None, ['python', 'py', 'python3'], 'python.sch'),
    ('markdown.sch', 'Fenced code', None, ['bash', 'sh', 'shell', 'zsh'], 'shell.sch'),
    ('markdown.sch', 'Fenced code', None, ['sql'], 'sql.sch'),
    ('markdown.sch', 'Fenced code', None, ['xml', 'svg'], 'xml.sch'),
    ('markdown.sch', 'Fenced code', None, ['yaml', 'yml'], 'yaml.sch'),
    ('markdown.sch', 'Fenced code', None, ['css'], 'css.sch'),
    ('markdown.sch', 'Fenced code', None, ['scss'], 'scss.sch'),
    ('markdown.sch', 'Fenced code', None, ['less'], 'less.sch'),
    ('markdown.sch', 'Fenced code', None, ['js', 'javascript'], 'js.sch'),
    ('markdown.sch', 'Fenced code', None, ['ts', 'typescript'], 'typescript.sch'),
    ('markdown.sch', 'Fenced code', None, ['jsx'], 'jsx.sch'),
    ('markdown.sch', 'Fenced code', None, ['tsx'], 'tsx.sch'),
    ('markdown.sch', 'Fenced code', None, ['html'], 'html.sch'),
    ('markdown.sch', 'Fenced code', None, ['php'], 'php.sch'),
    ('vue.sch', 'Interpolation', None, [], 'js.sch'),
    ('vue.sch', 'Directive', None, [], 'js.sch'),
]

# Blocks of a language scheme that are not copied with it: markup inside a template holds no
# script or style elements of its own (its end tag ends the template).
LEFT_OUT = {
    'html.sch': ('Script element', 'Style element'),
}

# Embedded code takes the script text styles of the host, as a language's own text styles
# would make it look like the markup around it.
SCRIPT_STYLES = {
    'Whitespace': 'Script Whitespace',
    'Identifier': 'Script Whitespace',
    'Delimiters': 'Script Delimiters',
    'Comment': 'Script Comment',
    'String': 'Script String',
    'Integer': 'Script Number',
    'Float': 'Script Number',
    'Reserved words': 'Script ResWord',
}

# The properties of a block in the order the scheme files write them.
BLOCK_ORDER = ('Name', 'ID', 'ParentID', 'CaseSensitive', 'UseMetaSymbol', 'UseMetaToWrapLines', 'MetaSymbol',
               'FIText', 'FIIntNum', 'FIFloatNum', 'FIHexNum', 'FIDirective', 'FISymbol', 'FIIdentifier',
               'UseSymbols', 'UseLineDirectives', 'UseComments', 'UseSingleLineComments', 'UseMultiLineComments',
               'UseFullLineComments', 'UseStrings', 'UseSingleLineStrings', 'UseMultiLineStrings', 'UseNumbers',
               'UsePrefixedNumbers', 'UseSuffixedNumbers', 'UseMultipleNumSuffixes', 'UsePrefixedSuffixedNumbers',
               'UsePSNumComposition', 'UseIdentifiers', 'UsePrefixedIdentifiers', 'UseSuffixedIdentifiers',
               'UsePrefixedSuffixedIdentifiers', 'UseKeywords', 'UseAffixFonts', 'BlockDelimiters', 'LineDirectivePrefix',
               'SingleLineCommentDelimiters', 'MultiLineCommentDelimiters', 'FullLineCommentDelimiters',
               'UnderlineDelimiters',
               'SingleLineStringDelimiters', 'MultiLineStringDelimiters', 'NumPrefixes', 'NumSuffixes',
               'NumPrefixesSuffixes', 'IdentPrefixes', 'IdentSuffixes', 'IdentPrefixesSuffixes', 'KeywordSets',
               'FirstIdentChars', 'OtherIdentChars')


def after(name):
    """The block properties written after `name`."""
    return BLOCK_ORDER[BLOCK_ORDER.index(name) + 1:]


FONT_FIELDS = ('FIText', 'FIIntNum', 'FIFloatNum', 'FIHexNum', 'FIDirective', 'FISymbol', 'FIIdentifier')


# Host schemes composed in this run, read instead of their files by the hosts after them.
COMPOSED = {}


def load(name):
    if name in COMPOSED:
        return sch_file.parse(COMPOSED[name])
    with open(os.path.join(DATA, name), encoding='latin-1') as f:
        return sch_file.parse(f.read())


def is_copy(block):
    return sch_file.unquote(sch_file.get(block, 'Name', "''")).endswith(']')


def block_name(block):
    return sch_file.unquote(sch_file.get(block, 'Name', "''"))


def block_id(block):
    return int(sch_file.get(block, 'ID', '-1'))


def parent_id(block):
    return int(sch_file.get(block, 'ParentID', '-1'))


def subtree(blocks, root_ids):
    """IDs of the blocks in root_ids and of every block nested in them."""
    ids = set(root_ids)
    grew = True
    while grew:
        grew = False
        for b in blocks:
            if parent_id(b) in ids and block_id(b) not in ids:
                ids.add(block_id(b))
                grew = True
    return ids


def deep_copy(props):
    return [[k, deep_copy_value(v)] for k, v in props]


def deep_copy_value(v):
    return [deep_copy(item) for item in v] if isinstance(v, list) else v


class Host:
    """A host scheme being composed: its blocks, its font table and the next free IDs."""

    def __init__(self, name):
        self.name = name
        self.header, self.props = load(name)
        blocks = sch_file.get(self.props, 'P.SyntaxBlocks')
        self.blocks = [b for b in blocks if not is_copy(b)]
        self.fonts = sch_file.get(self.props, 'P.FontTable')
        if name in BASES:
            _, base = load(BASES[name])
            copies = []
            for b in sch_file.get(base, 'P.SyntaxBlocks'):
                c = deep_copy(b)
                if not is_copy(c):
                    sch_file.put(c, 'Name', sch_file.quote('%s [%s]' % (block_name(c), BASES[name])))
                for key, value in BASE_CHANGES.get((name, block_name(c)), ()):
                    sch_file.put(c, key, value)
                copies.append(c)
            self.blocks = copies + self.blocks
            self.fonts[:] = deep_copy_value(sch_file.get(base, 'P.FontTable'))
        self.next_id = max(block_id(b) for b in self.blocks) + 1
        self.own = [deep_copy(b) for b in self.blocks]  # the hand-written blocks, for templates

    def find(self, name):
        for b in self.blocks:
            if block_name(b) == name:
                return b
        raise SystemExit('%s: no block named %r' % (self.name, name))

    def font_for(self, item, mapped_style, new_block_id):
        """The host FontID that shows what a source attribute item shows."""
        fid = int(sch_file.get(item, 'FontID', '-1'))
        style = sch_file.unquote(sch_file.get(item, 'GlobalAttrID', "''"))
        if mapped_style:
            style = SCRIPT_STYLES.get(style, style)
        for f in self.fonts:
            if int(sch_file.get(f, 'FontID')) == fid and sch_file.unquote(sch_file.get(f, 'GlobalAttrID', "''")) == style:
                return fid
        for f in self.fonts:
            if sch_file.unquote(sch_file.get(f, 'GlobalAttrID', "''")) == style:
                return int(sch_file.get(f, 'FontID'))
        used = {int(sch_file.get(f, 'FontID')) for f in self.fonts} | {12}
        free = next(n for n in range(1, 256) if n not in used)
        copy = deep_copy(item)
        sch_file.put(copy, 'FontID', str(free))
        sch_file.put(copy, 'GlobalAttrID', sch_file.quote(style))
        sch_file.put(copy, 'BlockID', str(new_block_id), before=('Font.Charset', 'Font.Color', 'Font.Height',
                                                              'Font.Name', 'Font.Style', 'BackColor', 'UseDefFont',
                                                              'UseDefBack'))
        self.fonts.append(copy)
        return free

    def add(self, block):
        self.blocks.append(block)

    def text(self):
        sch_file.put(self.props, 'P.SyntaxBlocks', self.blocks)
        return sch_file.write(self.header, self.props)


def remap_fonts(props, font_map):
    """Rewrites every attribute number of a block (its FI fields and its items' FontIDs)."""
    for pair in props:
        key, value = pair
        if key in FONT_FIELDS or key == 'FontID':
            n = int(value)
            if n >= 0:
                pair[1] = str(font_map(n))
        elif isinstance(value, list) and key != 'BlockDelimiters':
            for item in value:
                remap_fonts(item, font_map)


def delimiter(left, right):
    return [['LeftDelimiter', sch_file.quote(left)], ['RightDelimiter', sch_file.quote(right)],
            ['EndAnywhere', 'True']]


def copy_blocks(host, blocks, fonts, outer, entries, suffix, map_styles):
    """Copies `blocks` (a scheme's block 0 first) under host block `outer`, block 0 entered by
    `entries`; fonts: the source's font table."""
    ids = {}
    for b in blocks:
        ids[block_id(b)] = host.next_id
        host.next_id += 1
    by_fid = {int(sch_file.get(f, 'FontID')): f for f in reversed(fonts)}

    def font_map_for(new_id):
        def font_map(n):
            item = by_fid.get(n)
            if item is None:
                return n
            return host.font_for(item, map_styles, ids.get(int(sch_file.get(item, 'BlockID', '0')), new_id))
        return font_map

    root = block_id(blocks[0])
    for b in blocks:
        c = deep_copy(b)
        new_id = ids[block_id(b)]
        sch_file.put(c, 'Name', sch_file.quote('%s [%s]' % (block_name(b), suffix)))
        sch_file.put(c, 'ID', str(new_id))
        sch_file.put(c, 'ParentID', str(outer if block_id(b) == root else ids[parent_id(b)]), before=after('ParentID'))
        if block_id(b) == root:
            sch_file.put(c, 'BlockDelimiters', entries, before=after('BlockDelimiters'))
        remap_fonts(c, font_map_for(new_id))
        host.add(c)
    return ids


def language_blocks(host, source):
    """The blocks of `source` to copy (block 0 first) and its font table."""
    if source == host.name:
        blocks, fonts = [deep_copy(b) for b in host.own], host.fonts
    else:
        _, props = load(source)
        blocks, fonts = sch_file.get(props, 'P.SyntaxBlocks'), sch_file.get(props, 'P.FontTable')
    left_out = {block_id(b) for b in blocks if block_name(b) in LEFT_OUT.get(source, ())}
    left_out = subtree(blocks, left_out)
    blocks = [b for b in blocks if block_id(b) not in left_out]
    blocks.sort(key=lambda b: 0 if parent_id(b) < 0 else 1)
    return blocks, fonts


def trigger_texts(triggers):
    texts = []
    for attribute, values in triggers:
        for value in values:
            texts += ['%s="%s"' % (attribute, value), "%s='%s'" % (attribute, value), '%s=%s' % (attribute, value)]
    return texts


def embed(host, block_name_, variant, triggers, source):
    kind, *ends = ELEMENTS[(host.name, block_name_)]
    outer = block_id(host.find(block_name_))
    if kind == 'fence':
        entries = [delimiter(fence + info, fence) for info in triggers for fence in ends]
        suffix = '%s, %s' % (source, triggers[0])
    else:
        entries = [delimiter(start, end) for start, end in ends]
        end = ends[0][1]
        suffix = source if variant is None else '%s, %s' % (source, variant)
    if variant is not None:
        # A copy of the element (and of its own nested blocks) entered by the attribute.
        element = host.find(block_name_)
        own = [element] + [b for b in host.blocks if parent_id(b) == outer and not is_copy(b)]
        variant_entries = [delimiter(t, end) for t in trigger_texts(triggers)]
        ids = copy_blocks(host, own, [], outer, variant_entries, variant, False)
        outer = ids[block_id(element)]
    blocks, fonts = language_blocks(host, source)
    copy_blocks(host, blocks, fonts, outer, entries, suffix, source != host.name)


def compose(host_name):
    host = Host(host_name)
    for row in EMBEDDINGS:
        if row[0] == host_name:
            embed(host, *row[1:])
    return host.text()


def main(argv):
    global DATA
    args = argv[1:]
    if len(args) >= 2 and args[-2] == '--data':
        DATA = args[-1]
        args = args[:-2]
    check = args == ['--check']
    if args and not check:
        sys.stderr.write(__doc__)
        return 2
    changed = []
    hosts = []
    for row in EMBEDDINGS:
        if row[0] not in hosts:
            hosts.append(row[0])
    for host_name in hosts:
        path = os.path.join(DATA, host_name)
        with open(path, encoding='latin-1') as f:
            old = f.read()
        new = compose(host_name)
        COMPOSED[host_name] = new
        if new != old:
            changed.append(host_name)
            if not check:
                with open(path, 'w', encoding='latin-1', newline='') as f:
                    f.write(new)
    for name in changed:
        path = os.path.join(DATA, name)
        print(('%s differs from what scripts/compose_schemes.py makes' if check else 'wrote %s') % path)
    return 1 if check and changed else 0


if __name__ == '__main__':
    sys.exit(main(sys.argv))
