"""Reference values of Python's colorsys for the colour-model tests.

"rgb": for a grid of 8-bit colours, prints "r g b h s v" (r, g, b bytes; h in degrees).
"hsv": for a grid of HSV colours, prints "h s v r g b" (h in degrees; r, g, b fractions).
"""
import colorsys
import sys

LEVELS = list(range(0, 256, 15)) + [1, 127, 128, 254]
HUES = [h * 7.5 for h in range(48)] + [0.5, 59.5, 60.0, 119.75, 300.25, 359.5, 359.96875]
FRACTIONS = [0.0, 0.1, 0.25, 0.5, 0.7, 0.9, 1.0]


def main(mode):
    if mode == "rgb":
        for r in LEVELS:
            for g in LEVELS:
                for b in LEVELS:
                    h, s, v = colorsys.rgb_to_hsv(r / 255.0, g / 255.0, b / 255.0)
                    print(r, g, b, repr(h * 360.0), repr(s), repr(v))
    elif mode == "hsv":
        for h in HUES:
            for s in FRACTIONS:
                for v in FRACTIONS:
                    r, g, b = colorsys.hsv_to_rgb(h / 360.0, s, v)
                    print(repr(h), repr(s), repr(v), repr(r), repr(g), repr(b))
    else:
        sys.exit("usage: colorsys_reference.py rgb|hsv")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "")
