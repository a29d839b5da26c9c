"""The SVG art of chapter 7 (find the items), written by make_chapter7.py into content/art/chapter7/.

A cosy playroom (1920 x 1080, the scene's full screen) with a window, a shelf, a sofa, a
table and a rug; the things hidden in it have 200 x 200 canvases of their own, so the scene
places them over the room and the bar shows the same pictures. Brown outlines, soft
gradients, as on the start screen."""

LINE = "#6b3b26"


def svg(w, h, body, defs="", note=""):
    comment = f"  <!-- {note} -->\n" if note else ""
    d = f"  <defs>\n{defs}\n  </defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
            f"{comment}{d}{body}\n</svg>\n")


def lin(id_, top, bottom, x2=0, y2=1):
    return (f'<linearGradient id="{id_}" x1="0" y1="0" x2="{x2}" y2="{y2}"><stop offset="0" stop-color="{top}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')


def rad(id_, inner, outer, cx=0.4, cy=0.35):
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="0.7"><stop offset="0" stop-color="{inner}"/>'
            f'<stop offset="1" stop-color="{outer}"/></radialGradient>')


SHINE = '<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="0.55"/>'


def shine(x, y, rx=14, ry=8):
    return SHINE.format(x=x, y=y, rx=rx, ry=ry)


