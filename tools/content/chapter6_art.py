"""The SVG art of chapter 6 (the room and the café), written by make_chapter6.py into
content/art/chapter6/.

The room (1920 x 1080, the scene's full screen) is drawn clean: its shabby state lies over
it as pictures of their own (the stained wall, the grimy window glass, the torn curtain,
books, a pen and paper on the floor), which the child takes away one by one. Brown
outlines, soft gradients, as on the start screen. Positions of the room's features are
given in the scene's UI units (origin at the middle, y up) so the generator places the
pieces over them."""
from svg_kit import lin, rad, svg

LINE = "#6b3b26"
FILES = {}


def art(name, w, h, body, defs="", note=""):
    FILES[f"{name}.svg"] = svg(w, h, body, defs, note)


def shine(x, y, rx=14, ry=8):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="#ffffff" opacity="0.55"/>'


def sx(x):
    return x + 960


def sy(y):
    return 540 - y


# ---- Where things are in the room (UI units) ----------------------------------------------

WINDOW = ([-40, 250], [460, 360])
CURTAIN = ([-330, 190], [260, 600])
WALL_DIRT = ([420, 260], [400, 440])
SHELF = ([-700, 60], [360, 640])
SHELF_PLANKS = [300, 90, -120]          # y of the top of each plank
BOOK_PLACES = [-800, -748, -696, -644]  # x of the books standing on the middle plank
BOOK_STAND = [44, 140]
DESK_TOP = -110                         # y of the desk's top
DESK_X = (40, 600)
PEN_CUP = [130, -62]
FLOOR_Y = -220


# ---- The room -------------------------------------------------------------------------

