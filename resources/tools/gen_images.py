#!/usr/bin/env python3
"""Generates the bundled pictures of 岚舟养车 (Velmora) as small SVG files.

Run from anywhere:  python3 resources/tools/gen_images.py
It rewrites resources/images/*.svg, resources/resources.qrc and resources/README.md.
Python 3 standard library only.

The SVGs stay inside what Qt's SVG image plugin (SVG Tiny 1.2) draws: plain shapes,
paths, linear/radial gradients and text in "WenQuanYi Micro Hei".
"""
import math
import os
import re
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)                      # resources/
IMG_DIR = os.path.join(ROOT, "images")

GREEN = "#38AD56"
GREEN_DARK = "#2A8C43"
GREEN_LIGHT = "#E6F5EA"
YELLOW = "#F0C01E"
YELLOW_DARK = "#D9A710"
GREY = "#929292"
TEXT = "#222222"
SUB = "#8A9099"
FONT = "WenQuanYi Micro Hei"

PICTURES = []   # (name looked up by the app, file name, description)


def f(v):
    """Compact number formatting."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s == "-0" else s


def svg(w, h, body, defs="", vb=None):
    vb = vb or "0 0 %s %s" % (f(w), f(h))
    d = "<defs>%s</defs>" % defs if defs else ""
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" version="1.2" baseProfile="tiny" '
            'width="%s" height="%s" viewBox="%s">%s%s</svg>\n' % (f(w), f(h), vb, d, body))


def lin(id_, c1, c2, x1=0, y1=0, x2=0, y2=1, o1=1, o2=1):
    return ('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s">'
            '<stop offset="0" stop-color="%s" stop-opacity="%s"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="%s"/></linearGradient>'
            % (id_, f(x1), f(y1), f(x2), f(y2), c1, f(o1), c2, f(o2)))


def text(x, y, s, size, fill=TEXT, anchor="start", bold=False, extra=""):
    # Qt's SVG renderer draws no bold face for this font, so bold is faked by painting the
    # glyphs three times with tiny offsets.
    offsets = [(0, 0), (0.035, 0), (0.0175, -0.015)] if bold else [(0, 0)]
    return "".join('<text x="%s" y="%s" font-family="%s" font-size="%s" fill="%s" text-anchor="%s"%s>%s</text>'
                   % (f(x + dx * size), f(y + dy * size), FONT, f(size), fill, anchor, extra, escape(s))
                   for dx, dy in offsets)


def add(name, file_name, description, content):
    # Qt gives a picture whose name ends in "@2x"/"@3x" a device pixel ratio of 2/3, so such
    # a file is drawn 2/3 times as large (same viewBox) to keep its size in points as planned.
    m = re.search(r"@([23])x$", name)
    if m:
        k = int(m.group(1))
        content = re.sub(r'width="([\d.]+)" height="([\d.]+)"',
                         lambda mm: 'width="%s" height="%s"' % (f(float(mm.group(1)) * k), f(float(mm.group(2)) * k)),
                         content, count=1)
    PICTURES.append((name, file_name, description))
    with open(os.path.join(IMG_DIR, file_name), "w", encoding="utf-8") as fh:
        fh.write(content)


def star_points(cx, cy, r_out, r_in):
    pts = []
    for i in range(10):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(-90 + 36 * i)
        pts.append("%s,%s" % (f(cx + r * math.cos(a)), f(cy + r * math.sin(a))))
    return " ".join(pts)


def rrect(x, y, w, h, r, fill, extra=""):
    return '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s" fill="%s"%s/>' % (
        f(x), f(y), f(w), f(h), f(r), f(r), fill, extra)


def g(transform, body):
    return '<g transform="%s">%s</g>' % (transform, body)


# ---------------------------------------------------------------- shared glyphs
# A friendly car seen from the front, drawn in a 24 x 24 box.
CAR_FRONT_BODY = ("M3,13.6 Q3,12.5 4.1,12.3 L5.9,7.7 Q6.6,5.9 8.6,5.9 H15.4 Q17.4,5.9 18.1,7.7 "
                  "L19.9,12.3 Q21,12.5 21,13.6 V18 Q21,19 20,19 H4 Q3,19 3,18 Z")
CAR_FRONT_GLASS = "M6.7,12 L8,8.4 Q8.3,7.5 9.2,7.5 H14.8 Q15.7,7.5 16,8.4 L17.3,12 Z"


def car_front_filled(body, cut, light=None):
    """Solid car front: body colour, windscreen/grille in the cut-out colour."""
    light = light or cut
    return ('<path d="%s" fill="%s"/>' % (CAR_FRONT_BODY, body) +
            rrect(4.4, 18, 3.4, 3.2, 1, body) + rrect(16.2, 18, 3.4, 3.2, 1, body) +
            '<path d="%s" fill="%s"/>' % (CAR_FRONT_GLASS, cut) +
            '<circle cx="6.4" cy="15.4" r="1.35" fill="%s"/><circle cx="17.6" cy="15.4" r="1.35" fill="%s"/>'
            % (light, light) + rrect(9.6, 14.8, 4.8, 1.3, 0.65, cut))


def car_front_outline(color, sw=1.6):
    st = ' fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (color, f(sw))
    return ('<path d="%s"%s/>' % (CAR_FRONT_BODY, st) +
            '<path d="M5.5,19 V20.6 H7.9 V19 M16.1,19 V20.6 H18.5 V19"%s/>' % st +
            '<path d="M5.4,12.3 H18.6"%s/>' % st +
            '<circle cx="6.9" cy="15.6" r="1.05" fill="%s"/><circle cx="17.1" cy="15.6" r="1.05" fill="%s"/>'
            % (color, color) + '<path d="M10.2,15.8 H13.8"%s/>' % st)


# A car seen from the side, drawn in a 200 x 80 box (wheels reach y = 77).
CAR_SIDE_BODY = ("M10,62 Q5,62 5,56 V49 Q5,42 13,40.5 L50,35 Q62,22 76,16 Q86,12 100,12 H126 "
                 "Q140,12 151,20 L168,33 Q189,36 194,43 Q197,48 196,56 Q196,62 190,62 Z")
CAR_SIDE_WIN1 = "M63,35 L79,21.5 Q85,18 95,18 H106 V35 Z"
CAR_SIDE_WIN2 = "M112,18 H126 Q136,18 144,24 L157,35 H112 Z"


def car_side(body, glass, tyre="#2E3440", hub="#DDE2E8", accent=YELLOW):
    out = '<path d="%s" fill="%s"/>' % (CAR_SIDE_BODY, body)
    out += '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>' % (CAR_SIDE_WIN1, glass, CAR_SIDE_WIN2, glass)
    out += '<path d="M60,44 H182" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>'
    out += rrect(183, 41, 10, 5, 2.5, accent) + rrect(6, 45, 6, 5, 2, "#E8574A")
    out += rrect(116, 40, 9, 2.4, 1.2, "#FFFFFF", ' fill-opacity="0.7"')
    for cx in (50, 156):
        out += '<circle cx="%d" cy="62" r="16" fill="%s"/>' % (cx, tyre)
        out += '<circle cx="%d" cy="62" r="7.5" fill="%s"/>' % (cx, hub)
        out += '<circle cx="%d" cy="62" r="2.6" fill="%s"/>' % (cx, tyre)
    return out


def crown_path(x, y, s):
    """Crown in a 24 x 20 box scaled by s, top-left at (x, y)."""
    return g("translate(%s,%s) scale(%s)" % (f(x), f(y), f(s)),
             '<path d="M2,16 L0.8,5 L7,9.6 L12,1.2 L17,9.6 L23.2,5 L22,16 Z" stroke-linejoin="round"/>'
             '<rect x="2" y="17.4" width="20" height="2.6" rx="1.3" ry="1.3"/>')


# ---------------------------------------------------------------- welcome pages
def welcome_frame(idx, illustration, title, subtitle, defs=""):
    W, H = 375, 667
    d = lin("bg", "#E3F5E8", "#FFFFFF", 0, 0, 0, 1) + defs
    b = rrect(0, 0, W, H, 0, "url(#bg)")
    # soft background blobs
    b += '<circle cx="340" cy="90" r="120" fill="%s" fill-opacity="0.07"/>' % GREEN
    b += '<circle cx="20" cy="600" r="110" fill="%s" fill-opacity="0.10"/>' % YELLOW
    b += '<circle cx="60" cy="170" r="6" fill="%s" fill-opacity="0.35"/>' % YELLOW
    b += '<circle cx="318" cy="420" r="5" fill="%s" fill-opacity="0.35"/>' % GREEN
    # brand header
    b += g("translate(126,52)", rrect(0, 0, 30, 30, 8, GREEN) +
           g("translate(3,2) scale(1)", car_front_filled("#FFFFFF", GREEN, YELLOW)))
    b += text(164, 74, "岚舟养车", 20, GREEN_DARK, bold=True)
    # illustration backdrop, illustration and slogan (moved down a little)
    b += '<g transform="translate(0,6)">'
    b += '<circle cx="187.5" cy="285" r="138" fill="#FFFFFF" fill-opacity="0.85"/>'
    b += '<circle cx="187.5" cy="285" r="118" fill="%s"/>' % GREEN_LIGHT
    b += illustration
    b += text(187.5, 488, title, 28, TEXT, "middle", bold=True)
    b += text(187.5, 522, subtitle, 15, SUB, "middle")
    # (the page dots are drawn by the welcome screen itself)
    b += '</g>'
    return svg(W, H, b, d)


def pin(cx, cy, r, color, inner="#FFFFFF"):
    """Map pin whose round head is centred at (cx, cy)."""
    tip = cy + r * 1.95
    p = ("M%s,%s C%s,%s %s,%s %s,%s A%s,%s 0 1 1 %s,%s C%s,%s %s,%s %s,%s Z" % (
        f(cx), f(tip), f(cx - r * 0.45), f(tip - r * 0.65), f(cx - r), f(cy + r * 0.75), f(cx - r), f(cy),
        f(r), f(r), f(cx + r), f(cy), f(cx + r), f(cy + r * 0.75), f(cx + r * 0.45), f(tip - r * 0.65),
        f(cx), f(tip)))
    return '<path d="%s" fill="%s"/><circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (
        p, color, f(cx), f(cy), f(r * 0.55), inner)


def welcome_one():
    b = ""
    # map card
    b += rrect(70, 200, 235, 170, 18, "#FFFFFF", ' stroke="#D5E8DA" stroke-width="1.5"')
    b += '<path d="M90,230 Q130,215 150,240 Q165,262 140,280 Q110,292 92,270 Z" fill="#CFEBD6"/>'
    b += '<path d="M230,330 Q262,312 290,332 L290,356 Q260,362 236,352 Z" fill="#CFEBD6"/>'
    b += '<path d="M70,318 Q140,300 200,330 Q250,352 305,318" fill="none" stroke="#BFE0F5" stroke-width="10"/>'
    road = ' fill="none" stroke="#E4E8EC" stroke-width="9" stroke-linecap="round"'
    b += '<path d="M86,300 H290"%s/><path d="M170,212 V360"%s/><path d="M250,212 L222,360"%s/>' % (road, road, road)
    b += '<path d="M86,300 H290" fill="none" stroke="#FFFFFF" stroke-width="1.5" stroke-dasharray="6,6"/>'
    # small shop pins
    b += pin(110, 252, 10, YELLOW)
    b += pin(270, 246, 10, YELLOW)
    b += pin(238, 322, 8, "#7FC98F")
    # big pin with car
    b += '<ellipse cx="188" cy="318" rx="22" ry="6" fill="%s" fill-opacity="0.18"/>' % GREEN_DARK
    b += pin(188, 240, 40, GREEN)
    b += g("translate(170,221) scale(1.5)", car_front_filled(GREEN, "#FFFFFF", YELLOW))
    # distance chip
    b += rrect(220, 168, 74, 28, 14, "#FFFFFF", ' stroke="%s" stroke-width="1.2"' % GREEN)
    b += '<circle cx="236" cy="182" r="5" fill="%s"/>' % YELLOW
    b += text(247, 187.5, "1.2km", 13, GREEN_DARK, bold=True)
    return welcome_frame(0, b, "附近好店 一键直达", "精选认证门店，距离评分一目了然")


def welcome_two():
    b = ""
    # phone
    b += rrect(112, 168, 132, 236, 20, "#2F3A45")
    b += rrect(119, 182, 118, 208, 10, "#FFFFFF")
    b += rrect(160, 173, 36, 4, 2, "#56626E")
    b += rrect(119, 182, 118, 36, 10, GREEN) + rrect(119, 200, 118, 18, 0, GREEN)
    b += text(178, 206, "预约服务", 13, "#FFFFFF", "middle", bold=True)
    # calendar
    for r in range(3):
        for c in range(4):
            x, y = 129 + c * 26, 230 + r * 26
            if (r, c) == (1, 2):
                b += rrect(x, y, 20, 20, 6, GREEN)
                b += '<path d="M%s,%s l3.5,3.5 l6,-7" fill="none" stroke="#FFFFFF" stroke-width="2.2" stroke-linecap="round" stroke-linejoin="round"/>' % (f(x + 5), f(y + 10.5))
            else:
                b += rrect(x, y, 20, 20, 6, "#EEF3EF")
    b += rrect(131, 318, 94, 14, 7, "#EEF3EF")
    b += rrect(129, 350, 98, 28, 14, YELLOW)
    b += text(178, 369, "立即支付", 13, "#5A4200", "middle", bold=True)
    # coin
    b += '<circle cx="262" cy="330" r="30" fill="%s"/>' % YELLOW
    b += '<circle cx="262" cy="330" r="23" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-opacity="0.7"/>'
    b += text(262, 341, "¥", 28, "#FFFFFF", "middle", bold=True)
    # wash bubbles and a drop
    for cx, cy, r in ((92, 250, 14), (76, 285, 9), (100, 300, 6), (278, 230, 8)):
        b += '<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" stroke="#8CCFE8" stroke-width="2"/>' % (cx, cy, r)
        b += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF"/>' % (f(cx - r * 0.35), f(cy - r * 0.35), f(r * 0.2))
    b += '<path d="M275,258 C275,258 262,274 262,282 A13,13 0 0 0 288,282 C288,274 275,258 275,258 Z" fill="#5DB7E0"/>'
    b += '<path d="M269,283 A6,6 0 0 0 275,289" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>'
    return welcome_frame(1, b, "在线预约 轻松支付", "保养洗车随时约，到店无需排队")


def welcome_three():
    d = lin("gold", "#FFD95A", "#E8A90C") + lin("btn", "#45C064", "#2E9A4A", 0, 0, 1, 0)
    b = ""
    # sparkles
    for x, y, s in ((110, 190, 1.0), (272, 205, 1.3), (95, 330, 0.8), (285, 335, 0.9)):
        b += g("translate(%s,%s) scale(%s)" % (f(x), f(y), f(s)),
               '<path d="M0,-10 Q1.5,-1.5 10,0 Q1.5,1.5 0,10 Q-1.5,1.5 -10,0 Q-1.5,-1.5 0,-10 Z" fill="%s"/>' % YELLOW)
    # crown
    b += '<g fill="url(#gold)">%s</g>' % crown_path(137, 170, 4.2)
    for cx, cy in ((140.4, 191), (187.5, 175), (234.6, 191)):
        b += '<circle cx="%s" cy="%s" r="5" fill="#FFF3C4"/>' % (f(cx), f(cy))
    b += rrect(165, 218, 45, 24, 12, "#FFFFFF", ' fill-opacity="0.9"')
    b += text(187.5, 236, "VIP", 16, "#B07C00", "middle", bold=True)
    # car
    b += '<ellipse cx="187.5" cy="366" rx="96" ry="7" fill="%s" fill-opacity="0.18"/>' % GREEN_DARK
    b += g("translate(100,293) scale(0.875)", car_side(GREEN, "#D8F1E0"))
    # CTA button, clear of the page dots the welcome screen draws 50 points above the bottom
    b2 = rrect(87.5, 548, 200, 48, 24, "url(#btn)")
    b2 += text(187.5, 578.5, "立即体验", 19, "#FFFFFF", "middle", bold=True)
    page = welcome_frame(2, b, "VIP会员 免费保养", "开通会员，全年保养洗车省心省钱", d)
    return page.replace("</svg>", b2 + "</svg>")


# ---------------------------------------------------------------- tab bar icons
def tab_icon(kind, selected):
    c = GREEN if selected else GREY
    st = 'fill="none" stroke="%s" stroke-width="1.8" stroke-linejoin="round" stroke-linecap="round"' % c
    if kind == "home":
        if selected:
            b = ('<path d="M12.5,2.8 L22.4,11.3 Q23,12 22.2,12.4 H20.2 V20.4 Q20.2,22 18.6,22 H6.4 Q4.8,22 4.8,20.4 '
                 'V12.4 H2.8 Q2,12 2.6,11.3 Z" fill="%s"/>' % c + rrect(10.4, 15, 4.2, 7, 1.2, "#FFFFFF"))
        else:
            b = ('<path d="M2.8,11.8 L12.5,3.4 L22.2,11.8" %s/>' % st +
                 '<path d="M5.3,10 V20.2 Q5.3,21.4 6.5,21.4 H18.5 Q19.7,21.4 19.7,20.2 V10" %s/>' % st +
                 '<path d="M10.5,21.4 V15.6 H14.5 V21.4" %s/>' % st)
    elif kind == "vip":
        if selected:
            b = ('<path d="M4,18.2 L2.6,7.6 L8.2,11.6 L12.5,4 L16.8,11.6 L22.4,7.6 L21,18.2 Z" fill="%s" '
                 'stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % (c, c) +
                 rrect(4, 19.8, 17, 2.6, 1.3, c) +
                 '<path d="M12.5,10.6 L14.3,13.2 L12.5,15.8 L10.7,13.2 Z" fill="#FFFFFF"/>')
        else:
            b = ('<path d="M4,18.2 L2.6,7.6 L8.2,11.6 L12.5,4 L16.8,11.6 L22.4,7.6 L21,18.2 Z" %s/>' % st +
                 '<path d="M4.5,21.4 H20.5" %s/>' % st +
                 '<path d="M12.5,11 L14,13.2 L12.5,15.4 L11,13.2 Z" fill="%s"/>' % c)
    else:  # person
        if selected:
            b = ('<circle cx="12.5" cy="8.2" r="4.9" fill="%s"/>' % c +
                 '<path d="M3.6,21 Q3.6,14.4 12.5,14.4 Q21.4,14.4 21.4,21 Q21.4,22.3 20,22.3 H5 Q3.6,22.3 3.6,21 Z" fill="%s"/>' % c)
        else:
            b = ('<circle cx="12.5" cy="8.3" r="4.4" %s/>' % st +
                 '<path d="M4.4,21.4 Q4.4,15 12.5,15 Q20.6,15 20.6,21.4 Z" %s/>' % st)
    return svg(25, 25, b)


# ---------------------------------------------------------------- nav bars
def navibarback():
    d = lin("n", "#3FBA5F", "#2E9E4B", 0, 0, 1, 0)
    return svg(375, 44, rrect(0, 0, 375, 44, 0, "url(#n)"), d)


def nav():
    d = lin("n", "#3FBA5F", "#2E9E4B", 0, 0, 1, 0)
    b = rrect(0, 0, 375, 44, 0, "url(#n)")
    # subtle diagonal hatching and soft rings
    for i in range(-2, 34):
        x = i * 13
        b += '<path d="M%d,44 L%d,0" stroke="#FFFFFF" stroke-opacity="0.05" stroke-width="3"/>' % (x, x + 22)
    b += '<circle cx="330" cy="6" r="34" fill="none" stroke="#FFFFFF" stroke-opacity="0.10" stroke-width="6"/>'
    b += '<circle cx="40" cy="46" r="22" fill="none" stroke="#FFFFFF" stroke-opacity="0.08" stroke-width="5"/>'
    return svg(375, 44, b, d)


def navi_tou():
    return svg(375, 44, "")


# ---------------------------------------------------------------- app icon
def app_icon(size):
    d = lin("ai", "#48C468", "#2A8C43", 0, 0, 0.6, 1)
    b = rrect(0, 0, 120, 120, 27, "url(#ai)")
    b += '<circle cx="98" cy="20" r="34" fill="#FFFFFF" fill-opacity="0.08"/>'
    b += g("translate(24,14) scale(3)", car_front_filled("#FFFFFF", GREEN_DARK, YELLOW))
    b += '<path d="M22,96 Q60,114 98,96" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>' % YELLOW
    return svg(size, size, b, d, "0 0 120 120")


# ---------------------------------------------------------------- home grid (64 x 64)
def grid_icon(c1, c2, glyph):
    d = lin("c", c1, c2, 0, 0, 0.7, 1)
    b = '<circle cx="32" cy="32" r="30" fill="url(#c)"/>'
    b += '<path d="M12,20 A24,24 0 0 1 30,8.2" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="3" stroke-linecap="round"/>'
    return svg(64, 64, b + glyph, d)


WS = 'fill="none" stroke="#FFFFFF" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"'


def nianshen():
    glyph = (rrect(20, 16, 24, 31, 4, "#FFFFFF") + rrect(26, 13, 12, 6, 2.5, "#C9DEFA") +
             '<path d="M25,26 H39 M25,32 H34" stroke="#4A90E2" stroke-width="2.4" stroke-linecap="round"/>' +
             '<circle cx="41" cy="42" r="8" fill="%s"/>' % YELLOW +
             '<path d="M37.4,42 L40,44.6 L44.6,39.6" %s stroke-width="2.2"/>' % WS.replace('stroke-width="2.6"', ""))
    return grid_icon("#6CB2F5", "#3A7FD8", glyph)


def weizhang():
    glyph = ('<path d="M32,14 L49,45 Q50,47.5 47.5,47.5 H16.5 Q14,47.5 15,45 Z" fill="#FFFFFF"/>' +
             '<path d="M32,25 V36" stroke="#F08A24" stroke-width="3.4" stroke-linecap="round"/>' +
             '<circle cx="32" cy="41.5" r="2" fill="#F08A24"/>')
    return grid_icon("#FFB65C", "#F0801E", glyph)


def jiuyuan():
    # tow truck
    glyph = ('<path d="M13,40 V30 Q13,28 15,28 H24 L28,22 H33 Q35,22 35,24 V40 Z" fill="#FFFFFF"/>' +
             rrect(35, 33, 17, 7, 1.5, "#FFFFFF") +
             '<path d="M30,22 L46,16 L46,29" %s/>' % WS +
             '<path d="M43.5,29 Q46,33 49,29" %s stroke-width="2.2"/>' % WS.replace('stroke-width="2.6"', "") +
             '<path d="M17,29.5 L20,25 H23.5 V29.5 Z" fill="#EE6A5E"/>' +
             '<circle cx="20" cy="41" r="4.6" fill="#FFFFFF" stroke="#EE6A5E" stroke-width="2"/>' +
             '<circle cx="42" cy="41" r="4.6" fill="#FFFFFF" stroke="#EE6A5E" stroke-width="2"/>' +
             rrect(24.5, 23.5, 4, 3, 1, YELLOW))
    return grid_icon("#FF8A7A", "#E04F42", glyph)


def quanbu():
    glyph = ""
    for i, (x, y) in enumerate(((18, 18), (34, 18), (18, 34), (34, 34))):
        if i == 3:
            glyph += '<circle cx="%d" cy="%d" r="6.5" fill="%s"/>' % (x + 6, y + 6, YELLOW)
        else:
            glyph += rrect(x, y, 12, 12, 3.5, "#FFFFFF")
    return grid_icon("#4CC46A", "#2A8C43", glyph)


# ---------------------------------------------------------------- service cards (170 x 65)
def service_card(label, sub, c1, c2, tint, glyph):
    d = lin("t", "#FFFFFF", tint, 0, 0, 1, 1) + lin("ic", c1, c2, 0, 0, 0.6, 1)
    b = rrect(0.5, 0.5, 169, 64, 10, "url(#t)", ' stroke="%s" stroke-opacity="0.35"' % c2)
    b += '<circle cx="150" cy="62" r="26" fill="%s" fill-opacity="0.10"/>' % c2
    b += '<circle cx="34" cy="32.5" r="21" fill="url(#ic)"/>'
    b += glyph
    b += text(66, 31, label, 18, TEXT, bold=True)
    b += text(66, 50, sub, 12, SUB)
    return svg(170, 65, b, d)


def care():
    glyph = ('<path d="M24.5,41 L38.5,27" stroke="#FFFFFF" stroke-width="4.2" stroke-linecap="round"/>'
             '<path d="M40.6,19.4 A7,7 0 1 0 46.6,28.6 L42.2,28.2 L40,26 Z" fill="#FFFFFF"/>'
             '<path d="M26,25.6 C26,25.6 21.8,30.2 21.8,32.4 A4.2,4.2 0 0 0 30.2,32.4 C30.2,30.2 26,25.6 26,25.6 Z" fill="%s"/>' % YELLOW)
    return service_card("保养", "原厂品质", "#4CC46A", "#2A8C43", "#E3F5E8", glyph)


def wish():
    glyph = (g("translate(22,19) scale(1)", car_front_filled("#FFFFFF", "#3A8FD8", "#9FD3F5")) +
             '<circle cx="20" cy="20" r="3" fill="#FFFFFF" fill-opacity="0.9"/>'
             '<circle cx="46" cy="22" r="2.4" fill="#FFFFFF" fill-opacity="0.9"/>'
             '<circle cx="43" cy="15.5" r="1.8" fill="#FFFFFF" fill-opacity="0.9"/>')
    glyph = g("translate(-0.5,1.5)", glyph)
    return service_card("洗车", "精洗快洗", "#6CC0F5", "#2F86D8", "#E2F1FC", glyph)


def fixback():
    glyph = ('<path d="M23,43 L34,32" stroke="#FFFFFF" stroke-width="4.6" stroke-linecap="round"/>'
             '<path d="M36.2,21.6 A7.6,7.6 0 1 0 44.4,31.8 L39.6,31.2 L37,28.6 Z" fill="#FFFFFF"/>'
             '<path d="M41.6,43.6 L31,33" stroke="%s" stroke-width="3.6" stroke-linecap="round"/>'
             '<path d="M24,22 L28.5,26.5" stroke="%s" stroke-width="3.6" stroke-linecap="round"/>' % (YELLOW, YELLOW))
    return service_card("维修", "专业技师", "#FFB65C", "#EE7E1A", "#FDEFE0", glyph)


def insurance():
    glyph = ('<path d="M34,18.5 L45,22.5 V31 Q45,41.5 34,47 Q23,41.5 23,31 V22.5 Z" fill="#FFFFFF"/>'
             '<path d="M28.6,32 L32.6,36 L39.8,28.4" fill="none" stroke="#7A66E0" stroke-width="3" stroke-linecap="round" stroke-linejoin="round"/>')
    return service_card("保险", "省心理赔", "#9C8BF5", "#6A55DA", "#EEEBFD", glyph)


# ---------------------------------------------------------------- misc home pictures
def tianjiacheliang():
    b = g("translate(-1.5,0)", car_front_outline("#FFFFFF", 1.7))
    b += '<circle cx="19" cy="6" r="5" fill="#FFFFFF"/>'
    b += '<path d="M19,3.4 V8.6 M16.4,6 H21.6" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>' % GREEN
    return svg(24, 24, b)


def moren():
    d = lin("m", "#F4F6F8", "#E7EBEF")
    b = rrect(0, 0, 70, 58, 6, "url(#m)")
    # storefront
    b += g("translate(17,9)",
           rrect(3, 14, 30, 20, 2, "#C6CDD5") +
           '<path d="M0,6 L4,0 H32 L36,6 Z" fill="#AEB7C1"/>' +
           '<path d="M0,6 H36 V10 Q36,14 31.5,14 Q27,14 27,10 Q27,14 22.5,14 Q18,14 18,10 Q18,14 13.5,14 Q9,14 9,10 Q9,14 4.5,14 Q0,14 0,10 Z" fill="#B9C2CC"/>' +
           '<path d="M9,6 V10 M18,6 V10 M27,6 V10" stroke="#E7EBEF" stroke-width="1"/>' +
           rrect(14, 22, 8, 12, 1, "#F4F6F8") + rrect(6, 19, 6, 6, 1, "#F4F6F8") + rrect(24, 19, 6, 6, 1, "#F4F6F8"))
    return svg(70, 58, b, d)


def default_pic():
    d = lin("m", "#F4F6F8", "#E6EAEE")
    b = rrect(0, 0, 160, 120, 0, "url(#m)")
    b += g("translate(50,28)",
           rrect(0, 0, 60, 46, 7, "none", ' stroke="#BCC5CF" stroke-width="3"') +
           '<circle cx="17" cy="15" r="5.5" fill="#C6CED7"/>' +
           '<path d="M4,41 L21,25 L31,34 L41,22 L56,39 Q57,42 54,42 H6 Q3,42 4,41 Z" fill="#C6CED7"/>')
    b += text(80, 98, "岚舟养车", 12, "#AEB7C1", "middle")
    return svg(160, 120, b, d)


def banner_1():
    d = lin("m", "#F5F7F8", "#E4EAE6", 0, 0, 1, 1)
    b = rrect(0, 0, 375, 145, 0, "url(#m)")
    b += '<circle cx="330" cy="20" r="70" fill="%s" fill-opacity="0.06"/>' % GREEN
    b += '<circle cx="300" cy="150" r="50" fill="%s" fill-opacity="0.08"/>' % YELLOW
    b += g("translate(92,48)", rrect(0, 0, 46, 46, 11, GREEN) +
           g("translate(5,3) scale(1.5)", car_front_filled("#FFFFFF", GREEN_DARK, YELLOW)))
    b += text(150, 78, "岚舟养车", 28, "#5E6670", bold=True)
    b += text(151, 100, "专业养车 · 省心出行", 13, "#9AA2AB")
    return svg(375, 145, b, d)


def toum1():
    return svg(70, 58, "")


def stars(filled):
    b = ""
    for i in range(5):
        pts = star_points(9 + 18 * i, 10.6, 8.6, 3.7)
        if filled:
            b += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1" stroke-linejoin="round"/>' % (pts, YELLOW, YELLOW)
        else:
            b += '<polygon points="%s" fill="none" stroke="#C8CDD2" stroke-width="1.2" stroke-linejoin="round"/>' % pts
    return svg(90, 20, b)


def ping_star(filled):
    pts = star_points(15, 15.8, 13, 5.6)
    if filled:
        b = '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>' % (pts, YELLOW, YELLOW_DARK)
    else:
        b = '<polygon points="%s" fill="none" stroke="#C8CDD2" stroke-width="1.6" stroke-linejoin="round"/>' % pts
    return svg(30, 30, b)


def tuijian():
    d = lin("fl", "#FF9A3D", "#F0442E")
    b = ('<path d="M9.6,1.2 C10.4,4.6 14.2,6.4 15.2,10.4 C16.4,14.6 13.6,18 9.5,18 C5.4,18 2.8,15 3.4,11.2 '
         'C3.8,8.8 5.3,7.3 6.2,5.8 C6.6,7.6 7.4,8.6 8.4,9 C8.2,6.2 8.6,3.4 9.6,1.2 Z" fill="url(#fl)"/>'
         '<path d="M9.5,17 C7.3,17 6.3,15.4 6.6,13.8 C6.9,12.3 8.2,11.6 8.6,10.2 C9.8,11.6 12.4,12.6 12.3,14.6 '
         'C12.2,16 11.1,17 9.5,17 Z" fill="%s"/>' % YELLOW)
    return svg(19, 19, b, d)


def car_12647():
    d = lin("m", "#F4F7F9", "#E2E8ED") + lin("cb", "#5A6472", "#353D48")
    b = rrect(0, 0, 240, 150, 0, "url(#m)")
    b += '<ellipse cx="120" cy="115" rx="100" ry="8" fill="#000000" fill-opacity="0.12"/>'
    b += g("translate(20,38)", car_side("url(#cb)", "#B9C6D2", "#23282F", "#C9D0D8", "#F6D36A"))
    return svg(240, 150, b, d)


def add_car():
    b = rrect(0, 0, 60, 60, 12, GREEN_LIGHT)
    b += rrect(1, 1, 58, 58, 11, "none", ' stroke="%s" stroke-width="1.5" stroke-dasharray="4,3" stroke-opacity="0.6"' % GREEN)
    b += g("translate(9,12) scale(1.45)", car_front_outline(GREEN, 1.5))
    b += '<circle cx="44" cy="15" r="9" fill="%s" stroke="#FFFFFF" stroke-width="2"/>' % GREEN
    b += '<path d="M44,10.5 V19.5 M39.5,15 H48.5" stroke="#FFFFFF" stroke-width="2.2" stroke-linecap="round"/>'
    return svg(60, 60, b)


# ---------------------------------------------------------------- promo tiles (200 x 120)
def promo(word, sub, c1, c2, art):
    d = lin("p", c1, c2, 0, 0, 1, 1)
    b = rrect(0, 0, 200, 120, 12, "url(#p)")
    b += '<circle cx="178" cy="8" r="46" fill="#FFFFFF" fill-opacity="0.10"/>'
    b += '<circle cx="150" cy="128" r="40" fill="#FFFFFF" fill-opacity="0.08"/>'
    b += text(18, 48, word, 28, "#FFFFFF", bold=True)
    b += text(18, 74, sub, 12, "#FFFFFF", extra=' fill-opacity="0.9"')
    b += rrect(18, 86, 58, 20, 10, "#FFFFFF", ' fill-opacity="0.25"')
    b += text(47, 100.5, "去看看 ›", 11, "#FFFFFF", "middle")
    b += art
    return svg(200, 120, b, d)


def haoli():
    art = g("translate(118,34)",
            rrect(4, 22, 56, 42, 4, "#FFFFFF") + rrect(0, 12, 64, 14, 4, "#FFE3E0") +
            rrect(26, 12, 12, 52, 0, YELLOW) +
            '<path d="M32,12 C22,-4 8,4 18,12 Z M32,12 C42,-4 56,4 46,12 Z" fill="%s"/>' % YELLOW)
    return promo("好礼", "积分兑好礼", "#FF8A7A", "#EE4E62", art)


def shangcheng():
    art = g("translate(120,30)",
            '<path d="M8,18 H56 L60,66 Q60,70 56,70 H8 Q4,70 4,66 Z" fill="#FFFFFF"/>' +
            '<path d="M20,26 V16 A12,12 0 0 1 44,16 V26" fill="none" stroke="#FFE6C2" stroke-width="4.5" stroke-linecap="round"/>' +
            '<circle cx="20" cy="27" r="3" fill="#F59A2A"/><circle cx="44" cy="27" r="3" fill="#F59A2A"/>' +
            text(32, 57, "购", 20, "#F59A2A", "middle", bold=True))
    return promo("商城", "精选养车好物", "#FFBE5C", "#F08422", art)


def changshi():
    art = g("translate(126,26)",
            '<path d="M26,4 A22,22 0 0 1 40,43 V50 H12 V43 A22,22 0 0 1 26,4 Z" fill="#FFFFFF"/>' +
            rrect(13, 53, 26, 6, 3, "#D7E8FB") + rrect(16, 61, 20, 6, 3, "#D7E8FB") +
            '<path d="M20,48 V36 M32,48 V36 M18,31 Q21,26 24,31 Q26,35 28,31 Q31,26 34,31" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round" stroke-linejoin="round"/>' % YELLOW +
            '<path d="M14,20 A13,13 0 0 1 22,11" fill="none" stroke="#D7E8FB" stroke-width="3" stroke-linecap="round"/>')
    return promo("常识", "养车小知识", "#62B2F8", "#2D78DE", art)


def luntan():
    art = g("translate(112,28)",
            '<path d="M36,24 H70 Q76,24 76,30 V52 Q76,58 70,58 H67 V66 L58,58 H36 Q30,58 30,52 V30 Q30,24 36,24 Z" fill="%s"/>' % YELLOW +
            '<path d="M6,4 H46 Q52,4 52,10 V34 Q52,40 46,40 H22 L12,49 V40 H6 Q0,40 0,34 V10 Q0,4 6,4 Z" fill="#FFFFFF"/>' +
            '<circle cx="15" cy="22" r="3.4" fill="#8573EA"/><circle cx="26" cy="22" r="3.4" fill="#8573EA"/>'
            '<circle cx="37" cy="22" r="3.4" fill="#8573EA"/>' +
            '<path d="M58,46 H68" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round"/>')
    return promo("论坛", "车友交流圈", "#9A8AF6", "#6552DC", art)


def jiameng():
    art = g("translate(116,30)",
            '<path d="M4,22 L12,6 H60 L68,22 Z" fill="%s"/>' % YELLOW +
            rrect(8, 22, 56, 42, 3, "#FFFFFF") +
            '<path d="M4,22 H68 V26 Q68,31 62.7,31 Q57.3,31 57.3,26 Q57.3,31 52,31 Q46.7,31 46.7,26 Q46.7,31 41.3,31 Q36,31 36,26 Q36,31 30.7,31 Q25.3,31 25.3,26 Q25.3,31 20,31 Q14.7,31 14.7,26 Q14.7,31 9.3,31 Q4,31 4,26 Z" fill="#FFEFB8"/>' +
            rrect(28, 40, 16, 24, 2, "#BFE8CB") + rrect(14, 38, 10, 10, 2, "#BFE8CB") + rrect(48, 38, 10, 10, 2, "#BFE8CB"))
    return promo("加盟", "诚邀门店加盟", "#4FC86D", "#2A9448", art)


# ---------------------------------------------------------------- garage / account
def vip_badge(yellow):
    if yellow:
        d = lin("v", "#FFE27A", "#EDB41A")
        fg, crown = "#6B4700", "#8A5E00"
    else:
        d = lin("v", "#D9DCE0", "#B5BAC0")
        fg, crown = "#FFFFFF", "#FFFFFF"
    b = rrect(0, 0, 40, 20, 10, "url(#v)")
    b += '<g fill="%s">%s</g>' % (crown, crown_path(5, 5.5, 0.42))
    b += text(26.5, 14.6, "VIP", 11, fg, "middle", bold=True)
    return svg(40, 20, b, d)


def choose(yes):
    if yes:
        b = ('<circle cx="11" cy="11" r="10" fill="%s"/>' % GREEN +
             '<path d="M6.4,11.2 L9.6,14.4 L15.6,8" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        b = '<circle cx="11" cy="11" r="9.7" fill="#FFFFFF" stroke="#C7CBD0" stroke-width="1.4"/>'
    return svg(22, 22, b)


def agree(yes):
    if yes:
        b = (rrect(1, 1, 18, 18, 4, GREEN) +
             '<path d="M5.4,10.2 L8.6,13.4 L14.6,7" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>')
    else:
        b = rrect(1.6, 1.6, 16.8, 16.8, 3.6, "#FFFFFF", ' stroke="#C7CBD0" stroke-width="1.3"')
    return svg(20, 20, b)


RS = 'fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round" stroke-linejoin="round"' % GREEN


def row_icon(body):
    return svg(30, 30, '<circle cx="15" cy="15" r="15" fill="%s"/>' % GREEN_LIGHT + body)


def chexi():
    # car series: two cars stacked
    return row_icon(g("translate(7.5,4) scale(0.62)", car_front_outline(GREEN, 2.4)) +
                    g("translate(3,11) scale(0.7)", car_front_filled(GREEN, GREEN_LIGHT, YELLOW)))


def chexing():
    return row_icon(g("translate(3,10.3) scale(0.12)",
                      '<path d="%s" fill="%s"/>' % (CAR_SIDE_BODY, GREEN) +
                      '<path d="%s" fill="%s"/><path d="%s" fill="%s"/>' % (CAR_SIDE_WIN1, GREEN_LIGHT, CAR_SIDE_WIN2, GREEN_LIGHT) +
                      '<circle cx="50" cy="62" r="16" fill="%s"/><circle cx="156" cy="62" r="16" fill="%s"/>' % (GREEN_DARK, GREEN_DARK) +
                      '<circle cx="50" cy="62" r="7" fill="%s"/><circle cx="156" cy="62" r="7" fill="%s"/>' % (GREEN_LIGHT, GREEN_LIGHT)))


def chepai():
    return row_icon(rrect(4.5, 9, 21, 12, 2.4, GREEN) +
                    rrect(6, 10.5, 18, 9, 1.4, "none", ' stroke="#FFFFFF" stroke-width="0.9"') +
                    '<circle cx="12.2" cy="15" r="0.9" fill="#FFFFFF"/>' +
                    '<path d="M8.4,17.4 L9.6,12.6 L10.8,17.4 M8.9,15.8 H10.3" fill="none" stroke="#FFFFFF" stroke-width="1" stroke-linecap="round" stroke-linejoin="round"/>' +
                    '<path d="M14,12.8 H21.6 M14,15 H21.6 M14,17.2 H21.6" stroke="#FFFFFF" stroke-width="1.1" stroke-linecap="round"/>')


def chejiahao():
    # VIN: a frame with a barcode
    b = rrect(5, 7.5, 20, 15, 2.5, "#FFFFFF", ' stroke="%s" stroke-width="1.6"' % GREEN)
    x = 8.2
    for w in (1.2, 0.6, 1.6, 0.6, 0.9, 1.6, 0.6, 1.2, 0.6, 1.6):
        b += '<rect x="%s" y="10.5" width="%s" height="9" fill="%s"/>' % (f(x), f(w), GREEN)
        x += w + 0.75
    return row_icon(b)


def newphone():
    return row_icon(rrect(9.5, 5.5, 11, 19, 2.6, "none", ' stroke="%s" stroke-width="1.8"' % GREEN) +
                    '<path d="M13.4,8.2 H16.6" %s stroke-width="1.4"/>' % RS.replace('stroke-width="1.8"', "") +
                    '<circle cx="15" cy="20.8" r="1.3" fill="%s"/>' % GREEN +
                    '<circle cx="22.5" cy="9" r="3.6" fill="%s"/>' % YELLOW +
                    '<path d="M22.5,7.4 V10.6 M20.9,9 H24.1" stroke="#FFFFFF" stroke-width="1.2" stroke-linecap="round"/>')


def yanzhengma():
    return row_icon('<path d="M15,5 L23,8 V14 Q23,21.5 15,25.5 Q7,21.5 7,14 V8 Z" fill="%s"/>' % GREEN +
                    '<path d="M11.2,15 L14,17.8 L19,12.4" fill="none" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round" stroke-linejoin="round"/>')


# ---------------------------------------------------------------- brand badges (48 x 48), invented
def brand(letters, c1, c2, shape):
    d = lin("b", c1, c2, 0, 0, 0.7, 1)
    if shape == "circle":
        b = ('<circle cx="24" cy="24" r="23" fill="url(#b)"/>'
             '<circle cx="24" cy="24" r="19.5" fill="none" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="1.6"/>')
    elif shape == "hex":
        pts = " ".join("%s,%s" % (f(24 + 23 * math.cos(math.radians(60 * i - 90))),
                                  f(24 + 23 * math.sin(math.radians(60 * i - 90)))) for i in range(6))
        pts2 = " ".join("%s,%s" % (f(24 + 19 * math.cos(math.radians(60 * i - 90))),
                                   f(24 + 19 * math.sin(math.radians(60 * i - 90)))) for i in range(6))
        b = ('<polygon points="%s" fill="url(#b)" stroke="url(#b)" stroke-width="2" stroke-linejoin="round"/>' % pts +
             '<polygon points="%s" fill="none" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="1.4" stroke-linejoin="round"/>' % pts2)
    elif shape == "shield":
        b = ('<path d="M24,1.5 L44,8 V22 Q44,38 24,46.5 Q4,38 4,22 V8 Z" fill="url(#b)"/>'
             '<path d="M24,5.6 L40.4,11 V22.4 Q40.4,35.4 24,42.6 Q7.6,35.4 7.6,22.4 V11 Z" fill="none" stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="1.4"/>')
    else:  # rounded square
        b = (rrect(1.5, 1.5, 45, 45, 12, "url(#b)") +
             rrect(5, 5, 38, 38, 9, "none", ' stroke="#FFFFFF" stroke-opacity="0.75" stroke-width="1.4"'))
    b += '<path d="M10,16 A16,16 0 0 1 22,8" fill="none" stroke="#FFFFFF" stroke-opacity="0.35" stroke-width="2" stroke-linecap="round"/>'
    size = 16 if len(letters) == 2 else 13
    y = 29.6 if shape != "shield" else 28.4
    b += text(24, y, letters, size, "#FFFFFF", "middle", bold=True)
    return svg(48, 48, b, d)

# ---------------------------------------------------------------- content pages
def ban_tou_ming():
    """A tile of translucent black: the shade behind the promotional pop-up."""
    return svg(8, 8, '<rect x="0" y="0" width="8" height="8" fill="#000000" fill-opacity="0.5"/>')


def te_jia_ban_pen():
    """The promotional pop-up picture: a special offer on panel spray painting."""
    d = lin("bg", "#FF7A45", "#E8412C", 0, 0, 0.4, 1) + lin("car", "#FFFFFF", "#FFE3D6", 0, 0, 0, 1)
    b = rrect(0, 0, 300, 411, 0, "url(#bg)")
    b += '<circle cx="262" cy="40" r="86" fill="#FFFFFF" fill-opacity="0.10"/>'
    b += '<circle cx="30" cy="392" r="70" fill="#FFFFFF" fill-opacity="0.08"/>'
    b += text(150, 70, "钣金喷漆", 40, "#FFFFFF", "middle", bold=True)
    b += text(150, 104, "限时特价 · 岚舟养车", 17, "#FFFFFF", "middle", extra=' fill-opacity="0.92"')
    # a car being sprayed
    b += ('<path d="M58,232 Q60,214 78,210 L104,186 Q112,178 126,178 H188 Q202,178 212,188 L236,210 '
          'Q252,214 252,232 V250 Q252,258 244,258 H66 Q58,258 58,250 Z" fill="url(#car)"/>')
    b += '<path d="M112,208 L128,192 H184 L200,208 Z" fill="#E8412C" fill-opacity="0.35"/>'
    b += '<circle cx="96" cy="260" r="17" fill="#3A3A3A"/><circle cx="96" cy="260" r="7" fill="#BDBDBD"/>'
    b += '<circle cx="214" cy="260" r="17" fill="#3A3A3A"/><circle cx="214" cy="260" r="7" fill="#BDBDBD"/>'
    b += rrect(222, 142, 30, 14, 3, "#FFFFFF") + rrect(230, 156, 10, 22, 2, "#FFFFFF")
    for i, (dx, dy) in enumerate([(-14, 10), (-24, 20), (-10, 26), (-30, 32), (-18, 40)]):
        b += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.7"/>' % (f(222 + dx), f(150 + dy), f(3 - i * 0.3))
    b += rrect(40, 296, 220, 58, 29, "#FFFFFF")
    b += text(150, 334, "全车喷漆 8 折起", 24, "#E8412C", "middle", bold=True)
    b += text(150, 386, "点击进入商城 ›", 15, "#FFFFFF", "middle")
    return svg(300, 411, b, d)


def xx():
    """The close control of the promotional pop-up: a white ring with a cross."""
    b = '<circle cx="15" cy="15" r="13.5" fill="#000000" fill-opacity="0.25" stroke="#FFFFFF" stroke-width="1.6"/>'
    b += '<path d="M10,10 L20,20 M20,10 L10,20" stroke="#FFFFFF" stroke-width="2" stroke-linecap="round"/>'
    return svg(30, 30, b)


# ---------------------------------------------------------------- forum
def headicon():
    # the forum's author picture: a grey figure on a light circle
    d = lin("h", "#EEF1F4", "#D9DEE4")
    b = '<circle cx="25" cy="25" r="25" fill="url(#h)"/>'
    b += '<circle cx="25" cy="19" r="8.5" fill="#AEB7C1"/>'
    b += '<path d="M9.5,42 Q11,30.5 25,30.5 Q39,30.5 40.5,42 Q33.5,48 25,48 Q16.5,48 9.5,42 Z" fill="#AEB7C1"/>'
    return svg(50, 50, b, d)


def fatie():
    # the new-post button: a white pencil on a green circle
    b = '<circle cx="15" cy="15" r="15" fill="%s"/>' % GREEN
    b += g("rotate(45 15 15)",
           rrect(12.6, 5.5, 4.8, 15, 1, "#FFFFFF") +
           '<path d="M12.6,20.5 H17.4 L15,24.6 Z" fill="#FFFFFF"/>' +
           '<path d="M12.6,8.4 H17.4" stroke="%s" stroke-width="1.1"/>' % GREEN)
    return svg(30, 30, b)


# ---------------------------------------------------------------- scanner
def scan_frame():
    """The scanner's frame: green corner brackets round a clear square."""
    s, arm, w = 200, 28, 5
    b = '<rect x="1" y="1" width="198" height="198" fill="none" stroke="#FFFFFF" stroke-opacity="0.6" stroke-width="1"/>'
    path = ("M{w2},{arm} V{w2} H{arm} M{s_arm},{w2} H{s_w2} V{arm} "
            "M{s_w2},{s_arm} V{s_w2} H{s_arm} M{arm},{s_w2} H{w2} V{s_arm}").format(
        w2=f(w / 2), arm=f(arm), s_arm=f(s - arm), s_w2=f(s - w / 2))
    b += '<path d="%s" fill="none" stroke="%s" stroke-width="%s"/>' % (path, GREEN, f(w))
    return svg(s, s, b)


