#!/usr/bin/env python3
"""Writes a long random key script for zorbel-keys or zuk-keys to standard output.

Every kind of token of the runner's format appears, mostly the ones that make the program do
work (digits, PUSH, arithmetic, dialogs and their units), with comments and odd spacing mixed
in. The same seed always gives the same script.

    gen_script.py zorbel|zuk [--tokens N] [--seed S]
"""
import argparse
import random
import sys

# Key codes with a meaning, by how often a user reaches for them.
ZORBEL_DIGITS = list(range(48, 58)) + [46]  # 0-9 and the point
ZORBEL_WORK = [39, 39, 39, 37, 8, 67, 69, 78, 43, 45, 42, 47, 9, 11, 12]
ZORBEL_FUNCS = list(range(13, 34)) + [72, 75, 75, 77, 38, 40, 95, 61, 2]
ZORBEL_RARE = [10, 76]  # stack clear, hexadecimal mode

ZUK_CHARS = [ord(c) for c in "0123456789.+-*/^=\r\b\x1b"] + [13, 27, 8]
ZUK_MAIN_CMDS = [27, 8, 42, 43, 45, 46, 47, 61, 94] + list(range(48, 58))
ZUK_MENU = [2225, 2226, 2227, 2230, 2250, 0]
ZUK_DIALOG_CMDS = (list(range(101, 107)) + list(range(121, 127)) + [111, 112]
                   + list(range(225, 229)) + list(range(201, 205)) + [233, 234]
                   + [329, 330, 331, 332, 305, 306, 307, 308, 333, 334]
                   + [914, 915, 923, 924, 1, 2])
ZUK_TEXTS = ["20", "35", "45", "60", "72", "90", "220", "0", "-5", "1e3", "abc", "3.5", "1e400", "-1e400",
             "7e9", "+8", ".", "e5", "65x", "0x10", "inf", "nan", "2147483648", "-2147483649",
             "00000000000000000000000000000000000000000042", "\u00e9t\u00e9", "9" * 400]


def zorbel_key(rnd):
    r = rnd.random()
    if r < 0.40:
        return str(rnd.choice(ZORBEL_DIGITS))
    if r < 0.70:
        return str(rnd.choice(ZORBEL_WORK))
    if r < 0.86:
        return str(rnd.choice(ZORBEL_FUNCS))
    if r < 0.87:
        return str(rnd.choice(ZORBEL_RARE))
    if r < 0.90:
        return str(rnd.randrange(256))  # any code, the unused ones and 128-255 too
    return zorbel_scroll(rnd)


def zorbel_scroll(rnd):
    return "scroll %d" % rnd.choice([rnd.randrange(101), rnd.randrange(20), rnd.randrange(90, 101)])


def zorbel_tokens(rnd, n):
    """Phases: mixed use; filling the stack to its top (and past it); viewing it at offsets."""
    left = n
    while left > 0:
        phase = rnd.choice(["mixed", "mixed", "fill", "view"])
        for _ in range(min(left, rnd.randrange(100, 400))):
            left -= 1
            if phase == "mixed":
                yield zorbel_key(rnd)
            elif phase == "fill":
                yield str(rnd.choice(ZORBEL_DIGITS + [39, 39, 39, 12, 12, 29, 24, 26]))
            else:
                yield zorbel_scroll(rnd) if rnd.random() < 0.5 else zorbel_key(rnd)


def zuk_tokens(rnd, n):
    for _ in range(n):
        r = rnd.random()
        if r < 0.25:
            yield "char %d" % rnd.choice(ZUK_CHARS)
        elif r < 0.30:
            yield "char %d" % rnd.randrange(256)
        elif r < 0.55:
            yield "cmd %d" % rnd.choice(ZUK_MAIN_CMDS)
        elif r < 0.60:
            yield "cmd %d" % rnd.choice(ZUK_MENU)
        elif r < 0.82:
            yield "cmd %d" % rnd.choice(ZUK_DIALOG_CMDS)
        elif r < 0.84:
            yield "cmd %d" % rnd.randrange(65536)
        else:
            field = rnd.choice([923, 923, 924, 924, 101, 7])
            yield "text %d %s" % (field, rnd.choice(ZUK_TEXTS))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("program", choices=["zorbel", "zuk"])
    ap.add_argument("--tokens", type=int, default=200000)
    ap.add_argument("--seed", type=int, default=20261220)
    args = ap.parse_args()
    rnd = random.Random(args.seed)
    gen = zorbel_tokens if args.program == "zorbel" else zuk_tokens
    out = sys.stdout
    out.write("# %s-keys script, %d tokens, seed %d\n" % (args.program, args.tokens, args.seed))
    line = 0
    for tok in gen(rnd, args.tokens):
        out.write(tok)
        line += 1
        if line % 97 == 0:
            out.write("  # a comment\n")
        elif line % 11 == 0:
            out.write("\n")
        else:
            out.write(rnd.choice([" ", " ", "\t", "\n", "  "]))
    out.write("\n")


if __name__ == "__main__":
    main()