def room():
    defs = "\n".join([
        lin("wall", "#fff3df", "#ffe0c2"), lin("floor", "#e6a86c", "#c07a45"), lin("sky", "#8fd8ff", "#d9f4ff"),
        lin("wood", "#f0b77c", "#c9844c"), lin("sofa", "#8fd0c8", "#4fa49b"), lin("curtain", "#ff9fb4", "#f06f8f", 1, 0),
        rad("rug", "#fff0a8", "#ffc46b", 0.5, 0.5), lin("table", "#d99258", "#a9663a"), lin("lamp", "#fff6c2", "#ffd56b")])
    stripes = "".join(f'<rect x="{x}" y="0" width="40" height="760" fill="#ffffff" opacity="0.28"/>'
                      for x in range(0, 1920, 120))
    dots = "".join(f'<circle cx="{x + (60 if (x // 240) % 2 else 0)}" cy="{y}" r="6" fill="#f7b98f" opacity="0.5"/>'
                   for x in range(60, 1920, 240) for y in range(80, 720, 160))
    planks = "".join(f'<path d="M0,{y} H1920" stroke="#a9663a" stroke-width="4" opacity="0.5"/>'
                     for y in (820, 900, 990))
    body = f"""  <rect width="1920" height="760" fill="url(#wall)"/>
  {stripes}{dots}
  <rect y="740" width="1920" height="340" fill="url(#floor)"/>{planks}
  <rect y="728" width="1920" height="26" fill="#fbe7cf" stroke="{LINE}" stroke-width="4"/>
  <!-- window -->
  <rect x="560" y="110" width="500" height="330" rx="20" fill="url(#sky)" stroke="{LINE}" stroke-width="8"/>
  <circle cx="960" cy="190" r="44" fill="#fff1a0" stroke="#f5c94e" stroke-width="6"/>
  <path d="M600,360 q40,-40 90,-10 q30,-40 80,-5 q40,-20 60,15 z" fill="#ffffff" opacity="0.9"/>
  <path d="M810,240 q30,-30 70,-8 q30,-24 58,8 z" fill="#ffffff" opacity="0.85"/>
  <path d="M810,110 V440 M560,275 H1060" stroke="{LINE}" stroke-width="8"/>
  <rect x="535" y="430" width="550" height="34" rx="10" fill="url(#wood)" stroke="{LINE}" stroke-width="6"/>
  <path d="M520,80 Q560,270 500,470 L600,470 Q640,270 600,80 Z" fill="url(#curtain)" stroke="{LINE}" stroke-width="6"/>
  <path d="M1100,80 Q1060,270 1120,470 L1020,470 Q980,270 1020,80 Z" fill="url(#curtain)" stroke="{LINE}" stroke-width="6"/>
  <rect x="500" y="64" width="620" height="22" rx="11" fill="#c9844c" stroke="{LINE}" stroke-width="5"/>
  <!-- picture frame -->
  <rect x="190" y="120" width="220" height="170" rx="12" fill="#fffaf0" stroke="#c9844c" stroke-width="14"/>
  <path d="M215,265 l60,-70 l40,40 l30,-30 l50,60 z" fill="#8fd08a" stroke="{LINE}" stroke-width="4"/>
  <circle cx="360" cy="165" r="18" fill="#ffd56b"/>
  <!-- shelf -->
  <rect x="1380" y="120" width="460" height="560" rx="18" fill="url(#wood)" stroke="{LINE}" stroke-width="8"/>
  <rect x="1410" y="150" width="400" height="240" rx="10" fill="#b9713f" opacity="0.55"/>
  <rect x="1410" y="410" width="400" height="240" rx="10" fill="#b9713f" opacity="0.55"/>
  <rect x="1395" y="380" width="430" height="26" rx="8" fill="#e9a96c" stroke="{LINE}" stroke-width="5"/>
  <rect x="1395" y="640" width="430" height="26" rx="8" fill="#e9a96c" stroke="{LINE}" stroke-width="5"/>
  <g stroke="{LINE}" stroke-width="4"><rect x="1700" y="250" width="34" height="130" rx="5" fill="#7bb6ff"/>
  <rect x="1738" y="270" width="30" height="110" rx="5" fill="#ff8fa8"/><rect x="1772" y="236" width="30" height="144" rx="5" fill="#ffd56b"/></g>
  <!-- lamp -->
  <path d="M1220,980 h120 l-20,-24 h-80 z" fill="#c9844c" stroke="{LINE}" stroke-width="5"/>
  <rect x="1272" y="620" width="16" height="340" fill="#c9844c" stroke="{LINE}" stroke-width="4"/>
  <path d="M1190,630 L1230,500 H1330 L1370,630 Z" fill="url(#lamp)" stroke="{LINE}" stroke-width="6"/>
  <!-- rug -->
  <ellipse cx="820" cy="930" rx="420" ry="110" fill="url(#rug)" stroke="#e08a3c" stroke-width="8"/>
  <ellipse cx="820" cy="930" rx="330" ry="78" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="18 14" opacity="0.8"/>
  <!-- sofa -->
  <rect x="80" y="540" width="560" height="200" rx="60" fill="url(#sofa)" stroke="{LINE}" stroke-width="8"/>
  <rect x="60" y="660" width="600" height="170" rx="40" fill="url(#sofa)" stroke="{LINE}" stroke-width="8"/>
  <rect x="30" y="600" width="90" height="240" rx="40" fill="#6fbdb4" stroke="{LINE}" stroke-width="8"/>
  <rect x="600" y="600" width="90" height="240" rx="40" fill="#6fbdb4" stroke="{LINE}" stroke-width="8"/>
  <path d="M340,670 V820" stroke="{LINE}" stroke-width="5" opacity="0.5"/>
  <rect x="90" y="830" width="30" height="50" rx="8" fill="#a9663a" stroke="{LINE}" stroke-width="5"/>
  <rect x="600" y="830" width="30" height="50" rx="8" fill="#a9663a" stroke="{LINE}" stroke-width="5"/>
  <circle cx="480" cy="620" r="46" fill="#ffd56b" stroke="{LINE}" stroke-width="6"/>
  <!-- table -->
  <rect x="780" y="640" width="520" height="44" rx="16" fill="url(#table)" stroke="{LINE}" stroke-width="8"/>
  <rect x="820" y="680" width="34" height="200" rx="10" fill="#a9663a" stroke="{LINE}" stroke-width="6"/>
  <rect x="1226" y="680" width="34" height="200" rx="10" fill="#a9663a" stroke="{LINE}" stroke-width="6"/>
  <!-- plant -->
  <path d="M1700,1010 l-20,-110 h140 l-20,110 z" fill="#e77f55" stroke="{LINE}" stroke-width="6"/>
  <g fill="#6cc26a" stroke="#2f7a3a" stroke-width="5"><path d="M1750,900 q-80,-90 -40,-190 q50,80 40,190z"/>
  <path d="M1750,900 q60,-120 130,-150 q-10,110 -130,150z"/><path d="M1750,900 q-10,-140 30,-220 q40,110 -30,220z"/></g>"""
    return svg(1920, 1080, body, defs, "a cosy playroom where the things hide")


