"""The SVG art of chapter 5 (the school garden and the prize wheel), written by make_chapter5.py
into content/art/chapter5/ beside the birds (make_chapter5_birds.py).

Two places (the garden and the school yard), the flower and its bed, the badge, the
principal, the prize wheel (stand, disc, pointer, spin button), six prizes and six eggs in
the birds' colours. Outlines are warm browns, like the start screen's heroine."""
import math

from svg_kit import lin, rad, svg

LINE = "#7a3f2c"
# The birds' main and light colours (make_chapter5_birds.py), for their eggs on the wheel.
BIRD_COLOURS = [("#ffcf33", "#fff4c2"), ("#6cc4f5", "#eaf7ff"), ("#ff9cc8", "#fff0f6"),
                ("#8fdc5a", "#f1fce4"), ("#b79af5", "#f6f0ff"), ("#ff8a5c", "#fff0e6")]
SEGMENT_COLOURS = ["#ff8fa3", "#fff1b8", "#7fd3ff", "#fff1b8", "#a6e67a", "#fff1b8",
                   "#ffb86b", "#fff1b8", "#c7a6ff", "#fff1b8", "#6fe0c8", "#fff1b8"]
WHEEL = 640           # the disc's canvas
WHEEL_R = 300         # its rim


def blossom(cx, cy, r, petal, centre="#ffd54a", n=5):
    """A flower head: `n` round petals about a centre."""
    out = []
    for k in range(n):
        a = 2 * math.pi * k / n
        out.append(f'<circle cx="{cx + r * 0.75 * math.cos(a):.1f}" cy="{cy + r * 0.75 * math.sin(a):.1f}" '
                   f'r="{r * 0.55:.1f}" fill="{petal}" stroke="{LINE}" stroke-width="{max(2, r / 12):.1f}"/>')
    out.append(f'<circle cx="{cx}" cy="{cy}" r="{r * 0.42:.1f}" fill="{centre}" stroke="{LINE}" '
               f'stroke-width="{max(2, r / 14):.1f}"/>')
    out.append(f'<circle cx="{cx - r * 0.12:.1f}" cy="{cy - r * 0.14:.1f}" r="{r * 0.12:.1f}" fill="#fff8d0"/>')
    return "\n".join(out)


def bush(cx, cy, w, h, a="#7fcf5a", b="#4f9e34"):
    return (f'<g stroke="{LINE}" stroke-width="4"><ellipse cx="{cx - w * 0.28}" cy="{cy}" rx="{w * 0.3}" ry="{h * 0.42}" fill="{b}"/>'
            f'<ellipse cx="{cx + w * 0.28}" cy="{cy}" rx="{w * 0.3}" ry="{h * 0.42}" fill="{b}"/>'
            f'<ellipse cx="{cx}" cy="{cy - h * 0.18}" rx="{w * 0.36}" ry="{h * 0.5}" fill="{a}"/></g>')


def tree(x, y, s):
    return (f'<g transform="translate({x},{y}) scale({s})"><path d="M-22 0 L-14 -170 L14 -170 L22 0 Z" fill="#a8693f" '
            f'stroke="{LINE}" stroke-width="5"/>' + bush(0, -230, 260, 200, "#8ddc64", "#5aae3c") +
            '<circle cx="-50" cy="-250" r="14" fill="#ff7a7a"/><circle cx="40" cy="-210" r="14" fill="#ff7a7a"/>'
            '<circle cx="10" cy="-290" r="14" fill="#ff7a7a"/></g>')


