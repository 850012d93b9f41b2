#!/usr/bin/env python3
"""Writes the colour styles resource (XML resource 141) of the resource libraries.

    python3 tools/colorsets/make_colorsets.py          # rewrites both library copies
    python3 tools/colorsets/make_colorsets.py --check  # fails when a copy differs

Three styles: 0 dark (black background, the classic trading look), 1 light, 2 navy. Every
style sets all 613 slots but 370 and 382, which carry the two style-sheet texts instead.
"""
import colorsys
import os
import sys

SLOTS = 613
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TARGETS = [os.path.join(ROOT, "resources", lib, "xml", "141.xml")
           for lib in ("qoVersion", "qoVersionTWCN")]

# Role colours per style: (dark, light, navy).
ROLES = {
    "bg":         [(0, 0, 0), (255, 255, 255), (16, 26, 46)],
    "fg":         [(192, 192, 192), (0, 0, 0), (200, 210, 226)],
    "text":       [(224, 224, 224), (32, 32, 32), (220, 226, 236)],
    "label":      [(0, 224, 224), (0, 80, 160), (120, 190, 255)],
    "dim":        [(64, 64, 64), (208, 208, 208), (44, 62, 94)],
    "grid":       [(96, 96, 96), (176, 176, 176), (64, 84, 120)],
    "rise":       [(255, 48, 48), (214, 0, 0), (255, 96, 96)],
    "fall":       [(0, 232, 0), (0, 144, 0), (64, 224, 128)],
    "flat":       [(255, 255, 255), (0, 0, 0), (236, 236, 236)],
    "name":       [(255, 255, 0), (0, 0, 160), (255, 214, 96)],
    "link":       [(96, 176, 255), (0, 64, 200), (128, 200, 255)],
    "accent":     [(255, 128, 0), (0, 102, 204), (255, 160, 64)],
    "hilite_bg":  [(0, 0, 128), (204, 224, 255), (40, 72, 128)],
    "hilite_fg":  [(255, 255, 255), (0, 0, 0), (255, 255, 255)],
    "header_bg":  [(32, 32, 32), (236, 236, 236), (26, 44, 76)],
    "header_fg":  [(255, 255, 255), (0, 0, 0), (232, 238, 248)],
    "face":       [(48, 48, 48), (224, 224, 224), (36, 54, 88)],
    "light3d":    [(112, 112, 112), (255, 255, 255), (84, 108, 148)],
    "shadow3d":   [(16, 16, 16), (128, 128, 128), (8, 14, 28)],
    "stripe0":    [(0, 0, 0), (255, 255, 255), (16, 26, 46)],
    "stripe1":    [(20, 20, 28), (242, 246, 252), (24, 36, 62)],
    "box_text":   [(255, 255, 255), (255, 255, 255), (255, 255, 255)],
    # Text of a limit price in its rise or fall box (31, 33): dark on the bright boxes of the
    # dark styles, white on the deep ones of the light style.
    "limit_text": [(0, 0, 0), (255, 255, 255), (16, 26, 46)],
    # Text of the order queue's change callouts on their box (404, the foreground colour).
    "callout_text": [(0, 0, 0), (255, 255, 255), (16, 26, 46)],
    "white":      [(255, 255, 255), (255, 255, 255), (255, 255, 255)],
    "black":      [(0, 0, 0), (0, 0, 0), (0, 0, 0)],
    "warn":       [(255, 160, 0), (204, 102, 0), (255, 176, 64)],
    "volume":     [(255, 255, 0), (0, 96, 192), (255, 214, 96)],
    "caption_bg": [(0, 0, 96), (218, 230, 246), (30, 52, 92)],
    "inactive":   [(40, 40, 40), (200, 200, 200), (30, 40, 60)],
    "grad_l":     [(40, 40, 40), (250, 250, 250), (30, 52, 92)],
    "grad_r":     [(0, 0, 0), (220, 228, 240), (12, 20, 38)],
    "state_bg":   [(64, 0, 0), (255, 228, 228), (80, 24, 40)],
    "state_bg2":  [(0, 56, 0), (228, 248, 228), (16, 64, 48)],
    "fill_up":    [(96, 16, 16), (255, 214, 214), (96, 40, 56)],
    "fill_down":  [(16, 80, 16), (214, 240, 214), (24, 80, 64)],
}

