#!/usr/bin/env python3
"""Draws the pictures of the sandbox's mall page: a header banner and one picture per product.

Writes sandbox/static/mall/banner.svg and sandbox/static/mall/<product>.svg.
Standard library only: python3 sandbox/tools/gen_mall_static.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "static", "mall")
FONT = "WenQuanYi Micro Hei"

PRODUCTS = [
    # (file, background, accent, label, motif)
    ("oil.svg", "#FFF4E0", "#E08A12", "全合成机油", "bottle"),
    ("wax.svg", "#E6F0FB", "#2F7FD0", "镀晶车蜡", "can"),
    ("wiper.svg", "#E8F6EE", "#2FA35E", "无骨雨刮", "wiper"),
    ("perfume.svg", "#F4EAFB", "#8A4FC9", "车载香薰", "drop"),
]


def motif(kind, accent):
    if kind == "bottle":
        return ('<rect x="62" y="40" width="76" height="96" rx="10" fill="%s"/>'
                '<rect x="86" y="22" width="28" height="22" rx="4" fill="%s"/>'
                '<rect x="74" y="70" width="52" height="34" rx="4" fill="#FFFFFF"/>' % (accent, accent))
    if kind == "can":
        return ('<ellipse cx="100" cy="48" rx="44" ry="12" fill="%s"/>'
                '<rect x="56" y="48" width="88" height="80" fill="%s"/>'
                '<ellipse cx="100" cy="128" rx="44" ry="12" fill="%s"/>'
                '<rect x="70" y="72" width="60" height="30" rx="4" fill="#FFFFFF"/>' % (accent, accent, accent))
    if kind == "wiper":
        return ('<path d="M40 120 Q100 30 160 60" fill="none" stroke="%s" stroke-width="10" '
                'stroke-linecap="round"/><circle cx="40" cy="120" r="12" fill="%s"/>' % (accent, accent))
    return ('<path d="M100 28 Q140 86 140 104 A40 40 0 0 1 60 104 Q60 86 100 28 Z" fill="%s"/>'
            '<circle cx="86" cy="100" r="9" fill="#FFFFFF" fill-opacity="0.6"/>' % accent)


def product(background, accent, label, kind):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
            '<rect width="200" height="200" fill="%s"/>%s'
            '<text x="100" y="178" font-family="%s" font-size="18" fill="%s" text-anchor="middle">%s</text>'
            '</svg>\n' % (background, motif(kind, accent), FONT, accent, label))


def banner():
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="750" height="300" viewBox="0 0 750 300">'
            '<defs><linearGradient id="b" x1="0" y1="0" x2="1" y2="1">'
            '<stop offset="0" stop-color="#F2994A"/><stop offset="1" stop-color="#E0542C"/></linearGradient></defs>'
            '<rect width="750" height="300" fill="url(#b)"/>'
            '<circle cx="660" cy="40" r="120" fill="#FFFFFF" fill-opacity="0.12"/>'
            '<text x="48" y="130" font-family="%s" font-size="56" fill="#FFFFFF">岚舟商城</text>'
            '<text x="50" y="190" font-family="%s" font-size="28" fill="#FFFFFF" fill-opacity="0.9">'
            '养车好物 会员专享价</text></svg>\n' % (FONT, FONT))


def main():
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "banner.svg"), "w", encoding="utf-8") as fh:
        fh.write(banner())
    for name, background, accent, label, kind in PRODUCTS:
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as fh:
            fh.write(product(background, accent, label, kind))
    print("wrote %d pictures to %s" % (len(PRODUCTS) + 1, os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