def room():
    defs = "\n".join([
        lin("wall", "#fff4e2", "#ffe2c4"), lin("floor", "#e9ae72", "#c47d47"), lin("sky", "#8fd8ff", "#e0f6ff"),
        lin("wood", "#f0b77c", "#c9844c"), lin("deskg", "#dc9a5c", "#a9663a"),
        rad("rug", "#c9f2e4", "#7fcfb5"), lin("lamp", "#fff6c2", "#ffd56b")])
    wx, wy = WINDOW[0]
    ww, wh = WINDOW[1]
    x0, y0 = sx(wx - ww / 2), sy(wy + wh / 2)
    stripes = "".join(f'<rect x="{x}" y="0" width="46" height="760" fill="#ffffff" opacity="0.3"/>'
                      for x in range(20, 1920, 130))
    planks = "".join(f'<path d="M0,{y} H1920" stroke="#a9663a" stroke-width="4" opacity="0.45"/>'
                     for y in (830, 915, 1005))
    shx, shy = SHELF[0]
    shw, shh = SHELF[1]
    s0, t0 = sx(shx - shw / 2), sy(shy + shh / 2)
    shelf_planks = "".join(
        f'<rect x="{s0 - 10}" y="{sy(p)}" width="{shw + 20}" height="24" rx="8" fill="#e9a96c" stroke="{LINE}" stroke-width="5"/>'
        for p in SHELF_PLANKS)
    dx0, dx1 = sx(DESK_X[0]), sx(DESK_X[1])
    dtop = sy(DESK_TOP)
    pcx, pcy = sx(PEN_CUP[0]), sy(PEN_CUP[1])
    body = f"""  <rect width="1920" height="770" fill="url(#wall)"/>
  {stripes}
  <rect y="760" width="1920" height="320" fill="url(#floor)"/>{planks}
  <rect y="748" width="1920" height="26" fill="#fbe7cf" stroke="{LINE}" stroke-width="4"/>
  <!-- window -->
  <rect x="{x0}" y="{y0}" width="{ww}" height="{wh}" rx="20" fill="url(#sky)" stroke="{LINE}" stroke-width="9"/>
  <circle cx="{x0 + ww - 90}" cy="{y0 + 80}" r="42" fill="#fff1a0" stroke="#f5c94e" stroke-width="6"/>
  <path d="M{x0 + 40},{y0 + wh - 60} q40,-40 90,-10 q30,-40 80,-5 q40,-20 60,15 z" fill="#ffffff" opacity="0.9"/>
  <path d="M{x0 + 250},{y0 + 140} q30,-30 70,-8 q30,-24 58,8 z" fill="#ffffff" opacity="0.85"/>
  <path d="M{x0 + ww / 2},{y0} V{y0 + wh} M{x0},{y0 + wh / 2} H{x0 + ww}" stroke="{LINE}" stroke-width="9"/>
  <rect x="{x0 - 24}" y="{y0 + wh - 6}" width="{ww + 48}" height="32" rx="10" fill="url(#wood)" stroke="{LINE}" stroke-width="6"/>
  <path d="M{x0 + 330},{y0 + wh - 4} q-10,-40 14,-56 q26,14 14,56z" fill="#7fd06a" stroke="#2f7a3a" stroke-width="4"/>
  <rect x="{x0 + 318}" y="{y0 + wh - 14}" width="48" height="34" rx="8" fill="#ff9f7a" stroke="{LINE}" stroke-width="4"/>
  <!-- curtain rod -->
  <rect x="{sx(-480)}" y="{sy(CURTAIN[0][1] + CURTAIN[1][1] / 2) - 6}" width="{ww + 340}" height="20" rx="10" fill="#c9844c" stroke="{LINE}" stroke-width="5"/>
  <circle cx="{sx(-480)}" cy="{sy(CURTAIN[0][1] + CURTAIN[1][1] / 2) + 4}" r="16" fill="#ffd56b" stroke="{LINE}" stroke-width="5"/>
  <!-- picture on the wall -->
  <rect x="{sx(300)}" y="{sy(420)}" width="240" height="170" rx="14" fill="#fffaf0" stroke="#c9844c" stroke-width="14"/>
  <path d="M{sx(322)},{sy(272)} l60,-70 l40,40 l30,-30 l60,60 z" fill="#8fd08a" stroke="{LINE}" stroke-width="4"/>
  <circle cx="{sx(480)}" cy="{sy(380)}" r="18" fill="#ffd56b"/>
  <!-- bookshelf -->
  <rect x="{s0}" y="{t0}" width="{shw}" height="{shh}" rx="18" fill="url(#wood)" stroke="{LINE}" stroke-width="8"/>
  <rect x="{s0 + 24}" y="{t0 + 24}" width="{shw - 48}" height="{shh - 48}" rx="10" fill="#b9713f" opacity="0.5"/>
  {shelf_planks}
  <g stroke="{LINE}" stroke-width="4"><rect x="{s0 + 200}" y="{sy(SHELF_PLANKS[0]) - 120}" width="36" height="120" rx="5" fill="#7bb6ff"/>
  <rect x="{s0 + 240}" y="{sy(SHELF_PLANKS[0]) - 100}" width="32" height="100" rx="5" fill="#ffd56b"/></g>
  <circle cx="{s0 + 90}" cy="{sy(SHELF_PLANKS[0]) - 52}" r="48" fill="#fffaf0" stroke="{LINE}" stroke-width="6"/>
  <path d="M{s0 + 90},{sy(SHELF_PLANKS[0]) - 86} V{sy(SHELF_PLANKS[0]) - 52} H{s0 + 116}" fill="none" stroke="{LINE}" stroke-width="6" stroke-linecap="round"/>
  <path d="M{s0 + 240},{sy(SHELF_PLANKS[1])} l-14,-70 h90 l-14,70z" fill="#ff9f7a" stroke="{LINE}" stroke-width="5"/>
  <g fill="#6cc26a" stroke="#2f7a3a" stroke-width="4"><path d="M{s0 + 271},{sy(SHELF_PLANKS[1]) - 70} q-50,-50 -24,-110 q36,50 24,110z"/>
  <path d="M{s0 + 271},{sy(SHELF_PLANKS[1]) - 70} q40,-70 84,-84 q-6,66 -84,84z"/></g>
  <g stroke="{LINE}" stroke-width="4"><rect x="{s0 + 40}" y="{sy(SHELF_PLANKS[2]) - 90}" width="120" height="90" rx="12" fill="#ff8fa8"/>
  <rect x="{s0 + 180}" y="{sy(SHELF_PLANKS[2]) - 70}" width="120" height="70" rx="12" fill="#b9a6ff"/></g>
  <!-- rug -->
  <ellipse cx="{sx(-300)}" cy="{sy(-400)}" rx="440" ry="110" fill="url(#rug)" stroke="#3f9c82" stroke-width="8"/>
  <ellipse cx="{sx(-300)}" cy="{sy(-400)}" rx="350" ry="80" fill="none" stroke="#ffffff" stroke-width="6" stroke-dasharray="18 14" opacity="0.8"/>
  <!-- desk -->
  <rect x="{dx0 + 30}" y="{dtop + 30}" width="34" height="{sy(-470) - dtop - 30}" rx="10" fill="#a9663a" stroke="{LINE}" stroke-width="6"/>
  <rect x="{dx1 - 64}" y="{dtop + 30}" width="34" height="{sy(-470) - dtop - 30}" rx="10" fill="#a9663a" stroke="{LINE}" stroke-width="6"/>
  <rect x="{dx0 + 230}" y="{dtop + 40}" width="{dx1 - dx0 - 300}" height="110" rx="12" fill="url(#deskg)" stroke="{LINE}" stroke-width="6"/>
  <circle cx="{(dx0 + dx1) / 2 + 40}" cy="{dtop + 95}" r="10" fill="#ffd56b" stroke="{LINE}" stroke-width="4"/>
  <rect x="{dx0}" y="{dtop}" width="{dx1 - dx0}" height="44" rx="16" fill="url(#deskg)" stroke="{LINE}" stroke-width="8"/>
  <!-- pen cup on the desk -->
  <path d="M{pcx - 40},{pcy - 50} h80 l-8,96 h-64z" fill="#7bb6ff" stroke="{LINE}" stroke-width="6"/>
  <path d="M{pcx - 36},{pcy - 20} h72" stroke="#ffffff" stroke-width="6" opacity="0.7"/>
  <!-- lamp -->
  <rect x="{sx(560)}" y="{dtop - 200}" width="14" height="200" fill="#c9844c" stroke="{LINE}" stroke-width="4"/>
  <path d="M{sx(510)},{dtop - 190} L{sx(535)},{dtop - 290} H{sx(600)} L{sx(625)},{dtop - 190} Z" fill="url(#lamp)" stroke="{LINE}" stroke-width="6"/>
  <ellipse cx="{sx(567)}" cy="{dtop - 4}" rx="50" ry="12" fill="#c9844c" stroke="{LINE}" stroke-width="5"/>"""
    art("room", 1920, 1080, body, defs, "the room, clean: its mess lies over it in pictures of its own")