def scan_line():
    """The scanner's sweeping line: green, fading out at both ends."""
    d = ('<linearGradient id="l" x1="0" y1="0" x2="1" y2="0">'
         '<stop offset="0" stop-color="%s" stop-opacity="0"/>'
         '<stop offset="0.5" stop-color="%s" stop-opacity="1"/>'
         '<stop offset="1" stop-color="%s" stop-opacity="0"/></linearGradient>' % (GREEN, GREEN, GREEN))
    return svg(200, 2, '<rect x="0" y="0" width="200" height="2" fill="url(#l)"/>', d)
# ---------------------------------------------------------------- account menu and withdrawal
def menu_icon(color, body):
    """A 24 x 24 menu row icon: a coloured circle with a white glyph."""
    return svg(24, 24, '<circle cx="12" cy="12" r="12" fill="%s"/>' % color + body)


def tousu():
    # complaints and advice: a speech bubble with lines
    return menu_icon("#F29B38", '<path d="M6,7 H18 Q19,7 19,8 V14 Q19,15 18,15 H11 L8,18 V15 H6 Q5,15 5,14 V8 Q5,7 6,7 Z" fill="#FFFFFF"/>'
                     '<path d="M8,10 H16 M8,12.4 H13.5" stroke="#F29B38" stroke-width="1.2" stroke-linecap="round"/>')


