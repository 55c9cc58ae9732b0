#!/usr/bin/env python3
"""Module docstring: triple-quoted, over
two lines, with "quotes" inside."""
import re as _re

GREETING = "Grüße, 世界"
RAW = r"C:\path\to\dir"
BYTES = b'\x00\xff'
name = 'world'
print(f"Hello {name!r}, {len(name):>4d} chars")
print(f'''multi
line {name}''')

@staticmethod
def area(r: float = 1.5e3) -> float:
    r"""Raw docstring: \d+ stays
    as written."""
    # a comment with 'quotes' and """triples"""
    return 3.14159 * r ** 2 if r > 0 else 0x1F


class Shape(object):
    async def draw(self, *args, **kwargs):
        await self.render(lambda x: x and not None)
