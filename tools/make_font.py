#!/usr/bin/python3
"""Builds "Vandrel Devanagari", an 8-bit font that draws the "DevLys 010" code page as our
converter writes it, from the glyphs of the free font Lohit Devanagari (SIL OFL 1.1).

usage: make_font.py BYTES.json LOHIT.ttf HB-SHAPE OUT.ttf [FAMILY]

FAMILY (default "Vandrel Devanagari") lets the tests build a stand-in of the legacy font itself.

BYTES.json is the converter's byte table (vandrel_dump_devlys): per byte the character a box
shows for it (its Windows-1252 reading), the sign it stands for and its role. Each sign is
shaped in Lohit with HarfBuzz (hb-shape) and its glyphs become one composite glyph. Like the
legacy font it draws byte after byte by advances, so a sign of the letter before it is placed
relative to where that letter ends, with zero advance. Its one layout table moves the bar "k"
onto a half form that it completes ("?" + "k" is घ), so that the pair is as wide as the free
font's letter and meets it below the head line; the same half form before another consonant
keeps its own advance. The same table sets the anusvara beside the reph, ै and ी ("Za", "Sa",
"ha"), into which it would merge.
"""
import json
import os
import subprocess
import sys
import tempfile

from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.subset import Options, Subsetter
from fontTools.ttLib import TTFont

FAMILY = "Vandrel Devanagari"
ZWJ = "\u200d"
NUKTA = "\u093c"
VIRAMA = "\u094d"
RA_CONJUNCT = "\u092a\u094d\u0930"  # प्र, whose stroke of र the byte "z" draws
ANUSVARA = "\u0902"
# The signs above the end of a letter that the anusvara would merge into, drawn at the place
# where the free font sets the dot beside them: the byte the dot follows, and the sign on प.
DOT_BESIDE = [
    ("Z", "\u0930\u094d\u092a"),  # र्पं: the reph
    ("S", "\u092a\u0948"),  # पैं (and पौं, the bar and the same sign)
    ("h", "\u092a\u0940"),  # पीं
]

# Letters a sign is shaped after, in order of trial. प ends in its vertical bar, where most
# letters put the marks; the nukta forms keep the free font from drawing the pair as a ligature
# of its own (प्र, ट्य), so the sign keeps glyphs of its own.
BASES = {
    "sign": ["प", "प" + NUKTA, "क" + NUKTA],
    "round-sign": ["ट", "ट" + NUKTA],
    "short-i": ["प", "क"],
    "reph": ["प", "क"],
}


def shape_all(hb_shape, font_path, texts):
    """Glyph runs of the texts in the free font: lists of (glyph id, cluster, dx, dy, advance)."""
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt", delete=False) as f:
        f.write("\n".join(texts) + "\n")
        name = f.name
    try:
        out = subprocess.run([hb_shape, "--output-format=json", "--no-glyph-names", "--text-file=" + name, font_path],
                             check=True, capture_output=True, text=True).stdout.splitlines()
    finally:
        os.unlink(name)
    if len(out) != len(texts):
        sys.exit(f"hb-shape gave {len(out)} runs for {len(texts)} texts")
    return {t: [(g["g"], g["cl"], g["dx"], g["dy"], g["ax"]) for g in json.loads(line)] for t, line in zip(texts, out)}


def ids(run):
    return [g[0] for g in run]


def placed(run, origin=0):
    """(glyph id, x, y) of each glyph of a run, x relative to `origin`, and the run's end."""
    x, out = 0, []
    for gid, _, dx, dy, ax in run:
        out.append((gid, x + dx - origin, dy))
        x += ax
    return out, x - origin