def school(x, y, s):
    """The school building, far off."""
    win = "".join(f'<rect x="{-230 + 95 * i}" y="-300" width="60" height="70" rx="8" fill="#bfe9ff" stroke="{LINE}" stroke-width="4"/>'
                  f'<rect x="{-230 + 95 * i}" y="-190" width="60" height="70" rx="8" fill="#bfe9ff" stroke="{LINE}" stroke-width="4"/>'
                  for i in range(6) if i not in (2, 3))
    return (f'<g transform="translate({x},{y}) scale({s})">'
            f'<rect x="-260" y="-360" width="520" height="360" rx="10" fill="url(#wall)" stroke="{LINE}" stroke-width="6"/>'
            f'<path d="M-290 -350 L0 -470 L290 -350 Z" fill="#e8745c" stroke="{LINE}" stroke-width="6"/>'
            f'<circle cx="0" cy="-395" r="34" fill="#fffaf0" stroke="{LINE}" stroke-width="5"/>'
            f'<path d="M0 -395 L0 -418 M0 -395 L16 -388" stroke="{LINE}" stroke-width="5" stroke-linecap="round"/>'
            f'{win}<path d="M-55 0 L-55 -120 Q0 -170 55 -120 L55 0 Z" fill="#c98a52" stroke="{LINE}" stroke-width="5"/>'
            '</g>')


SKY = lin("sky", "#8fd6ff", "#e9f8ff") + lin("grass", "#a6e47a", "#6fc24a") + lin("wall", "#fff3d6", "#f6d9a8")


def garden():
    fence = "".join(f'<path d="M{x} 700 L{x} 600 L{x + 20} 580 L{x + 40} 600 L{x + 40} 700 Z" fill="#fffaf0" '
                    f'stroke="{LINE}" stroke-width="4"/>' for x in range(0, 1920, 64))
    flowers = "".join(blossom(x, y, 26, c) for x, y, c in [(250, 830, "#ff8fb1"), (330, 870, "#ffd95a"),
                                                           (1500, 850, "#b79af5"), (1600, 800, "#ff8fb1"),
                                                           (1700, 870, "#ffffff"), (1820, 830, "#ffd95a")])
    stems = "".join(f'<path d="M{x} {y + 20} L{x} {y + 90}" stroke="#4f9e34" stroke-width="7"/>'
                    for x, y in [(250, 830), (330, 870), (1500, 850), (1600, 800), (1700, 870), (1820, 830)])
    bed = (f'<path d="M620 820 Q960 700 1300 820 L1300 900 Q960 1000 620 900 Z" fill="#a0643a" stroke="{LINE}" stroke-width="6"/>'
           f'<path d="M650 830 Q960 730 1270 830 Q960 930 650 830 Z" fill="#7a4524"/>'
           + "".join(blossom(x, 800, 24, c) for x, c in [(760, "#ff9cc8"), (1160, "#ffd95a")]))
    body = (f'<rect width="1920" height="1080" fill="url(#sky)"/>'
            f'<g fill="#ffffff" opacity="0.9"><ellipse cx="300" cy="150" rx="120" ry="45"/><ellipse cx="380" cy="125" rx="80" ry="45"/>'
            f'<ellipse cx="1500" cy="120" rx="140" ry="50"/><ellipse cx="1600" cy="100" rx="90" ry="45"/></g>'
            f'<circle cx="1760" cy="150" r="70" fill="#ffe36b" stroke="#f5b52c" stroke-width="6"/>'
            + school(960, 620, 1.0) + tree(180, 640, 1.1) + tree(1740, 650, 1.0) +
            f'<rect y="640" width="1920" height="440" fill="url(#grass)"/>' + fence + stems + flowers +
            f'<path d="M840 1080 Q900 960 960 900 Q1020 960 1080 1080 Z" fill="#f2d7a4" opacity="0.8"/>' + bed +
            bush(120, 1000, 260, 160) + bush(1820, 1010, 260, 160))
    return svg(1920, 1080, body, SKY, "Chapter 5: the school garden, its flower bed in the middle.")