ITEMS = {}


def item(name, defs, body):
    ITEMS[name] = svg(200, 200, body, defs)


item("teddy", rad("fur", "#e6b07a", "#b07440"), f"""  <g stroke="{LINE}" stroke-width="6">
  <circle cx="58" cy="48" r="24" fill="url(#fur)"/><circle cx="142" cy="48" r="24" fill="url(#fur)"/>
  <ellipse cx="100" cy="146" rx="56" ry="46" fill="url(#fur)"/>
  <circle cx="100" cy="80" r="52" fill="url(#fur)"/>
  <circle cx="46" cy="150" r="18" fill="url(#fur)"/><circle cx="154" cy="150" r="18" fill="url(#fur)"/></g>
  <circle cx="58" cy="48" r="11" fill="#f6c6a0"/><circle cx="142" cy="48" r="11" fill="#f6c6a0"/>
  <ellipse cx="100" cy="98" rx="24" ry="18" fill="#f6dcc0" stroke="{LINE}" stroke-width="4"/>
  <ellipse cx="100" cy="90" rx="9" ry="6" fill="{LINE}"/><path d="M92,104 q8,8 16,0" fill="none" stroke="{LINE}" stroke-width="4" stroke-linecap="round"/>
  <circle cx="80" cy="72" r="7" fill="{LINE}"/><circle cx="120" cy="72" r="7" fill="{LINE}"/>
  <circle cx="82" cy="70" r="2.5" fill="#fff"/><circle cx="122" cy="70" r="2.5" fill="#fff"/>
  <circle cx="70" cy="94" r="7" fill="#ff9fb4" opacity="0.7"/><circle cx="130" cy="94" r="7" fill="#ff9fb4" opacity="0.7"/>
  <path d="M76,128 l24,10 l24,-10 l-6,18 l-18,-4 l-18,4z" fill="#ff6f8f" stroke="{LINE}" stroke-width="4"/>""")

item("ball", rad("ballg", "#fff0f4", "#ff6f8f"), f"""  <circle cx="100" cy="104" r="78" fill="url(#ballg)" stroke="{LINE}" stroke-width="7"/>
  <path d="M28,80 Q100,130 172,80" fill="none" stroke="#ffd56b" stroke-width="18"/>
  <path d="M40,146 Q100,100 160,146" fill="none" stroke="#7bb6ff" stroke-width="16"/>
  <circle cx="100" cy="104" r="78" fill="none" stroke="{LINE}" stroke-width="7"/>{shine(72, 62, 18, 10)}""")

item("book", lin("cover", "#8fc8ff", "#4b8fe0"), f"""  <path d="M30,40 h120 a14,14 0 0 1 14,14 v112 h-120 a14,14 0 0 1 -14,-14z" fill="url(#cover)" stroke="{LINE}" stroke-width="7"/>
  <path d="M44,166 h120 v10 h-118 a10,10 0 0 1 -10,-10z" fill="#fffaf0" stroke="{LINE}" stroke-width="5"/>
  <rect x="40" y="40" width="18" height="126" fill="#3a70c0" opacity="0.6"/>
  <path d="M110,72 l8,16 l18,3 l-13,12 l3,18 l-16,-9 l-16,9 l3,-18 l-13,-12 l18,-3z" fill="#ffe066" stroke="{LINE}" stroke-width="4"/>""")

item("apple", rad("appleg", "#ff9c8c", "#e0303c"), f"""  <path d="M100,58 C60,30 20,60 28,112 C36,162 72,186 100,172 C128,186 164,162 172,112 C180,60 140,30 100,58Z" fill="url(#appleg)" stroke="{LINE}" stroke-width="7"/>
  <path d="M100,60 Q96,36 108,20" fill="none" stroke="#7a4a2a" stroke-width="8" stroke-linecap="round"/>
  <path d="M108,36 Q140,14 160,34 Q132,54 108,36Z" fill="#7fd06a" stroke="#2f7a3a" stroke-width="5"/>{shine(62, 86, 14, 22)}""")

