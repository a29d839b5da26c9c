"""The SVG art of chapter 1 (face care), written by make_chapter1.py into content/art/chapter1/.

The face layers share one 800 x 900 canvas (the heroine's head and shoulders), so the scene
stacks them at one rectangle; tools and panels have canvases of their own. Colours follow the
heroine of the start screen: warm skin, chestnut hair, brown outlines."""

from svg_kit import lin, rad, svg

LINE = "#7a3f2c"
HAIR_LINE = "#4a2414"
FACE_W, FACE_H = 800, 900
# Art pixels of the face parts (the scene places targets there).
EYES = [(318, 440), (482, 440)]
BROWS_Y = 360
MOUTH = (400, 600)
PIMPLES = [(262, 548), (540, 530), (448, 258)]

_SKIN = """<radialGradient id="face" cx="0.5" cy="0.42" r="0.62"><stop offset="0" stop-color="#fff1e6"/>
<stop offset="1" stop-color="#ffd2b4"/></radialGradient>"""
_HAIR = """<linearGradient id="hair" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#bd6d3f"/>
<stop offset="1" stop-color="#8a4526"/></linearGradient>"""


def face_layer(body, defs="", note=""):
    return svg(FACE_W, FACE_H, body, defs, note)


# ---- The face -------------------------------------------------------------------------

def face_base():
    body = f"""
  <path d="M150,900 C170,780 260,730 400,730 C540,730 630,780 650,900 Z" fill="url(#robe)" stroke="{LINE}" stroke-width="6"/>
  <path d="M330,735 L400,830 L470,735" fill="#ffe4ef" stroke="{LINE}" stroke-width="5" stroke-linejoin="round"/>
  <g fill="#ffffff" opacity="0.6"><circle cx="250" cy="820" r="10"/><circle cx="560" cy="800" r="8"/><circle cx="600" cy="860" r="11"/><circle cx="210" cy="870" r="7"/></g>
  <rect x="345" y="620" width="110" height="140" rx="40" fill="url(#neck)" stroke="{LINE}" stroke-width="6"/>
  <ellipse cx="168" cy="450" rx="40" ry="56" fill="url(#face)" stroke="{LINE}" stroke-width="6"/>
  <ellipse cx="632" cy="450" rx="40" ry="56" fill="url(#face)" stroke="{LINE}" stroke-width="6"/>
  <path d="M170,420 C170,210 270,140 400,140 C530,140 630,210 630,420 C630,580 530,690 400,690 C270,690 170,580 170,420 Z"
        fill="url(#face)" stroke="{LINE}" stroke-width="7"/>
  <ellipse cx="262" cy="560" rx="54" ry="30" fill="#ff9fb6" opacity="0.45"/>
  <ellipse cx="538" cy="560" rx="54" ry="30" fill="#ff9fb6" opacity="0.45"/>
  <path d="M392,500 Q400,528 412,514" fill="none" stroke="#d9896a" stroke-width="6" stroke-linecap="round"/>"""
    defs = _SKIN + "\n" + lin("robe", "#ffc2dc", "#f58bbd") + "\n" + lin("neck", "#ffe0cc", "#f4b894", False)
    return face_layer(body, defs, "The heroine's head and shoulders in a fluffy bathrobe; no eyes, brows or mouth.")


def eyes():
    parts = []
    for x, y in EYES:
        parts.append(f"""
  <ellipse cx="{x}" cy="{y}" rx="52" ry="58" fill="#ffffff" stroke="{LINE}" stroke-width="6"/>
  <ellipse cx="{x + 4}" cy="{y + 8}" rx="36" ry="44" fill="url(#iris)"/>
  <ellipse cx="{x + 5}" cy="{y + 12}" rx="18" ry="24" fill="#2a140c"/>
  <circle cx="{x - 10}" cy="{y - 8}" r="13" fill="#ffffff"/>
  <circle cx="{x + 18}" cy="{y + 26}" r="6" fill="#ffffff"/>
  <path d="M{x - 56},{y - 34} Q{x},{y - 78} {x + 56},{y - 34}" fill="none" stroke="{HAIR_LINE}" stroke-width="9" stroke-linecap="round"/>
  <path d="M{x + 44},{y - 46} l18,-14 M{x + 52},{y - 36} l20,-8" stroke="{HAIR_LINE}" stroke-width="6" stroke-linecap="round"/>""")
    iris = """<radialGradient id="iris" cx="0.5" cy="0.6" r="0.6"><stop offset="0" stop-color="#b07038"/>
<stop offset="1" stop-color="#4a2414"/></radialGradient>"""
    return face_layer("".join(parts), iris, "Big bright eyes with lashes.")