# Chart series colours per style, cycled over the line slots.
LINES = [
    [(255, 255, 255), (255, 255, 0), (255, 0, 255), (0, 255, 255),
     (255, 128, 0), (0, 255, 0), (128, 128, 255), (255, 128, 192)],
    [(0, 0, 0), (192, 128, 0), (192, 0, 192), (0, 128, 192),
     (224, 96, 0), (0, 160, 0), (64, 64, 224), (208, 64, 128)],
    [(236, 236, 236), (255, 214, 96), (230, 120, 230), (96, 220, 230),
     (255, 150, 64), (96, 230, 128), (150, 160, 255), (255, 150, 200)],
]

# Symbol categories 1 to 6, one slot per style: base + style.
CATEGORY_BASES = [389, 392, 410, 413, 416, 419]
CATEGORIES = [
    [(255, 255, 0), (0, 255, 255), (255, 128, 255), (255, 160, 64), (128, 255, 128),
     (128, 176, 255)],
    [(0, 0, 160), (0, 128, 128), (160, 0, 160), (192, 96, 0), (0, 128, 0), (0, 80, 200)],
    [(255, 214, 96), (96, 220, 230), (230, 120, 230), (255, 150, 64), (96, 230, 128),
     (150, 180, 255)],
]

# Market tags: five markets, text colours 551-555 and back colours 556-560.
TAG_TEXT = [(255, 255, 255)] * 5
TAG_BACK = [
    [(160, 0, 0), (0, 112, 0), (0, 64, 160), (128, 0, 128), (160, 96, 0)],
    [(214, 0, 0), (0, 144, 0), (0, 96, 200), (160, 0, 160), (200, 120, 0)],
    [(192, 40, 56), (24, 128, 72), (40, 96, 192), (150, 48, 150), (192, 120, 32)],
]


def slot_roles():
    roles = ["fg"] * SLOTS

    def put(role, *slots):
        for s in slots:
            if isinstance(s, range):
                for i in s:
                    roles[i] = role
            else:
                roles[s] = role

    # frames, tabs and the page view
    put("grid", 0, 2, range(3, 12), 70, 73, 338, 395)
    put("accent", 1, 57, 75, 204, 346, 441)
    put("header_bg", 12, 330, 332, 334, 462)
    put("header_fg", 42, 56, 66, 331, 333, 335, 378, 463)
    put("label", 43, 22, 91, 92, 74, 340, 406)
    put("black", 46)
    put("bg", 20, 98, 202, 206, 336, 337, 343, 386)
    put("bg", 41)  # chart areas are filled with it and text halos drawn in it
    put("fg", 21, 62, 78)
    put("link", 23)
    put("name", 24, 25, 371)
    put("flat", 27)
    put("rise", 28, 31, 76, 256, 277, 301, 306, 423, 425)
    put("fall", 29, 33, 77, 276, 278, 302, 307, 308, 424, 426)
    put("limit_text", 347, 348)
    put("box_text", 396, 397)
    put("callout_text", 409)
    put("hilite_bg", 35, 64, 345, 203)
    put("hilite_fg", 65)
    put("face", 50, 51, 61)
    put("grid", 472)
    put("hilite_bg", 473)
    put("light3d", 52, 54)
    put("shadow3d", 53, 55)
    put("stripe0", 58, 384)
    put("stripe1", 59, 385)
    put("header_fg", 60, 474, 475)
    put("dim", 63, 126, 127)
    put("inactive", 205, 99)
    put("caption_bg", 422, 124, 125)
    put("volume", 79, 80, 88, 133, 152)
    put("warn", 466, 469, 545, 546, 547, 549)
    put("grad_l", 435)
    put("grad_r", 436)
    put("state_bg", 538)
    put("state_bg2", 539)
    put("fill_up", 279, 281, 283, 294)
    put("fill_down", 280, 282, 293, 295, 296, 297)
    put("text", 548, 540, 541, 542, 543, 544, 550)
    return roles


def line_slots():
    out = []
    out += list(range(215, 239))
    out += list(range(249, 256)) + [257, 258]
    out += list(range(259, 272)) + [272]
    out += list(range(285, 292))
    out += [221, 222, 299, 349] + list(range(372, 378))
    out += list(range(361, 369)) + list(range(429, 434))
    return sorted(set(out))


def style_colours(style):
    roles = slot_roles()
    colours = [ROLES[r][style] for r in roles]
    for n, s in enumerate(line_slots()):
        colours[s] = LINES[style][n % len(LINES[style])]
    for cat, base in enumerate(CATEGORY_BASES):
        for k in range(3):
            colours[base + k] = CATEGORIES[k][cat]
    for i in range(5):
        colours[551 + i] = TAG_TEXT[i]
        colours[556 + i] = TAG_BACK[style][i]
    colours[612] = ROLES["grid"][style]
    return colours