item("teacup", lin("cupg", "#ffffff", "#cfe8ff"), f"""  <ellipse cx="100" cy="168" rx="74" ry="16" fill="#e0f0ff" stroke="{LINE}" stroke-width="6"/>
  <path d="M150,92 a28,28 0 1 1 0,50" fill="none" stroke="{LINE}" stroke-width="16"/>
  <path d="M150,92 a28,28 0 1 1 0,50" fill="none" stroke="#ffffff" stroke-width="7"/>
  <path d="M36,74 h128 l-10,66 a40,30 0 0 1 -36,24 h-36 a40,30 0 0 1 -36,-24z" fill="url(#cupg)" stroke="{LINE}" stroke-width="7"/>
  <ellipse cx="100" cy="76" rx="62" ry="12" fill="#c98a52" stroke="{LINE}" stroke-width="5"/>
  <g fill="#ff8fa8"><circle cx="76" cy="112" r="9"/><circle cx="100" cy="120" r="9"/><circle cx="124" cy="112" r="9"/></g>
  <path d="M80,56 q-10,-16 0,-30 M108,52 q-10,-16 0,-30" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.9"/>""")

item("clock", rad("clockg", "#fffaf0", "#ffe3b0", 0.5, 0.45), f"""  <circle cx="52" cy="40" r="22" fill="#ffb347" stroke="{LINE}" stroke-width="6"/><circle cx="148" cy="40" r="22" fill="#ffb347" stroke="{LINE}" stroke-width="6"/>
  <path d="M58,170 l-16,18 M142,170 l16,18" stroke="{LINE}" stroke-width="10" stroke-linecap="round"/>
  <circle cx="100" cy="108" r="72" fill="#ff8a5c" stroke="{LINE}" stroke-width="7"/>
  <circle cx="100" cy="108" r="56" fill="url(#clockg)" stroke="{LINE}" stroke-width="5"/>
  <g fill="{LINE}"><circle cx="100" cy="62" r="5"/><circle cx="146" cy="108" r="5"/><circle cx="100" cy="154" r="5"/><circle cx="54" cy="108" r="5"/></g>
  <path d="M100,108 V76 M100,108 L124,120" stroke="{LINE}" stroke-width="7" stroke-linecap="round"/><circle cx="100" cy="108" r="7" fill="#ff6f8f"/>""")

item("wand", lin("gold", "#fff27a", "#ffa928"), f"""  <path d="M52,176 L118,86" stroke="{LINE}" stroke-width="20" stroke-linecap="round"/>
  <path d="M52,176 L118,86" stroke="#b07cff" stroke-width="11" stroke-linecap="round"/>
  <path d="M136,22 l14,30 l32,4 l-24,22 l7,32 l-29,-16 l-29,16 l7,-32 l-24,-22 l32,-4z" fill="url(#gold)" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>
  <g fill="#ffffff"><circle cx="40" cy="60" r="6"/><circle cx="176" cy="140" r="5"/><circle cx="70" cy="110" r="4"/></g>{shine(128, 58, 8, 5)}""")

item("shoe", lin("shoeg", "#ff9fd0", "#e0559c"), f"""  <path d="M30,90 Q30,60 60,60 L96,66 Q104,104 150,112 Q180,118 178,148 L178,160 L30,160Z" fill="url(#shoeg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M26,160 H182 V172 a8,8 0 0 1 -8,8 H34 a8,8 0 0 1 -8,-8Z" fill="#ffffff" stroke="{LINE}" stroke-width="6"/>
  <g stroke="#ffffff" stroke-width="6" stroke-linecap="round"><path d="M84,80 l24,10"/><path d="M92,98 l24,8"/></g>
  <circle cx="150" cy="136" r="10" fill="#ffe066" stroke="{LINE}" stroke-width="4"/>{shine(56, 78, 12, 7)}""")

item("hat", lin("hatg", "#8f7cff", "#5a46d8"), f"""  <ellipse cx="100" cy="156" rx="86" ry="24" fill="#6a56e8" stroke="{LINE}" stroke-width="7"/>
  <path d="M52,152 Q60,60 100,22 Q140,60 148,152Z" fill="url(#hatg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M56,128 Q100,146 144,128 L148,150 Q100,168 52,150Z" fill="#ffd56b" stroke="{LINE}" stroke-width="5"/>
  <g fill="#ffe066" stroke="{LINE}" stroke-width="3"><path d="M92,70 l5,10 l11,2 l-8,7 l2,11 l-10,-6 l-10,6 l2,-11 l-8,-7 l11,-2z"/></g>
  <circle cx="120" cy="104" r="5" fill="#ffffff"/><circle cx="78" cy="110" r="4" fill="#ffffff"/>""")