def brows(bushy):
    out = []
    for i, (x, _) in enumerate(EYES):
        s = -1 if i == 0 else 1
        if not bushy:
            out.append(f'  <path d="M{x - 48 * s},{BROWS_Y + 8} Q{x},{BROWS_Y - 24} {x + 52 * s},{BROWS_Y}" fill="none" '
                       f'stroke="#7a3c1e" stroke-width="12" stroke-linecap="round"/>')
            continue
        out.append(f'  <path d="M{x - 56 * s},{BROWS_Y + 14} Q{x},{BROWS_Y - 36} {x + 60 * s},{BROWS_Y + 4}" fill="none" '
                   f'stroke="#6b3318" stroke-width="26" stroke-linecap="round"/>')
        for k in range(7):
            hx = x - 50 * s + k * 17 * s
            hy = BROWS_Y + 4 - (12 if 1 < k < 5 else 0)
            dx, dy = (k % 3 - 1) * 8 * s, -22 - (k % 2) * 10
            out.append(f'  <path d="M{hx},{hy} l{dx},{dy}" stroke="#5a2a12" stroke-width="6" stroke-linecap="round"/>')
            out.append(f'  <path d="M{hx + 4 * s},{hy + 10} l{-dx},{22 + (k % 2) * 6}" stroke="#5a2a12" stroke-width="5" stroke-linecap="round"/>')
    note = "Bushy, messy eyebrows with stray hairs." if bushy else "Neat, trimmed eyebrows."
    return face_layer("\n".join(out), "", note)


def dark_circles():
    out = [f'  <path d="M{x - 50},{y + 50} Q{x},{y + 96} {x + 50},{y + 50} Q{x},{y + 74} {x - 50},{y + 50} Z" '
           f'fill="#8a6fa8" opacity="0.55"/>' for x, y in EYES]
    return face_layer("\n".join(out), "", "Tired dark circles under the eyes.")


def mouth(dirty):
    x, y = MOUTH
    tooth = "url(#dull)" if dirty else "#ffffff"
    spots = ""
    if dirty:
        spots = "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="{r}" fill="#c9a13a" opacity="0.8"/>'
                        for dx, dy, r in [(-40, 8, 6), (-8, 12, 5), (30, 6, 7), (52, 14, 4)])
    body = f"""
  <path d="M{x - 90},{y - 16} Q{x},{y + 96} {x + 90},{y - 16} Q{x},{y + 6} {x - 90},{y - 16} Z" fill="#b8384e" stroke="{LINE}" stroke-width="6" stroke-linejoin="round"/>
  <path d="M{x - 78},{y - 8} Q{x},{y + 10} {x + 78},{y - 8} L{x + 70},{y + 18} Q{x},{y + 34} {x - 70},{y + 18} Z" fill="{tooth}" stroke="#c07a6a" stroke-width="3"/>
  <path d="M{x - 26},{y + 2} v24 M{x},{y + 4} v26 M{x + 26},{y + 2} v24" stroke="#e0b7a8" stroke-width="3"/>
  {spots}
  <path d="M{x - 34},{y + 56} Q{x},{y + 44} {x + 34},{y + 56} Q{x},{y + 70} {x - 34},{y + 56} Z" fill="#ff8fa6"/>"""
    defs = lin("dull", "#f3e08a", "#d8bd52")
    return face_layer(body, defs if dirty else "", "A wide grin; the teeth " + ("need brushing." if dirty else "are clean."))


