#!/usr/bin/env python3
"""Draws the sandbox's home-page pictures: the banner pictures and the shop logos.

Writes sandbox/static/home/banner<N>.svg and sandbox/static/home/logo<N>.svg.
Standard library only: python3 sandbox/tools/gen_home_static.py
"""
import os

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "static", "home")

BANNERS = [
    # (file, gradient start, gradient end, headline, sub line, motif)
    ("banner1.svg", "#2FB36B", "#178A4C", "新用户首次保养立减50元", "岚舟养车 · 附近好店一键预约", "car"),
    ("banner2.svg", "#2F8FE0", "#1B5FA8", "精致洗车 特价19.9元起", "泡沫精洗 · 内饰清洁 · 轮毂护理", "bubbles"),
    ("banner3.svg", "#F29B38", "#D0651B", "开通VIP 全年免费保养", "会员专享机油套餐与道路救援", "crown"),
]

LOGOS = [
    # (file, background, foreground, short name)
    ("logo1.svg", "#E8F6EE", "#2FB36B", "岚舟"),
    ("logo2.svg", "#E6F0FB", "#2F8FE0", "洁车"),
    ("logo3.svg", "#FDF0E4", "#E07B26", "修养"),
    ("logo4.svg", "#F1EAFB", "#8456C9", "车护"),
    ("logo5.svg", "#FBE9EA", "#D64550", "快修"),
    ("logo6.svg", "#E9F5F5", "#2A9D9A", "养车"),
]


def motif(kind):
    if kind == "car":
        return ('<g transform="translate(560,90)" fill="none" stroke="#FFFFFF" stroke-width="8" '
                'stroke-linejoin="round"><path d="M0 90 L20 40 Q30 20 55 20 L125 20 Q150 20 160 40 '
                'L180 90 Z"/><circle cx="45" cy="100" r="18" fill="#FFFFFF"/>'
                '<circle cx="135" cy="100" r="18" fill="#FFFFFF"/></g>')
    if kind == "bubbles":
        return "".join('<circle cx="%d" cy="%d" r="%d" fill="#FFFFFF" fill-opacity="%.2f"/>' % c
                       for c in [(600, 120, 46, 0.35), (670, 80, 28, 0.45), (660, 180, 34, 0.3),
                                 (560, 200, 20, 0.5), (700, 150, 16, 0.55)])
    return ('<g transform="translate(560,80)" fill="#FFE27A" stroke="#FFFFFF" stroke-width="4">'
            '<path d="M0 120 L0 30 L45 75 L80 10 L115 75 L160 30 L160 120 Z"/>'
            '<rect x="0" y="125" width="160" height="22" rx="6"/></g>')


def banner(start, end, headline, sub, kind):
    return """<svg xmlns="http://www.w3.org/2000/svg" width="750" height="290" viewBox="0 0 750 290">
  <defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="{start}"/><stop offset="1" stop-color="{end}"/></linearGradient></defs>
  <rect width="750" height="290" fill="url(#g)"/>
  <circle cx="690" cy="-20" r="150" fill="#FFFFFF" fill-opacity="0.08"/>
  <circle cx="40" cy="300" r="120" fill="#FFFFFF" fill-opacity="0.06"/>
  {motif}
  <text x="48" y="130" font-family="WenQuanYi Micro Hei, sans-serif" font-size="46" font-weight="bold" fill="#FFFFFF">{headline}</text>
  <text x="48" y="190" font-family="WenQuanYi Micro Hei, sans-serif" font-size="28" fill="#FFFFFF" fill-opacity="0.9">{sub}</text>
</svg>
""".format(start=start, end=end, motif=motif(kind), headline=headline, sub=sub)


def logo(background, foreground, name):
    return """<svg xmlns="http://www.w3.org/2000/svg" width="140" height="116" viewBox="0 0 140 116">
  <rect width="140" height="116" rx="10" fill="{bg}"/>
  <path d="M30 52 L70 26 L110 52 L110 88 L30 88 Z" fill="{fg}"/>
  <rect x="58" y="62" width="24" height="26" fill="{bg}"/>
  <text x="70" y="108" text-anchor="middle" font-family="WenQuanYi Micro Hei, sans-serif" font-size="16" fill="{fg}">{name}</text>
</svg>
""".format(bg=background, fg=foreground, name=name)


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, start, end, headline, sub, kind in BANNERS:
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as fh:
            fh.write(banner(start, end, headline, sub, kind))
    for name, background, foreground, short in LOGOS:
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as fh:
            fh.write(logo(background, foreground, short))


if __name__ == "__main__":
    main()
