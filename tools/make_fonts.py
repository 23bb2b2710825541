#!/usr/bin/python3
"""Makes the program's eleven font files in data/font/ from fonts that Debian ships.

The program's texts are Windows-1251 bytes, and Kazakh has sixteen letters that
code page lacks; the texts carry them at bytes B0 to BF.  Each font made here
draws, at the Unicode code points those bytes decode to, its own glyph of the
Kazakh letter, so byte-decoded text reads as Kazakh.  Everything else of the
source font stays, so real Unicode Kazakh draws too.

Needs python3-fonttools, fonts-liberation2 and fonts-dejavu-core.
Usage: tools/make_fonts.py [output folder, default data/font beside tools/]
"""

import os
import sys

from fontTools.ttLib import TTFont
from fontTools.ttLib.tables import otBase, otTables

LIBERATION = "/usr/share/fonts/truetype/liberation2"
DEJAVU = "/usr/share/fonts/truetype/dejavu"
LIBERATION_COPYRIGHT = "/usr/share/doc/fonts-liberation2/copyright"

# Windows-1251 byte B0 + i decodes to KAZAKH_AT[i][0]; the font draws KAZAKH_AT[i][1] there.
KAZAKH_AT = [
    (0x00B0, 0x04D8), (0x00B1, 0x0492), (0x0406, 0x049A), (0x0456, 0x04A2),
    (0x0491, 0x04E8), (0x00B5, 0x04B0), (0x00B6, 0x04AE), (0x00B7, 0x04BA),
    (0x0451, 0x04D9), (0x2116, 0x0493), (0x0454, 0x049B), (0x00BB, 0x04A3),
    (0x0458, 0x04E9), (0x0405, 0x04B1), (0x0455, 0x04AF), (0x0457, 0x04BB),
]

NARROW = 0.82

# (file, family, style, source file, horizontal scale)
FACES = [
    ("FKARIL0.TTF", "FK Arial", "Regular", f"{LIBERATION}/LiberationSans-Regular.ttf", 1.0),
    ("FKARIL2.TTF", "FK Arial", "Bold", f"{LIBERATION}/LiberationSans-Bold.ttf", 1.0),
    ("FKARIL3.TTF", "FK Arial", "Italic", f"{LIBERATION}/LiberationSans-Italic.ttf", 1.0),
    ("FKARIL4.TTF", "FK Arial", "Bold Italic", f"{LIBERATION}/LiberationSans-BoldItalic.ttf", 1.0),
    ("FKARIL5.TTF", "FK Arial Narrow", "Regular", f"{LIBERATION}/LiberationSans-Regular.ttf", NARROW),
    ("FKARIL6.TTF", "FK Arial Narrow", "Bold", f"{LIBERATION}/LiberationSans-Bold.ttf", NARROW),
    ("FKTAHOMA.TTF", "FK Tahoma", "Regular", f"{DEJAVU}/DejaVuSansCondensed.ttf", 1.0),
    ("Times_k0.ttf", "Times Kaz", "Regular", f"{LIBERATION}/LiberationSerif-Regular.ttf", 1.0),
    ("Times_k1.ttf", "Times Kaz", "Bold", f"{LIBERATION}/LiberationSerif-Bold.ttf", 1.0),
    ("Times_k2.ttf", "Times Kaz", "Italic", f"{LIBERATION}/LiberationSerif-Italic.ttf", 1.0),
    ("Times_k3.ttf", "Times Kaz", "Bold Italic", f"{LIBERATION}/LiberationSerif-BoldItalic.ttf", 1.0),
]

# The licences forbid these as the name of a modified font.
RESERVED = ("Liberation", "Arimo", "Tinos", "Cousine", "Bitstream", "Vera", "Arev", "DejaVu")

# Family, style, full name, unique id, version, PostScript name, description.
# 16-18 and 21-22 go without a replacement: each face here fits the four-style
# model of its family, so they would only repeat 1, 2 and 4, and an old record
# left behind makes fontconfig and Qt list the face under its old family too.
REPLACED_NAME_IDS = (1, 2, 3, 4, 5, 6, 10, 16, 17, 18, 21, 22)

FS_ITALIC, FS_BOLD, FS_REGULAR = 1 << 0, 1 << 5, 1 << 6
FS_STYLE_BITS = FS_ITALIC | FS_BOLD | FS_REGULAR | (1 << 8) | (1 << 9)  # also WWS, OBLIQUE
MAC_BOLD, MAC_ITALIC = 1 << 0, 1 << 1
MAC_STYLE_BITS = 0x7F  # bold, italic, underline, outline, shadow, condensed, extended