def hair_back(band):
    if band:
        body = f"""
  <path d="M150,430 C120,200 260,90 400,90 C540,90 680,200 650,430 C640,330 560,230 400,230 C240,230 160,330 150,430 Z"
        fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="7" stroke-linejoin="round"/>
  <circle cx="400" cy="92" r="70" fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="7"/>"""
        note = "The hair gathered back into a bun."
    else:
        body = f"""
  <path d="M150,700 C90,560 110,210 250,130 C330,84 470,84 550,130 C690,210 710,560 650,700 C610,760 560,740 540,690
           L260,690 C240,740 190,760 150,700 Z" fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="7" stroke-linejoin="round"/>"""
        note = "Loose hair falling to the shoulders, behind the head."
    return face_layer(body, _HAIR, note)


def hair_front(band):
    if band:
        body = f"""
  <path d="M176,360 C180,200 280,128 400,128 C520,128 620,200 624,360 C600,260 520,196 400,196 C280,196 200,260 176,360 Z"
        fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M196,250 C250,150 550,150 604,250" fill="none" stroke="url(#band)" stroke-width="40" stroke-linecap="round"/>
  <path d="M196,250 C250,150 550,150 604,250" fill="none" stroke="#c2406e" stroke-width="4" stroke-dasharray="2 22" stroke-linecap="round"/>
  <g transform="translate(560,176) rotate(18)" stroke="#b02f5e" stroke-width="5" stroke-linejoin="round">
    <path d="M0,0 L-60,-38 Q-74,0 -60,38 Z" fill="url(#bow)"/><path d="M0,0 L60,-38 Q74,0 60,38 Z" fill="url(#bow)"/>
    <circle cx="0" cy="0" r="16" fill="#ff6fa3"/>
  </g>"""
        note = "The hair swept back under a pink hair band with a bow: the forehead is free."
        defs = _HAIR + "\n" + lin("band", "#ffb0d0", "#ff6fa3") + "\n" + lin("bow", "#ffc4de", "#ff7fb0")
    else:
        body = f"""
  <path d="M172,470 C150,230 270,128 400,128 C530,128 650,230 628,470 C610,400 600,350 570,320 C540,370 480,380 450,330
           C420,380 340,390 330,330 C300,380 240,390 220,330 C200,370 185,420 172,470 Z"
        fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="7" stroke-linejoin="round"/>
  <path d="M260,200 Q300,170 350,176" fill="none" stroke="#e0925e" stroke-width="10" stroke-linecap="round" opacity="0.7"/>"""
        note = "Loose bangs falling over the forehead."
        defs = _HAIR
    return face_layer(body, defs, note)


def side_locks(band):
    if band:
        body = f"""
  <path d="M176,360 Q156,420 178,470 Q196,420 200,360 Z" fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="6"/>
  <path d="M624,360 Q644,420 622,470 Q604,420 600,360 Z" fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="6"/>"""
        note = "Short side locks left out of the band."
    else:
        body = f"""
  <path d="M176,330 Q130,500 170,640 Q200,560 214,470 Z" fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="6"/>
  <path d="M624,330 Q670,500 630,640 Q600,560 586,470 Z" fill="url(#hair)" stroke="{HAIR_LINE}" stroke-width="6"/>"""
        note = "Long side locks over the cheeks."
    return face_layer(body, _HAIR, note)


def face_foam():
    blobs = [(400, 240, 70), (330, 260, 50), (470, 262, 52), (250, 540, 62), (300, 600, 44), (550, 540, 62),
             (500, 604, 44), (400, 520, 40), (220, 470, 36), (580, 470, 36), (400, 660, 46), (350, 300, 40), (450, 300, 40)]
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#foam)" stroke="#b9d8f0" stroke-width="3"/>'
                      for x, y, r in blobs)
    shine = "".join(f'<circle cx="{x - r // 3}" cy="{y - r // 3}" r="{max(4, r // 6)}" fill="#ffffff"/>' for x, y, r in blobs)
    return face_layer("  " + bubbles + "\n  " + shine, rad("foam", "#ffffff", "#e4f2ff"), "Cleanser foam on the forehead and cheeks.")


