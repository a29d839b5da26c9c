"""SVG art of the dress-up scene: the heroine's base body and every garment, each drawn on
the body's 500 x 1000 canvas so that it fits the pose, and the icons (the same drawing
with a view box around the garment)."""

W, H = 500, 1000
INK = "#5a2e22"       # outline of skin and hair
SKIN = "url(#skin)"


def svg(body, view=(0, 0, W, H), size=None, defs=""):
    x, y, w, h = view
    sw, sh = size or (w, h)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{sw}" height="{sh}" '
            f'viewBox="{x} {y} {w} {h}">\n<defs>{SKIN_DEFS}{defs}</defs>\n{body}\n</svg>\n')


SKIN_DEFS = """
<linearGradient id="skin" x1="0" y1="0" x2="1" y2="0">
  <stop offset="0" stop-color="#ffe4d0"/><stop offset="1" stop-color="#ffc9a8"/></linearGradient>
<radialGradient id="face" cx="0.5" cy="0.45" r="0.6">
  <stop offset="0" stop-color="#fff0e4"/><stop offset="1" stop-color="#ffd5b8"/></radialGradient>
<radialGradient id="iris" cx="0.5" cy="0.6" r="0.6">
  <stop offset="0" stop-color="#a0622e"/><stop offset="1" stop-color="#4a2414"/></radialGradient>
"""


def grad(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
            f'stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')


def base_body():
    """The heroine in a white vest and pale shorts, arms at her sides, barefoot."""
    arm = lambda d: (f'<path d="{d}" stroke="{INK}" stroke-width="46" fill="none" stroke-linecap="round"/>'
                     f'<path d="{d}" stroke="{SKIN}" stroke-width="34" fill="none" stroke-linecap="round"/>')
    body = f"""
<ellipse cx="250" cy="984" rx="130" ry="14" fill="#4a2a3a" opacity="0.18"/>
<g stroke="{INK}" stroke-width="6" stroke-linejoin="round" fill="{SKIN}">
  <rect x="204" y="560" width="38" height="390" rx="16"/>
  <rect x="258" y="560" width="38" height="390" rx="16"/>
  <path d="M204,930 Q180,940 178,962 Q180,980 210,980 L240,980 Q246,960 242,930 Z"/>
  <path d="M296,930 Q320,940 322,962 Q320,980 290,980 L260,980 Q254,960 258,930 Z"/>
</g>
{arm("M186,412 Q160,500 152,590")}
{arm("M314,412 Q340,500 348,590")}
<g fill="{SKIN}" stroke="{INK}" stroke-width="6">
  <circle cx="151" cy="606" r="22"/><circle cx="349" cy="606" r="22"/></g>
<path d="M186,392 Q250,374 314,392 L318,470 Q312,530 316,566 L184,566 Q188,530 182,470 Z"
      fill="{SKIN}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M200,400 Q250,420 300,400 L306,520 Q250,532 194,520 Z" fill="#ffffff" stroke="#c9b6c8"
      stroke-width="5" stroke-linejoin="round"/>
<path d="M190,520 Q250,534 310,520 L314,600 L256,604 L250,580 L244,604 L186,600 Z"
      fill="#dff1ff" stroke="#8fb3cc" stroke-width="5" stroke-linejoin="round"/>
<rect x="230" y="336" width="40" height="60" rx="12" fill="#ffc9a8" stroke="{INK}" stroke-width="6"/>
<ellipse cx="131" cy="262" rx="16" ry="24" fill="{SKIN}" stroke="{INK}" stroke-width="5"/>
<ellipse cx="369" cy="262" rx="16" ry="24" fill="{SKIN}" stroke="{INK}" stroke-width="5"/>
<ellipse cx="250" cy="238" rx="120" ry="118" fill="url(#face)" stroke="{INK}" stroke-width="6"/>
<ellipse cx="172" cy="284" rx="22" ry="13" fill="#ff8fa8" opacity="0.55"/>
<ellipse cx="328" cy="284" rx="22" ry="13" fill="#ff8fa8" opacity="0.55"/>
<g>
  <ellipse cx="200" cy="250" rx="25" ry="32" fill="#ffffff" stroke="#3a1e14" stroke-width="4"/>
  <ellipse cx="202" cy="256" rx="20" ry="26" fill="url(#iris)"/>
  <ellipse cx="202" cy="258" rx="10" ry="13" fill="#2a140c"/>
  <circle cx="194" cy="244" r="8" fill="#ffffff"/><circle cx="210" cy="268" r="4" fill="#ffffff"/>
  <ellipse cx="300" cy="250" rx="25" ry="32" fill="#ffffff" stroke="#3a1e14" stroke-width="4"/>
  <ellipse cx="298" cy="256" rx="20" ry="26" fill="url(#iris)"/>
  <ellipse cx="298" cy="258" rx="10" ry="13" fill="#2a140c"/>
  <circle cx="290" cy="244" r="8" fill="#ffffff"/><circle cx="306" cy="268" r="4" fill="#ffffff"/>
</g>
<g fill="none" stroke="#3a1e14" stroke-width="7" stroke-linecap="round">
  <path d="M174,238 Q200,210 226,236"/><path d="M177,234 L164,226"/><path d="M184,224 L176,212"/>
  <path d="M326,238 Q300,210 274,236"/><path d="M323,234 L336,226"/><path d="M316,224 L324,212"/>
</g>
<g fill="none" stroke="#7a3f2c" stroke-width="5" stroke-linecap="round">
  <path d="M176,198 Q196,188 218,196"/><path d="M324,198 Q304,188 282,196"/></g>
<path d="M246,280 Q250,286 254,280" fill="none" stroke="#d4876a" stroke-width="4" stroke-linecap="round"/>
<path d="M224,300 Q250,336 276,300 Q250,308 224,300 Z" fill="#c2384f" stroke="#7a2a2a" stroke-width="4" stroke-linejoin="round"/>
<path d="M236,318 Q250,310 264,318 Q250,330 236,318 Z" fill="#ff8a9a"/>
"""
    return svg(body)


