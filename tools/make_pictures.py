#!/usr/bin/python3
"""Draws the program's pictures: the menu's background, emblem and button bars,
the reading page's two button pictures and tree sign, and the program icon
(for the windows, and at each size of the desktop's icon theme in packaging/icons).

Everything is drawn at four times the size and scaled down, for smooth edges.
The button pictures are cut out of the very background they lie on, so that a
button's corners and shadow always match the picture beneath it.

Needs python3-pil, fonts-liberation2 and fonts-dejavu-core.
Usage: tools/make_pictures.py [repository folder, default the one above tools/]
"""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

LIBERATION = "/usr/share/fonts/truetype/liberation2"
DEJAVU = "/usr/share/fonts/truetype/dejavu"
SANS_BOLD = f"{LIBERATION}/LiberationSans-Bold.ttf"
SERIF_BOLD_ITALIC = f"{LIBERATION}/LiberationSerif-BoldItalic.ttf"
SYMBOLS = f"{DEJAVU}/DejaVuSans-Bold.ttf"

SS = 4  # supersampling factor

WHITE = (255, 255, 255)
NAVY = (18, 56, 120)
BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE = (86, 150, 230), (22, 78, 168), (14, 52, 120)
LIT_TOP, LIT_BOTTOM, LIT_EDGE = (255, 214, 92), (240, 128, 20), (170, 80, 8)
ORANGE = (222, 112, 24)
GOLD_LIGHT, GOLD_DARK = (255, 222, 120), (200, 138, 20)

TITLE = "ИНФОРМАТИКА НЕГІЗДЕРІ"
SUBTITLE = "Электронды оқулық"

BAR_SIZE = (499, 46)
# Where the bars lie in the background picture: the buttons' places on the
# panel less the background's own place (24, 32).
BARS = [
    ("b_1", "Оқулық", "book", (29, 102)),
    ("b_2", "Өзін-өзі тексеру", "check", (74, 181)),
    ("b_3", "Тест редакторы", "pencil", (120, 261)),
    ("b_4", "Бағдарлама туралы", "info", (167, 343)),
]
BACKGROUND_SIZE = (692, 490)
# The emblem lies over the background's top right corner, from (584, -24).
EMBLEM_AT = (584, -24)
EMBLEM_SIZE = 129


def font(path, size):
    return ImageFont.truetype(path, round(size * SS))


def s(*values):
    """Scales design pixels to the supersampled canvas."""
    return tuple(round(v * SS) for v in values)


def gradient(size, top, bottom):
    """A vertical linear gradient, RGB."""
    w, h = size
    column = Image.new("RGB", (1, h))
    for y in range(h):
        t = y / max(h - 1, 1)
        column.putpixel((0, y), tuple(round(a + (b - a) * t) for a, b in zip(top, bottom)))
    return column.resize((w, h))


def rounded_mask(size, box, radius):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle(box, radius=radius, fill=255)
    return mask


def paste_colour(canvas, colour, mask):
    canvas.paste(Image.new("RGB", canvas.size, colour), (0, 0), mask)


def shrink(img, size):
    return img.resize(size, Image.LANCZOS)


def centred_text(draw, centre, text, fnt, fill):
    left, top, right, bottom = draw.textbbox((0, 0), text, font=fnt)
    x = centre[0] - (left + right) / 2
    y = centre[1] - (top + bottom) / 2
    draw.text((x, y), text, font=fnt, fill=fill)


# --- icons, drawn into a mask (white on black) around a centre, r = half size -----------

def icon_book(draw, cx, cy, r, fill):
    """An open book: two pages with curved top and bottom edges and a gap at the spine."""
    w, h, gap = r * 1.0, r * 0.62, r * 0.07

    def curve(p0, p1, p2, steps=12):
        return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
                 (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
                for t in (i / steps for i in range(steps + 1))]

    for side in (-1, 1):
        inner, outer = cx + side * gap, cx + side * w
        mid = cx + side * w * 0.45
        top = curve((inner, cy - h * 0.55), (mid, cy - h * 1.25), (outer, cy - h * 0.8))
        bottom = curve((outer, cy + h * 0.8), (mid, cy + h * 0.55), (inner, cy + h * 1.05))
        draw.polygon(top + bottom, fill=fill)