def mask(stage):
    holes = "".join(f'<ellipse cx="{x}" cy="{y}" rx="62" ry="54" fill="#000"/>' for x, y in EYES)
    holes += f'<ellipse cx="{MOUTH[0]}" cy="{MOUTH[1] + 10}" rx="104" ry="56" fill="#000"/>'
    clip = {1: "M150,120 H650 V720 H150 Z", 2: "M150,430 H650 V720 H150 Z", 3: "M300,610 H650 V720 H300 Z"}[stage]
    body = f"""
  <mask id="holes"><path d="{clip}" fill="#fff"/>{holes.replace('#000', '#000000')}</mask>
  <g mask="url(#holes)">
    <path d="M190,420 C190,230 280,170 400,170 C520,170 610,230 610,420 C610,570 520,670 400,670 C280,670 190,570 190,420 Z"
          fill="url(#sheet)" stroke="#9ccfb8" stroke-width="6"/>
    <g fill="#ffffff" opacity="0.5"><circle cx="300" cy="300" r="14"/><circle cx="520" cy="320" r="10"/><circle cx="260" cy="580" r="12"/><circle cx="540" cy="600" r="9"/></g>
  </g>"""
    if stage > 1:
        y = 430 if stage == 2 else 610
        body += f"""
  <path d="M{190 if stage == 2 else 300},{y} Q400,{y - 40} 610,{y} Q500,{y + 16} {190 if stage == 2 else 300},{y} Z" fill="#d6f5e6" stroke="#9ccfb8" stroke-width="5"/>"""
    note = {1: "A cool green sheet mask over the face.", 2: "The mask peeled down to the nose.",
            3: "The last corner of the mask at the chin."}[stage]
    return face_layer(body, lin("sheet", "#e9fff4", "#bfeed8"), note)


def lemons():
    out = []
    for x, y in EYES:
        out.append(f"""
  <circle cx="{x}" cy="{y}" r="70" fill="#ffe14d" stroke="#d9a400" stroke-width="7"/>
  <circle cx="{x}" cy="{y}" r="58" fill="url(#pulp)"/>
  {''.join(f'<path d="M{x},{y} L{x + 52 * c},{y + 52 * s}" stroke="#fff6c4" stroke-width="6"/>' for c, s in [(1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)])}
  <circle cx="{x}" cy="{y}" r="8" fill="#fff6c4"/>""")
    return face_layer("".join(out), rad("pulp", "#fff8b0", "#ffd21f"), "Two lemon slices resting on the eyes.")


def pimple(big=False):
    """A red bump with a creamy head: soft, not scary."""
    w = 220 if big else 72
    k = w / 220
    body = f"""
  <ellipse cx="{110 * k}" cy="{120 * k}" rx="{100 * k}" ry="{86 * k}" fill="#ff9c94" opacity="0.45"/>
  <ellipse cx="{110 * k}" cy="{116 * k}" rx="{62 * k}" ry="{54 * k}" fill="url(#pim)" stroke="#d8645c" stroke-width="{max(2, 6 * k):.1f}"/>
  <ellipse cx="{110 * k}" cy="{100 * k}" rx="{24 * k}" ry="{20 * k}" fill="#fff1c8" stroke="#e8c27a" stroke-width="{max(1.5, 4 * k):.1f}"/>
  <ellipse cx="{102 * k}" cy="{94 * k}" rx="{8 * k}" ry="{6 * k}" fill="#ffffff"/>"""
    return svg(w, w, body, rad("pim", "#ffb3a6", "#f0766a"), "A red pimple with a creamy head.")


def happy_eyes():
    out = []
    for x, y in EYES:
        out.append(f"""
  <path d="M{x - 50},{y + 4} Q{x},{y - 52} {x + 50},{y + 4}" fill="none" stroke="{HAIR_LINE}" stroke-width="10" stroke-linecap="round"/>
  <path d="M{x + 40},{y - 20} l20,-12 M{x + 48},{y - 8} l22,-4" stroke="{HAIR_LINE}" stroke-width="6" stroke-linecap="round"/>
  <path d="M{x - 14},{y + 40} l6,-14 l6,14 l14,6 l-14,6 l-6,14 l-6,-14 l-14,-6 Z" fill="#ffe066" stroke="#e0a800" stroke-width="2"/>""")
    return face_layer("".join(out), "", "Eyes closed in a happy smile, with little sparkles.")