# ---- Hair: a back part (behind the body) and a front part (over the head) ----------------

HAIRS = [  # (name, light, dark, back style, fringe style)
    ("chestnut", "#b8683c", "#7a3e22", "long", "side"),
    ("black", "#4a4058", "#231c2e", "bob", "straight"),
    ("blonde", "#ffd66e", "#d99a2b", "twintails", "side"),
    ("ginger", "#ff9b54", "#c2561f", "ponytail", "straight"),
    ("pink", "#ffa6cf", "#e0609c", "curly", "curly"),
    ("lilac", "#c6a6ff", "#8a63d6", "bun", "side"),
    ("mint", "#8fe3c8", "#3fae8c", "braids", "straight"),
    ("silver", "#e4e8f5", "#9aa3c2", "wavy", "curly"),
]


def hair_back(style, gid):
    fill = f'fill="url(#{gid})" stroke="#4a2414" stroke-width="6" stroke-linejoin="round"'
    shapes = {
        "long": f'<path d="M250,90 C128,90 92,190 100,300 C106,390 84,470 112,528 C140,566 184,540 196,500 L304,500 C316,540 360,566 388,528 C416,470 394,390 400,300 C408,190 372,90 250,90 Z" {fill}/>',
        "bob": f'<path d="M250,96 C136,96 104,190 112,290 C116,340 118,372 150,380 L350,380 C382,372 384,340 388,290 C396,190 364,96 250,96 Z" {fill}/>',
        "twintails": (f'<path d="M250,100 C150,100 118,180 124,260 L376,260 C382,180 350,100 250,100 Z" {fill}/>'
                      f'<path d="M128,170 C60,200 50,330 70,430 C80,480 110,470 112,430 C118,360 130,280 150,220 Z" {fill}/>'
                      f'<path d="M372,170 C440,200 450,330 430,430 C420,480 390,470 388,430 C382,360 370,280 350,220 Z" {fill}/>'),
        "ponytail": (f'<path d="M250,100 C150,100 118,180 124,270 L376,270 C382,180 350,100 250,100 Z" {fill}/>'
                     f'<path d="M350,120 C430,110 460,200 440,300 C430,380 400,440 410,500 C370,470 372,400 380,330 C388,260 384,200 340,160 Z" {fill}/>'),
        "curly": ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" {fill}/>' for x, y, r in
                         [(150, 170, 60), (350, 170, 60), (250, 120, 70), (118, 260, 56), (382, 260, 56),
                          (128, 350, 50), (372, 350, 50), (160, 420, 44), (340, 420, 44)]),
        "bun": (f'<circle cx="250" cy="82" r="62" {fill}/>'
                f'<path d="M250,100 C140,100 110,190 118,300 L382,300 C390,190 360,100 250,100 Z" {fill}/>'),
        "braids": (f'<path d="M250,100 C150,100 118,180 124,270 L376,270 C382,180 350,100 250,100 Z" {fill}/>'
                   + ''.join(f'<ellipse cx="{x}" cy="{y}" rx="26" ry="30" {fill}/>'
                             for x in (122, 378) for y in (280, 330, 380, 430, 480))),
        "wavy": f'<path d="M250,92 C128,92 96,190 104,300 C92,360 120,400 100,450 C96,500 130,540 170,520 C190,540 230,530 250,510 C270,530 310,540 330,520 C370,540 404,500 400,450 C380,400 408,360 396,300 C404,190 372,92 250,92 Z" {fill}/>',
    }
    return shapes[style]