def remap_cmap(font):
    """Points the sixteen code points at the Kazakh glyphs in every Unicode subtable."""
    best = font.getBestCmap()
    glyph_of = {}
    for at, letter in KAZAKH_AT:
        if letter not in best:
            raise SystemExit(f"source font has no glyph for U+{letter:04X}")
        glyph_of[at] = best[letter]
    count = 0
    for sub in font["cmap"].tables:
        if sub.isUnicode():
            sub.cmap.update(glyph_of)
            count += 1
    if count == 0:
        raise SystemExit("source font has no Unicode cmap subtable")


def set_names(font, family, style, version_note):
    name = font["name"]
    platforms = sorted({(r.platformID, r.platEncID, r.langID) for r in name.names
                        if (r.platformID, r.platEncID) in ((1, 0), (3, 1))})
    name.names = [r for r in name.names if r.nameID not in REPLACED_NAME_IDS]
    full = family if style == "Regular" else f"{family} {style}"
    ps_family = family.replace(" ", "")
    ps_name = ps_family if style == "Regular" else f"{ps_family}-{style.replace(' ', '')}"
    records = {
        1: family,
        2: style,
        3: f"{full}; 1.000; oqulyq",
        4: full,
        5: f"Version 1.000; {version_note}",
        6: ps_name,
        10: ("Draws the sixteen Kazakh letters that Windows-1251 lacks at the code points "
             "of bytes B0 to BF, for the oqulyq electronic textbook."),
    }
    for name_id, text in records.items():
        for platform_id, enc_id, lang_id in platforms:
            name.setName(text, name_id, platform_id, enc_id, lang_id)
    for r in name.names:
        if r.nameID in REPLACED_NAME_IDS:
            text = r.toUnicode()
            if any(word.lower() in text.lower() for word in RESERVED):
                raise SystemExit(f"reserved name left in record {r.nameID}: {text}")


def set_style_bits(font, style):
    bold = "Bold" in style
    italic = "Italic" in style
    os2 = font["OS/2"]
    os2.usWeightClass = 700 if bold else 400
    # Each face is the only width of its family; a width class other than normal
    # would let a text engine stretch it back when asked for normal width.
    os2.usWidthClass = 5
    sel = os2.fsSelection & ~FS_STYLE_BITS
    if italic:
        sel |= FS_ITALIC
    if bold:
        sel |= FS_BOLD
    if not bold and not italic:
        sel |= FS_REGULAR
    os2.fsSelection = sel
    os2.achVendID = "NONE"
    mac = font["head"].macStyle & ~MAC_STYLE_BITS
    if bold:
        mac |= MAC_BOLD
    if italic:
        mac |= MAC_ITALIC
    font["head"].macStyle = mac


def scale_layout_x(table, sx):
    """Scales the horizontal positioning values of a GPOS or GDEF table in place."""
    seen = set()

    def visit(obj):
        if id(obj) in seen:
            return
        seen.add(id(obj))
        if isinstance(obj, otBase.ValueRecord):
            for attr in ("XPlacement", "XAdvance"):
                if hasattr(obj, attr):
                    setattr(obj, attr, round(getattr(obj, attr) * sx))
            return
        if isinstance(obj, otTables.Anchor) and hasattr(obj, "XCoordinate"):
            obj.XCoordinate = round(obj.XCoordinate * sx)
        if isinstance(obj, otTables.CaretValue) and getattr(obj, "Format", 0) in (1, 3):
            obj.Coordinate = round(obj.Coordinate * sx)
        if isinstance(obj, (list, tuple)):
            for item in obj:
                visit(item)
        elif isinstance(obj, (otBase.BaseTable, otBase.ValueRecord)):
            for value in vars(obj).values():
                if isinstance(value, (list, tuple, otBase.BaseTable, otBase.ValueRecord)):
                    visit(value)

    visit(table)


def narrow(font, sx):
    """Scales outlines, advances and positioning horizontally by sx.

    The source's TrueType instructions hint stems at their old widths, so they
    go; the faces are drawn unhinted with smoothing at every size."""
    glyf = font["glyf"]
    hmtx = font["hmtx"]
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        if glyph.isComposite():
            for comp in glyph.components:
                if hasattr(comp, "firstPt"):
                    continue  # placed by matching points, which move with the outlines
                comp.x = round(comp.x * sx)
        elif glyph.numberOfContours > 0:
            glyph.coordinates.scale((sx, 1.0))
            glyph.coordinates.toInt()
        if hasattr(glyph, "program"):
            glyph.program.fromBytecode(b"")
    for name in font.getGlyphOrder():
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        advance, _ = hmtx[name]
        lsb = glyph.xMin if glyph.numberOfContours != 0 else 0
        hmtx[name] = (round(advance * sx), lsb)
    for tag in ("fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX"):
        if tag in font:
            del font[tag]
    if "gasp" in font:
        font["gasp"].gaspRange = {0xFFFF: 0x000A}  # grey and symmetric smoothing, no grid fit
    maxp = font["maxp"]
    maxp.maxFunctionDefs = maxp.maxInstructionDefs = 0
    maxp.maxStackElements = maxp.maxSizeOfInstructions = 0
    maxp.maxStorage = maxp.maxTwilightPoints = 0
    maxp.maxZones = 1
    if "kern" in font:
        for sub in font["kern"].kernTables:
            if hasattr(sub, "kernTable"):
                sub.kernTable = {pair: round(v * sx) for pair, v in sub.kernTable.items()}
    for tag in ("GPOS", "GDEF"):
        if tag in font:
            scale_layout_x(font[tag].table, sx)
    os2 = font["OS/2"]
    for attr in ("ySubscriptXSize", "ySubscriptXOffset", "ySuperscriptXSize", "ySuperscriptXOffset"):
        setattr(os2, attr, round(getattr(os2, attr) * sx))
    os2.recalcAvgCharWidth(font)