def yard():
    tiles = "".join(f'<path d="M{x} 1080 L{960 + (x - 960) * 0.45:.0f} 700" stroke="#d9c09a" stroke-width="4"/>'
                    for x in range(-400, 2400, 200))
    flag = (f'<path d="M1560 720 L1560 260" stroke="#8d8d9a" stroke-width="12" stroke-linecap="round"/>'
            f'<path d="M1566 270 Q1650 250 1720 290 Q1650 320 1566 320 Z" fill="#ff6b6b" stroke="{LINE}" stroke-width="4"/>'
            f'<circle cx="1560" cy="255" r="12" fill="#ffd54a" stroke="{LINE}" stroke-width="3"/>')
    bunting = "".join(f'<path d="M{x} 170 L{x + 60} 170 L{x + 30} 225 Z" fill="{c}" stroke="{LINE}" stroke-width="3"/>'
                      for x, c in zip(range(100, 1900, 110), ["#ff8fa3", "#ffd95a", "#7fd3ff", "#a6e67a", "#c7a6ff"] * 4))
    body = (f'<rect width="1920" height="1080" fill="url(#sky)"/>'
            f'<path d="M0 160 Q960 230 1920 160" stroke="{LINE}" stroke-width="4" fill="none"/>{bunting}'
            + school(960, 720, 1.45) + tree(160, 720, 1.2) + tree(1800, 730, 1.1) +
            f'<rect y="700" width="1920" height="380" fill="#f2dfbd"/>{tiles}'
            f'<path d="M0 700 L1920 700" stroke="{LINE}" stroke-width="5"/>' + flag +
            bush(380, 740, 240, 120) + bush(1380, 740, 240, 120) +
            "".join(blossom(x, 720, 18, c) for x, c in [(330, "#ff8fb1"), (420, "#ffd95a"), (1350, "#ffffff"), (1420, "#ff8fb1")]))
    return svg(1920, 1080, body, SKY, "Chapter 5: the school yard, where the principal keeps the prize wheel.")


def flower_pot():
    body = (f'<path d="M100 210 Q96 150 100 110" stroke="#4f9e34" stroke-width="10" fill="none"/>'
            f'<path d="M100 170 Q60 150 50 120 Q90 125 100 160" fill="#7fcf5a" stroke="{LINE}" stroke-width="4"/>'
            f'<path d="M100 150 Q140 130 152 100 Q110 105 100 142" fill="#7fcf5a" stroke="{LINE}" stroke-width="4"/>'
            + blossom(100, 75, 58, "url(#petal)", n=6) +
            f'<path d="M45 200 L155 200 L140 270 L60 270 Z" fill="url(#pot)" stroke="{LINE}" stroke-width="5"/>'
            f'<rect x="36" y="188" width="128" height="26" rx="10" fill="#e98b5a" stroke="{LINE}" stroke-width="5"/>')
    return svg(200, 280, body, lin("petal", "#ffb3cf", "#ff6fa5") + lin("pot", "#f0a070", "#c9663a"),
               "A pink flower in its pot: the child plants it in the bed.")


def flower_planted():
    body = (f'<path d="M100 230 Q96 170 100 120" stroke="#4f9e34" stroke-width="10" fill="none"/>'
            f'<path d="M100 190 Q60 170 50 140 Q90 145 100 180" fill="#7fcf5a" stroke="{LINE}" stroke-width="4"/>'
            f'<path d="M100 170 Q140 150 152 120 Q110 125 100 162" fill="#7fcf5a" stroke="{LINE}" stroke-width="4"/>'
            + blossom(100, 85, 62, "url(#petal)", n=6) +
            f'<ellipse cx="100" cy="235" rx="70" ry="16" fill="#7a4524"/>')
    return svg(200, 260, body, lin("petal", "#ffb3cf", "#ff6fa5"), "The flower in the bed.")


def flower_pin():
    body = blossom(60, 60, 44, "url(#petal)", n=6) + (
        f'<path d="M30 100 Q20 80 40 88" fill="#7fcf5a" stroke="{LINE}" stroke-width="3"/>')
    return svg(120, 120, body, lin("petal", "#ffb3cf", "#ff6fa5"), "The flower in the heroine's hair.")