def sign_parts(entry, runs):
    """The glyphs of one byte's sign, placed, and its advance."""
    text, role = entry["text"], entry["role"]
    if role == "letter":
        return placed(runs[text])
    if role == "half":
        # The joiner asks for the half form; its own (empty) glyph is dropped.
        zwj_at = len(text.encode("utf-8"))
        half = placed([g for g in runs[text + ZWJ] if g[1] < zwj_at])
        # Where the free font has no half form it draws the letter with its halant, wider than
        # the letter (ह्). The converter writes such a byte only before the stroke of र (ह्र),
        # which hides the halant: the byte is the bare letter.
        letter = placed(runs[text[: -len(VIRAMA)]])
        return letter if half[1] >= letter[1] else half
    for base in BASES[role]:
        b, r = runs[base], runs[text_for(role, base, text)]
        if len(r) <= len(b):
            continue
        if role == "short-i":  # the sign comes first, then the letter unchanged
            if ids(r[len(r) - len(b):]) == ids(b):
                return placed(r[: len(r) - len(b)])
        elif ids(r[: len(b)]) == ids(b):  # the letter unchanged, then the sign
            glyphs, end = placed(r, origin=sum(g[4] for g in b))
            return glyphs[len(b):], end
    sys.exit(f"no way to shape the sign {text!r} ({role}) of byte {entry['byte']} in the free font")


def text_for(role, base, text):
    if role == "reph":
        return text + base
    return base + text


def contexts(entries):
    texts = set()
    for e in entries:
        role, text = e["role"], e["text"]
        if role == "letter":
            texts.add(text)
        elif role == "half":
            texts.add(text + ZWJ)
            texts.add(text[: -len(VIRAMA)])
            if "bar" in e:
                texts.add(e["bar"])
        else:
            for base in BASES[role]:
                texts.add(base)
                texts.add(text_for(role, base, text))
    texts.add(RA_CONJUNCT)
    texts.add("\u092a" + ANUSVARA)
    for _, text in DOT_BESIDE:
        texts.add(text + ANUSVARA)
    return sorted(texts)


def ra_stroke(font, run):
    """The slanted stroke of र as the free font draws it on the stem foot of प्र, as one
    contour placed relative to the conjunct's end: the straight run of the conjunct's outline
    that leaves the stem's left edge down to the left and comes back, its two edges carried on
    through the stem so that the stroke joins whatever stem it is drawn on."""
    if len(run) != 1:
        sys.exit(f"the free font draws {RA_CONJUNCT!r} in {len(run)} glyphs, not as one conjunct")
    glyf = font["glyf"]
    name = font.getGlyphOrder()[run[0][0]]
    coords, ends, flags = glyf[name].getCoordinates(glyf)
    start = 0
    for end in ends:
        pts = [(coords[i][0], coords[i][1], flags[i] & 1) for i in range(start, end + 1)]
        start = end + 1
        feet = sorted(x for x, y, on in pts if on and y == 0)
        if len(feet) < 2:
            continue
        stem_left, stem_right = feet[-2], feet[-1]
        n = len(pts)
        for i in range(n):
            # Up the stem's left edge, then straight down to the left: the stroke's lower edge.
            x, y, on = pts[i]
            chain = [(x, y)]
            if not (on and x == stem_left and y > 0):
                continue
            k = (i + 1) % n
            while pts[k][2] and len(chain) < n:
                chain.append(pts[k][:2])
                k = (k + 1) % n
            if len(chain) != 4 or not (chain[1][0] < x and chain[1][1] < y):
                continue
            (ax, ay), b, c, (dx, dy) = chain

            def at_stem(p, q):  # the line through p and q where it leaves the stem on the right
                return (stem_right, p[1] + (q[1] - p[1]) * (stem_right - p[0]) / (q[0] - p[0]))

            end_x = run[0][4]
            return [(round(px - end_x), round(py)) for px, py in (b, c, at_stem(c, (dx, dy)), at_stem(b, (ax, ay)))]
    sys.exit(f"no stroke of ra found in the free font's {RA_CONJUNCT!r}")


def glyph_bounds(font, gid):
    glyph = font["glyf"][font.getGlyphOrder()[gid]]
    glyph.recalcBounds(font["glyf"])
    return glyph.xMin, glyph.yMin, glyph.xMax, glyph.yMax