# ---- The shabby state -------------------------------------------------------------------

def wall_dirt():
    w, h = WALL_DIRT[1]
    defs = "\n".join([rad("stain", "#a58a62", "#8a6d45"), lin("peel", "#e8d4b0", "#c8ab7c")])
    body = f"""  <path d="M30,40 q60,-30 120,10 q50,-20 90,20 q40,60 -10,100 q-70,40 -140,10 q-80,-40 -60,-140z" fill="url(#stain)" opacity="0.85"/>
  <path d="M220,170 q70,-40 140,0 q30,60 -20,110 q-60,50 -120,10 q-40,-60 0,-120z" fill="url(#stain)" opacity="0.8"/>
  <path d="M40,250 q40,-30 110,0 q40,40 20,100 q-40,50 -110,20 q-50,-50 -20,-120z" fill="url(#stain)" opacity="0.75"/>
  <path d="M150,330 q60,-20 110,20 q50,40 0,80 q-70,20 -110,-20 q-30,-40 0,-80z" fill="url(#stain)" opacity="0.7"/>
  <g stroke="{LINE}" stroke-width="4" stroke-linejoin="round">
  <path d="M60,80 l40,-14 l26,30 l-12,40 l-34,10 l-30,-26z" fill="url(#peel)"/>
  <path d="M260,210 l50,-10 l20,36 l-30,36 l-40,-8z" fill="url(#peel)"/>
  <path d="M90,290 l36,-6 l16,30 l-26,26 l-30,-14z" fill="url(#peel)"/></g>
  <g fill="none" stroke="#5a4330" stroke-width="3" opacity="0.7">
  <path d="M{w - 10},6 L{w - 150},150 M{w - 10},6 L{w - 60},170 M{w - 10},6 L{w - 170},70"/>
  <path d="M{w - 50},46 q-40,20 -60,-10 M{w - 90},86 q-60,30 -90,-20 M{w - 130},126 q-70,36 -110,-30"/></g>
  <circle cx="120" cy="190" r="10" fill="#6b5032" opacity="0.6"/><circle cx="320" cy="360" r="14" fill="#6b5032" opacity="0.5"/>"""
    art("wall_dirt", w, h, body, defs, "the stained wall, peeling paint and a cobweb: scraped away")


def window_grime():
    w, h = WINDOW[1][0] - 20, WINDOW[1][1] - 20
    defs = rad("grime", "#9c8660", "#7a6440")
    blobs = "".join(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="url(#grime)" opacity="{o}"/>'
                    for x, y, rx, ry, o in [(90, 80, 90, 60, 0.75), (300, 90, 110, 70, 0.7), (200, 200, 150, 90, 0.7),
                                            (70, 270, 80, 60, 0.7), (360, 260, 90, 70, 0.75), (220, 310, 120, 40, 0.6)])
    smears = "".join(f'<path d="M{x},{y} q40,-20 80,0 q40,20 80,0" fill="none" stroke="#6b5a3a" stroke-width="12" '
                     f'stroke-linecap="round" opacity="0.55"/>' for x, y in [(40, 150), (210, 60), (160, 260), (260, 170)])
    art("window_grime", w, h, blobs + smears, defs, "grime on the window glass: wiped away")