def star_path(cx, cy, r1, r2, n=5):
    pts = []
    for k in range(2 * n):
        r = r1 if k % 2 == 0 else r2
        a = -math.pi / 2 + math.pi * k / n
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return "M" + " L".join(pts) + " Z"


def badge():
    body = (f'<path d="M60 120 L40 200 L70 185 L85 215 L100 130 Z" fill="#ff6b6b" stroke="{LINE}" stroke-width="4"/>'
            f'<path d="M120 120 L140 200 L110 185 L95 215 L80 130 Z" fill="#4aa3e0" stroke="{LINE}" stroke-width="4"/>'
            f'<circle cx="90" cy="85" r="72" fill="url(#gold)" stroke="{LINE}" stroke-width="6"/>'
            f'<circle cx="90" cy="85" r="56" fill="none" stroke="#fff3b0" stroke-width="4" stroke-dasharray="8 6"/>'
            f'<path d="{star_path(90, 88, 40, 17)}" fill="#fff6c9" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="66" cy="50" rx="18" ry="9" fill="#ffffff" opacity="0.6" transform="rotate(-30 66 50)"/>')
    return svg(180, 220, body, rad("gold", "#fff09a", "#f3b51e"), "The garden helper's badge: a gold star on ribbons.")


def principal():
    """The principal: a kind grey-haired lady with round glasses and a blue suit."""
    body = (
        # Legs and shoes.
        f'<path d="M200 800 L195 960 L235 960 L245 800 Z M300 800 L305 960 L265 960 L255 800 Z" fill="#5a6b8c" stroke="{LINE}" stroke-width="5"/>'
        f'<ellipse cx="205" cy="968" rx="42" ry="18" fill="#4a3226" stroke="{LINE}" stroke-width="5"/>'
        f'<ellipse cx="295" cy="968" rx="42" ry="18" fill="#4a3226" stroke="{LINE}" stroke-width="5"/>'
        # Suit and arms.
        f'<path d="M150 430 Q250 390 350 430 L380 820 L120 820 Z" fill="url(#suit)" stroke="{LINE}" stroke-width="6"/>'
        f'<path d="M220 420 L250 520 L280 420 Z" fill="#ffffff" stroke="{LINE}" stroke-width="4"/>'
        f'<path d="M236 440 L250 470 L264 440 Z" fill="#ff6b6b"/>'
        f'<path d="M152 440 Q100 560 120 690" stroke="url(#suit)" stroke-width="56" fill="none" stroke-linecap="round"/>'
        f'<path d="M152 440 Q100 560 120 690" stroke="{LINE}" stroke-width="5" fill="none" opacity="0.4"/>'
        f'<path d="M348 440 Q420 520 410 380" stroke="url(#suit)" stroke-width="56" fill="none" stroke-linecap="round"/>'
        f'<circle cx="122" cy="705" r="30" fill="#ffd9bf" stroke="{LINE}" stroke-width="5"/>'
        f'<circle cx="410" cy="360" r="30" fill="#ffd9bf" stroke="{LINE}" stroke-width="5"/>'
        f'<circle cx="290" cy="560" r="12" fill="#ffd54a" stroke="{LINE}" stroke-width="3"/>'
        f'<circle cx="290" cy="620" r="12" fill="#ffd54a" stroke="{LINE}" stroke-width="3"/>'
        # Head, hair in a bun, glasses, smile.
        f'<rect x="228" y="360" width="44" height="50" fill="#ffd9bf" stroke="{LINE}" stroke-width="5"/>'
        f'<circle cx="250" cy="95" r="52" fill="url(#grey)" stroke="{LINE}" stroke-width="5"/>'
        f'<ellipse cx="250" cy="250" rx="120" ry="130" fill="url(#grey)" stroke="{LINE}" stroke-width="5"/>'
        f'<ellipse cx="250" cy="270" rx="100" ry="112" fill="url(#skin)" stroke="{LINE}" stroke-width="5"/>'
        f'<path d="M150 240 Q200 150 300 165 Q340 180 352 240 Q300 190 150 240 Z" fill="url(#grey)" stroke="{LINE}" stroke-width="4"/>'
        f'<circle cx="210" cy="270" r="30" fill="#eaf7ff" fill-opacity="0.5" stroke="#5a4a8a" stroke-width="6"/>'
        f'<circle cx="290" cy="270" r="30" fill="#eaf7ff" fill-opacity="0.5" stroke="#5a4a8a" stroke-width="6"/>'
        f'<path d="M240 268 L260 268" stroke="#5a4a8a" stroke-width="6"/>'
        f'<path d="M198 272 Q210 260 222 272 M278 272 Q290 260 302 272" stroke="{LINE}" stroke-width="5" fill="none" stroke-linecap="round"/>'
        f'<ellipse cx="180" cy="315" rx="20" ry="12" fill="#ff9c9c" opacity="0.6"/>'
        f'<ellipse cx="320" cy="315" rx="20" ry="12" fill="#ff9c9c" opacity="0.6"/>'
        f'<path d="M215 330 Q250 362 285 330" stroke="{LINE}" stroke-width="6" fill="#ff8a8a" stroke-linecap="round"/>'
        f'<path d="M250 285 Q244 305 254 308" stroke="{LINE}" stroke-width="4" fill="none"/>')
    defs = (lin("suit", "#6aa0e8", "#3d6bb8") + lin("grey", "#e6e6ee", "#b9b9c8") +
            rad("skin", "#fff1e6", "#ffd2b4"))
    return svg(500, 1000, body, defs, "The principal, waving. Feet rest on y = 985.")


