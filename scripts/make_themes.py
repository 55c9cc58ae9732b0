#!/usr/bin/env python3
"""Writes the colour themes of data/themes/ from their palettes' published colour values.

Each palette gives colours by role; every text style of the editors takes the colour of its role.
A colour that reads at less than 4.5:1 against its background (the accessibility guidelines'
bar for text) is darkened on a light background, or lightened on a dark one, just enough,
keeping its hue: the themes then differ from their originals only where those are hard to read.
Run from the repository's root: python3 scripts/make_themes.py
"""
import colorsys
import os

# Text style -> (role, font styles).
STYLES = {
    "Whitespace": ("text", ""),
    "String": ("string", ""),
    "Comment": ("comment", "Italic"),
    "Identifier": ("text", ""),
    "Integer": ("number", ""),
    "Float": ("number", ""),
    "Reserved words": ("keyword", "Bold"),
    "Delimiters": ("text", ""),
    "Defines": ("define", ""),
    "Assembler": ("text", ""),
    "Html tags": ("tag", ""),
    "Html params": ("attribute", ""),
    "Url": ("link", "Underline"),
    "Emphasis": ("text", "Bold"),
    "System Variable": ("variable", ""),
    "Script Whitespace": ("text", ""),
    "Script Delimiters": ("text", ""),
    "Script Comment": ("comment", "Italic"),
    "Script String": ("string", ""),
    "Script Number": ("number", ""),
    "Script ResWord": ("keyword", "Bold"),
}

# file name -> (theme name, palette by role). Names of our own; the sources are public palettes.
THEMES = {
    "high-contrast-light": ("High contrast light", {
        "background": "#FFFFFF", "text": "#000000", "comment": "#3B3B3B", "string": "#8B0000",
        "number": "#004D00", "keyword": "#00007A", "define": "#5C2E00", "tag": "#00007A",
        "attribute": "#6B0080", "link": "#0000CC", "variable": "#6B0080", "numbers": "#3B3B3B",
        "selection": "#000000", "selected": "#FFFF00"}),
    "high-contrast-dark": ("High contrast dark", {
        "background": "#000000", "text": "#FFFFFF", "comment": "#CCCCCC", "string": "#FFD75F",
        "number": "#AFFF87", "keyword": "#87D7FF", "define": "#FFAF5F", "tag": "#87D7FF",
        "attribute": "#FFAFD7", "link": "#87CEFA", "variable": "#FFAFD7", "numbers": "#CCCCCC",
        "selection": "#FFFF00", "selected": "#000000"}),
    # The sixteen colours of a well-known light/dark pair of palettes (published values).
    "paper": ("Paper", {
        "background": "#FDF6E3", "text": "#586E75", "comment": "#93A1A1", "string": "#2AA198",
        "number": "#D33682", "keyword": "#859900", "define": "#CB4B16", "tag": "#268BD2",
        "attribute": "#B58900", "link": "#6C71C4", "variable": "#DC322F", "numbers": "#93A1A1",
        "selection": "#EEE8D5", "selected": "#073642"}),
    "midnight": ("Midnight", {
        "background": "#002B36", "text": "#93A1A1", "comment": "#586E75", "string": "#2AA198",
        "number": "#D33682", "keyword": "#859900", "define": "#CB4B16", "tag": "#268BD2",
        "attribute": "#B58900", "link": "#6C71C4", "variable": "#DC322F", "numbers": "#586E75",
        "selection": "#073642", "selected": "#EEE8D5"}),
    # A code host's published light palette.
    "harbor-light": ("Harbor light", {
        "background": "#FFFFFF", "text": "#24292F", "comment": "#6E7781", "string": "#0A3069",
        "number": "#0550AE", "keyword": "#CF222E", "define": "#953800", "tag": "#116329",
        "attribute": "#0550AE", "link": "#0A3069", "variable": "#953800", "numbers": "#6E7781",
        "selection": "#B6E3FF", "selected": "#24292F"}),
    # A popular dark palette of purples and pinks (published values).
    "vampire": ("Vampire", {
        "background": "#282A36", "text": "#F8F8F2", "comment": "#6272A4", "string": "#F1FA8C",
        "number": "#BD93F9", "keyword": "#FF79C6", "define": "#FFB86C", "tag": "#FF79C6",
        "attribute": "#50FA7B", "link": "#8BE9FD", "variable": "#FFB86C", "numbers": "#6272A4",
        "selection": "#44475A", "selected": "#F8F8F2"}),
    # An arctic, north-bluish dark palette (published values).
    "fjord": ("Fjord", {
        "background": "#2E3440", "text": "#D8DEE9", "comment": "#616E88", "string": "#A3BE8C",
        "number": "#B48EAD", "keyword": "#81A1C1", "define": "#D08770", "tag": "#81A1C1",
        "attribute": "#8FBCBB", "link": "#88C0D0", "variable": "#EBCB8B", "numbers": "#616E88",
        "selection": "#434C5E", "selected": "#ECEFF4"}),
}


def rgb(hex_text):
    return tuple(int(hex_text[i:i + 2], 16) for i in (1, 3, 5))


def luminance(c):
    def channel(v):
        v /= 255
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(v) for v in c)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def readable(colour, background, bar=4.6):
    """The colour, darkened or lightened in small steps of lightness until it reads at `bar`."""
    c = rgb(colour)
    bg = rgb(background)
    dark_background = luminance(bg) < 0.2
    h, l, s = colorsys.rgb_to_hls(*(v / 255 for v in c))
    while contrast(c, bg) < bar and 0 < l < 1:
        l = min(1, l + 0.01) if dark_background else max(0, l - 0.01)
        c = tuple(round(v * 255) for v in colorsys.hls_to_rgb(h, l, s))
    return c


def dollar(c):
    r, g, b = c
    return "$00%02X%02X%02X" % (b, g, r)


def write(path, name, palette):
    background = palette["background"]
    lines = ["[Theme]", "Name=" + name, "", "[Background]", "Color=" + dollar(rgb(background)), "",
             "[Line Numbers]", "Color=" + dollar(readable(palette["numbers"], background)), ""]
    for style, (role, font) in STYLES.items():
        lines += ["[Style %s]" % style, "Font Color=" + dollar(readable(palette[role], background))]
        for bit in ("Bold", "Italic", "Underline"):
            lines.append("%s=%d" % (bit, 1 if bit == font else 0))
        lines += ["Use Memo Color=1", ""]
    lines += ["[Style Marked Block]", "Font Color=" + dollar(rgb(palette["selected"])),
              "Use Memo Color=0", "Color=" + dollar(rgb(palette["selection"])), ""]
    with open(path, "w", newline="\r\n") as out:
        out.write("\n".join(lines))


def main():
    folder = os.path.join("data", "themes")
    os.makedirs(folder, exist_ok=True)
    # The default look: the editors' own colours, nothing laid over them.
    with open(os.path.join(folder, "scheme-colours.theme"), "w", newline="\r\n") as out:
        out.write("[Theme]\nName=Scheme colours\n")
    for stem, (name, palette) in THEMES.items():
        write(os.path.join(folder, stem + ".theme"), name, palette)


if __name__ == "__main__":
    main()
