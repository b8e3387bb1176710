#!/usr/bin/python3
"""Copies a font file under another family name (the name the style sheet uses).

alias_font.py SOURCE DEST FAMILY [bold]

The copy has one face of the given family in normal (or bold) weight and upright
style; the typographic-family names that would point back to the source family are
removed, so the font matches by FAMILY alone.
"""
import sys

from fontTools.ttLib import TTFont


def main():
    source, dest, family = sys.argv[1:4]
    bold = len(sys.argv) > 4 and sys.argv[4] == "bold"
    style = "Bold" if bold else "Regular"
    font = TTFont(source)
    names = font["name"]
    names.names = [n for n in names.names if n.nameID not in (1, 2, 3, 4, 6, 16, 17, 21, 22)]
    texts = {1: family, 2: style, 3: f"{family}-{style}", 4: family if not bold else f"{family} Bold",
             6: f"{family}-{style}".replace(" ", "")}
    for name_id, text in texts.items():
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)
    os2 = font["OS/2"]
    os2.usWeightClass = 700 if bold else 400
    os2.fsSelection = (os2.fsSelection & ~0b1100001) | (0x20 if bold else 0x40)
    font["head"].macStyle = 1 if bold else 0
    font["post"].italicAngle = 0
    font.save(dest)


if __name__ == "__main__":
    main()