def wheel_disc():
    c, r = WHEEL / 2, WHEEL_R
    parts = []
    # Segment i spans 30 i .. 30 (i + 1) degrees counter-clockwise from the top, so turning the
    # disc clockwise by 30 i + 15 brings its middle under the pointer.
    for i, colour in enumerate(SEGMENT_COLOURS):
        a0, a1 = math.radians(-90 - 30 * i), math.radians(-90 - 30 * (i + 1))
        x0, y0 = c + r * math.cos(a0), c + r * math.sin(a0)
        x1, y1 = c + r * math.cos(a1), c + r * math.sin(a1)
        parts.append(f'<path d="M{c} {c} L{x0:.1f} {y0:.1f} A{r} {r} 0 0 0 {x1:.1f} {y1:.1f} Z" fill="{colour}" '
                     f'stroke="{LINE}" stroke-width="4"/>')
    lights = "".join(f'<circle cx="{c + (r + 2) * math.cos(math.radians(15 * k)):.1f}" '
                     f'cy="{c + (r + 2) * math.sin(math.radians(15 * k)):.1f}" r="8" '
                     f'fill="{"#fff6c9" if k % 2 else "#ffd54a"}" stroke="{LINE}" stroke-width="2"/>' for k in range(24))
    body = (f'<circle cx="{c}" cy="{c}" r="{r + 16}" fill="url(#rim)" stroke="{LINE}" stroke-width="6"/>'
            + "".join(parts) + lights +
            f'<circle cx="{c}" cy="{c}" r="{r}" fill="url(#shine)"/>')
    defs = (lin("rim", "#ff7a8a", "#d94c62") +
            '<radialGradient id="shine" cx="0.35" cy="0.3" r="0.8"><stop offset="0" stop-color="#ffffff" stop-opacity="0.35"/>'
            '<stop offset="0.6" stop-color="#ffffff" stop-opacity="0"/></radialGradient>')
    return svg(WHEEL, WHEEL, body, defs, "The prize wheel's disc: twelve segments counter-clockwise from the top.")


def wheel_stand():
    body = (f'<path d="M250 330 L150 760 L210 760 L300 380 Z M450 330 L550 760 L490 760 L400 380 Z" fill="url(#wood)" stroke="{LINE}" stroke-width="6"/>'
            f'<rect x="110" y="740" width="480" height="50" rx="20" fill="url(#wood)" stroke="{LINE}" stroke-width="6"/>'
            + bush(140, 760, 150, 80) + bush(560, 760, 150, 80))
    return svg(700, 800, body, lin("wood", "#e8a86a", "#b86e3a"), "The wheel's wooden stand (the disc turns on it).")