def hexc(c):
    return "#%02X%02X%02X" % c


def style_block(style):
    r = lambda name: hexc(ROLES[name][style])
    return "\n".join([
        '<style type="text/css">',
        "body{background-color:%s;color:%s;font-size:[FONTSIZE_NORMAL]px;margin:0;}" % (
            r("bg"), r("text")),
        "table,td,th{font-size:[FONTSIZE_NORMAL]px;border-color:%s;}" % r("grid"),
        "th{background-color:%s;color:%s;}" % (r("header_bg"), r("header_fg")),
        ".fs-large{font-size:[FONTSIZE_LARGE]px;}",
        ".fs-small{font-size:[FONTSIZE_SMALL]px;}",
        ".fs-xsmall{font-size:[FONTSIZE_XSMALL]px;}",
        ".fs-xxsmall{font-size:[FONTSIZE_XXSMALL]px;}",
        ".fs-xxxsmall{font-size:[FONTSIZE_XXXSMALL]px;}",
        ".up{color:%s;}.down{color:%s;}.flat{color:%s;}.name{color:%s;}" % (
            r("rise"), r("fall"), r("flat"), r("name")),
        "a:link,a:visited{color:%s;}" % r("link"),
        "</style>",
    ])


def web_css(style):
    r = lambda name: hexc(ROLES[name][style])
    return "\n".join([
        "body{background-color:%s;color:%s;}" % (r("bg"), r("text")),
        "a:link,a:visited{color:%s;}a:hover{color:%s;}" % (r("link"), r("accent")),
        "table{border-collapse:collapse;}td,th{border:1px solid %s;}" % r("grid"),
        "th{background-color:%s;color:%s;}" % (r("header_bg"), r("header_fg")),
        "tr.odd{background-color:%s;}" % r("stripe1"),
        ".up{color:%s;}.down{color:%s;}.flat{color:%s;}" % (
            r("rise"), r("fall"), r("flat")),
        "::-webkit-scrollbar{background-color:%s;}" % r("face"),
    ])


def palette(style):
    """64 colours: eight hues by eight shades, lighter for dark backgrounds."""
    out = []
    lightness = {0: (0.35, 0.85), 1: (0.15, 0.65), 2: (0.30, 0.85)}[style]
    for row in range(8):
        if row == 7:
            for k in range(8):  # a grey ramp
                v = int(round(255 * k / 7))
                out.append((v, v, v))
            continue
        for col in range(8):
            hue = col / 8.0
            light = lightness[0] + (lightness[1] - lightness[0]) * row / 6.0
            r, g, b = colorsys.hls_to_rgb(hue, light, 0.9)
            out.append((int(round(r * 255)), int(round(g * 255)), int(round(b * 255))))
    return out


def document():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<!-- Colour styles 0 (dark), 1 (light) and 2 (navy): 613 slots each, and the",
             "     three 64-colour palettes of the colour pickers. Made by",
             "     tools/colorsets/make_colorsets.py; edit the script, not this file. -->",
             "<Result>"]
    names = {0: "dark", 1: "light", 2: "navy"}
    for style in range(3):
        colours = style_colours(style)
        lines.append('  <Colorset style="%d" name="%s">' % (style, names[style]))
        for slot in range(SLOTS):
            if slot == 370:
                lines.append('    <color ID="370"><BlockData><![CDATA[%s]]></BlockData></color>'
                             % style_block(style))
            elif slot == 382:
                lines.append('    <color ID="382"><BlockData><![CDATA[%s]]></BlockData></color>'
                             % web_css(style))
            else:
                c = colours[slot]
                lines.append('    <color ID="%d" R="%d" G="%d" B="%d"/>' % (slot, c[0], c[1], c[2]))
        lines.append("  </Colorset>")
    lines.append("  <SelectSymbolColor>")
    for style in range(3):
        lines.append('    <Palette name="%s">' % names[style])
        for i, c in enumerate(palette(style)):
            lines.append('      <Color List="%d" RGB="(%d,%d,%d)"/>' % (i, c[0], c[1], c[2]))
        lines.append("    </Palette>")
    lines.append("  </SelectSymbolColor>")
    lines.append("</Result>")
    return "\n".join(lines) + "\n"


def main():
    text = document()
    check = "--check" in sys.argv[1:]
    bad = False
    for path in TARGETS:
        if check:
            try:
                with open(path, encoding="utf-8") as f:
                    bad |= f.read() != text
            except OSError:
                bad = True
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if bad:
        print("resources/*/xml/141.xml is out of date: run tools/colorsets/make_colorsets.py")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