def contour_bounds(font, gid):
    coords, ends, _ = font["glyf"][font.getGlyphOrder()[gid]].getCoordinates(font["glyf"])
    start, out = 0, []
    for end in ends:
        xs, ys = [c[0] for c in coords[start:end + 1]], [c[1] for c in coords[start:end + 1]]
        out.append((min(xs), min(ys), max(xs), max(ys)))
        start = end + 1
    return out


def dot_beside(font, runs, text):
    """How far the anusvara moves after the sign that `text` puts on प: drawn where it stands in
    पं, above the end of the letter, it would merge into the reph's hook or the loop of ी (वर्गों,
    हैं, नहीं read as वर्गो, है, नही). The free font sets the dot beside the sign: this is that
    place, both measured from the end of the text, less the dot's place in पं."""
    base = runs["\u092a"]
    dot_run, _ = placed(runs["\u092a" + ANUSVARA], origin=sum(g[4] for g in base))
    gid, x, y = dot_run[len(base)]
    dx0, dy0, dx1, dy1 = glyph_bounds(font, gid)
    width, height = dx1 - dx0, dy1 - dy0
    run = runs[text + ANUSVARA]
    glyphs, _ = placed(run, origin=sum(g[4] for g in run))
    for g, gx, gy in glyphs[len(base):]:
        if g == gid:  # the dot as a glyph of its own
            return gx - x, gy - y
        # The dot as a contour of a ligature, a little smaller there: it goes where its centre is.
        for cx0, cy0, cx1, cy1 in contour_bounds(font, g):
            if abs((cx1 - cx0) - width) <= width * 0.4 and abs((cy1 - cy0) - height) <= height * 0.4:
                return (round(gx + (cx0 + cx1) / 2 - (x + (dx0 + dx1) / 2)),
                        round(gy + (cy0 + cy1) / 2 - (y + (dy0 + dy1) / 2)))
    sys.exit(f"no anusvara found in the free font's {text + ANUSVARA!r}")


def bar_kerning(entries, runs, advances, dot_moves):
    """The feature file that moves the bar "k" onto each half form it completes, so that the
    pair is as wide as the free font's letter (its stem then stands where the letter's stem
    does); marks between the two (the nukta of ख़) are skipped. The bar is never moved away: the
    free font's half त्त् is its compact stacked form, whose letter is narrower than its त्त."""
    bar = next(e for e in entries if e["byte"] == ord("k"))
    dot = next(e for e in entries if e["role"] == "sign" and e["text"] == ANUSVARA)
    marks = [name for name, e in advances.items() if e[1] in ("sign", "round-sign", "reph") and e[0] == 0]
    pairs = []
    for e in entries:
        if "bar" in e:
            letter = sum(g[4] for g in runs[e["bar"]])
            half, _ = advances["dl%02X" % e["byte"]]
            move = min(0, letter - half - advances["dl%02X" % bar["byte"]][0])
            pairs.append("    pos dl%02X dl%02X %d;" % (e["byte"], bar["byte"], move))
    return "\n".join([
        "languagesystem DFLT dflt;",
        "languagesystem latn dflt;",
        "table GDEF {",
        "  GlyphClassDef , , [%s], ;" % " ".join(sorted(marks)),
        "} GDEF;",
        "feature kern {",
        "  lookup bar_on_half {",
        "    lookupflag IgnoreMarks;",
    ] + pairs + [
        "  } bar_on_half;",
        "  lookup dot_beside {",
        "    lookupflag 0;",  # the reph and the dot are marks themselves
    ] + ["    pos dl%02X <0 0 0 0> dl%02X <%d %d 0 0>;" % (ord(byte), dot["byte"], dx, dy)
         for byte, (dx, dy) in dot_moves] + [
        "  } dot_beside;",
        "} kern;",
        "",
    ])