def hair_front(style, gid, light):
    fill = f'fill="url(#{gid})" stroke="#4a2414" stroke-width="6" stroke-linejoin="round"'
    top = ('<path d="M130,252 C120,150 176,100 250,100 C324,100 380,150 370,252 '
           'C360,214 346,188 322,172 C322,198 300,212 276,208 C286,194 288,178 282,162 '
           'C262,192 222,208 186,202 C200,192 206,178 206,166 C176,184 150,208 130,252 Z" ' + fill + '/>')
    if style == "straight":
        top = ('<path d="M130,252 C118,150 176,100 250,100 C324,100 382,150 370,252 '
               'L350,210 L330,236 L312,196 L290,226 L270,192 L250,224 L230,192 L210,226 '
               'L188,196 L170,236 L150,210 Z" ' + fill + '/>')
    elif style == "curly":
        top = ''.join(f'<circle cx="{x}" cy="{y}" r="{r}" {fill}/>' for x, y, r in
                      [(160, 180, 40), (205, 150, 44), (250, 140, 46), (295, 150, 44), (340, 180, 40),
                       (140, 230, 30), (360, 230, 30)])
    locks = (f'<path d="M134,238 C112,290 114,350 132,392 C140,408 160,404 158,388 C150,392 144,384 148,370 C156,330 156,290 150,262 Z" {fill}/>'
             f'<path d="M366,238 C388,290 386,350 368,392 C360,408 340,404 342,388 C350,392 356,384 352,370 C344,330 344,290 350,262 Z" {fill}/>')
    shine = f'<path d="M180,136 Q214,114 256,116" fill="none" stroke="#ffffff" stroke-width="9" stroke-linecap="round" opacity="0.45"/>'
    return top + (locks if style != "curly" else "") + shine


def hair_art(index):
    name, light, dark, back, front = HAIRS[index]
    gid = f"hair{index}"
    defs = grad(gid, light, dark)
    back_svg = svg(hair_back(back, gid), defs=defs)
    front_svg = svg(hair_front(front, gid, light), defs=defs)
    icon = svg(hair_back(back, gid) + hair_front(front, gid, light), view=(40, 20, 420, 520),
               size=(210, 260), defs=defs)
    return back_svg, front_svg, icon


# ---- Clothes ---------------------------------------------------------------------------

TOPS = [  # (colour, dark, sleeves, trim)
    ("#ff9fc8", "#d6528f", "short", "heart"),
    ("#ffd45e", "#d69a1c", "long", "pocket"),
    ("#8cc8ff", "#3f86d6", "short", "sailor"),
    ("#98e6c0", "#3aa87a", "long", "stripes"),
    ("#c9a6ff", "#7d55d6", "short", "star"),
]