def popped():
    body = """
  <circle cx="110" cy="110" r="80" fill="#ffb8b0" opacity="0.55"/>
  <circle cx="110" cy="110" r="36" fill="#ff9c90"/>
  <g stroke="#ffffff" stroke-width="8" stroke-linecap="round"><path d="M110,30 v24"/><path d="M110,166 v24"/><path d="M30,110 h24"/><path d="M166,110 h24"/></g>"""
    return svg(220, 220, body, "", "A popped pimple: a pink mark and a little sparkle.")


def tooth_foam():
    blobs = [(60, 40, 26), (100, 30, 30), (140, 42, 24), (80, 64, 22), (124, 66, 22), (30, 56, 16), (170, 60, 16)]
    body = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="url(#f)" stroke="#b9d8f0" stroke-width="3"/>' for x, y, r in blobs)
    return svg(200, 100, "  " + body, rad("f", "#ffffff", "#e6f4ff"), "Toothpaste foam.")


# ---- Tools -------------------------------------------------------------------------------

def hair_band():
    body = """
  <path d="M20,110 C40,20 220,20 240,110" fill="none" stroke="url(#b)" stroke-width="34" stroke-linecap="round"/>
  <path d="M20,110 C40,20 220,20 240,110" fill="none" stroke="#c2406e" stroke-width="4" stroke-dasharray="2 20" stroke-linecap="round"/>
  <g transform="translate(180,44) rotate(16)" stroke="#b02f5e" stroke-width="5" stroke-linejoin="round">
    <path d="M0,0 L-46,-30 Q-58,0 -46,30 Z" fill="url(#bow)"/><path d="M0,0 L46,-30 Q58,0 46,30 Z" fill="url(#bow)"/>
    <circle r="13" fill="#ff6fa3"/></g>"""
    return svg(260, 140, body, lin("b", "#ffb0d0", "#ff6fa3") + "\n" + lin("bow", "#ffc4de", "#ff7fb0"), "A pink hair band with a bow.")


def scissor_half(flip=False):
    # One half: the blade points up, the pivot at (60, 130); the ring handle below.
    body = f"""
  <path d="M60,130 L48,14 Q60,0 72,14 L66,130 Z" fill="url(#steel)" stroke="#56607a" stroke-width="5" stroke-linejoin="round"/>
  <path d="M60,130 Q40,170 46,196" fill="none" stroke="#ff6fa3" stroke-width="16" stroke-linecap="round"/>
  <circle cx="40" cy="214" r="26" fill="none" stroke="#ff6fa3" stroke-width="14"/>
  <circle cx="60" cy="130" r="8" fill="#ffd54a" stroke="#b08a10" stroke-width="3"/>"""
    return svg(120, 250, body, lin("steel", "#ffffff", "#b8c4dc", False), "One half of small pink scissors.")


def scissors():
    body = """
  <g transform="rotate(-8,80,140)"><path d="M80,140 L66,20 Q80,4 94,20 L86,140 Z" fill="url(#steel)" stroke="#56607a" stroke-width="5"/></g>
  <g transform="rotate(8,80,140)"><path d="M80,140 L66,20 Q80,4 94,20 L86,140 Z" fill="url(#steel)" stroke="#56607a" stroke-width="5"/></g>
  <path d="M80,140 Q56,170 54,190" fill="none" stroke="#ff6fa3" stroke-width="16" stroke-linecap="round"/>
  <path d="M80,140 Q104,170 106,190" fill="none" stroke="#ff6fa3" stroke-width="16" stroke-linecap="round"/>
  <circle cx="50" cy="204" r="24" fill="none" stroke="#ff6fa3" stroke-width="14"/>
  <circle cx="110" cy="204" r="24" fill="none" stroke="#ff6fa3" stroke-width="14"/>
  <circle cx="80" cy="140" r="9" fill="#ffd54a" stroke="#b08a10" stroke-width="3"/>"""
    return svg(160, 240, body, lin("steel", "#ffffff", "#b8c4dc", False), "Small pink eyebrow scissors.")