def main():
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    table_path, lohit_path, hb_shape, out_path = sys.argv[1:5]
    family = sys.argv[5] if len(sys.argv) == 6 else FAMILY
    ps_name = family.replace(" ", "") + "-Regular"
    with open(table_path, encoding="utf-8") as f:
        entries = json.load(f)
    runs = shape_all(hb_shape, lohit_path, contexts(entries))

    font = TTFont(lohit_path)
    lohit = TTFont(lohit_path)  # the free font's own glyphs, for measuring after the subsetting
    order = font.getGlyphOrder()
    glyf, hmtx, glyph_set = font["glyf"], font["hmtx"], font.getGlyphSet()
    cmap, names, advances = {}, [], {}
    stroke = ra_stroke(font, runs[RA_CONJUNCT])
    for e in entries:
        name = "dl%02X" % e["byte"]
        pen = TTGlyphPen(glyph_set)
        if e["byte"] == ord("z") and e["role"] == "sign":
            # The stroke of र below a letter with a stem: the free font's own ्र is a caret
            # (its form below ट and ड), which at reading size reads as ू.
            advance = 0
            pen.moveTo(stroke[0])
            for p in stroke[1:]:
                pen.lineTo(p)
            pen.closePath()
        else:
            parts, advance = sign_parts(e, runs)
            for gid, x, y in parts:
                pen.addComponent(order[gid], (1, 0, 0, 1, x, y))
        glyph = pen.glyph()
        glyf.glyphs[name] = glyph
        font.glyphOrder.append(name)
        glyph.recalcBounds(glyf)
        hmtx.metrics[name] = (advance, getattr(glyph, "xMin", 0))
        cmap[e["char"]] = name
        names.append(name)
        advances[name] = (advance, e["role"])
    font.setGlyphOrder(font.glyphOrder)

    # Nothing of the free font's shaping: the legacy font draws byte by byte.
    for tag in ("GSUB", "GPOS", "GDEF", "kern", "morx", "FFTM"):
        if tag in font:
            del font[tag]
    for table in font["cmap"].tables:
        if table.isUnicode():
            table.cmap = dict(cmap)
    font["cmap"].tables = [t for t in font["cmap"].tables if t.isUnicode()]

    options = Options()
    options.glyph_names = True
    options.notdef_outline = True
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.layout_features = []
    subsetter = Subsetter(options)
    subsetter.populate(glyphs=names, unicodes=list(cmap))
    subsetter.subset(font)

    # Never up: a box's layout counts a glyph's box from where it is set up to the font's ascent,
    # so a mark set higher would stand out of its line (a few units up are not worth that).
    dot_moves = [(byte, (dx, min(dy, 0))) for byte, (dx, dy) in
                 ((byte, dot_beside(lohit, runs, text)) for byte, text in DOT_BESIDE)]
    addOpenTypeFeaturesFromString(font, bar_kerning(entries, runs, advances, dot_moves))

    name_table = font["name"]
    copyright = name_table.getDebugName(0) or ""
    name_table.names = []
    for nid, value in (
        (0, copyright + " Glyphs arranged for the Vandrel 8-bit Hindi code page."),
        (1, family),
        (2, "Regular"),
        (3, ps_name + ";" + font["head"].fontRevision.__format__(".3f")),
        (4, family),
        (5, "Version 1.0; derived from Lohit Devanagari"),
        (6, ps_name),
        (13, "This Font Software is licensed under the SIL Open Font License, Version 1.1."),
        (14, "https://openfontlicense.org"),
    ):
        name_table.setName(value, nid, 3, 1, 0x409)
    # A Latin-1 font to font matchers: the box shows the bytes as Windows-1252 characters.
    os2 = font["OS/2"]
    os2.ulUnicodeRange1, os2.ulUnicodeRange2, os2.ulUnicodeRange3, os2.ulUnicodeRange4 = 0b11, 0, 0, 0
    os2.ulCodePageRange1, os2.ulCodePageRange2 = 1, 0
    os2.usFirstCharIndex, os2.usLastCharIndex = min(cmap), min(max(cmap), 0xFFFF)
    font.save(out_path)


if __name__ == "__main__":
    main()