item("umbrella", lin("umbg", "#7fe0c8", "#2fae8f"), f"""  <path d="M100,100 V166 a16,16 0 0 1 -32,0" fill="none" stroke="{LINE}" stroke-width="14" stroke-linecap="round"/>
  <path d="M100,100 V166 a16,16 0 0 1 -32,0" fill="none" stroke="#c9844c" stroke-width="6" stroke-linecap="round"/>
  <path d="M20,104 Q24,30 100,26 Q176,30 180,104 Q160,88 140,104 Q120,88 100,104 Q80,88 60,104 Q40,88 20,104Z" fill="url(#umbg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M100,26 Q80,60 60,104 M100,26 Q120,60 140,104" fill="none" stroke="{LINE}" stroke-width="4" opacity="0.6"/>
  <circle cx="100" cy="22" r="7" fill="#ffd56b" stroke="{LINE}" stroke-width="4"/>{shine(58, 58, 16, 8)}""")

item("key", lin("keyg", "#fff27a", "#f0a020"), f"""  <circle cx="62" cy="100" r="42" fill="url(#keyg)" stroke="{LINE}" stroke-width="7"/>
  <circle cx="62" cy="100" r="16" fill="#fff3df" stroke="{LINE}" stroke-width="5"/>
  <path d="M100,92 H178 V108 H100Z" fill="url(#keyg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M150,108 v22 h14 v-22 M126,108 v16 h14 v-16" fill="url(#keyg)" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M46,80 q8,-8 18,-6" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>""")

item("candle", lin("wax", "#ffffff", "#ffd0dc"), f"""  <ellipse cx="100" cy="172" rx="62" ry="16" fill="#ffd56b" stroke="{LINE}" stroke-width="6"/>
  <rect x="70" y="78" width="60" height="94" rx="10" fill="url(#wax)" stroke="{LINE}" stroke-width="7"/>
  <path d="M76,96 q10,14 20,0 q10,14 20,0" fill="none" stroke="#ff8fa8" stroke-width="6" stroke-linecap="round"/>
  <path d="M100,78 V62" stroke="{LINE}" stroke-width="5"/>
  <path d="M100,14 Q124,44 112,60 Q100,70 88,60 Q76,44 100,14Z" fill="#ffb347" stroke="#e0702a" stroke-width="4"/>
  <path d="M100,34 Q110,50 104,58 Q100,62 96,58 Q90,50 100,34Z" fill="#fff6a0"/>""")

item("duck", lin("duckg", "#fff27a", "#ffc21a"), f"""  <path d="M30,120 Q34,176 104,176 Q172,176 172,128 Q150,140 128,126 Q150,100 136,74 Q120,46 90,54 Q64,62 66,96 Q70,110 80,118 Q54,126 30,120Z" fill="url(#duckg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M132,86 Q170,84 178,98 Q160,112 134,104Z" fill="#ff8a3c" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="110" cy="80" r="7" fill="{LINE}"/><circle cx="112" cy="78" r="2.5" fill="#ffffff"/>
  <path d="M76,142 Q100,160 128,144" fill="none" stroke="#e0a010" stroke-width="6" stroke-linecap="round"/>{shine(86, 70, 10, 6)}""")

item("flowerpot", lin("potg", "#ff9c6c", "#d0603a"), f"""  <path d="M100,120 V60" stroke="#2f7a3a" stroke-width="8"/>
  <path d="M100,100 q-40,-6 -46,-30 q36,0 46,30z M100,110 q40,-6 46,-30 q-36,0 -46,30z" fill="#7fd06a" stroke="#2f7a3a" stroke-width="4"/>
  <g fill="#ff8fd0" stroke="{LINE}" stroke-width="4"><circle cx="100" cy="30" r="16"/><circle cx="126" cy="48" r="16"/><circle cx="116" cy="76" r="16"/><circle cx="84" cy="76" r="16"/><circle cx="74" cy="48" r="16"/></g>
  <circle cx="100" cy="54" r="14" fill="#ffe066" stroke="{LINE}" stroke-width="4"/>
  <path d="M46,118 H154 L140,184 H60Z" fill="url(#potg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <rect x="40" y="110" width="120" height="24" rx="8" fill="#ff9c6c" stroke="{LINE}" stroke-width="6"/>""")