def top_body(colour, dark, sleeves, trim, gid):
    out = f'stroke="{dark}" stroke-width="6" stroke-linejoin="round"'
    parts = []
    if sleeves == "long":
        for d in ("M186,412 Q160,500 154,576", "M314,412 Q340,500 346,576"):
            parts.append(f'<path d="{d}" stroke="{dark}" stroke-width="54" fill="none" stroke-linecap="round"/>')
            parts.append(f'<path d="{d}" stroke="{colour}" stroke-width="42" fill="none" stroke-linecap="round"/>')
    parts.append(f'<path d="M184,392 Q250,372 316,392 L324,470 Q318,540 326,590 Q250,606 174,590 Q182,540 176,470 Z" fill="url(#{gid})" {out}/>')
    if sleeves == "short":
        parts.append(f'<ellipse cx="186" cy="418" rx="36" ry="34" fill="url(#{gid})" {out}/>')
        parts.append(f'<ellipse cx="314" cy="418" rx="36" ry="34" fill="url(#{gid})" {out}/>')
    parts.append(f'<path d="M222,390 Q250,414 278,390" fill="none" stroke="{dark}" stroke-width="6" stroke-linecap="round"/>')
    if trim == "heart":
        parts.append('<path d="M250,500 C230,480 214,470 222,452 C230,438 246,444 250,456 C254,444 270,438 278,452 C286,470 270,480 250,500 Z" fill="#ffffff" stroke="#d6528f" stroke-width="4"/>')
    elif trim == "pocket":
        parts.append(f'<rect x="214" y="500" width="72" height="50" rx="12" fill="#fff3c4" {out}/>')
    elif trim == "sailor":
        parts.append('<path d="M206,392 L250,452 L294,392 L318,400 L300,450 L250,470 L200,450 L182,400 Z" fill="#ffffff" stroke="#3f86d6" stroke-width="5" stroke-linejoin="round"/>')
        parts.append('<path d="M250,452 L236,490 L250,480 L264,490 Z" fill="#ff5a6e"/>')
    elif trim == "stripes":
        parts += [f'<path d="M180,{y} Q250,{y + 10} 320,{y}" fill="none" stroke="#ffffff" stroke-width="10" opacity="0.8"/>' for y in (450, 500, 550)]
    elif trim == "star":
        parts.append('<path d="M250,470 l12,24 26,4 -19,18 5,26 -24,-13 -24,13 5,-26 -19,-18 26,-4 Z" fill="#ffe066" stroke="#c2741a" stroke-width="4" stroke-linejoin="round"/>')
    return "".join(parts)


PANTS = [  # (colour, dark, length)
    ("#6f9ce8", "#34589e", 930),
    ("#ff9b8a", "#c85a4a", 700),
    ("#b6e36a", "#6e9e2a", 820),
    ("#a48cff", "#5f47b8", 930),
]


def pants_body(colour, dark, length, gid):
    out = f'fill="url(#{gid})" stroke="{dark}" stroke-width="6" stroke-linejoin="round"'
    return (f'<path d="M186,560 L314,560 L318,{length} L262,{length} L252,640 L248,640 L238,{length} L182,{length} Z" {out}/>'
            f'<rect x="186" y="556" width="128" height="24" rx="8" fill="{dark}" opacity="0.35"/>'
            f'<path d="M200,{length - 16} L236,{length - 16} M264,{length - 16} L300,{length - 16}" stroke="#ffffff" stroke-width="6" opacity="0.6"/>')


SHOES = [  # (colour, dark, style)
    ("#ff6f91", "#b8325a", "sneaker"),
    ("#8b5e3c", "#4f321d", "boot"),
    ("#ffd45e", "#c28e1a", "sandal"),
    ("#6fd0ff", "#2a86b8", "maryjane"),
]