def bangzhu():
    # help: a question mark
    return menu_icon("#4A90E2", '<path d="M9.2,9.4 Q9.2,6.6 12,6.6 Q14.8,6.6 14.8,9.2 Q14.8,10.8 12.9,11.8 Q12,12.3 12,13.8" '
                     'fill="none" stroke="#FFFFFF" stroke-width="1.9" stroke-linecap="round"/>'
                     '<circle cx="12" cy="17" r="1.2" fill="#FFFFFF"/>')


def zhuxiao():
    # log out: a power sign
    return menu_icon("#E5534B", '<path d="M8.6,8.6 A5,5 0 1 0 15.4,8.6" fill="none" stroke="#FFFFFF" stroke-width="1.9" stroke-linecap="round"/>'
                     '<path d="M12,5.6 V11.6" stroke="#FFFFFF" stroke-width="1.9" stroke-linecap="round"/>')


def guanyu():
    # about: an "i"
    return menu_icon(GREEN, '<circle cx="12" cy="7.4" r="1.4" fill="#FFFFFF"/>'
                     '<path d="M12,10.8 V17.4" stroke="#FFFFFF" stroke-width="2.2" stroke-linecap="round"/>')


def invite_layer():
    """The invitation card behind the withdrawal button: 375 x 1200 points, warm red with
    a gift box, coins, a golden title and the rules."""
    d = lin("bg", "#F5533D", "#C8281E", 0, 0, 0, 1) + lin("gold", "#FFE27A", "#F0B21E", 0, 0, 0, 1)
    b = '<rect x="0" y="0" width="375" height="1200" fill="url(#bg)"/>'
    for cx, cy, r in ((40, 90, 60), (340, 200, 80), (60, 520, 50), (320, 700, 70), (80, 980, 90)):
        b += '<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" fill-opacity="0.06"/>' % (cx, cy, r)
    b += rrect(37, 30, 301, 60, 30, "url(#gold)")
    b += text(187.5, 69, "邀请好友 一起领现金", 24, "#C8281E", "middle", bold=True)
    b += text(187.5, 120, "好友加入VIP，您得十元现金奖励", 15, "#FFE9C2", "middle")
    # a gift box
    b += rrect(142, 165, 91, 70, 6, "url(#gold)")
    b += '<rect x="180" y="165" width="15" height="70" fill="#E5534B"/><rect x="142" y="190" width="91" height="12" fill="#E5534B"/>'
    # coins
    for cx, cy in ((70, 200), (305, 210), (60, 400), (315, 420)):
        b += '<circle cx="%d" cy="%d" r="16" fill="url(#gold)"/>' % (cx, cy)
        b += text(cx, cy + 5, "¥", 14, "#C8281E", "middle")
    b += rrect(30, 420, 315, 240, 14, "#FFFFFF", ' fill-opacity="0.12"')
    b += text(187.5, 460, "活动规则", 18, "#FFFFFF", "middle", bold=True)
    rules = ["1. 分享邀请链接给好友；", "2. 好友注册并加入VIP会员；", "3. 每成功邀请一位，奖励十元现金；",
             "4. 点击“提现”获取提现口令。"]
    for i, rule in enumerate(rules):
        b += text(52, 500 + i * 34, rule, 14, "#FFE9C2")
    return svg(375, 1200, b, d)


