#!/usr/bin/env python3
"""Draws the two program icons on a 32 x 32 grid in the 16-colour palette and
writes them as SVG (one rectangle per run of equal pixels, so they scale crisp).
The PNGs are rendered from the SVGs:  rsvg-convert -w 32 -h 32 X.svg -o X.png, and for each other
size N of ZORBEL_ICON_SIZES (data/CMakeLists.txt)  rsvg-convert -w N -h N X.svg -o X-N.png"""
import os

PALETTE = {
    "K": "#000000", "M": "#800000", "E": "#008000", "O": "#808000",
    "N": "#000080", "P": "#800080", "T": "#008080", "S": "#c0c0c0",
    "G": "#808080", "R": "#ff0000", "L": "#00ff00", "Y": "#ffff00",
    "B": "#0000ff", "F": "#ff00ff", "A": "#00ffff", "W": "#ffffff",
}


class Grid:
    def __init__(self):
        self.px = [[None] * 32 for _ in range(32)]

    def put(self, x, y, c):
        if 0 <= x < 32 and 0 <= y < 32:
            self.px[y][x] = c

    def fill(self, x0, y0, x1, y1, c):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.put(x, y, c)

    def hline(self, x0, x1, y, c):
        self.fill(x0, y, x1, y, c)

    def vline(self, x, y0, y1, c):
        self.fill(x, y0, x, y1, c)

    def raised(self, x0, y0, x1, y1, face="S", outline="K"):
        """A raised panel: black outline, white top-left, grey bottom-right."""
        self.fill(x0, y0, x1, y1, outline)
        self.fill(x0 + 1, y0 + 1, x1 - 1, y1 - 1, face)
        self.hline(x0 + 1, x1 - 1, y0 + 1, "W")
        self.vline(x0 + 1, y0 + 1, y1 - 1, "W")
        self.hline(x0 + 1, x1 - 1, y1 - 1, "G")
        self.vline(x1 - 1, y0 + 2, y1 - 1, "G")

    def sunken(self, x0, y0, x1, y1, face):
        """A display well: grey top-left, white bottom-right."""
        self.fill(x0, y0, x1, y1, face)
        self.hline(x0, x1, y0, "G")
        self.vline(x0, y0, y1, "G")
        self.hline(x0, x1, y1, "W")
        self.vline(x1, y0 + 1, y1, "W")

    def key(self, x, y, face, w=4, h=3):
        """A keypad button: white top-left edge, black bottom-right edge."""
        self.fill(x, y, x + w - 1, y + h - 1, face)
        self.hline(x, x + w - 2, y, "W")
        self.vline(x, y, y + h - 2, "W")
        self.vline(x + w - 1, y, y + h - 1, "K")
        self.hline(x, x + w - 1, y + h - 1, "K")

    def blit(self, x, y, rows):
        for dy, row in enumerate(rows):
            for dx, c in enumerate(row):
                if c != ".":
                    self.put(x + dx, y + dy, c)

    def svg(self, title):
        out = [
            '<?xml version="1.0" encoding="UTF-8"?>',
            '<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32" '
            'viewBox="0 0 32 32" shape-rendering="crispEdges">',
            f"  <title>{title}</title>",
        ]
        for y, row in enumerate(self.px):
            x = 0
            while x < 32:
                c = row[x]
                n = 1
                while x + n < 32 and row[x + n] == c:
                    n += 1
                if c is not None:
                    out.append(f'  <rect x="{x}" y="{y}" width="{n}" height="1" fill="{PALETTE[c]}"/>')
                x += n
        out.append("</svg>")
        return "\n".join(out) + "\n"


def zorbel():
    g = Grid()
    g.raised(2, 0, 29, 31)
    # The stack display: values right-aligned like lines of digits, the top of the view in blue.
    g.sunken(4, 2, 20, 16, "W")
    for y, digits, c in ((4, 4, "N"), (6, 3, "K"), (8, 5, "K"), (10, 2, "K"), (12, 4, "K"), (14, 3, "K")):
        for d in range(digits):
            g.hline(18 - 3 * d, 19 - 3 * d, y, c)
    # Its scroll bar: both arrows, the thumb at the top of the track.
    g.fill(21, 2, 27, 16, "K")
    g.fill(22, 3, 26, 6, "S")
    g.put(24, 4, "K")
    g.hline(23, 25, 5, "K")
    g.fill(22, 12, 26, 15, "S")
    g.hline(23, 25, 13, "K")
    g.put(24, 14, "K")
    g.fill(22, 8, 26, 10, "S")
    g.hline(22, 25, 8, "W")
    g.hline(22, 26, 10, "G")
    # The keypad: digits grey, operators red, PUSH blue.
    for row, y in enumerate((18, 22, 26)):
        for col, x in enumerate((4, 10, 16, 22)):
            face = "R" if col == 3 else "S"
            if row == 2 and col == 0:
                face = "B"
            g.key(x, y, face, 5, 4)
    return g


HEART = [
    "..KKK...KKK..",
    ".KRRRK.KRRRK.",
    "KRWRRRKRRRRRK",
    "KRWRRRRRRRRRK",
    "KRRRRRRRRRRMK",
    "KRRRRRRRRRRMK",
    ".KRRRRRRRRMK.",
    "..KRRRRRRMK..",
    "...KRRRRMK...",
    "....KRRMK....",
    ".....KMK.....",
    "......K......",
]

# A pulse trace drawn across the heart.
PULSE = [
    "......Y......",
    ".....Y.Y.....",
    "YYYYY...Y.YYY",
    ".........Y...",
]


def zuk():
    g = Grid()
    g.raised(1, 9, 21, 31)
    # The display with a green "5".
    g.sunken(3, 11, 19, 17, "K")
    g.blit(15, 12, ["LLL", "L..", "LLL", "..L", "LLL"])
    for y in (19, 23, 27):
        for x in (3, 9, 15):
            g.key(x, y, "S", 5, 3)
    g.key(9, 27, "T", 5, 3)
    g.key(15, 27, "R", 5, 3)
    g.blit(18, 1, HEART)
    g.blit(18, 4, PULSE)
    return g


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    for name, draw, title in (("zorbel", zorbel, "The Quorvel"), ("zuk", zuk, "Strideon")):
        with open(os.path.join(here, name + ".svg"), "w") as f:
            f.write(draw().svg(title))


if __name__ == "__main__":
    main()