def shoe_body(colour, dark, style):
    out = f'fill="{colour}" stroke="{dark}" stroke-width="6" stroke-linejoin="round"'
    top = 900 if style != "boot" else 820
    left = f'<path d="M200,{top} L244,{top} L246,962 Q246,986 222,986 L182,986 Q160,986 164,966 Q168,948 198,944 Z" {out}/>'
    right = f'<path d="M300,{top} L256,{top} L254,962 Q254,986 278,986 L318,986 Q340,986 336,966 Q332,948 302,944 Z" {out}/>'
    extra = ""
    if style == "sneaker":
        extra = '<path d="M166,972 L246,972 M254,972 L334,972" stroke="#ffffff" stroke-width="8"/>'
    elif style == "sandal":
        extra = ''.join(f'<path d="M{x},918 L{x + 40},940" stroke="{dark}" stroke-width="6"/>' for x in (202, 258))
    elif style == "maryjane":
        extra = '<path d="M200,930 L246,930 M254,930 L300,930" stroke="#ffffff" stroke-width="7"/><circle cx="236" cy="930" r="6" fill="#ffe066"/><circle cx="264" cy="930" r="6" fill="#ffe066"/>'
    elif style == "boot":
        extra = '<path d="M200,840 L244,840 M256,840 L300,840" stroke="#ffe6c8" stroke-width="10"/>'
    return left + right + extra


DRESSES = [  # (colour, dark, decoration)
    ("#ffa6d4", "#c2407f", "hearts"),
    ("#7ec8ff", "#3478c2", "stars"),
    ("#ffe066", "#d09a10", "flower"),
    ("#c39bff", "#7046c9", "gown"),
]


def dress_body(colour, dark, decoration, gid):
    out = f'stroke="{dark}" stroke-width="6" stroke-linejoin="round"'
    hem = 870 if decoration == "gown" else 770
    parts = [f'<path d="M188,388 Q250,372 312,388 L322,500 C356,576 384,672 398,{hem} Q250,{hem + 34} 102,{hem} C116,672 144,576 178,500 Z" fill="url(#{gid})" {out}/>',
             f'<ellipse cx="188" cy="414" rx="38" ry="32" fill="url(#{gid})" {out}/>',
             f'<ellipse cx="312" cy="414" rx="38" ry="32" fill="url(#{gid})" {out}/>',
             f'<path d="M178,500 L322,500 L326,528 Q250,540 174,528 Z" fill="#ffffff" {out}/>',
             f'<path d="M102,{hem} Q250,{hem + 34} 398,{hem}" fill="none" stroke="#ffffff" stroke-width="12" opacity="0.8"/>']
    spots = [(200, 620), (300, 630), (170, 710), (330, 700), (250, 690)]
    if decoration == "hearts":
        parts += [f'<path d="M{x},{y + 14} c-10,-10 -18,-14 -14,-24 c4,-8 12,-4 14,2 c2,-6 10,-10 14,-2 c4,10 -4,14 -14,24 Z" fill="#ffffff"/>' for x, y in spots]
    elif decoration == "stars":
        parts += [f'<path d="M{x},{y - 14} l4,9 10,1 -7,7 2,10 -9,-5 -9,5 2,-10 -7,-7 10,-1 Z" fill="#ffe066"/>' for x, y in spots]
    elif decoration == "flower":
        parts += [''.join(f'<circle cx="{x + dx}" cy="{y + dy}" r="8" fill="#ffffff"/>' for dx, dy in ((0, -10), (10, 0), (0, 10), (-10, 0))) + f'<circle cx="{x}" cy="{y}" r="7" fill="#ff9b54"/>' for x, y in spots]
    else:
        parts.append(f'<path d="M250,540 L250,{hem + 10}" stroke="#ffffff" stroke-width="6" opacity="0.5"/>')
        parts += [f'<circle cx="{x}" cy="{y}" r="6" fill="#ffffff" opacity="0.9"/>' for x, y in spots]
    return "".join(parts)


NECKLACES = [  # (bead colour, pendant)
    ("#ffffff", "pearls"),
    ("#ffd45e", "heart"),
    ("#9ad8ff", "star"),
    ("#ff8fb8", "flowers"),
]


