#!/usr/bin/env python3
"""Writes sandbox/data/shops.json: the areas (districts) of the sample cities and the partner
shops of the service lists beyond the home page's twelve (sandbox/data/home.json).

Each shop names its city, its area and the services it offers (is_baoyang maintenance,
is_weixiu repair, is_xiche washing, is_weiqi emissions, is_nianshen annual inspection).
Beijing ("1") has enough shops for several pages of every service; Jinan ("137"), the
city the lists fall back to, has a few of each. The output is deterministic.
Standard library only: python3 sandbox/tools/gen_shops.py
"""
import json
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "shops.json")

AREAS = {
    "1": [("101", "丰台区"), ("102", "海淀区"), ("103", "朝阳区"), ("104", "东城区"),
          ("105", "西城区"), ("106", "大兴区")],
    "137": [("1371", "历下区"), ("1372", "市中区"), ("1373", "槐荫区"), ("1374", "天桥区"),
            ("1375", "历城区")],
}
CENTRES = {"101": (39.8350, 116.2900), "102": (39.9600, 116.3000), "103": (39.9200, 116.4400),
           "104": (39.9280, 116.4160), "105": (39.9120, 116.3660), "106": (39.7270, 116.3410),
           "1371": (36.6690, 117.0760), "1372": (36.6510, 116.9980), "1373": (36.6520, 116.9380),
           "1374": (36.6900, 116.9960), "1375": (36.6810, 117.0650)}
CITY_NAMES = {"1": "北京市", "137": "济南市"}
ROADS = ["建设路", "光明街", "长青路", "和平里", "新华大街", "滨河路", "文化路", "顺义街", "工业南路", "花园路"]
BRANDS = ["岚舟养车", "车之道", "洁车坊", "顺达汽修", "快修一站", "宏图车护", "捷途汽服", "安驰养护"]
KINDS = [("养护中心", "baoyang"), ("精致洗车", "xiche"), ("汽修厂", "weixiu"),
         ("尾气治理站", "weiqi"), ("年审代办", "nianshen"), ("综合服务店", None)]
SERVICES = ["baoyang", "xiche", "weixiu", "weiqi", "nianshen"]
LOGOS = ["logo1.svg", "logo2.svg", "logo3.svg", "logo4.svg", "logo5.svg", "logo6.svg"]


def shops_of(city, count, first_id, rng):
    shops = []
    areas = AREAS[city]
    for n in range(count):
        area_id, area_name = areas[n % len(areas)]
        brand = BRANDS[n % len(BRANDS)]
        kind, main = KINDS[(n // len(areas)) % len(KINDS)]
        lat0, lon0 = CENTRES[area_id]
        offered = {s: "1" if (s == main or main is None or rng.random() < 0.55) else "0" for s in SERVICES}
        shop = {
            "shop_id": str(first_id + n),
            "shop_name": "%s%s%s" % (brand, area_name[:-1], kind),
            "shop_addr": "%s%s%s%d号" % (CITY_NAMES[city], area_name, ROADS[n % len(ROADS)], 3 + (n * 7) % 180),
            "shop_desc": "%s%s店，%s。营业时间8:00-20:00，欢迎预约。" % (brand, area_name, kind),
            "shop_tel": "010-6%07d" % (1234567 + n * 7919 % 8000000) if city == "1"
                        else "0531-8%07d" % (2345678 + n * 7919 % 7000000),
            "shop_logo": LOGOS[n % len(LOGOS)],
            "shop_star": [3, 3.5, 4, 4.5, 5, 2.5][n % 6],
            "server_time": str(20 + (n * 137) % 1400),
            "gps_lat": "%.6f" % (lat0 + rng.uniform(-0.03, 0.03)),
            "gps_lon": "%.6f" % (lon0 + rng.uniform(-0.03, 0.03)),
            "city_id": city,
            "area_id": area_id,
        }
        shop.update({"is_" + s: v for s, v in offered.items()})
        shops.append(shop)
    return shops


def main():
    rng = random.Random(8)
    data = {
        "areas": {city: [{"id": i, "county_name": name} for i, name in areas] for city, areas in AREAS.items()},
        "shops": shops_of("1", 72, 2001, rng) + shops_of("137", 20, 3001, rng),
    }
    with open(OUT, "w", encoding="utf-8") as out:
        json.dump(data, out, ensure_ascii=False, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