def wheel_pointer():
    body = (f'<path d="M60 150 L20 40 Q60 0 100 40 Z" fill="url(#gold)" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>'
            f'<circle cx="60" cy="45" r="16" fill="#fff6c9" stroke="{LINE}" stroke-width="4"/>')
    return svg(120, 160, body, rad("gold", "#fff09a", "#f3b51e"), "The wheel's pointer, tip at the bottom.")


def spin_button():
    body = (f'<circle cx="110" cy="116" r="96" fill="#b8324a"/>'
            f'<circle cx="110" cy="106" r="96" fill="url(#red)" stroke="{LINE}" stroke-width="6"/>'
            f'<path d="M110 40 A66 66 0 1 1 48 88" stroke="#fff6c9" stroke-width="16" fill="none" stroke-linecap="round"/>'
            f'<path d="M26 92 L52 62 L70 100 Z" fill="#fff6c9" stroke="#fff6c9" stroke-width="6" stroke-linejoin="round"/>'
            f'<path d="{star_path(110, 112, 30, 13)}" fill="#ffd54a" stroke="{LINE}" stroke-width="4" stroke-linejoin="round"/>'
            f'<ellipse cx="80" cy="50" rx="28" ry="12" fill="#ffffff" opacity="0.45" transform="rotate(-25 80 50)"/>')
    return svg(220, 220, body, rad("red", "#ff8a8a", "#e0455e"), "The wheel's spin button: a round arrow about a star.")