def necklace_body(colour, pendant):
    chain = '<path d="M212,392 Q250,452 288,392" fill="none" stroke="#c9a13a" stroke-width="4"/>'
    if pendant == "pearls":
        beads = []
        for k in range(11):
            t = k / 10
            x = (1 - t) ** 2 * 212 + 2 * (1 - t) * t * 250 + t * t * 288
            y = (1 - t) ** 2 * 392 + 2 * (1 - t) * t * 452 + t * t * 392
            beads.append(f'<circle cx="{x:.1f}" cy="{y:.1f}" r="8" fill="{colour}" stroke="#b8a8c8" stroke-width="3"/>')
        return "".join(beads)
    if pendant == "heart":
        return chain + f'<path d="M250,462 c-14,-12 -24,-18 -18,-30 c6,-10 16,-6 18,2 c2,-8 12,-12 18,-2 c6,12 -4,18 -18,30 Z" fill="{colour}" stroke="#b8860b" stroke-width="4"/>'
    if pendant == "star":
        return chain + f'<path d="M250,424 l8,16 18,2 -13,12 4,18 -17,-9 -17,9 4,-18 -13,-12 18,-2 Z" fill="{colour}" stroke="#2a86b8" stroke-width="4" stroke-linejoin="round"/>'
    return ''.join(f'<circle cx="{x}" cy="{y}" r="9" fill="{colour}" stroke="#c2407f" stroke-width="3"/><circle cx="{x}" cy="{y}" r="3" fill="#ffe066"/>'
                   for x, y in ((214, 398), (226, 418), (240, 430), (250, 434), (260, 430), (274, 418), (286, 398)))


EARRINGS = [  # (colour, shape)
    ("#ffe066", "star"),
    ("#ff8fb8", "heart"),
    ("#ffffff", "pearl"),
    ("#9ad8ff", "drop"),
]


def earring_body(colour, shape):
    out = []
    for x in (131, 369):
        out.append(f'<path d="M{x},284 L{x},298" stroke="#c9a13a" stroke-width="4"/>')
        if shape == "star":
            out.append(f'<path d="M{x},298 l5,10 11,1 -8,8 2,11 -10,-5 -10,5 2,-11 -8,-8 11,-1 Z" fill="{colour}" stroke="#c2741a" stroke-width="3" stroke-linejoin="round"/>')
        elif shape == "heart":
            out.append(f'<path d="M{x},326 c-10,-8 -16,-12 -12,-20 c4,-6 10,-4 12,1 c2,-5 8,-7 12,-1 c4,8 -2,12 -12,20 Z" fill="{colour}" stroke="#c2407f" stroke-width="3"/>')
        elif shape == "pearl":
            out.append(f'<circle cx="{x}" cy="308" r="10" fill="{colour}" stroke="#b8a8c8" stroke-width="3"/>')
        else:
            out.append(f'<path d="M{x},298 Q{x + 12},316 {x},328 Q{x - 12},316 {x},298 Z" fill="{colour}" stroke="#2a86b8" stroke-width="3"/>')
    return "".join(out)


EYESHADOWS = ["#ff8fb8", "#8ec5ff", "#c39bff", "#ffcf5c"]
EYESHADOW_BOX = (155, 200, 190, 44)  # x, y, width, height on the body's canvas


def eyeshadow_svg(colour):
    x0, y0, w, h = EYESHADOW_BOX
    lid = lambda cx: (f'<path d="M{cx - 30 - x0},{238 - y0} Q{cx - x0},{204 - y0} {cx + 30 - x0},{238 - y0} '
                      f'Q{cx - x0},{222 - y0} {cx - 30 - x0},{238 - y0} Z" fill="{colour}" opacity="0.85"/>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'{lid(200)}{lid(300)}</svg>\n')


def eyeshadow_icon(colour):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
            f'<circle cx="100" cy="100" r="84" fill="#fff6fb" stroke="#e7b6cf" stroke-width="8"/>'
            f'<circle cx="100" cy="100" r="62" fill="{colour}"/>'
            f'<path d="M64,80 Q84,56 112,60" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.7"/></svg>\n')


# ---- Room and interface -----------------------------------------------------------------