def withdraw_button():
    """The big withdrawal button: 224 x 70 points, a golden pill with a soft shadow; the page
    writes "提现" or the pass code over it."""
    d = lin("wb", "#FFD75A", "#F29B1E", 0, 0, 0, 1)
    b = rrect(4, 8, 216, 60, 30, "#8E1A12", ' fill-opacity="0.35"')
    b += rrect(2, 2, 220, 60, 30, "url(#wb)", ' stroke="#FFF3C4" stroke-width="2"')
    b += rrect(20, 8, 184, 18, 9, "#FFFFFF", ' fill-opacity="0.25"')
    return svg(224, 70, b, d)


def pay_badge(colour, glyph):
    # a payment method's 40x40 badge: a coloured rounded square with a white glyph (our own drawing)
    b = rrect(0, 0, 40, 40, 9, colour)
    b += '<circle cx="20" cy="20" r="13" fill="none" stroke="#FFFFFF" stroke-width="2"/>'
    b += ('<text x="20" y="25.5" font-family="sans-serif" font-size="15" font-weight="bold" '
          'fill="#FFFFFF" text-anchor="middle">%s</text>' % glyph)
    return svg(40, 40, b)
# ---------------------------------------------------------------- shop pages
def collect(filled):
    """The favourite star of the shop pages' bar: outlined, or filled when the shop is kept."""
    pts = star_points(12.5, 13.2, 11, 4.8)
    if filled:
        b = '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>' % (pts, YELLOW, YELLOW_DARK)
    else:
        b = ('<polygon points="%s" fill="#000000" fill-opacity="0.12" stroke="%s" stroke-width="1.8" '
             'stroke-linejoin="round"/>' % (pts, YELLOW))
    return svg(25, 25, b)