def make_face(out_dir, file_name, family, style, source, sx):
    # The source's time stamps are kept, so that remaking gives the same bytes.
    font = TTFont(source, lazy=False, recalcTimestamp=False)
    source_version = (font["name"].getDebugName(5) or "").split(";")[0].split()[-1:]
    remap_cmap(font)
    if sx != 1.0:
        narrow(font, sx)
    note = f"source version {source_version[0] if source_version else 'unknown'}"
    set_names(font, family, style, note)
    set_style_bits(font, style)
    font.save(os.path.join(out_dir, file_name))


def ofl_text():
    """The OFL 1.1 with the Liberation copyright lines, from the Debian copyright file."""
    with open(LIBERATION_COPYRIGHT, encoding="utf-8") as f:
        lines = f.read().split("\n")
    start = lines.index("Files: *")
    copyright_lines, licence_lines, in_licence = [], [], False
    for line in lines[start + 1:]:
        if line.startswith("Files: "):
            break
        if line.startswith("License:"):
            in_licence = True
            continue
        if not line.startswith(" "):
            continue
        body = line[1:]
        body = "" if body == "." else body
        (licence_lines if in_licence else copyright_lines).append(body)
    licence = "\n".join(licence_lines).rstrip() + "\n"
    # The Debian file has lost the dashes of one sentence to question marks.
    licence = licence.replace("substituting ? in part or in whole ?", "substituting -- in part or in whole --")
    head = "\n".join(c.strip() for c in copyright_lines if c.strip())
    return head + "\n\n" + licence


def dejavu_text():
    """The Bitstream Vera and Arev notices, as the DejaVu font itself carries them."""
    font = TTFont(f"{DEJAVU}/DejaVuSansCondensed.ttf", lazy=True)
    copyright_line = font["name"].getDebugName(0).strip()
    licence = font["name"].getDebugName(13).strip()
    return copyright_line + "\n\n" + licence + "\n"


def write_licences(out_dir):
    with open(os.path.join(out_dir, "OFL.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(ofl_text())
    with open(os.path.join(out_dir, "LICENSE-DejaVu.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(dejavu_text())
    faces = "\n".join(
        f"{file:<13} {family} {style}, from {os.path.basename(src)}"
        + (f", narrowed to {round(sx * 100)} %" if sx != 1.0 else "")
        for file, family, style, src, sx in FACES)
    readme = f"""These fonts are modified versions of free fonts, made by tools/make_fonts.py.

{faces}

Changes from the sources: at the sixteen code points that the Windows-1251
bytes B0 to BF decode to (U+00B0, U+00B1, U+0406, U+0456, U+0491, U+00B5,
U+00B6, U+00B7, U+0451, U+2116, U+0454, U+00BB, U+0458, U+0405, U+0455,
U+0457) each font draws its own glyph of the Kazakh letter (U+04D8, U+0492,
U+049A, U+04A2, U+04E8, U+04B0, U+04AE, U+04BA and their small letters);
new names, style bits and vendor id; the narrow faces are scaled horizontally
and unhinted.

FKARIL*.TTF and Times_k*.ttf are made from the Liberation fonts and are
licensed under the SIL Open Font License, Version 1.1: see OFL.txt, which
also holds the copyright notices of the original fonts.

FKTAHOMA.TTF is made from DejaVu Sans Condensed: Bitstream Vera and Arev
licences, see LICENSE-DejaVu.txt. DejaVu's own changes are in the public
domain.
"""
    with open(os.path.join(out_dir, "README.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.write(readme)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "font")
    os.makedirs(out_dir, exist_ok=True)
    for face in FACES:
        make_face(out_dir, *face)
        print("made", os.path.join(out_dir, face[0]))
    write_licences(out_dir)


if __name__ == "__main__":
    main()