def room_bg():
    stripes = "".join(f'<rect x="{x}" y="0" width="60" height="760" fill="#ffe3ef"/>' for x in range(0, 1920, 120))
    bulbs = "".join(f'<circle cx="{x}" cy="{120 + 30 * ((x // 160) % 2)}" r="14" fill="#fff6b0" stroke="#e8c14a" stroke-width="4"/>'
                    for x in range(80, 1920, 160))
    return f"""<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080" viewBox="0 0 1920 1080">
<defs>
  <linearGradient id="floor" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#f7c9a6"/><stop offset="1" stop-color="#e8a57e"/></linearGradient>
  <radialGradient id="spot" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#ffffff" stop-opacity="0.75"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/></radialGradient>
  <linearGradient id="curtain" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#c85a9a"/><stop offset="0.5" stop-color="#f08cc0"/><stop offset="1" stop-color="#c85a9a"/></linearGradient>
</defs>
<rect width="1920" height="1080" fill="#fff1f6"/>
{stripes}
<path d="M0,40 Q480,110 960,40 Q1440,110 1920,40" fill="none" stroke="#e8c14a" stroke-width="4"/>
{bulbs}
<rect x="0" y="760" width="1920" height="320" fill="url(#floor)"/>
<rect x="0" y="752" width="1920" height="16" fill="#d98a6a"/>
<ellipse cx="660" cy="940" rx="420" ry="90" fill="#ffd2e6" stroke="#f29ac4" stroke-width="10"/>
<ellipse cx="660" cy="940" rx="340" ry="64" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="18 14"/>
<ellipse cx="660" cy="520" rx="420" ry="470" fill="url(#spot)"/>
<path d="M0,0 L170,0 Q150,380 220,760 L0,760 Z" fill="url(#curtain)"/>
<path d="M1920,0 L1750,0 Q1770,380 1700,760 L1920,760 Z" fill="url(#curtain)" opacity="0"/>
<g transform="translate(60,420)"><path d="M0,0 Q80,-30 160,0" fill="none" stroke="#e8c14a" stroke-width="10" stroke-linecap="round"/></g>
<g opacity="0.9">
  <path d="M1300,560 l10,22 24,3 -18,16 5,24 -21,-12 -21,12 5,-24 -18,-16 24,-3 Z" fill="#ffe066"/>
  <path d="M300,180 l7,15 16,2 -12,11 3,16 -14,-8 -14,8 3,-16 -12,-11 16,-2 Z" fill="#ffe066"/>
  <circle cx="1180" cy="220" r="10" fill="#ffffff"/><circle cx="420" cy="600" r="8" fill="#ffffff"/>
</g>
</svg>
"""


def panel(w, h, fill="#ffffff", stroke="#f3a6c8", r=40, opacity=0.94):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<rect x="6" y="6" width="{w - 12}" height="{h - 12}" rx="{r}" fill="{fill}" fill-opacity="{opacity}" '
            f'stroke="{stroke}" stroke-width="8"/></svg>\n')


def card():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="300" height="200" viewBox="0 0 300 200">'
            '<defs><linearGradient id="c" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#ffeaf4"/></linearGradient></defs>'
            '<rect x="6" y="10" width="288" height="184" rx="34" fill="#f6c3da"/>'
            '<rect x="6" y="4" width="288" height="180" rx="34" fill="url(#c)" stroke="#f3a6c8" stroke-width="6"/>'
            '<path d="M40,30 Q80,18 120,24" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/></svg>\n')


def round_button(colour="#ffffff", stroke="#f08cc0"):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">'
            '<circle cx="60" cy="64" r="52" fill="#e87fb0"/>'
            f'<circle cx="60" cy="58" r="52" fill="{colour}" stroke="{stroke}" stroke-width="6"/>'
            '<path d="M30,40 Q44,22 66,20" fill="none" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.8"/></svg>\n')


def clear_icon():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="200" height="200" viewBox="0 0 200 200">'
            '<circle cx="100" cy="100" r="70" fill="#ffffff" stroke="#ff7b9c" stroke-width="14"/>'
            '<path d="M52,148 L148,52" stroke="#ff7b9c" stroke-width="14" stroke-linecap="round"/></svg>\n')