def service_round(c1, c2, glyph):
    """A round service button of the recommended shop page, 50 x 50."""
    d = lin("r", c1, c2, 0, 0, 0.7, 1)
    return svg(50, 50, '<circle cx="25" cy="25" r="25" fill="url(#r)"/>' + glyph, d)


def baopyang():
    glyph = ('<path d="M15,35 L29,21" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
             '<path d="M31,13.4 A7,7 0 1 0 37,22.6 L32.6,22.2 L30.4,20 Z" fill="#FFFFFF"/>'
             '<path d="M18,16 C18,16 13.8,20.6 13.8,22.8 A4.2,4.2 0 0 0 22.2,22.8 C22.2,20.6 18,16 18,16 Z" fill="%s"/>' % YELLOW)
    return service_round("#4CC46A", "#2A8C43", glyph)


def xiche_round():
    glyph = (g("translate(13,13)", car_front_filled("#FFFFFF", "#3A8FD8", "#9FD3F5")) +
             '<circle cx="13" cy="14" r="2.6" fill="#FFFFFF" fill-opacity="0.9"/>'
             '<circle cx="37" cy="13" r="2" fill="#FFFFFF" fill-opacity="0.9"/>')
    return service_round("#5AAEF0", "#2F7CC8", glyph)


def fix_round():
    glyph = ('<path d="M16,34 L30,20" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round"/>'
             '<path d="M32,12.4 A7,7 0 1 0 38,21.6 L33.6,21.2 L31.4,19 Z" fill="#FFFFFF"/>'
             '<path d="M17,16 L33,34" stroke="#FFFFFF" stroke-opacity="0.8" stroke-width="3" stroke-linecap="round"/>')
    return service_round("#F7A24A", "#D9681C", glyph)