def curtain(name, torn, note):
    w, h = CURTAIN[1]
    defs = "\n".join([lin("cloth", "#ffb1c3", "#f0768f", False), lin("clothd", "#e88ca0", "#c95d76", False)])
    folds = "".join(f'<path d="M{x},36 Q{x + 14},{h / 2} {x - 6},{h - 30}" fill="none" stroke="#d95f7c" stroke-width="6" opacity="0.6"/>'
                    for x in (60, 120, 180))
    outline = (f'<path d="M18,14 H{w - 18} Q{w - 30},{h / 2} {w - 8},{h - 20} Q{w / 2},{h - 4} 10,{h - 20} '
               f'Q34,{h / 2} 18,14Z" fill="url(#cloth)" stroke="{LINE}" stroke-width="7"/>')
    rings = "".join(f'<circle cx="{x}" cy="16" r="12" fill="#ffd56b" stroke="{LINE}" stroke-width="5"/>'
                    for x in (30, 90, 150, 210))
    tie = (f'<path d="M10,{h * 0.56} q{w / 2},30 {w - 20},-4" fill="none" stroke="#ffd56b" stroke-width="16" stroke-linecap="round"/>'
           f'<circle cx="{w - 22}" cy="{h * 0.56 - 2}" r="16" fill="#ffd56b" stroke="{LINE}" stroke-width="5"/>')
    if torn:
        hole = (f'<path d="M70,{h * 0.3} l40,-30 l24,36 l36,-20 l-4,60 l30,40 l-50,10 l-20,44 l-30,-40 l-40,6 '
                f'l10,-50 z" fill="#8fd8ff" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>'
                f'<path d="M60,{h - 90} l40,40 l30,-30 l40,50" fill="none" stroke="{LINE}" stroke-width="6"/>'
                f'<path d="M54,{h - 40} l10,-50 l30,30 l30,-40 l40,50 l30,-20 v60 H60z" fill="url(#clothd)" opacity="0.7"/>')
        spots = (f'<circle cx="180" cy="{h * 0.75}" r="24" fill="#a58a62" opacity="0.6"/>'
                 f'<circle cx="90" cy="{h * 0.68}" r="16" fill="#a58a62" opacity="0.5"/>')
        body = outline + folds + hole + spots + rings
    else:
        stitches = "".join(f'<path d="M{x},{y} l14,14 M{x + 14},{y} l-14,14" stroke="{LINE}" stroke-width="5" stroke-linecap="round"/>'
                           for x, y in [(80, h * 0.3 - 10), (110, h * 0.3 + 20), (140, h * 0.3 + 50), (120, h * 0.3 + 84),
                                        (92, h * 0.3 + 60)])
        patch = (f'<path d="M70,{h * 0.3} q50,-40 100,-10 q20,60 -10,110 q-60,30 -90,-20z" fill="#ffd0dc" '
                 f'stroke="#ff6f8f" stroke-width="5" stroke-dasharray="12 8"/>')
        body = outline + folds + patch + stitches + tie + rings
    art(name, w, h, body, defs, note)


def curtain_flowers():
    w, h = CURTAIN[1]

    def flower(x, y, c):
        petals = "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="15" fill="{c}" stroke="{LINE}" stroke-width="3"/>'
                         for dx, dy in [(0, -17), (16, -5), (10, 14), (-10, 14), (-16, -5)])
        return petals + f'<circle cx="{x}" cy="{y}" r="10" fill="#ffe066" stroke="{LINE}" stroke-width="3"/>'
    spots = [(70, 90, "#ffffff"), (180, 150, "#fff3a0"), (100, 230, "#b9e6ff"), (190, 300, "#ffffff"),
             (70, 400, "#fff3a0"), (170, 450, "#b9e6ff"), (90, 530, "#ffffff"), (200, 540, "#fff3a0")]
    art("curtain_flowers", w, h, "".join(flower(x, y, c) for x, y, c in spots), "",
        "flowers the brush paints on the mended curtain")


