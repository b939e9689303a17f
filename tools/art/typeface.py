"""The art's own fonts and the font options every text is drawn with.

Cairo's toy font API asks fontconfig for a family by name, so left alone the letters baked
into the sprites would depend on which fonts a machine has (DejaVu stands in for a missing
Noto Sans) and on its fontconfig settings (hinting, antialiasing, subpixel order). Here
fontconfig reads a configuration of our own that lists only the subsets in tools/art/fonts/,
so no system font can be picked, and the font options are pinned in code, so no setting can
change them. Glyphs are drawn unhinted with unrounded advances: their outlines are then the
font's own, scaled, and owe nothing to the hinter of one FreeType version or another.

Import this module before anything draws text: fontconfig reads FONTCONFIG_FILE once, when
first used. tools/art/draw.py imports it, and so does every tool that draws text.
"""

import atexit
import ctypes
import os
import shutil
import tempfile
from xml.sax.saxutils import escape

FONT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fonts")
FAMILY = "Noto Sans"


def _own_fontconfig():
    """Points fontconfig at a configuration listing FONT_DIR alone, with its cache beside it in
    a folder of its own that goes when the process ends."""
    folder = tempfile.mkdtemp(prefix="updraft-art-fonts-")
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    conf = os.path.join(folder, "fonts.conf")
    with open(conf, "w", encoding="utf-8") as f:
        f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
                f"<fontconfig>\n  <dir>{escape(FONT_DIR)}</dir>\n"
                f"  <cachedir>{escape(os.path.join(folder, 'cache'))}</cachedir>\n</fontconfig>\n")
    os.environ["FONTCONFIG_FILE"] = conf
    os.environ.pop("FONTCONFIG_SYSROOT", None)  # fontconfig would put it before the paths above


_own_fontconfig()

import cairo  # noqa: E402  (after fontconfig is told where to look)

# The file in FONT_DIR that each slant of the bold face must come from.
FACES = {cairo.FONT_SLANT_NORMAL: "NotoSans-Bold.ttf", cairo.FONT_SLANT_ITALIC: "NotoSans-BoldItalic.ttf"}

OPTIONS = cairo.FontOptions()
OPTIONS.set_hint_style(cairo.HINT_STYLE_NONE)
OPTIONS.set_hint_metrics(cairo.HINT_METRICS_OFF)
OPTIONS.set_antialias(cairo.ANTIALIAS_GRAY)
# Unused under grey antialiasing; set all the same, as the surface's default would fill it in.
OPTIONS.set_subpixel_order(cairo.SUBPIXEL_ORDER_RGB)


def use(ctx, size, text, slant=cairo.FONT_SLANT_NORMAL):
    """Sets the context to draw text with the art's bold face of that slant at size px, with
    the pinned options; stops with a clear error if the face lacks a glyph of text (Cairo would
    quietly draw an empty box)."""
    ctx.select_font_face(FAMILY, slant, cairo.FONT_WEIGHT_BOLD)
    ctx.set_font_options(OPTIONS)
    ctx.set_font_size(size)
    glyphs = ctx.get_scaled_font().text_to_glyphs(0, 0, text, False)
    missing = sorted({ch for ch, g in zip(text, glyphs) if g.index == 0})
    if missing:
        raise SystemExit(f"{os.path.join(FONT_DIR, FACES[slant])} has no glyph for "
                         f"{' '.join(map(repr, missing))}: add it to the art's subsets in "
                         "tools/subset_fonts.sh")


def resolved(slant):
    """The font file and name that fontconfig gives for the art's bold face of that slant,
    asked the way Cairo's toy font API asks it."""
    fc = ctypes.CDLL("libfontconfig.so.1")
    fc.FcPatternCreate.restype = ctypes.c_void_p
    fc.FcPatternAddString.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_char_p]
    fc.FcPatternAddInteger.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    fc.FcConfigSubstitute.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_int]
    fc.FcDefaultSubstitute.argtypes = [ctypes.c_void_p]
    fc.FcFontMatch.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
    fc.FcFontMatch.restype = ctypes.c_void_p
    fc.FcPatternGetString.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int,
                                      ctypes.POINTER(ctypes.c_char_p)]
    fc.FcPatternDestroy.argtypes = [ctypes.c_void_p]
    fc_slant = {cairo.FONT_SLANT_NORMAL: 0, cairo.FONT_SLANT_ITALIC: 100}[slant]
    pattern = fc.FcPatternCreate()
    fc.FcPatternAddString(pattern, b"family", FAMILY.encode())
    fc.FcPatternAddInteger(pattern, b"slant", fc_slant)
    fc.FcPatternAddInteger(pattern, b"weight", 200)  # FC_WEIGHT_BOLD
    fc.FcConfigSubstitute(None, pattern, 0)  # FcMatchPattern
    fc.FcDefaultSubstitute(pattern)
    result = ctypes.c_int()
    match = fc.FcFontMatch(None, pattern, ctypes.byref(result))
    fc.FcPatternDestroy(pattern)
    if not match:
        return None, "no font at all"

    def get(key):
        value = ctypes.c_char_p()
        found = fc.FcPatternGetString(match, key, 0, ctypes.byref(value)) == 0
        return value.value.decode() if found else "?"

    file, name = get(b"file"), f"{get(b'family')} {get(b'style')}"
    fc.FcPatternDestroy(match)
    return file, name


def wrong_faces():
    """One line for each face that fontconfig does not give from the art's own fonts."""
    wrong = []
    for slant, want in FACES.items():
        file, name = resolved(slant)
        expected = os.path.join(FONT_DIR, want)
        if not (file and os.path.exists(file) and os.path.samefile(file, expected)):
            face = "bold italic" if slant == cairo.FONT_SLANT_ITALIC else "bold"
            wrong.append(f"{FAMILY} {face}: fontconfig gives {file} ({name}), expected {expected}")
    return wrong