def tuijian_badge():
    """The badge of the recommended oil-change package: "推荐" on an orange tag."""
    d = lin("t", "#FF9A3D", "#F0442E", 0, 0, 1, 0)
    return svg(36, 18, rrect(0, 0, 36, 18, 4, "url(#t)") + text(18, 13.2, "推荐", 11.5, "#FFFFFF", "middle"), d)


def locate_icon():
    """The locate button of the shop cell: a green map pin."""
    b = ('<path d="M15,3 C9.5,3 5.5,7.2 5.5,12.4 C5.5,19.2 15,28 15,28 C15,28 24.5,19.2 24.5,12.4 '
         'C24.5,7.2 20.5,3 15,3 Z" fill="%s"/>' % GREEN)
    b += '<circle cx="15" cy="12.4" r="3.8" fill="#FFFFFF"/>'
    return svg(30, 30, b)


def call_icon():
    """The call button of the shop cell: a white handset on a green circle."""
    b = '<circle cx="15" cy="15" r="14" fill="%s"/>' % GREEN
    b += ('<path d="M10.2,7.6 L12.6,7.2 L14.2,11 L12.6,12.6 C13.4,14.6 15.2,16.6 17.4,17.4 L19,15.8 '
          'L22.8,17.4 L22.4,19.8 C22.2,21 21,21.8 19.8,21.6 C13.6,20.6 9.4,16.4 8.4,10.2 '
          'C8.2,9 9,7.8 10.2,7.6 Z" fill="#FFFFFF"/>')
    return svg(30, 30, b)


# ---------------------------------------------------------------- repair payment
def weixiu_shili():
    # a sample repair bill, as a customer would photograph it: a printed form on a grey desk,
    # with the shop's lines, the amount due and a round red stamp (our own drawing)
    w, h = 600, 800
    b = '<rect x="0" y="0" width="%d" height="%d" fill="#D9DCE1"/>' % (w, h)
    b += rrect(40, 30, 520, 740, 6, "#FFFFFF", ' stroke="#C9CDD4" stroke-width="2"')
    b += text(300, 95, "维修结算单", 34, anchor="middle", bold=True)
    b += text(80, 140, "店铺：示例汽车维修中心", 18, fill=SUB)
    b += text(80, 170, "车牌：京A·00000", 18, fill=SUB)
    b += text(520, 170, "2026-01-01", 18, fill=SUB, anchor="end")
    b += '<line x1="70" y1="190" x2="530" y2="190" stroke="#222222" stroke-width="2"/>'
    b += text(80, 225, "项目", 20, bold=True) + text(520, 225, "金额(元)", 20, anchor="end", bold=True)
    items = [("更换刹车片（前轮）", "320.00"), ("刹车油更换", "120.00"), ("四轮定位", "88.00"),
             ("工时费", "150.00"), ("配件：雨刮器一对", "60.00")]
    y = 270
    for name, amount in items:
        b += text(80, y, name, 20) + text(520, y, amount, 20, anchor="end")
        b += '<line x1="70" y1="%d" x2="530" y2="%d" stroke="#E1E4E8" stroke-width="1"/>' % (y + 18, y + 18)
        y += 50
    b += '<line x1="70" y1="%d" x2="530" y2="%d" stroke="#222222" stroke-width="2"/>' % (y, y)
    b += text(80, y + 45, "合计", 24, bold=True) + text(520, y + 45, "¥738.00", 28, fill="#E53935", anchor="end", bold=True)
    b += text(80, y + 100, "客户签字：__________", 18, fill=SUB)
    b += text(80, y + 135, "请将整张结算单拍摄清楚后上传", 16, fill=SUB)
    # the stamp
    b += '<circle cx="430" cy="%d" r="70" fill="none" stroke="#E53935" stroke-width="5" stroke-opacity="0.8"/>' % (y + 120)
    b += '<circle cx="430" cy="%d" r="58" fill="none" stroke="#E53935" stroke-width="1.5" stroke-opacity="0.8"/>' % (y + 120)
    b += '<polygon points="%s" fill="#E53935" fill-opacity="0.8"/>' % star_points(430, y + 120, 16, 7)
    b += text(430, y + 160, "维修专用章", 14, fill="#E53935", anchor="middle")
    return svg(w, h, b)


# ---------------------------------------------------------------- person centre and VIP pages
def person_back():
    """The person centre's header ground, laid as a repeating 60 x 60 tile: brand green with
    soft diagonal light bands."""
    d = lin("pb", "#3FBA5F", "#2E9E4B", 0, 0, 1, 1)
    b = '<rect x="0" y="0" width="60" height="60" fill="url(#pb)"/>'
    b += '<path d="M-10,40 L40,-10 M20,70 L70,20" stroke="#FFFFFF" stroke-opacity="0.06" stroke-width="12"/>'
    return svg(60, 60, b, d)


def header_oo():
    """The ring laid over the avatar: a white rim that leaves the picture inside clear."""
    b = '<circle cx="40" cy="40" r="38" fill="none" stroke="#FFFFFF" stroke-opacity="0.85" stroke-width="4"/>'
    return svg(80, 80, b)


def list_icon(c1, c2, body):
    """An order or account row icon: 24 x 24, a rounded square in a gradient with a white glyph."""
    d = lin("li", c1, c2, 0, 0, 0.7, 1)
    return svg(24, 24, rrect(0, 0, 24, 24, 6, "url(#li)") + body, d)


WL = 'fill="none" stroke="#FFFFFF" stroke-width="1.7" stroke-linecap="round" stroke-linejoin="round"'


def wash_list():
    return list_icon("#5AAEF0", "#2F7CC8", g("translate(2,1) scale(0.84)", car_front_filled("#FFFFFF", "#2F7CC8", "#9FD3F5")) +
                     '<circle cx="6" cy="5.5" r="1.6" fill="#FFFFFF"/><circle cx="18.5" cy="5" r="1.2" fill="#FFFFFF"/>')


def baoyang_list():
    return list_icon("#4CC46A", "#2A8C43", '<path d="M7,17 L14,10" %s/>' % WL.replace("1.7", "2.4") +
                     '<path d="M15,5.5 A3.6,3.6 0 1 0 18.5,10 L16.2,9.8 L15,8.6 Z" fill="#FFFFFF"/>')


def chexian_list():
    return list_icon("#9A6BE0", "#6A3FB5", '<path d="M12,4.5 L18,7 V11.5 Q18,16.5 12,19.5 Q6,16.5 6,11.5 V7 Z" fill="#FFFFFF"/>'
                     '<path d="M9.3,12 L11.3,14 L14.9,10.2" fill="none" stroke="#6A3FB5" stroke-width="1.6" stroke-linecap="round"/>')


def weiqi_list():
    return list_icon("#8FA3B8", "#5B6F84", '<rect x="4" y="12" width="8" height="4" rx="1" fill="#FFFFFF"/>'
                     '<circle cx="15" cy="12" r="2.2" fill="#FFFFFF" fill-opacity="0.9"/>'
                     '<circle cx="18.5" cy="9" r="1.7" fill="#FFFFFF" fill-opacity="0.7"/>'
                     '<circle cx="19.5" cy="14.5" r="1.4" fill="#FFFFFF" fill-opacity="0.6"/>')


def weixiu_list():
    return list_icon("#F7A24A", "#D9681C", '<rect x="5" y="5" width="14" height="14" rx="2" %s/>' % WL +
                     '<path d="M8,9.5 H16 M8,12.5 H13 M8,15.5 H11" %s/>' % WL.replace("1.7", "1.4"))


def becomevip():
    return list_icon("#FFD75A", "#EDB41A", '<g fill="#FFFFFF">%s</g>' % crown_path(4, 6, 0.8))


