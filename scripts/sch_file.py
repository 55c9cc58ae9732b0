"""Reads and writes scheme files (data/*.sch) as a tree of properties, keeping their text as is.

A scheme file is `object CLASS`, property lines `path = value`, and `end`. A value is either text
(written on one line, or continued on the next lines after a trailing `+`) or a collection
`<` of `item` ... `end` groups `>`. Properties are kept as [name, value] pairs in file order; a
collection is a list of items, each a list of such pairs. Writing gives back the same text.
"""


class SchFormatError(Exception):
    pass


def _parse_props(lines, i, closers):
    """Properties from lines[i] until a line in `closers`; returns (props, index of that line)."""
    props = []
    while i < len(lines):
        line = lines[i].strip()
        if line in closers:
            return props, i
        name, sep, value = line.partition(' = ')
        if not sep:
            raise SchFormatError('line %d: expected "name = value": %r' % (i + 1, line))
        if value == '<':
            items, i = _parse_items(lines, i + 1)
            props.append([name, items])
            continue
        if value == '<>':
            props.append([name, []])
            i += 1
            continue
        text = [value]
        while text[-1].endswith(' +'):
            i += 1
            text.append(lines[i].strip())
        props.append([name, '\n'.join(text)])
        i += 1
    raise SchFormatError('unexpected end of file')


def _parse_items(lines, i):
    """Items of a collection whose `<` stood on the line before lines[i]; returns (items, next)."""
    items = []
    while True:
        if lines[i].strip() != 'item':
            raise SchFormatError('line %d: expected "item"' % (i + 1))
        props, i = _parse_props(lines, i + 1, ('end', 'end>'))
        items.append(props)
        if lines[i].strip() == 'end>':
            return items, i + 1
        i += 1


def parse(text):
    """(header line, root properties) of a scheme file's text."""
    lines = text.split('\n')
    while lines and not lines[-1].strip():
        lines.pop()
    if not lines or not lines[0].startswith('object '):
        raise SchFormatError('a scheme file starts with "object"')
    props, end = _parse_props(lines, 1, ('end',))
    if end != len(lines) - 1:
        raise SchFormatError('text after the final "end"')
    return lines[0], props


def _write_props(props, indent, out):
    pad = ' ' * indent
    for name, value in props:
        if isinstance(value, list):
            if not value:
                out.append('%s%s = <>' % (pad, name))
                continue
            out.append('%s%s = <' % (pad, name))
            for k, item in enumerate(value):
                out.append('%s  item' % pad)
                _write_props(item, indent + 4, out)
                out.append('%s  end%s' % (pad, '>' if k == len(value) - 1 else ''))
        else:
            text = value.split('\n')
            out.append('%s%s = %s' % (pad, name, text[0]))
            out.extend('%s  %s' % (pad, piece) for piece in text[1:])


def write(header, props):
    out = [header]
    _write_props(props, 2, out)
    out.append('end')
    return '\n'.join(out) + '\n'


def get(props, name, default=None):
    for key, value in props:
        if key == name:
            return value
    return default


def put(props, name, value, before=None):
    """Sets property `name`; a new one goes before the first of the names in `before` that
    the item holds, else at the end."""
    for pair in props:
        if pair[0] == name:
            pair[1] = value
            return
    for k, (key, _) in enumerate(props):
        if before and key in before:
            props.insert(k, [name, value])
            return
    props.append([name, value])


def drop(props, name):
    props[:] = [pair for pair in props if pair[0] != name]


def quote(text):
    """A string value as the scheme files write it: quoted runs, control characters as #N."""
    out, run = [], ''
    for ch in text:
        if ord(ch) < 32:
            if run:
                out.append("'%s'" % run.replace("'", "''"))
                run = ''
            out.append('#%d' % ord(ch))
        else:
            run += ch
    if run or not out:
        out.append("'%s'" % run.replace("'", "''"))
    return ''.join(out)


def unquote(value):
    """The text of a one-line string value ('a''b'#9'c')."""
    out, i = [], 0
    while i < len(value):
        if value[i] == "'":
            j = i + 1
            while True:
                j = value.index("'", j)
                if j + 1 < len(value) and value[j + 1] == "'":
                    j += 2
                    continue
                break
            out.append(value[i + 1:j].replace("''", "'"))
            i = j + 1
        elif value[i] == '#':
            j = i + 1
            while j < len(value) and value[j].isdigit():
                j += 1
            out.append(chr(int(value[i + 1:j])))
            i = j
        else:
            raise SchFormatError('not a one-line string: %r' % value)
    return ''.join(out)