def icon_glyph(draw, cx, cy, r, fill, glyph, scale=1.5):
    centred_text(draw, (cx, cy), glyph, ImageFont.truetype(SYMBOLS, round(r * scale)), fill)


def icon_info(draw, cx, cy, r, fill):
    fnt = ImageFont.truetype(SERIF_BOLD_ITALIC, round(r * 1.75))
    centred_text(draw, (cx, cy + r * 0.05), "i", fnt, fill)


def draw_icon(draw, kind, cx, cy, r, fill):
    if kind == "book":
        icon_book(draw, cx, cy, r, fill)
    elif kind == "check":
        icon_glyph(draw, cx, cy + r * 0.08, r, fill, "\u2714", 1.7)
    elif kind == "pencil":
        icon_glyph(draw, cx, cy + r * 0.08, r, fill, "\u270E", 1.9)
    else:
        icon_info(draw, cx, cy, r, fill)


# --- the menu bars ------------------------------------------------------------------------

def bar_layer(caption, icon, lit):
    """One bar as an RGBA layer of the bar's size (supersampled), shadow included."""
    size = s(*BAR_SIZE)
    w, h = size
    margin = s(3)[0]
    box = (margin, margin, w - margin - SS, h - margin - SS)  # room for the shadow
    radius = (box[3] - box[1]) // 2
    layer = Image.new("RGBA", size, (0, 0, 0, 0))

    # Shadow below right, or a warm glow around the lit bar.
    halo = Image.new("L", size, 0)
    offset = 0 if lit else SS * 2
    ImageDraw.Draw(halo).rounded_rectangle(
        (box[0] + offset, box[1] + offset, box[2] + offset, box[3] + offset), radius=radius, fill=255)
    halo = halo.filter(ImageFilter.GaussianBlur(SS * (2.2 if lit else 1.6)))
    halo_colour = (255, 190, 40) if lit else (40, 60, 90)
    halo_alpha = halo.point(lambda v: round(v * (0.95 if lit else 0.45)))
    layer.paste(Image.new("RGBA", size, halo_colour + (255,)), (0, 0), halo_alpha)

    top, bottom, edge = (LIT_TOP, LIT_BOTTOM, LIT_EDGE) if lit else (BLUE_TOP, BLUE_BOTTOM, BLUE_EDGE)
    body = Image.new("RGB", size)
    body.paste(gradient((w, box[3] - box[1]), top, bottom), (0, box[1]))
    # Gloss: a pale band over the upper half.
    gloss = rounded_mask(size, (box[0] + SS * 3, box[1] + SS, box[2] - SS * 3, (box[1] + box[3]) // 2),
                         radius=radius // 2)
    gloss = gloss.filter(ImageFilter.GaussianBlur(SS))
    body.paste(Image.new("RGB", size, WHITE), (0, 0), gloss.point(lambda v: round(v * 0.32)))
    outline = rounded_mask(size, box, radius)
    inner = rounded_mask(size, (box[0] + SS, box[1] + SS, box[2] - SS, box[3] - SS), radius - SS)
    body_rgba = body.convert("RGBA")
    body_rgba.paste(Image.new("RGBA", size, edge + (255,)), (0, 0), ImageChops.subtract(outline, inner))
    layer.paste(body_rgba, (0, 0), outline)

    draw = ImageDraw.Draw(layer)
    # The icon on a white disc in the bar's left cap.
    cy = (box[1] + box[3]) / 2
    cx = box[0] + radius
    dr = radius - SS * 3
    draw.ellipse((cx - dr, cy - dr, cx + dr, cy + dr), fill=WHITE + (255,), outline=edge + (255,), width=SS)
    draw_icon(draw, icon, cx, cy, dr * 0.8, (LIT_BOTTOM if lit else BLUE_BOTTOM) + (255,))

    # Caption, white with a soft dark shadow, centred in the part right of the disc.
    fnt = font(SANS_BOLD, 23)
    text_centre = ((cx + dr + box[2]) / 2, cy - SS * 0.5)
    shadow = Image.new("L", size, 0)
    centred_text(ImageDraw.Draw(shadow), (text_centre[0] + SS, text_centre[1] + SS), caption, fnt, 255)
    shadow = shadow.filter(ImageFilter.GaussianBlur(SS * 0.8))
    shadow_colour = (110, 50, 0) if lit else (8, 30, 80)
    layer.paste(Image.new("RGBA", size, shadow_colour + (255,)), (0, 0), shadow.point(lambda v: round(v * 0.8)))
    centred_text(draw, text_centre, caption, fnt, WHITE + (255,))
    return layer


# --- the menu background -------------------------------------------------------------------

def monitor_drawing(draw, x, y, scale, screen, frame, light):
    """A desktop computer, as a decoration; (x, y) is the top left corner."""
    def p(*v):
        return tuple(round(c * SS * scale) + (x * SS if i % 2 == 0 else y * SS) for i, c in enumerate(v))
    draw.rounded_rectangle(p(0, 0, 120, 84), radius=SS * 6 * scale, fill=frame)
    draw.rectangle(p(7, 7, 113, 72), fill=screen)
    for i, length in enumerate((70, 88, 56, 80, 40)):
        yy = 15 + i * 11
        draw.rounded_rectangle(p(15, yy, 15 + length, yy + 4), radius=SS, fill=light)
    draw.polygon([p(50, 84)[0:2], p(70, 84)[0:2], p(76, 98)[0:2], p(44, 98)[0:2]], fill=frame)
    draw.rounded_rectangle(p(30, 97, 90, 103), radius=SS * 2, fill=frame)
    draw.rounded_rectangle(p(4, 110, 116, 126), radius=SS * 3, fill=frame)
    for row in range(2):
        for col in range(12):
            kx, ky = 9 + col * 9, 113 + row * 6
            draw.rectangle(p(kx, ky, kx + 6, ky + 3), fill=light)


def background_base():
    """The background without its bars, supersampled RGB."""
    size = s(*BACKGROUND_SIZE)
    w, h = size
    img = Image.new("RGB", size, WHITE)

    # A pale blue glow behind the staircase, fading to white towards the title and the emblem.
    glow = Image.new("L", size, 0)
    ImageDraw.Draw(glow).ellipse(s(40, 120, 720, 560), fill=255)
    glow = glow.filter(ImageFilter.GaussianBlur(SS * 70))
    # The panel around the picture is white: fade to white at the edges too.
    edges = Image.new("L", size, 0)
    ImageDraw.Draw(edges).rectangle(s(28, 28, BACKGROUND_SIZE[0] - 28, BACKGROUND_SIZE[1] - 28), fill=255)
    glow = ImageChops.multiply(glow, edges.filter(ImageFilter.GaussianBlur(SS * 16)))
    paste_colour(img, (214, 230, 250), glow)

    # Keep white where the emblem's square corners lie over the picture.
    clear = Image.new("L", size, 0)
    ex, ey = EMBLEM_AT[0] + EMBLEM_SIZE / 2, EMBLEM_AT[1] + EMBLEM_SIZE / 2
    ImageDraw.Draw(clear).ellipse(s(ex - 80, ey - 80, ex + 80, ey + 80), fill=255)
    paste_colour(img, WHITE, clear.filter(ImageFilter.GaussianBlur(SS * 12)))

    draw = ImageDraw.Draw(img)
    # Faint binary digits along the bottom.
    digits = font(SANS_BOLD, 13)
    pattern = "1011001110100101110010110100111010010111"
    for row in range(4):
        yy = 412 + row * 19
        line = " ".join(pattern[(row * 7) % 17:][:30])
        draw.text(s(196 + (row % 2) * 9, yy), line, font=digits, fill=(205, 222, 244))

    monitor_drawing(draw, 22, 336, 0.95, (186, 212, 246), (150, 176, 214), (235, 243, 253))

    # The title, a rule under it, the subtitle.
    title_font = font(SANS_BOLD, 38)
    shadow = Image.new("L", size, 0)
    ImageDraw.Draw(shadow).text(s(24 + 1.5, 8 + 1.5), TITLE, font=title_font, fill=255)
    shadow = shadow.filter(ImageFilter.GaussianBlur(SS * 1.2))
    paste_colour(img, (160, 180, 210), shadow)
    title_fill = gradient(size, (30, 84, 168), (12, 40, 96))
    text_mask = Image.new("L", size, 0)
    ImageDraw.Draw(text_mask).text(s(24, 8), TITLE, font=title_font, fill=255)
    img.paste(title_fill, (0, 0), text_mask)

    rule = Image.new("RGB", s(540, 4))
    for x in range(rule.width):
        t = x / (rule.width - 1)
        colour = tuple(round(a + (b - a) * t) for a, b in zip(ORANGE, WHITE))
        for y in range(rule.height):
            rule.putpixel((x, y), colour)
    img.paste(rule, s(24, 58))
    draw.text(s(26, 63), SUBTITLE, font=font(SERIF_BOLD_ITALIC, 24), fill=ORANGE)
    return img


def compose_background(lit_index=None):
    img = background_base()
    for i, (_, caption, icon, at) in enumerate(BARS):
        layer = bar_layer(caption, icon, lit=(i == lit_index))
        img.paste(layer, s(*at), layer)
    return shrink(img, BACKGROUND_SIZE)


def crop_bar(background, at):
    return background.crop((at[0], at[1], at[0] + BAR_SIZE[0], at[1] + BAR_SIZE[1]))


# --- the emblem and the icon ---------------------------------------------------------------

def ring_text(img, centre, radius, text, fnt, fill, start_deg, clockwise=True):
    """Writes text along a circle, letter by letter, starting at start_deg (0 = top)."""
    draw = ImageDraw.Draw(img)
    widths = [draw.textlength(ch, font=fnt) for ch in text]
    total = sum(widths)
    angle = math.radians(start_deg) - (total / radius) / 2 * (1 if clockwise else -1)
    for ch, width in zip(text, widths):
        half = width / 2 / radius
        angle += half if clockwise else -half
        x = centre[0] + radius * math.sin(angle)
        y = centre[1] - radius * math.cos(angle)
        glyph = Image.new("L", (int(width * 3) + 8, int(fnt.size * 2)), 0)
        centred_text(ImageDraw.Draw(glyph), (glyph.width / 2, glyph.height / 2), ch, fnt, 255)
        rotation = -math.degrees(angle) if clockwise else 180 - math.degrees(angle)
        glyph = glyph.rotate(rotation, resample=Image.BICUBIC, expand=True)
        img.paste(Image.new("RGB", glyph.size, fill), (round(x - glyph.width / 2), round(y - glyph.height / 2)), glyph)
        angle += half if clockwise else -half


def disc_mask(size, box):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).ellipse(box, fill=255)
    return mask


def emblem(size_px, with_text, background=WHITE):
    """The round emblem: a gold ring, a blue band (with the title around it) and a
    white centre with a computer and a book.  Returns (RGB image, alpha mask)."""
    n = size_px * SS
    size = (n, n)
    c = n / 2
    img = Image.new("RGB", size, background)
    outer = disc_mask(size, (SS, SS, n - SS, n - SS))
    img.paste(gradient(size, GOLD_LIGHT, GOLD_DARK), (0, 0), outer)
    band_r = n * 0.455
    img.paste(gradient(size, (40, 104, 196), (12, 44, 110)), (0, 0),
              disc_mask(size, (c - band_r, c - band_r, c + band_r, c + band_r)))
    centre_r = n * (0.31 if with_text else 0.36)
    ring = disc_mask(size, (c - centre_r - SS * 2, c - centre_r - SS * 2, c + centre_r + SS * 2, c + centre_r + SS * 2))
    img.paste(gradient(size, GOLD_LIGHT, GOLD_DARK), (0, 0), ring)
    img.paste(gradient(size, (255, 255, 255), (222, 234, 250)), (0, 0),
              disc_mask(size, (c - centre_r, c - centre_r, c + centre_r, c + centre_r)))

    if with_text:
        text_r = (band_r + centre_r) / 2
        fnt = ImageFont.truetype(SANS_BOLD, round(n * 0.085))
        ring_text(img, (c, c - n * 0.028), text_r - n * 0.028, "ИНФОРМАТИКА", fnt, WHITE, 0, True)
        ring_text(img, (c, c + n * 0.028), text_r - n * 0.028, "НЕГІЗДЕРІ", fnt, WHITE, 180, False)
        draw = ImageDraw.Draw(img)
        star = ImageFont.truetype(SYMBOLS, round(n * 0.07))
        for side in (-1, 1):
            centred_text(draw, (c + side * text_r, c), "\u2605", star, GOLD_LIGHT)

    # A small computer with an open book in front of it, in the centre.
    draw = ImageDraw.Draw(img)
    k = centre_r / 43
    screen = (c - 20 * k, c - 29 * k, c + 20 * k, c - 4 * k)
    draw.rounded_rectangle((screen[0] - 3 * k, screen[1] - 3 * k, screen[2] + 3 * k, screen[3] + 3 * k),
                           radius=3 * k, fill=NAVY)
    draw.rectangle(screen, fill=(70, 150, 235))
    for i, length in enumerate((26, 31, 18)):
        yy = screen[1] + (5 + i * 6.5) * k
        draw.rounded_rectangle((screen[0] + 5 * k, yy, screen[0] + (5 + length) * k, yy + 2.6 * k), radius=k,
                               fill=(220, 238, 255))
    draw.polygon([(c - 4 * k, screen[3] + 3 * k), (c + 4 * k, screen[3] + 3 * k),
                  (c + 7 * k, screen[3] + 9 * k), (c - 7 * k, screen[3] + 9 * k)], fill=NAVY)
    book = Image.new("L", size, 0)
    icon_book(ImageDraw.Draw(book), c, c + 17 * k, 21 * k, 255)
    halo = book.filter(ImageFilter.MaxFilter(2 * round(1.5 * k) + 1))
    img.paste(Image.new("RGB", size, WHITE), (0, 0), halo)
    img.paste(Image.new("RGB", size, ORANGE), (0, 0), book)
    return shrink(img, (size_px, size_px)), shrink(outer, (size_px, size_px))


ICON_THEME_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def program_icon(size_px):
    img, alpha = emblem(size_px, with_text=size_px >= 128, background=WHITE)
    rgba = img.convert("RGBA")
    rgba.putalpha(alpha)
    return rgba


# --- the reading page's pictures ------------------------------------------------------------

def back_arrow():
    """A yellow arrow pointing left, 69 x 42, on white."""
    w, h = 69, 42
    img = Image.new("RGB", s(w, h), WHITE)
    pts = [(2, 21), (26, 2), (26, 12), (65, 12), (65, 30), (26, 30), (26, 40)]
    shadow = Image.new("L", img.size, 0)
    ImageDraw.Draw(shadow).polygon([s(x + 1.5, y + 1.5) for x, y in pts], fill=255)
    shadow = shadow.filter(ImageFilter.GaussianBlur(SS * 1.2))
    paste_colour(img, (150, 150, 150), shadow)
    body = Image.new("L", img.size, 0)
    ImageDraw.Draw(body).polygon([s(x, y) for x, y in pts], fill=255)
    img.paste(gradient(img.size, (255, 240, 120), (240, 176, 0)), (0, 0), body)
    ImageDraw.Draw(img).polygon([s(x, y) for x, y in pts], outline=(176, 110, 0), width=SS)
    gloss = Image.new("L", img.size, 0)
    ImageDraw.Draw(gloss).polygon([s(7, 20), s(24, 6), s(24, 15), s(62, 15), s(62, 20)], fill=255)
    gloss = gloss.filter(ImageFilter.GaussianBlur(SS))
    img.paste(Image.new("RGB", img.size, WHITE), (0, 0), gloss.point(lambda v: round(v * 0.45)))
    return shrink(img, (w, h))


def printer():
    """A printer with a sheet coming out, 54 x 44, on white."""
    w, h = 54, 44
    img = Image.new("RGB", s(w, h), WHITE)
    draw = ImageDraw.Draw(img)
    outline = (70, 76, 88)
    # paper feeding in at the back
    draw.rectangle(s(14, 2, 40, 18), fill=WHITE, outline=outline, width=SS)
    # the body
    body = rounded_mask(img.size, s(3, 14, 51, 34), radius=SS * 4)
    img.paste(gradient(img.size, (196, 202, 214), (120, 128, 144)), (0, 0), body)
    draw.rounded_rectangle(s(3, 14, 51, 34), radius=SS * 4, outline=outline, width=SS)
    draw.rectangle(s(7, 17, 47, 19), fill=(230, 234, 240))
    draw.ellipse(s(42, 22, 46, 26), fill=(60, 200, 80), outline=(30, 110, 40), width=SS // 2)
    draw.rectangle(s(10, 27, 44, 30), fill=(60, 64, 74))
    # the printed sheet with lines of text
    draw.polygon([s(12, 29), s(42, 29), s(44, 42), s(10, 42)], fill=WHITE, outline=outline)
    draw.line([s(12, 29), s(10, 42)], fill=outline, width=SS)
    draw.line([s(42, 29), s(44, 42)], fill=outline, width=SS)
    draw.line([s(10, 42), s(44, 42)], fill=outline, width=SS)
    for i, (x0, x1) in enumerate(((15, 38), (15, 34), (14, 39))):
        yy = 32.5 + i * 3
        draw.line([s(x0, yy), s(x1, yy)], fill=(60, 110, 200), width=SS)
    return shrink(img, (w, h))


def document_sign():
    """The contents tree's 16 x 16 sign: a page with a folded corner and lines, drawn
    pixel by pixel, since at this size smoothing only blurs it."""
    img = Image.new("RGBA", (16, 16), (0, 0, 0, 0))
    draw = ImageDraw.Draw(img)
    edge, paper, fold, text = (60, 80, 120, 255), (255, 255, 255, 255), (200, 214, 236, 255), (40, 100, 200, 255)
    draw.polygon([(2, 0), (10, 0), (14, 4), (14, 15), (2, 15)], fill=paper)
    draw.line([(2, 0), (10, 0)], fill=edge)
    draw.line([(2, 0), (2, 15)], fill=edge)
    draw.line([(2, 15), (14, 15)], fill=edge)
    draw.line([(14, 4), (14, 15)], fill=edge)
    draw.line([(10, 0), (14, 4)], fill=edge)
    draw.polygon([(10, 1), (10, 4), (13, 4)], fill=fold)
    draw.line([(10, 0), (10, 4), (14, 4)], fill=edge)
    for y, x1 in ((6, 11), (8, 12), (10, 10), (12, 12)):
        draw.line([(4, y), (x1, y)], fill=text)
    return img


# --- writing ---------------------------------------------------------------------------------

def save_jpeg(img, path):
    # Baseline, full colour resolution: the captions stay crisp.
    img.convert("RGB").save(path, "JPEG", quality=93, subsampling=0, optimize=False, progressive=False)
    print("made", path)


def save(img, path, fmt):
    img.save(path, fmt)
    print("made", path)


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    main_dir = os.path.join(root, "data", "main")
    res_dir = os.path.join(root, "src", "ui", "resources")
    os.makedirs(main_dir, exist_ok=True)
    os.makedirs(res_dir, exist_ok=True)

    normal = compose_background()
    save_jpeg(normal, os.path.join(res_dir, "Image1.jpg"))
    for i, (name, _, _, at) in enumerate(BARS):
        bar = crop_bar(normal, at)
        save_jpeg(bar, os.path.join(main_dir, f"{name}.jpg"))
        save_jpeg(bar, os.path.join(res_dir, f"{name}.jpg"))
        save_jpeg(crop_bar(compose_background(lit_index=i), at), os.path.join(main_dir, f"{name}_m.jpg"))

    badge, _ = emblem(EMBLEM_SIZE, with_text=True)
    save_jpeg(badge, os.path.join(res_dir, "Image2.jpg"))

    save(back_arrow(), os.path.join(res_dir, "SpeedButton1.bmp"), "BMP")
    save(printer(), os.path.join(res_dir, "SpeedButton2.bmp"), "BMP")
    save(document_sign(), os.path.join(res_dir, "ImageList1.png"), "PNG")
    save(program_icon(256), os.path.join(res_dir, "oqulyq.png"), "PNG")
    save(program_icon(64), os.path.join(res_dir, "oqulyq-64.png"), "PNG")

    # The desktop's icon theme, each size drawn at that size (the ring's
    # text only where it can be read).
    for size in ICON_THEME_SIZES:
        icon_dir = os.path.join(root, "packaging", "icons", f"{size}x{size}")
        os.makedirs(icon_dir, exist_ok=True)
        save(program_icon(size), os.path.join(icon_dir, "oqulyq.png"), "PNG")


if __name__ == "__main__":
    main()