def share_icon():
    return list_icon("#F5533D", "#C8281E", '<circle cx="7" cy="12" r="2.3" fill="#FFFFFF"/><circle cx="17" cy="7" r="2.3" fill="#FFFFFF"/>'
                     '<circle cx="17" cy="17" r="2.3" fill="#FFFFFF"/>'
                     '<path d="M7,12 L17,7 M7,12 L17,17" stroke="#FFFFFF" stroke-width="1.5"/>')


def newusername():
    return list_icon("#4A90E2", "#2160B8", '<circle cx="12" cy="9" r="3.3" fill="#FFFFFF"/>'
                     '<path d="M5.5,19 Q6.5,13.5 12,13.5 Q17.5,13.5 18.5,19 Z" fill="#FFFFFF"/>')


def yijian():
    return list_icon("#F29B38", "#D0651B", '<path d="M6,6.5 H18 Q19,6.5 19,7.5 V14 Q19,15 18,15 H11 L8,18 V15 H6 Q5,15 5,14 V7.5 Q5,6.5 6,6.5 Z" fill="#FFFFFF"/>')


def aboutme():
    return list_icon("#4CC46A", "#2A8C43", '<circle cx="12" cy="7.4" r="1.5" fill="#FFFFFF"/>'
                     '<path d="M12,10.8 V17.4" stroke="#FFFFFF" stroke-width="2.3" stroke-linecap="round"/>')


def vip_poster(w, h, headline, lines, defs_id):
    """A VIP membership poster: a deep green ground, a golden crown, the headline and the
    member benefits."""
    d = lin(defs_id, "#1F6B3A", "#0F3D22", 0, 0, 0, 1) + lin(defs_id + "g", "#FFE27A", "#EDB41A", 0, 0, 0, 1)
    b = '<rect x="0" y="0" width="%s" height="%s" fill="url(#%s)"/>' % (f(w), f(h), defs_id)
    for cx, cy, r in ((w * 0.15, h * 0.12, 70), (w * 0.9, h * 0.3, 90), (w * 0.1, h * 0.75, 60)):
        b += '<circle cx="%s" cy="%s" r="%s" fill="#FFFFFF" fill-opacity="0.05"/>' % (f(cx), f(cy), f(r))
    b += '<g fill="url(#%sg)">%s</g>' % (defs_id, crown_path(w / 2 - 48, h * 0.1, 4))
    b += text(w / 2, h * 0.36, headline, 30, "#FFE27A", "middle", bold=True)
    for i, line in enumerate(lines):
        y = h * 0.46 + i * 40
        b += rrect(40, y - 24, w - 80, 32, 16, "#FFFFFF", ' fill-opacity="0.10"')
        b += text(w / 2, y - 2, line, 16, "#FFFFFF", "middle")
    return svg(w, h, b, d)


def new315():
    return vip_poster(375, 628, "VIP会员 免费保养", ["全年保养 工时全免", "机油套餐 会员专享", "道路救援 优先响应"], "n")


def upgrade_vip():
    return vip_poster(375, 560, "升级VIP", ["全年保养 工时全免", "机油套餐 会员专享"], "u")


# ---------------------------------------------------------------- output

# ---------------------------------------------------------------- insurance document samples
# The nine pages of the insurance photo upload each show what to photograph: documents as
# cards with their text blocks, the car from the angle asked for. 690 x 1060, a caption below.
def doc_sample(title, side, tint, photo):
    w, h = 690, 1060
    body = rrect(0, 0, w, h, 0, "#F2F4F7")
    body += rrect(60, 260, 570, 380, 22, tint)
    body += rrect(60, 260, 570, 70, 22, "#FFFFFF", ' fill-opacity="0.35"')
    body += text(345, 308, title + " · " + side, 30, "#FFFFFF", "middle", True)
    if photo:
        body += rrect(90, 360, 150, 200, 12, "#FFFFFF", ' fill-opacity="0.85"')
        body += '<circle cx="165" cy="430" r="38" fill="%s"/>' % GREY
        body += '<path d="M105,545 Q165,470 225,545 Z" fill="%s"/>' % GREY
        x0 = 270
    else:
        x0 = 100
    for i in range(6):
        body += rrect(x0, 370 + i * 40, (600 - x0) - (i % 3) * 40, 14, 7, "#FFFFFF", ' fill-opacity="0.8"')
    body += rrect(250, 700, 190, 8, 4, "#C9CED6")
    body += text(345, 800, "请拍摄%s%s" % (title, side), 34, TEXT, "middle")
    body += text(345, 850, "四角完整 · 文字清晰 · 无反光", 24, SUB, "middle")
    return svg(w, h, body)


def vin_sample():
    w, h = 690, 1060
    body = rrect(0, 0, w, h, 0, "#F2F4F7")
    body += rrect(80, 330, 530, 220, 18, "#5B6472")
    body += rrect(110, 400, 470, 80, 10, "#E9ECF1")
    body += text(345, 455, "LVM0A1B2C3D456789", 40, "#2E3440", "middle", True)
    body += text(345, 380, "车辆识别代号（车架号）", 26, "#FFFFFF", "middle")
    body += text(345, 800, "请拍摄车架号", 34, TEXT, "middle")
    body += text(345, 850, "前挡风玻璃左下角或铭牌上的17位代号", 24, SUB, "middle")
    return svg(w, h, body)


def car_sample(caption, view):
    w, h = 690, 1060
    body = rrect(0, 0, w, h, 0, "#F2F4F7")
    body += rrect(0, 560, w, 200, 0, "#D5DAE1")
    if view in ("front", "back"):
        glass = "#CFE6F5" if view == "front" else "#9FB3C4"
        body += g("translate(165,180) scale(15)", car_front_filled(GREEN, glass, "#FFF6C8" if view == "front" else "#E8574A"))
    else:
        flip = "translate(645,330) scale(-2.9,2.9)" if view == "left" else "translate(45,330) scale(2.9)"
        body += g(flip, car_side(GREEN, "#CFE6F5"))
    body += text(345, 800, "请拍摄车辆" + caption, 34, TEXT, "middle")
    body += text(345, 850, "整车入镜 · 车牌清晰可见", 24, SUB, "middle")
    return svg(w, h, body)