def floor_mess():
    defs = "\n".join([lin("cov1", "#8fc8ff", "#4b8fe0"), lin("cov2", "#ffb0a0", "#e0604c"),
                      lin("cov3", "#b6f0a0", "#5cb04a"), lin("cov4", "#ffe08a", "#e0a83c")])
    for k in range(4):
        body = f"""  <path d="M20,30 h130 a12,12 0 0 1 12,12 v56 h-130 a12,12 0 0 1 -12,-12z" fill="url(#cov{k + 1})" stroke="{LINE}" stroke-width="6"/>
  <path d="M32,98 h130 v8 h-128 a8,8 0 0 1 -8,-8z" fill="#fffaf0" stroke="{LINE}" stroke-width="4"/>
  <rect x="28" y="30" width="16" height="68" fill="#000000" opacity="0.12"/>
  <circle cx="100" cy="64" r="14" fill="#ffffff" opacity="0.8" stroke="{LINE}" stroke-width="3"/>"""
        art(f"book{k + 1}", 180, 120, body, defs, "a book lying on the floor")
        w, h = BOOK_STAND
        spine = f"""  <rect x="4" y="4" width="{w - 8}" height="{h - 8}" rx="6" fill="url(#cov{k + 1})" stroke="{LINE}" stroke-width="5"/>
  <path d="M4,26 H{w - 4} M4,{h - 26} H{w - 4}" stroke="#ffffff" stroke-width="5" opacity="0.8"/>
  <circle cx="{w / 2}" cy="{h / 2}" r="8" fill="#ffffff" opacity="0.8"/>"""
        art(f"book{k + 1}_shelf", w, h, spine, defs, "the book standing in its place on the shelf")
    art("pen", 60, 220, f"""  <path d="M18,20 h24 v150 l-12,36 l-12,-36z" fill="#ff8fa8" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>
  <path d="M18,170 h24 l-12,36z" fill="#fbe1c4" stroke="{LINE}" stroke-width="4"/>
  <path d="M26,192 l4,14 l4,-14z" fill="{LINE}"/>
  <rect x="14" y="10" width="32" height="26" rx="8" fill="#7bb6ff" stroke="{LINE}" stroke-width="5"/>
  <path d="M26,40 V160" stroke="#ffffff" stroke-width="5" opacity="0.6"/>""", "", "the pen")
    art("paper_ball", 120, 110, f"""  <path d="M20,60 q-6,-34 30,-44 q30,-12 50,10 q24,20 6,52 q-10,30 -44,28 q-36,-2 -42,-46z" fill="#fffaf0" stroke="{LINE}" stroke-width="5"/>
  <path d="M36,40 l20,14 l-6,20 M70,28 l-4,26 l22,12 M48,80 l18,-10 l20,14" fill="none" stroke="#c7b69c" stroke-width="4" stroke-linejoin="round"/>""",
        "", "a crumpled paper ball")


# ---- Tools ------------------------------------------------------------------------------

