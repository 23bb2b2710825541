#!/usr/bin/env python3
"""The program's icon at the sizes of the desktop's icon theme, scaled down
from the 256-pixel picture that the windows use.

    make_icons.py SOURCE.png OUTDIR SIZE...   writes OUTDIR/SIZExSIZE/apps/oqulyq.png
"""
import os
import sys

from PIL import Image


def main():
    source, out_dir, sizes = sys.argv[1], sys.argv[2], [int(s) for s in sys.argv[3:]]
    picture = Image.open(source).convert("RGBA")
    for size in sizes:
        folder = os.path.join(out_dir, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        icon = picture if picture.size == (size, size) else picture.resize((size, size), Image.LANCZOS)
        # No time stamp or other text chunk, so that every build gives the
        # same bytes.
        icon.save(os.path.join(folder, "oqulyq.png"), "PNG", optimize=True)


if __name__ == "__main__":
    main()