def main():
    os.makedirs(IMG_DIR, exist_ok=True)
    for fn in os.listdir(IMG_DIR):
        if fn.endswith(".svg"):
            os.remove(os.path.join(IMG_DIR, fn))

    add("wellcomeone", "wellcome_one.svg", "欢迎页一：地图与定位图钉，标语“附近好店 一键直达”", welcome_one())
    add("wellcometwo", "wellcome_two.svg", "欢迎页二：手机预约日历与支付硬币，标语“在线预约 轻松支付”", welcome_two())
    add("wellcomethree", "wellcome_three.svg", "欢迎页三：金色皇冠与绿色汽车，标语“VIP会员 免费保养”，底部“立即体验”按钮", welcome_three())

    add("shouyeNormal", "tab_home_normal.svg", "标签栏“首页”图标，灰色线框房子", tab_icon("home", False))
    add("shouyeSelect", "tab_home_select.svg", "标签栏“首页”图标，选中态绿色实心房子", tab_icon("home", True))
    add("buyShopNormal", "tab_vip_normal.svg", "标签栏“会员”图标，灰色线框皇冠", tab_icon("vip", False))
    add("buyShopSelect", "tab_vip_select.svg", "标签栏“会员”图标，选中态绿色实心皇冠", tab_icon("vip", True))
    add("forMeNormal", "tab_me_normal.svg", "标签栏“我的”图标，灰色线框人像", tab_icon("me", False))
    add("forMeSelect", "tab_me_select.svg", "标签栏“我的”图标，选中态绿色实心人像", tab_icon("me", True))

    add("navibarback", "navibar_back.svg", "导航栏背景，品牌绿色横向渐变", navibarback())
    add("nav", "nav.svg", "导航栏背景，品牌绿色带淡斜纹与圆环", nav())
    add("naviTOU", "navi_tou.svg", "透明导航栏背景（空白，无任何绘制）", navi_tou())

    add("icon40", "icon40.svg", "应用图标 40x40：绿色圆角方块、白色车头、黄色弧线", app_icon(40))
    add("AppIcon", "app_icon.svg", "应用图标 120x120：绿色圆角方块、白色车头、黄色弧线", app_icon(120))

    add("nianshen", "grid_nianshen.svg", "首页入口“年审”：蓝色圆形，文件夹板与对勾", nianshen())
    add("weizhang", "grid_weizhang.svg", "首页入口“违章”：橙色圆形，警示三角", weizhang())
    add("jiuyuan", "grid_jiuyuan.svg", "首页入口“救援”：红色圆形，拖车", jiuyuan())
    add("quanbu@2x", "grid_quanbu.svg", "首页入口“全部”：绿色圆形，四宫格", quanbu())

    add("care@2x", "service_care.svg", "服务卡片“保养”：绿色扳手与油滴图标及文字", care())
    add("wish@2x", "service_wash.svg", "服务卡片“洗车”：蓝色车头与泡泡图标及文字", wish())
    add("fixback@2x", "service_repair.svg", "服务卡片“维修”：橙色扳手螺丝刀图标及文字", fixback())
    add("insurance@2x", "service_insurance.svg", "服务卡片“保险”：紫色盾牌对勾图标及文字", insurance())

    add("tianjiacheliang@2x", "add_car_white.svg", "添加车辆图标：白色线框车头带加号（用于绿色栏）", tianjiacheliang())
    add("moren.jpg", "moren.svg", "门店标志占位图：浅灰底上的灰色店面", moren())
    add("default", "default.svg", "通用图片占位：浅灰底上的图片图标与“岚舟养车”", default_pic())
    add("1", "banner_1.svg", "横幅占位图 375x145：浅灰底，品牌标志与“岚舟养车”", banner_1())
    add("toum1", "toum1.svg", "透明占位图 70x58（空白）", toum1())
    add("fillStar", "stars_fill.svg", "评分：五颗黄色实心星", stars(True))
    add("emptyStar", "stars_empty.svg", "评分：五颗灰色空心星（与实心星位置一致）", stars(False))
    add("推荐@3x", "tuijian.svg", "“推荐”小图标：橙红火焰", tuijian())
    add("12647.jpg", "car_12647.svg", "汽车侧影：浅灰底上的深灰色轿车", car_12647())
    add("add_car", "add_car.svg", "添加车辆占位：浅绿虚线框中的绿色车头与加号", add_car())
    add("haoli", "promo_haoli.svg", "推广卡片“好礼”：红色渐变与礼盒", haoli())
    add("shangcheng", "promo_shangcheng.svg", "推广卡片“商城”：橙色渐变与购物袋", shangcheng())
    add("changshi", "promo_changshi.svg", "推广卡片“常识”：蓝色渐变与灯泡", changshi())
    add("luntan", "promo_luntan.svg", "推广卡片“论坛”：紫色渐变与对话气泡", luntan())
    add("jiameng", "promo_jiameng.svg", "推广卡片“加盟”：绿色渐变与门店", jiameng())

    add("VIP黄", "vip_yellow.svg", "黄色 VIP 徽章（已开通会员）", vip_badge(True))
    add("VIP灰", "vip_grey.svg", "灰色 VIP 徽章（未开通会员）", vip_badge(False))
    add("chooseYes", "choose_yes.svg", "选中：绿色圆形白色对勾", choose(True))
    add("chooseNo", "choose_no.svg", "未选中：灰色空心圆", choose(False))
    add("chexi", "row_chexi.svg", "“车系”行图标：两辆叠放的车头", chexi())
    add("chexing", "row_chexing.svg", "“车型”行图标：汽车侧影", chexing())
    add("chepai", "row_chepai.svg", "“车牌”行图标：绿色车牌", chepai())
    add("chejiahao", "row_chejiahao.svg", "“车架号”行图标：带条形码的框", chejiahao())
    add("newphone", "row_newphone.svg", "“新手机号”行图标：手机与加号", newphone())
    add("yanzhengma", "row_yanzhengma.svg", "“验证码”行图标：盾牌对勾", yanzhengma())
    add("agreeYes", "agree_yes.svg", "协议勾选框：已勾选（绿色）", agree(True))
    add("agreeNo", "agree_no.svg", "协议勾选框：未勾选（灰色边框）", agree(False))

    add("headicon", "forum_headicon.svg", "论坛头像：浅灰圆底上的灰色人像", headicon())
    add("fatie", "forum_fatie.svg", "论坛“发帖”按钮：绿色圆底上的白色铅笔", fatie())
    add("aliPay40", "pay_alipay.svg", "支付方式“支付宝”40x40：蓝色圆角方块、白色圆环与“支”字（自绘）", pay_badge("#1E88E5", "支"))
    add("wxPay40", "pay_wechat.svg", "支付方式“微信支付”40x40：绿色圆角方块、白色圆环与“微”字（自绘）", pay_badge("#2AAE67", "微"))
    add("BanTouMing", "ban_tou_ming.svg", "半透明遮罩平铺图：50% 透明的黑色小方块", ban_tou_ming())
    add("特价版喷", "te_jia_ban_pen.svg", "推广弹窗图“钣金喷漆 限时特价”：橙红渐变、被喷漆的白色汽车与折扣标签", te_jia_ban_pen())
    add("xx@3x", "close_xx.svg", "推广弹窗关闭按钮 30x30：白色圆环与叉号", xx())
    add("scanscanBg.png", "scan_frame.svg", "扫描框：透明方框四角的绿色折角", scan_frame())
    add("scanLine@2x.png", "scan_line.svg", "扫描线：两端渐隐的绿色横线", scan_line())
    add("collectHollow", "collect_hollow.svg", "店铺页收藏星：黄色描边空心星（未收藏）", collect(False))
    add("collectFill", "collect_fill.svg", "店铺页收藏星：黄色实心星（已收藏）", collect(True))
    add("baopyang@3x", "shop_service_baoyang.svg", "店铺页服务按钮“保养”：绿色圆形，扳手与油滴", baopyang())
    add("xiche", "shop_service_xiche.svg", "店铺页服务按钮“洗车”：蓝色圆形，车头与泡泡", xiche_round())
    add("fix@3x", "shop_service_fix.svg", "店铺页服务按钮“维修”：橙色圆形，扳手与螺丝刀", fix_round())
    add("tuijian", "tuijian_badge.svg", "机油套餐“推荐”角标：橙红色标签上的白字", tuijian_badge())
    add("dingwei", "shop_locate.svg", "店铺信息“定位”按钮：绿色地图图钉", locate_icon())
    add("dianhua", "shop_call.svg", "店铺信息“电话”按钮：绿色圆形白色听筒", call_icon())

    add("投诉", "menu_tousu.svg", "菜单“投诉建议”图标：橙色圆底上的白色对话气泡", tousu())
    add("帮助", "menu_bangzhu.svg", "菜单“帮助中心”图标：蓝色圆底上的白色问号", bangzhu())
    add("注销", "menu_zhuxiao.svg", "菜单“退出登录”图标：红色圆底上的白色电源符号", zhuxiao())
    add("关于我们", "menu_guanyu.svg", "菜单“关于我们”图标：绿色圆底上的白色字母 i", guanyu())
    add("layer@2x", "invite_layer.svg", "邀请卡背景 375x1200：红色渐变、金色标题条“邀请好友 一起领现金”、礼盒、金币与活动规则", invite_layer())
    add("Withdraw@3x", "withdraw_button.svg", "提现按钮 224x70：金色胶囊形按钮（文字由页面写上）", withdraw_button())
    add("weixiu_shili.JPG", "weixiu_shili.svg", "维修支付示例图片：一张维修结算单，项目、金额、合计与红色印章", weixiu_shili())
    add("pingstar", "ping_star.svg", "评论页的星（未选）：灰色空心五角星 30x30", ping_star(False))
    add("pingstarFill", "ping_star_fill.svg", "评论页的星（选中）：黄色实心五角星 30x30", ping_star(True))

    add("背景", "person_back.svg", "个人中心头部底纹 60x60 平铺块：品牌绿色渐变与淡斜光带", person_back())
    add("headerOO", "header_oo.svg", "头像外圈 80x80：白色圆环，中间透明", header_oo())
    add("icon60", "icon60.svg", "应用图标 60x60（默认头像）：绿色圆角方块、白色车头、黄色弧线", app_icon(60))
    add("washList", "list_wash.svg", "个人中心“洗车订单”图标：蓝色圆角方块、白色车头与泡泡", wash_list())
    add("baoyangList", "list_baoyang.svg", "个人中心“保养订单”图标：绿色圆角方块、白色扳手", baoyang_list())
    add("chexianList", "list_chexian.svg", "个人中心“保险订单”图标：紫色圆角方块、白色盾牌对勾", chexian_list())
    add("weiqiList", "list_weiqi.svg", "个人中心“尾气订单”图标：灰蓝圆角方块、排气管与烟团", weiqi_list())
    add("weixiulist", "list_weixiu.svg", "个人中心“维修支付”图标：橙色圆角方块、白色账单", weixiu_list())
    add("becomevip", "row_becomevip.svg", "个人中心“成为VIP”图标：金色圆角方块、白色皇冠", becomevip())
    add("share", "row_share.svg", "个人中心“荐者有礼”图标：红色圆角方块、白色分享符号", share_icon())
    add("newusername", "row_newusername.svg", "个人中心“修改手机号/修改密码”图标：蓝色圆角方块、白色人像", newusername())
    add("yijian", "row_yijian.svg", "个人中心“意见反馈”图标：橙色圆角方块、白色对话气泡", yijian())
    add("aboutme", "row_aboutme.svg", "个人中心“关于我们”图标：绿色圆角方块、白色字母 i", aboutme())
    add("new315", "vip_new315.svg", "VIP 标签页海报 375x628：深绿底、金色皇冠、“VIP会员 免费保养”与三条会员权益", new315())
    add("升级VIP", "vip_upgrade.svg", "VIP 页占位海报 375x560：深绿底、金色皇冠、“升级VIP”与两条会员权益", upgrade_vip())

    brands = [
        ("brand_dazhong", "DZ", "#4A90E2", "#2160B8", "circle", "大众"),
        ("brand_fengtian", "FT", "#E86A5E", "#B83A30", "shield", "丰田"),
        ("brand_bentian", "BT", "#6F7C8C", "#3E4855", "square", "本田"),
        ("brand_biaozhi", "BZ", "#5B6BD6", "#2F3C9E", "hex", "标致"),
        ("brand_xiandai", "XD", "#38B6C8", "#1F7F99", "circle", "现代"),
        ("brand_changan", "CA", "#4CC46A", "#2A8C43", "hex", "长安"),
        ("brand_jili", "JL", "#F5B431", "#D48A0C", "shield", "吉利"),
        ("brand_biyadi", "BY", "#B07AE0", "#7A45B5", "square", "比亚迪"),
    ]
    for name, letters, c1, c2, shape, cn in brands:
        add(name, name + ".svg", "品牌标志“%s”：自创字母徽章 %s（非真实商标）" % (cn, letters),
            brand(letters, c1, c2, shape))

    samples = [
        ("行驶证", "正本", "#3C7DD9", False), ("行驶证", "副本", "#3C7DD9", False),
        ("身份证", "正面", "#4AA3A2", True), ("身份证", "反面", "#4AA3A2", False),
    ]
    for i, (title, side, tint, photo) in enumerate(samples, 1):
        add("baoxian%d.jpg" % i, "baoxian_sample_%d.svg" % i,
            "保险照片示例%d：%s%s卡片（自绘，非真实证件）" % (i, title, side), doc_sample(title, side, tint, photo))
    add("baoxian5.jpg", "baoxian_sample_5.svg", "保险照片示例5：车架号铭牌（自绘，虚构代号）", vin_sample())
    for i, (caption, view) in enumerate([("正前方", "front"), ("左前方", "left"), ("右前方", "right"), ("正后方", "back")], 6):
        add("baoxian%d.jpg" % i, "baoxian_sample_%d.svg" % i, "保险照片示例%d：绿色汽车%s" % (i, caption),
            car_sample(caption, view))

    # resources.qrc
    lines = ['<!DOCTYPE RCC>', '<RCC version="1.0">', '<qresource prefix="/">']
    for name, fn, _ in PICTURES:
        lines.append('    <file alias="images/%s">images/%s</file>' % (escape(name, {'"': "&quot;"}), fn))
    # Static texts kept by hand in texts/ are bundled under their own names.
    texts_dir = os.path.join(ROOT, "texts")
    if os.path.isdir(texts_dir):
        for fn in sorted(os.listdir(texts_dir)):
            lines.append('    <file alias="texts/%s">texts/%s</file>' % (fn, fn))
    lines += ['</qresource>', '</RCC>', '']
    with open(os.path.join(ROOT, "resources.qrc"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(lines))

    # README.md
    md = ["# 岚舟养车 pictures", "",
          "All pictures are SVG files in `images/`, generated by `tools/gen_images.py`",
          "(`python3 resources/tools/gen_images.py`, standard library only; it also rewrites",
          "`resources.qrc` and this file). Each one is listed in `resources.qrc` under the alias",
          "`images/<name>`, so the app loads it as `:/images/<name>`. Qt gives a picture whose",
          "name ends in `@2x`/`@3x` a device pixel ratio of 2/3, so those files are drawn at 2/3",
          "times the pixel size and keep their intended size in points.", "",
          "| name | file | what it shows |", "| --- | --- | --- |"]
    for name, fn, desc in PICTURES:
        md.append("| `%s` | `images/%s` | %s |" % (name, fn, desc))
    md.append("")
    with open(os.path.join(ROOT, "README.md"), "w", encoding="utf-8") as fh:
        fh.write("\n".join(md))
    print("wrote %d pictures" % len(PICTURES))


if __name__ == "__main__":
    main()