def tools():
    art("tray", 260, 860, f"""  <rect x="8" y="8" width="244" height="844" rx="40" fill="url(#tr)" stroke="{LINE}" stroke-width="8"/>
  <rect x="28" y="28" width="204" height="804" rx="28" fill="#fff6e6" opacity="0.6"/>
  <circle cx="130" cy="60" r="14" fill="#ffd56b" stroke="{LINE}" stroke-width="4"/>""",
        lin("tr", "#f6c58e", "#d79058"), "the tool tray")
    art("scraper", 200, 200, f"""  <rect x="86" y="70" width="30" height="120" rx="12" fill="url(#h)" stroke="{LINE}" stroke-width="6"/>
  <path d="M30,18 h140 l-12,58 h-116z" fill="url(#b)" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M44,28 h112" stroke="#ffffff" stroke-width="6" opacity="0.8"/>
  <rect x="80" y="70" width="42" height="20" rx="6" fill="#c9844c" stroke="{LINE}" stroke-width="5"/>""",
        lin("h", "#ff9f7a", "#e0604c") + lin("b", "#eef4fa", "#a8b8c8"), "the scraper")
    art("cloth", 200, 200, f"""  <path d="M30,50 q30,-30 70,-10 q40,-30 70,0 q20,50 0,100 q-30,36 -70,20 q-40,20 -70,-10 q-20,-50 0,-100z" fill="url(#c)" stroke="{LINE}" stroke-width="6"/>
  <path d="M50,80 q50,20 100,0 M50,120 q50,20 100,0" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.7"/>
  <circle cx="150" cy="40" r="10" fill="#ffffff" opacity="0.9"/><circle cx="170" cy="60" r="6" fill="#ffffff" opacity="0.9"/>""",
        lin("c", "#9fe3ff", "#4fb0e0"), "the cloth")
    art("needle", 200, 200, f"""  <path d="M40,170 L150,40" stroke="{LINE}" stroke-width="14" stroke-linecap="round"/>
  <path d="M40,170 L150,40" stroke="#e8eef4" stroke-width="7" stroke-linecap="round"/>
  <ellipse cx="142" cy="50" rx="6" ry="12" transform="rotate(40 142 50)" fill="#ffffff" stroke="{LINE}" stroke-width="3"/>
  <path d="M146,46 q40,10 30,60 q-10,50 -60,60 q-40,6 -50,-20" fill="none" stroke="#ff6f8f" stroke-width="6" stroke-linecap="round"/>
  <circle cx="60" cy="150" r="30" fill="#ff8fa8" stroke="{LINE}" stroke-width="5"/>
  <path d="M40,140 q20,10 40,0 M40,156 q20,10 40,0" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.7"/>""",
        "", "needle and thread")
    art("sew_needle", 60, 160, f"""  <path d="M30,150 L30,16" stroke="{LINE}" stroke-width="12" stroke-linecap="round"/>
  <path d="M30,150 L30,16" stroke="#eef4fa" stroke-width="6" stroke-linecap="round"/>
  <ellipse cx="30" cy="26" rx="4" ry="9" fill="#ffffff" stroke="{LINE}" stroke-width="2"/>
  <path d="M30,20 q24,-10 20,30" fill="none" stroke="#ff6f8f" stroke-width="5" stroke-linecap="round"/>""",
        "", "the needle as it sews")
    art("brush", 200, 200, f"""  <rect x="90" y="80" width="22" height="110" rx="10" fill="url(#h)" stroke="{LINE}" stroke-width="5"/>
  <rect x="84" y="62" width="34" height="30" rx="6" fill="#d8dee6" stroke="{LINE}" stroke-width="5"/>
  <path d="M84,64 q-10,-40 17,-56 q27,16 17,56z" fill="#ff8fa8" stroke="{LINE}" stroke-width="5"/>
  <path d="M94,20 q7,-6 14,0" fill="none" stroke="#ffffff" stroke-width="4"/>""",
        lin("h", "#ffe08a", "#e0a83c"), "the paint brush")
    art("wand", 200, 200, f"""  <path d="M50,180 L130,60" stroke="{LINE}" stroke-width="16" stroke-linecap="round"/>
  <path d="M50,180 L130,60" stroke="#b9a6ff" stroke-width="9" stroke-linecap="round"/>
  <path d="M140,14 l12,26 l28,4 l-20,20 l5,28 l-25,-13 l-25,13 l5,-28 l-20,-20 l28,-4z" fill="#ffe066" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>
  <circle cx="60" cy="40" r="6" fill="#ffe066"/><circle cx="176" cy="110" r="5" fill="#ffe066"/>""",
        "", "the magic wand")
    art("sign", 360, 360, f"""  <circle cx="180" cy="180" r="170" fill="url(#g)"/>
  <circle cx="180" cy="180" r="140" fill="none" stroke="#ffe066" stroke-width="8"/>
  <circle cx="180" cy="180" r="112" fill="none" stroke="#ffffff" stroke-width="4" stroke-dasharray="14 10"/>
  <path d="M180,80 l24,60 l62,4 l-48,40 l16,60 l-54,-34 l-54,34 l16,-60 l-48,-40 l62,-4z" fill="#fff3a0" stroke="#e0a83c" stroke-width="5" stroke-linejoin="round"/>""",
        '<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#fff6c2" stop-opacity="0.9"/>'
        '<stop offset="1" stop-color="#b9a6ff" stop-opacity="0"/></radialGradient>', "the magic sign")
    art("button_cafe", 200, 200, f"""  <circle cx="100" cy="100" r="92" fill="url(#bg)" stroke="{LINE}" stroke-width="7"/>
  <path d="M130,86 a20,20 0 1 1 0,36" fill="none" stroke="{LINE}" stroke-width="10"/>
  <path d="M54,74 h84 l-8,60 a22,18 0 0 1 -20,14 h-28 a22,18 0 0 1 -20,-14z" fill="#ffffff" stroke="{LINE}" stroke-width="6"/>
  <ellipse cx="96" cy="76" rx="40" ry="8" fill="#8a5a36"/>
  <path d="M80,60 q-8,-12 0,-24 M104,58 q-8,-12 0,-24" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/>""",
        rad("bg", "#fff3d6", "#ffc46b"), "the café button")
    art("button_fruit", 200, 200, f"""  <circle cx="100" cy="100" r="92" fill="url(#bg)" stroke="{LINE}" stroke-width="7"/>
  <ellipse cx="100" cy="138" rx="70" ry="16" fill="#ffffff" stroke="{LINE}" stroke-width="6"/>
  <circle cx="78" cy="108" r="26" fill="#ff6f6f" stroke="{LINE}" stroke-width="5"/>
  <circle cx="120" cy="112" r="22" fill="#ffb347" stroke="{LINE}" stroke-width="5"/>
  <path d="M96,90 q10,-40 40,-36 q-6,30 -40,36z" fill="#ffe066" stroke="{LINE}" stroke-width="5"/>
  <path d="M78,82 q2,-12 10,-16" fill="none" stroke="#2f7a3a" stroke-width="5" stroke-linecap="round"/>""",
        rad("bg", "#eaffdc", "#8fd08a"), "the fruit plate button")


# ---- The café ---------------------------------------------------------------------------

GRINDER = [320, 460]
AXLE = (160, 92)  # in the grinder's picture