def swab():
    body = """
  <rect x="34" y="40" width="12" height="160" rx="6" fill="url(#stick)" stroke="#6fa3c8" stroke-width="3"/>
  <ellipse cx="40" cy="34" rx="26" ry="34" fill="url(#cotton)" stroke="#c9d8e8" stroke-width="4"/>
  <ellipse cx="40" cy="204" rx="20" ry="26" fill="url(#cotton)" stroke="#c9d8e8" stroke-width="4"/>"""
    return svg(80, 240, body, lin("stick", "#d7f0ff", "#8cc8f0", False) + "\n" + rad("cotton", "#ffffff", "#eef4fa"),
               "A cotton swab.")


def cleanser():
    body = """
  <path d="M40,70 Q40,40 70,40 H130 Q160,40 160,70 V230 Q160,260 130,260 H70 Q40,260 40,230 Z" fill="url(#tube)" stroke="#3a7fa8" stroke-width="6"/>
  <rect x="74" y="6" width="52" height="40" rx="10" fill="#ffffff" stroke="#3a7fa8" stroke-width="6"/>
  <path d="M70,120 q30,-26 60,0 q-30,26 -60,0 Z" fill="#ffffff" opacity="0.85"/>
  <g fill="#ffffff" stroke="#b9d8f0" stroke-width="3"><circle cx="80" cy="180" r="14"/><circle cx="112" cy="196" r="18"/><circle cx="96" cy="222" r="11"/></g>
  <path d="M56,80 V220" stroke="#ffffff" stroke-width="10" stroke-linecap="round" opacity="0.5"/>"""
    return svg(200, 280, body, lin("tube", "#9fe0ff", "#4fb3e8", False), "A bottle of foaming face cleanser.")


def shower():
    body = """
  <path d="M150,250 Q160,160 120,120" fill="none" stroke="#9aa8c0" stroke-width="22" stroke-linecap="round"/>
  <path d="M150,250 Q160,160 120,120" fill="none" stroke="#e8eef8" stroke-width="10" stroke-linecap="round"/>
  <ellipse cx="90" cy="80" rx="74" ry="56" fill="url(#head)" stroke="#56607a" stroke-width="6" transform="rotate(-25,90,80)"/>
  <ellipse cx="72" cy="92" rx="46" ry="30" fill="#dff3ff" stroke="#56607a" stroke-width="4" transform="rotate(-25,72,92)"/>
  <g fill="#4fb3e8">""" + "".join(f'<circle cx="{52 + 14 * i}" cy="{84 + 6 * (i % 2) - 4 * i}" r="4"/>' for i in range(5)) + """</g>
  <g stroke="#7fd0ff" stroke-width="6" stroke-linecap="round" opacity="0.9"><path d="M40,130 l-16,30"/><path d="M64,138 l-12,34"/><path d="M88,140 l-8,30"/></g>"""
    return svg(200, 270, body, lin("head", "#ffffff", "#b8c4dc"), "A silver shower head with water.")


def mask_pack():
    body = """
  <rect x="20" y="20" width="180" height="220" rx="26" fill="url(#pack)" stroke="#3f9a7a" stroke-width="6"/>
  <path d="M70,100 C70,70 90,60 110,60 C130,60 150,70 150,100 C150,150 130,176 110,176 C90,176 70,150 70,100 Z" fill="#e9fff4" stroke="#3f9a7a" stroke-width="5"/>
  <ellipse cx="94" cy="104" rx="11" ry="9" fill="#8fd4b4"/><ellipse cx="126" cy="104" rx="11" ry="9" fill="#8fd4b4"/>
  <path d="M96,140 Q110,150 124,140" fill="none" stroke="#8fd4b4" stroke-width="6" stroke-linecap="round"/>
  <circle cx="160" cy="200" r="22" fill="#ffe14d" stroke="#d9a400" stroke-width="5"/>"""
    return svg(220, 260, body, lin("pack", "#b8f0d8", "#6fd0a8"), "A face-mask pack.")