def brush():
    """The brush without its tip: handle and ferrule (the tip is brush_tip, tinted)."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="100" height="260" viewBox="0 0 100 260">'
            '<rect x="38" y="80" width="24" height="170" rx="12" fill="#c39bff" stroke="#7046c9" stroke-width="5"/>'
            '<rect x="34" y="62" width="32" height="30" rx="6" fill="#e4e8f5" stroke="#9aa3c2" stroke-width="5"/></svg>\n')


# The tip's box in the brush picture (x, y, width, height).
BRUSH_TIP_BOX = (20, 4, 60, 64)


def brush_tip():
    """The brush's tip in white and greys, so that the colour it is drawn in shows."""
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="60" height="64" viewBox="20 4 60 64">'
            '<path d="M34,64 Q24,30 50,8 Q76,30 66,64 Z" fill="#ffffff" stroke="#6e6e6e" stroke-width="5" stroke-linejoin="round"/>'
            '<path d="M44,46 Q44,28 52,18" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/></svg>\n')


def hanger():
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">'
            '<path d="M60,26 Q74,26 74,38 Q74,48 60,52 L60,60 L16,88 Q10,96 20,96 L100,96 Q110,96 104,88 L60,60" '
            'fill="none" stroke="#c2407f" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/></svg>\n')


CATEGORY_ICONS = {
    "hair": '<path d="M60,14 C26,14 16,44 20,72 C22,92 16,104 26,108 L40,100 L40,56 Q60,44 80,56 L80,100 L94,108 C104,104 98,92 100,72 C104,44 94,14 60,14 Z" fill="#b8683c" stroke="#5a2e22" stroke-width="5"/>',
    "coat": '<path d="M40,20 L20,34 L10,58 L28,66 L34,52 L34,104 L86,104 L86,52 L92,66 L110,58 L100,34 L80,20 Q60,36 40,20 Z" fill="#ff9fc8" stroke="#d6528f" stroke-width="5" stroke-linejoin="round"/>',
    "dress": '<path d="M46,16 L74,16 L78,44 L100,104 L20,104 L42,44 Z" fill="#7ec8ff" stroke="#3478c2" stroke-width="5" stroke-linejoin="round"/><path d="M42,44 L78,44" stroke="#ffffff" stroke-width="6"/>',
    "pants": '<path d="M30,16 L90,16 L96,106 L70,106 L60,48 L50,106 L24,106 Z" fill="#6f9ce8" stroke="#34589e" stroke-width="5" stroke-linejoin="round"/>',
    "shoe": '<path d="M20,60 L56,60 L60,80 Q96,80 104,96 Q104,106 92,106 L22,106 Q14,106 16,94 Z" fill="#ff6f91" stroke="#b8325a" stroke-width="5" stroke-linejoin="round"/><path d="M18,98 L104,98" stroke="#ffffff" stroke-width="5"/>',
    "necklace": '<path d="M26,22 Q60,96 94,22" fill="none" stroke="#c9a13a" stroke-width="5"/><path d="M60,100 c-16,-12 -26,-18 -20,-32 c6,-10 16,-6 20,2 c4,-8 14,-12 20,-2 c6,14 -4,20 -20,32 Z" fill="#ffd45e" stroke="#b8860b" stroke-width="4"/>',
    "earring": '<path d="M60,14 L60,40" stroke="#c9a13a" stroke-width="5"/><path d="M60,40 l12,24 26,3 -19,18 5,26 -24,-13 -24,13 5,-26 -19,-18 26,-3 Z" fill="#ffe066" stroke="#c2741a" stroke-width="4" stroke-linejoin="round"/>',
    "eyeshadow": '<ellipse cx="60" cy="64" rx="48" ry="40" fill="#fff6fb" stroke="#e7b6cf" stroke-width="5"/><circle cx="40" cy="52" r="12" fill="#ff8fb8"/><circle cx="70" cy="46" r="12" fill="#8ec5ff"/><circle cx="84" cy="74" r="12" fill="#c39bff"/><circle cx="52" cy="82" r="12" fill="#ffcf5c"/>',
}


def category_icon(kind):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">'
            f'{CATEGORY_ICONS[kind]}</svg>\n')