def cafe():
    art("cafe_panel", 1300, 860, f"""  <rect x="10" y="10" width="1280" height="840" rx="60" fill="url(#p)" stroke="{LINE}" stroke-width="10"/>
  <rect x="40" y="40" width="1220" height="780" rx="44" fill="#fffaf0" opacity="0.55"/>
  <g fill="#e9b98a" opacity="0.5">{''.join(f'<circle cx="{x}" cy="{y}" r="12"/>' for x in range(100, 1240, 140) for y in (80, 780))}</g>
  <rect x="60" y="660" width="1180" height="40" rx="16" fill="url(#wd)" stroke="{LINE}" stroke-width="6"/>""",
        lin("p", "#ffe9cf", "#f6c9a0") + lin("wd", "#e9a96c", "#b9713f"), "the café's counter")
    w, h = GRINDER
    ax, ay = AXLE
    art("grinder", w, h, f"""  <path d="M60,110 h200 l-22,90 h-156z" fill="url(#m)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <rect x="40" y="196" width="240" height="250" rx="20" fill="url(#wd)" stroke="{LINE}" stroke-width="8"/>
  <rect x="70" y="300" width="180" height="110" rx="12" fill="#c9844c" stroke="{LINE}" stroke-width="6"/>
  <circle cx="160" cy="355" r="12" fill="#ffd56b" stroke="{LINE}" stroke-width="4"/>
  <rect x="{ax - 12}" y="{ay}" width="24" height="30" fill="#a8b8c8" stroke="{LINE}" stroke-width="5"/>
  <path d="M70,230 h180" stroke="#ffffff" stroke-width="6" opacity="0.4"/>""",
        lin("m", "#eef4fa", "#a8b8c8") + lin("wd", "#e9a96c", "#a9663a"), "the coffee grinder (its crank apart)")
    art("crank", 220, 60, f"""  <rect x="10" y="20" width="170" height="20" rx="10" fill="#a8b8c8" stroke="{LINE}" stroke-width="5"/>
  <circle cx="30" cy="30" r="22" fill="#d8dee6" stroke="{LINE}" stroke-width="5"/>
  <ellipse cx="190" cy="30" rx="24" ry="26" fill="#e0604c" stroke="{LINE}" stroke-width="5"/>
  <ellipse cx="184" cy="22" rx="8" ry="6" fill="#ffffff" opacity="0.6"/>""", "", "the crank, its axle at the left")
    art("beans", 200, 80, "".join(
        f'<ellipse cx="{x}" cy="{y}" rx="18" ry="12" transform="rotate({r} {x} {y})" fill="#7a4a2a" stroke="#4a2a16" stroke-width="3"/>'
        f'<path d="M{x - 10},{y} q10,-6 20,0" transform="rotate({r} {x} {y})" fill="none" stroke="#c08a5a" stroke-width="3"/>'
        for x, y, r in [(40, 50, 20), (80, 40, -30), (120, 52, 10), (160, 42, 40), (60, 24, -10), (104, 22, 30), (144, 24, -20)]),
        "", "coffee beans in the hopper")
    art("bean", 40, 30, '<ellipse cx="20" cy="15" rx="17" ry="12" fill="#7a4a2a" stroke="#4a2a16" stroke-width="3"/>'
        '<path d="M10,15 q10,-6 20,0" fill="none" stroke="#c08a5a" stroke-width="3"/>', "", "one bean, falling")
    art("drop", 30, 40, '<path d="M15,3 q12,18 10,26 a10,10 0 0 1 -20,0 q-2,-8 10,-26z" fill="#bfe6ff" stroke="#6fb8e8" '
        'stroke-width="3"/>', "", "a drop of hot water")
    art("powder", 180, 90, f"""  <path d="M10,86 q20,-60 80,-70 q60,10 80,70z" fill="url(#pw)" stroke="#4a2a16" stroke-width="4"/>
  <g fill="#c08a5a" opacity="0.8"><circle cx="60" cy="56" r="4"/><circle cx="100" cy="40" r="4"/><circle cx="130" cy="66" r="4"/></g>""",
        lin("pw", "#a8744a", "#6b4226"), "ground coffee in the drawer")
    art("bean_bag", 200, 220, f"""  <path d="M40,60 q60,-30 120,0 l14,130 q-74,30 -148,0z" fill="url(#bg)" stroke="{LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M40,60 q60,20 120,0 l-10,-30 q-50,-20 -100,0z" fill="#f0d2a0" stroke="{LINE}" stroke-width="6"/>
  <ellipse cx="100" cy="120" rx="30" ry="20" fill="#7a4a2a" stroke="#4a2a16" stroke-width="4"/>
  <path d="M86,120 q14,-8 28,0" fill="none" stroke="#c08a5a" stroke-width="4"/>""",
        lin("bg", "#e8c28a", "#c0915a"), "the bag of beans")
    art("cup", 300, 260, f"""  <ellipse cx="150" cy="236" rx="130" ry="20" fill="#e0f0ff" stroke="{LINE}" stroke-width="6"/>
  <path d="M230,80 a44,44 0 1 1 0,90" fill="none" stroke="{LINE}" stroke-width="22"/>
  <path d="M230,80 a44,44 0 1 1 0,90" fill="none" stroke="#ffffff" stroke-width="10"/>
  <path d="M40,60 h220 l-16,120 a60,44 0 0 1 -56,40 h-76 a60,44 0 0 1 -56,-40z" fill="url(#cp)" stroke="{LINE}" stroke-width="8"/>
  <ellipse cx="150" cy="62" rx="110" ry="22" fill="#fdf6ee" stroke="{LINE}" stroke-width="6"/>
  <g fill="#ff8fa8"><circle cx="110" cy="130" r="12"/><circle cx="150" cy="142" r="12"/><circle cx="190" cy="130" r="12"/></g>""",
        lin("cp", "#ffffff", "#cfe8ff"), "the cup")
    art("water", 220, 44, '<ellipse cx="110" cy="22" rx="104" ry="18" fill="#d6eeff" stroke="#8fc8ff" stroke-width="4"/>',
        "", "hot water in the cup")
    art("coffee", 220, 44, f"""  <ellipse cx="110" cy="22" rx="104" ry="18" fill="#8a5a36" stroke="#5a3a20" stroke-width="4"/>
  <path d="M70,22 q40,-16 80,0 q-40,14 -80,0z" fill="#f0d2b0" opacity="0.9"/>""", "", "coffee in the cup")
    art("kettle", 260, 220, f"""  <path d="M200,110 q40,-20 56,-60" fill="none" stroke="{LINE}" stroke-width="22" stroke-linecap="round"/>
  <path d="M200,110 q40,-20 56,-60" fill="none" stroke="#ff9f7a" stroke-width="10" stroke-linecap="round"/>
  <path d="M50,80 q80,-40 160,0 l10,110 q-90,30 -180,0z" fill="url(#k)" stroke="{LINE}" stroke-width="8" stroke-linejoin="round"/>
  <path d="M70,70 q60,-80 120,0" fill="none" stroke="{LINE}" stroke-width="10"/>
  <circle cx="130" cy="54" r="12" fill="#ffd56b" stroke="{LINE}" stroke-width="4"/>
  <path d="M70,120 q60,20 120,0" fill="none" stroke="#ffffff" stroke-width="8" opacity="0.6"/>""",
        lin("k", "#ffb8a0", "#e0604c"), "the kettle of hot water")
    art("spoon", 60, 260, f"""  <rect x="24" y="10" width="12" height="190" rx="6" fill="#d8dee6" stroke="{LINE}" stroke-width="4"/>
  <ellipse cx="30" cy="222" rx="22" ry="30" fill="#eef4fa" stroke="{LINE}" stroke-width="5"/>
  <circle cx="30" cy="20" r="10" fill="#ff8fa8" stroke="{LINE}" stroke-width="4"/>""", "", "the stirring spoon")
    art("coffee_done", 200, 200, f"""  <ellipse cx="100" cy="176" rx="84" ry="14" fill="#e0f0ff" stroke="{LINE}" stroke-width="5"/>
  <path d="M150,90 a26,26 0 1 1 0,50" fill="none" stroke="{LINE}" stroke-width="14"/>
  <path d="M40,74 h120 l-10,70 a36,28 0 0 1 -32,24 h-36 a36,28 0 0 1 -32,-24z" fill="#ffffff" stroke="{LINE}" stroke-width="6"/>
  <ellipse cx="100" cy="76" rx="58" ry="11" fill="#8a5a36" stroke="{LINE}" stroke-width="4"/>
  <path d="M80,56 q-10,-16 0,-30 M112,52 q-10,-16 0,-30" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" opacity="0.9"/>
  <path d="M86,110 l14,12 l14,-12" fill="none" stroke="#ff8fa8" stroke-width="6" stroke-linecap="round"/>""",
        "", "the finished coffee on the desk")
    arrows = f"""  <circle cx="210" cy="210" r="170" fill="none" stroke="#ffffff" stroke-width="22" opacity="0.7" stroke-dasharray="60 40"/>
  <circle cx="210" cy="210" r="170" fill="none" stroke="#ffb347" stroke-width="12" stroke-dasharray="60 40"/>
  <path d="M380,190 l20,40 l-44,-6z" fill="#ffb347" stroke="{LINE}" stroke-width="4"/>
  <path d="M40,230 l-20,-40 l44,6z" fill="#ffb347" stroke="{LINE}" stroke-width="4"/>"""
    art("turn_hint", 420, 420, arrows, "", "turn around: the hint on the crank and the cup")


def files():
    """{file name: SVG text} of every picture of the chapter."""
    FILES.clear()
    room()
    wall_dirt()
    window_grime()
    curtain("curtain_torn", True, "the torn, stained curtain")
    curtain("curtain_mended", False, "the mended curtain, tied back")
    curtain_flowers()
    floor_mess()
    tools()
    cafe()
    return dict(FILES)