def lemon_plate():
    slices = "".join(f"""<g transform="translate({x},{y})"><circle r="48" fill="#ffe14d" stroke="#d9a400" stroke-width="6"/>
    <circle r="38" fill="url(#pulp)"/>""" + "".join(f'<path d="M0,0 L{34 * c},{34 * s}" stroke="#fff6c4" stroke-width="5"/>' for c, s in [(1, 0), (0.5, 0.87), (-0.5, 0.87), (-1, 0), (-0.5, -0.87), (0.5, -0.87)]) + "</g>"
                     for x, y in [(70, 90), (150, 110)])
    body = """
  <ellipse cx="110" cy="150" rx="100" ry="36" fill="url(#plate)" stroke="#9aa8c0" stroke-width="5"/>
  """ + slices
    return svg(220, 200, body, rad("pulp", "#fff8b0", "#ffd21f") + "\n" + lin("plate", "#ffffff", "#dde6f4"), "Two lemon slices on a little plate.")


def toothbrush():
    body = """
  <rect x="52" y="90" width="36" height="200" rx="18" fill="url(#handle)" stroke="#3e2a78" stroke-width="5"/>
  <rect x="48" y="20" width="44" height="80" rx="12" fill="#ffffff" stroke="#3e2a78" stroke-width="5"/>
  <g stroke="#7fd0ff" stroke-width="7" stroke-linecap="round"><path d="M58,30 V90"/><path d="M70,30 V90"/><path d="M82,30 V90"/></g>
  <path d="M56,14 Q70,0 84,14" fill="#ffffff" stroke="#b9d8f0" stroke-width="4"/>
  <circle cx="70" cy="240" r="10" fill="#ffffff" opacity="0.6"/>"""
    return svg(140, 300, body, lin("handle", "#c6b0ff", "#7d5ad6", False), "A purple toothbrush with toothpaste.")


def towel():
    body = """
  <path d="M10,40 Q10,10 40,10 H200 Q230,10 230,40 V140 Q230,170 200,170 H40 Q10,170 10,140 Z" fill="url(#t)" stroke="#c2406e" stroke-width="6"/>
  <path d="M10,130 H230" stroke="#ffffff" stroke-width="12" opacity="0.8"/>
  <path d="M10,148 H230" stroke="#ff8fb8" stroke-width="6"/>
  <g fill="#ffffff" opacity="0.6"><circle cx="60" cy="60" r="10"/><circle cx="120" cy="80" r="8"/><circle cx="180" cy="56" r="10"/></g>"""
    return svg(240, 180, body, lin("t", "#ffd6e8", "#ff9cc6"), "A soft pink towel.")


def peel_tab():
    body = """
  <circle cx="90" cy="90" r="82" fill="url(#g)" stroke="#3f9a7a" stroke-width="6"/>
  <path d="M46,58 Q90,30 134,58 L120,128 Q90,146 60,128 Z" fill="#e9fff4" stroke="#3f9a7a" stroke-width="5"/>
  <path d="M90,70 V126 M66,104 L90,130 L114,104" fill="none" stroke="#ff6fa3" stroke-width="12" stroke-linecap="round" stroke-linejoin="round"/>"""
    return svg(180, 180, body, rad("g", "#ffffff", "#bfeed8"), "A round tab: peel the mask down.")


def tray():
    body = """
  <rect x="14" y="14" width="292" height="892" rx="60" fill="url(#tray)" stroke="#8a5ac8" stroke-width="8"/>
  <rect x="40" y="40" width="240" height="840" rx="44" fill="#ffffff" opacity="0.35"/>
  <g fill="#ffffff" opacity="0.8"><circle cx="70" cy="90" r="10"/><circle cx="250" cy="830" r="12"/><circle cx="240" cy="120" r="6"/></g>"""
    return svg(320, 920, body, lin("tray", "#f0e4ff", "#cbb0f4"), "The tool tray, a lilac shelf.")