def prizes():
    """Six prizes (the wheel's even segments), each on a 160 x 160 canvas."""
    pencil = (f'<g transform="rotate(-35 80 80)"><rect x="64" y="20" width="32" height="100" fill="#ffd54a" stroke="{LINE}" stroke-width="5"/>'
              f'<rect x="64" y="12" width="32" height="18" rx="6" fill="#ff8fa3" stroke="{LINE}" stroke-width="5"/>'
              f'<path d="M64 120 L80 150 L96 120 Z" fill="#f2d7a4" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>'
              f'<path d="M75 140 L80 150 L85 140 Z" fill="{LINE}"/></g>')
    book = (f'<path d="M20 40 Q50 30 80 44 L80 134 Q50 120 20 130 Z" fill="#7fd3ff" stroke="{LINE}" stroke-width="5"/>'
            f'<path d="M140 40 Q110 30 80 44 L80 134 Q110 120 140 130 Z" fill="#5cb2ea" stroke="{LINE}" stroke-width="5"/>'
            f'<path d="M32 60 Q50 54 68 62 M32 80 Q50 74 68 82 M92 62 Q110 54 128 60" stroke="#ffffff" stroke-width="5" fill="none" stroke-linecap="round"/>')
    apple = (f'<path d="M80 45 Q40 25 28 70 Q24 125 70 140 Q80 136 90 140 Q136 125 132 70 Q120 25 80 45 Z" fill="url(#apple)" stroke="{LINE}" stroke-width="5"/>'
             f'<path d="M80 46 Q78 26 90 14" stroke="{LINE}" stroke-width="6" fill="none" stroke-linecap="round"/>'
             f'<path d="M86 30 Q110 12 124 28 Q104 44 86 30 Z" fill="#7fcf5a" stroke="{LINE}" stroke-width="4"/>'
             f'<ellipse cx="55" cy="70" rx="10" ry="18" fill="#ffffff" opacity="0.5"/>')
    ball = (f'<circle cx="80" cy="80" r="62" fill="url(#ball)" stroke="{LINE}" stroke-width="5"/>'
            f'<path d="M18 80 Q80 50 142 80 M80 18 Q110 80 80 142" stroke="#ffffff" stroke-width="9" fill="none"/>'
            f'<path d="M18 80 Q80 50 142 80 M80 18 Q110 80 80 142" stroke="{LINE}" stroke-width="3" fill="none"/>')
    crayons = "".join(f'<g transform="rotate({-24 + 16 * k} 80 140)"><rect x="72" y="30" width="16" height="90" fill="{c}" stroke="{LINE}" stroke-width="4"/>'
                      f'<path d="M72 30 L80 12 L88 30 Z" fill="{c}" stroke="{LINE}" stroke-width="4"/></g>'
                      for k, c in enumerate(["#ff6b6b", "#ffd54a", "#6cc4f5", "#8fdc5a"]))
    crayon_box = crayons + f'<rect x="36" y="92" width="88" height="56" rx="8" fill="#ffb86b" stroke="{LINE}" stroke-width="5"/>' \
        f'<path d="{star_path(80, 120, 16, 7)}" fill="#fff6c9"/>'
    cup = (f'<path d="M40 30 L120 30 Q120 100 80 106 Q40 100 40 30 Z" fill="url(#goldp)" stroke="{LINE}" stroke-width="5"/>'
           f'<path d="M40 44 Q14 44 20 66 Q26 84 48 80 M120 44 Q146 44 140 66 Q134 84 112 80" stroke="{LINE}" stroke-width="6" fill="none"/>'
           f'<rect x="70" y="104" width="20" height="22" fill="#f3b51e" stroke="{LINE}" stroke-width="4"/>'
           f'<rect x="48" y="124" width="64" height="20" rx="6" fill="#c98a52" stroke="{LINE}" stroke-width="5"/>'
           f'<path d="{star_path(80, 62, 18, 8)}" fill="#fff6c9"/>')
    defs = {"apple": rad("apple", "#ff8a8a", "#e0455e"), "ball": rad("ball", "#ffb3cf", "#f06aa6"),
            "cup": rad("goldp", "#fff09a", "#f3b51e")}
    return {"prize_pencil": svg(160, 160, pencil, note="A prize: a yellow pencil."),
            "prize_book": svg(160, 160, book, note="A prize: a picture book."),
            "prize_apple": svg(160, 160, apple, defs["apple"], "A prize: a red apple."),
            "prize_ball": svg(160, 160, ball, defs["ball"], "A prize: a pink ball."),
            "prize_crayons": svg(160, 160, crayon_box, note="A prize: a box of crayons."),
            "prize_cup": svg(160, 160, cup, defs["cup"], "A prize: a little gold cup.")}


PRIZES = ["prize_pencil", "prize_book", "prize_apple", "prize_ball", "prize_crayons", "prize_cup"]


def egg(main, light):
    body = (f'<path d="M70 12 Q118 14 124 98 Q124 150 70 152 Q16 150 16 98 Q22 14 70 12 Z" fill="url(#shell)" stroke="{LINE}" stroke-width="5"/>'
            f'<circle cx="50" cy="80" r="10" fill="{main}"/><circle cx="90" cy="60" r="8" fill="{main}"/>'
            f'<circle cx="88" cy="112" r="12" fill="{main}"/><circle cx="46" cy="122" r="7" fill="{main}"/>'
            f'<ellipse cx="48" cy="48" rx="10" ry="18" fill="#ffffff" opacity="0.6" transform="rotate(20 48 48)"/>')
    return svg(140, 160, body, rad("shell", "#ffffff", light), "An egg on the wheel, spotted in its bird's colour.")


def all_art():
    art = {"garden": garden(), "yard": yard(), "flower_pot": flower_pot(), "flower_planted": flower_planted(),
           "flower_pin": flower_pin(), "badge": badge(), "principal": principal(), "wheel_disc": wheel_disc(),
           "wheel_stand": wheel_stand(), "wheel_pointer": wheel_pointer(), "spin_button": spin_button()}
    art.update(prizes())
    for k, (main, light) in enumerate(BIRD_COLOURS):
        art[f"egg{k}"] = egg(main, light)
    return art
