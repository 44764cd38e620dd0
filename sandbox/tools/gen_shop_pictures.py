#!/usr/bin/env python3
"""Draws the sandbox's shop pictures: the photos a shop page shows in its picture pager.

Writes sandbox/static/shops/shop<N>.svg (750 x 360): a storefront, a workshop bay, a wash
bay, a waiting lounge, an oil shelf and a tyre rack, each in its own colours with a caption.
Standard library only: python3 sandbox/tools/gen_shop_pictures.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "static", "shops")

PICTURES = [
    # (file, sky, ground, caption, scene)
    ("shop1.svg", "#DCEFFB", "#B9C3CC", "门店外景", "front"),
    ("shop2.svg", "#EDE7DD", "#8E969E", "维修工位", "bay"),
    ("shop3.svg", "#DDF3F6", "#9FB7C2", "精致洗车间", "wash"),
    ("shop4.svg", "#F6EEE3", "#C9B79F", "客户休息区", "lounge"),
    ("shop5.svg", "#E8F3E8", "#A9B8A5", "机油货架", "shelf"),
    ("shop6.svg", "#ECEAF5", "#9C9AAF", "轮胎展示区", "tyres"),
]


def car(x, y, color):
    return ('<g transform="translate(%d,%d)"><path d="M0 60 L20 25 Q28 10 48 10 L132 10 Q152 10 160 25 '
            'L180 60 L180 80 L0 80 Z" fill="%s"/><path d="M30 30 L42 16 L138 16 L150 30 Z" fill="#CFE6F5"/>'
            '<circle cx="40" cy="82" r="16" fill="#2E3440"/><circle cx="140" cy="82" r="16" fill="#2E3440"/>'
            '</g>' % (x, y, color))


def scene(kind):
    if kind == "front":
        return ('<rect x="150" y="90" width="450" height="200" fill="#FFFFFF"/>'
                '<rect x="150" y="70" width="450" height="40" fill="#2FB36B"/>'
                '<text x="375" y="99" font-size="26" fill="#FFFFFF" text-anchor="middle">岚舟养车服务中心</text>'
                '<rect x="190" y="140" width="140" height="150" fill="#9CC9E8"/>'
                '<rect x="420" y="140" width="140" height="100" fill="#9CC9E8"/>') + car(470, 220, "#E0553D")
    if kind == "bay":
        return ('<rect x="80" y="250" width="590" height="14" fill="#F0C01E"/>'
                '<rect x="180" y="110" width="20" height="150" fill="#5A6472"/>'
                '<rect x="550" y="110" width="20" height="150" fill="#5A6472"/>'
                '<rect x="180" y="100" width="390" height="16" fill="#5A6472"/>') + car(285, 150, "#3A8FD8")
    if kind == "wash":
        bubbles = "".join('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" fill-opacity="0.75"/>' % b
                          for b in [(220, 150, 26), (270, 110, 16), (520, 140, 30), (560, 100, 14),
                                    (470, 200, 18), (300, 210, 20)])
        return car(285, 190, "#2FB36B") + bubbles
    if kind == "lounge":
        return ('<rect x="140" y="200" width="260" height="70" rx="16" fill="#8C6A4F"/>'
                '<rect x="140" y="170" width="260" height="50" rx="16" fill="#A47E60"/>'
                '<rect x="470" y="210" width="120" height="12" fill="#6B5442"/>'
                '<rect x="520" y="222" width="20" height="50" fill="#6B5442"/>'
                '<circle cx="600" cy="120" r="40" fill="#2FB36B" fill-opacity="0.7"/>')
    if kind == "shelf":
        rows = ""
        for r in range(3):
            rows += '<rect x="150" y="%d" width="450" height="10" fill="#6E7781"/>' % (120 + r * 60)
            for c in range(8):
                rows += ('<rect x="%d" y="%d" width="40" height="48" rx="6" fill="%s"/>'
                         % (165 + c * 54, 72 + r * 60, ["#F0C01E", "#2FB36B", "#3A8FD8", "#E0553D"][(c + r) % 4]))
        return rows
    tyres = ""
    for i in range(5):
        tyres += ('<circle cx="%d" cy="200" r="55" fill="#2E3440"/><circle cx="%d" cy="200" r="26" fill="#C9D0D8"/>'
                  % (160 + i * 108, 160 + i * 108))
    return tyres


def picture(sky, ground, caption, kind):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="750" height="360" viewBox="0 0 750 360">'
            '<rect width="750" height="360" fill="%s"/><rect y="280" width="750" height="80" fill="%s"/>'
            '%s<rect x="24" y="300" width="170" height="40" rx="20" fill="#000000" fill-opacity="0.35"/>'
            '<text x="109" y="328" font-size="22" fill="#FFFFFF" text-anchor="middle">%s</text></svg>\n'
            % (sky, ground, scene(kind), caption))


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, sky, ground, caption, kind in PICTURES:
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as fh:
            fh.write(picture(sky, ground, caption, kind))
    print("wrote %d pictures to %s" % (len(PICTURES), os.path.normpath(OUT)))


if __name__ == "__main__":
    main()