def closeup(kind):
    """The round close-up frame of a panel, showing skin (and the brow's eye for the brow panel)."""
    inner = ""
    if kind == "brow":
        inner = f"""
  <ellipse cx="300" cy="420" rx="150" ry="120" fill="#ffffff" stroke="{LINE}" stroke-width="8"/>
  <ellipse cx="308" cy="436" rx="100" ry="96" fill="url(#iris)"/>
  <ellipse cx="310" cy="446" rx="50" ry="54" fill="#2a140c"/>
  <circle cx="276" cy="400" r="28" fill="#ffffff"/>
  <path d="M140,336 Q300,250 460,336" fill="none" stroke="{HAIR_LINE}" stroke-width="16" stroke-linecap="round"/>
  <path d="M130,206 Q300,120 470,200" fill="none" stroke="#7a3c1e" stroke-width="34" stroke-linecap="round"/>"""
    body = f"""
  <circle cx="300" cy="300" r="290" fill="#ffffff" stroke="#c98ae8" stroke-width="10"/>
  <circle cx="300" cy="300" r="270" fill="url(#face)"/>
  <ellipse cx="300" cy="380" rx="140" ry="60" fill="#ff9fb6" opacity="{0.0 if kind == 'brow' else 0.35}"/>{inner}
  <circle cx="300" cy="300" r="270" fill="none" stroke="#f1d6ff" stroke-width="14"/>
  <path d="M120,140 Q160,80 230,60" fill="none" stroke="#ffffff" stroke-width="16" stroke-linecap="round" opacity="0.7"/>"""
    defs = _SKIN + ("""\n<radialGradient id="iris" cx="0.5" cy="0.6" r="0.6"><stop offset="0" stop-color="#b07038"/>
<stop offset="1" stop-color="#4a2414"/></radialGradient>""" if kind == "brow" else "")
    return svg(600, 600, body, defs, f"A round close-up of the {'eyebrow' if kind == 'brow' else 'cheek'}.")


def brow_hair():
    body = """
  <path d="M26,110 Q14,60 36,10" fill="none" stroke="#3a1a08" stroke-width="13" stroke-linecap="round"/>
  <path d="M24,100 Q16,60 32,20" fill="none" stroke="#8a4a26" stroke-width="4" stroke-linecap="round"/>"""
    return svg(60, 120, body, "", "One stray eyebrow hair.")


def sparkle_shade():
    return svg(100, 100, '  <rect width="100" height="100" fill="#5a3a70" opacity="0.45"/>', "", "The shade behind a close-up.")


def all_art():
    """{file name: svg text}."""
    art = {
        "face_base": face_base(), "eyes": eyes(), "eyes_happy": happy_eyes(), "brows_neat": brows(False), "brows_bushy": brows(True),
        "dark_circles": dark_circles(), "mouth_clean": mouth(False), "mouth_dirty": mouth(True),
        "hair_back_loose": hair_back(False), "hair_back_band": hair_back(True),
        "hair_front_loose": hair_front(False), "hair_front_band": hair_front(True),
        "side_locks_loose": side_locks(False), "side_locks_band": side_locks(True),
        "face_foam": face_foam(), "mask_1": mask(1), "mask_2": mask(2), "mask_3": mask(3), "lemons": lemons(),
        "pimple": pimple(), "pimple_big": pimple(True), "pimple_popped": popped(), "tooth_foam": tooth_foam(),
        "hair_band": hair_band(), "scissor_half": scissor_half(), "scissors": scissors(), "swab": swab(),
        "cleanser": cleanser(), "shower": shower(), "mask_pack": mask_pack(), "lemon_plate": lemon_plate(),
        "toothbrush": toothbrush(), "towel": towel(), "peel_tab": peel_tab(), "tray": tray(),
        "closeup_cheek": closeup("cheek"), "closeup_brow": closeup("brow"), "brow_hair": brow_hair(),
        "shade": sparkle_shade(),
    }
    return art