item("car", lin("carg", "#8fd0ff", "#3a8fe0"), f"""  <path d="M24,134 V108 Q24,94 40,92 L62,90 L80,56 Q86,48 96,48 H136 Q146,48 152,58 L168,90 Q180,94 180,110 V134Z" fill="url(#carg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M88,62 H118 V90 H74Z M126,62 H144 L156,90 H126Z" fill="#e8f8ff" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>
  <g stroke="{LINE}" stroke-width="7"><circle cx="60" cy="140" r="22" fill="#4a4a5a"/><circle cx="146" cy="140" r="22" fill="#4a4a5a"/></g>
  <circle cx="60" cy="140" r="8" fill="#d0d0e0"/><circle cx="146" cy="140" r="8" fill="#d0d0e0"/>
  <rect x="166" y="104" width="14" height="12" rx="4" fill="#ffe066" stroke="{LINE}" stroke-width="4"/>""")

item("kite", lin("kiteg", "#ffb0c8", "#ff6f8f", 1, 1), f"""  <path d="M96,14 L160,76 L96,150 L40,76Z" fill="url(#kiteg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M96,14 V150 M40,76 H160" stroke="{LINE}" stroke-width="4" opacity="0.7"/>
  <path d="M96,14 L160,76 L96,76Z" fill="#ffe066" opacity="0.7"/>
  <path d="M96,150 Q80,166 100,176 Q120,186 104,196" fill="none" stroke="{LINE}" stroke-width="4"/>
  <g fill="#7bb6ff" stroke="{LINE}" stroke-width="3"><path d="M86,162 l10,4 l-10,6z"/><path d="M110,182 l-10,4 l10,6z"/></g>""")


def bar():
    defs = lin("bar", "#fffaf0", "#ffe6c6")
    return svg(1800, 190, f"""  <rect x="6" y="6" width="1788" height="178" rx="60" fill="url(#bar)" stroke="{LINE}" stroke-width="10"/>
  <rect x="30" y="22" width="1740" height="30" rx="15" fill="#ffffff" opacity="0.6"/>""", defs, "the bar of things to find")


def slot():
    return svg(170, 170, f"""  <circle cx="85" cy="85" r="78" fill="#fff3df" stroke="#e9b27a" stroke-width="7" stroke-dasharray="16 10"/>""")


def preview_bg():
    defs = "\n".join([lin("night", "#3b2a7a", "#7a5ac8"), rad("moon", "#fffbe0", "#ffe07a")])
    stars = "".join(f'<path d="M{x},{y} l6,14 l15,2 l-11,10 l3,15 l-13,-8 l-13,8 l3,-15 l-11,-10 l15,-2z" fill="#fff6b0" opacity="0.9"/>'
                    for x, y in ((200, 120), (460, 260), (760, 90), (1180, 200), (1500, 110), (1760, 300), (340, 520),
                                 (1640, 560), (1100, 800)))
    return svg(1920, 1080, f"""  <rect width="1920" height="1080" fill="url(#night)"/>{stars}
  <circle cx="1560" cy="250" r="110" fill="url(#moon)" stroke="#f5c94e" stroke-width="8"/>
  <path d="M0,900 Q300,780 620,880 T1240,860 T1920,840 V1080 H0Z" fill="#5a3fa8" stroke="#2a1a5a" stroke-width="6"/>
  <path d="M0,980 Q420,880 860,960 T1920,940 V1080 H0Z" fill="#452f8c"/>
  <rect x="360" y="300" width="1200" height="470" rx="60" fill="#ffffff" opacity="0.16" stroke="#ffffff" stroke-width="6"/>""",
               defs, "the preview: a starry night over the hills")


def files():
    """{file name: SVG text} of the chapter's art."""
    out = {"room.svg": room(), "bar.svg": bar(), "slot.svg": slot(), "preview_bg.svg": preview_bg()}
    out.update({f"item_{k}.svg": v for k, v in ITEMS.items()})
    return out
