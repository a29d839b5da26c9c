#!/usr/bin/env python3
"""Writes content/scenes/Level4.scene.json: chapter 4, taming the bear (art in content/art/chapter4/,
words in tools/content/text/chapter4.tsv).

The heroine takes her place in the meadow and the opening dialogue plays; the small grumpy
bear comes forward growing to full size and roars; the magic-circle panel opens: the wand
is dragged onto the circle's five stars one after the other (each drop lights its star and
the line drawn to it, and fills the progress bar by a fifth); the charged circle spins
faster three times, shrinks and flies onto the bear, which turns friendly; the closing
dialogue; the victory panel. Lv4GameManager and Lv4FaZhenGame (game/chapters/chapter4)
receive the steps' ends by name.
"""
import math

from scene_kit import (back_button, canvas, delayed_start, dialogue, img, lines, msg, obj, particles, run,
                       scene_logic, text_table, write_scene)

OUT = "content/scenes/Level4.scene.json"
ART = "chapter4"
C = "Canvas"
STAGE = f"{C}/Stage"
GAME = f"{C}/FaZhenGame"
LV = "Lv4"
MANAGER = "Lv4GameManager"
GAME_TYPE = "Lv4FaZhenGame"

# The heroine at the left of the meadow; the bear comes from the edge of the wood at the
# right (at half size) to the middle right.
SLOT = [-600, -150]
HEROINE = [300, 600]
BEAR_START = [820, -60]
BEAR_POS = [300, -130]
BEAR = [560, 600]

# The circle in the middle of its panel; its five stars on a ring, in the order a star is
# drawn in one stroke (top, lower right, upper left, upper right, lower left).
CIRCLE_POS = [0, 30]
CIRCLE = [700, 700]
STAR_RING = 265
STAR_ORDER = [0, 2, 4, 1, 3]
STAR = [120, 120]
SPOT = [170, 170]
WAND_HOME = [700, -200]
WAND = [180, 320]


def vertex(k):
    a = math.radians(90 - 72 * k)
    return [round(STAR_RING * math.cos(a)), round(STAR_RING * math.sin(a))]


def beam(name, a, b):
    """A glowing line of the star from vertex a to vertex b (inside the circle)."""
    (ax, ay), (bx, by) = a, b
    length = round(math.hypot(bx - ax, by - ay))
    angle = round(math.degrees(math.atan2(by - ay, bx - ax)), 2)
    return obj(name, [(ax + bx) / 2, (ay + by) / 2], [length, 34], [img(f"{ART}/beam")], rotation=angle)


# ---- The meadow ------------------------------------------------------------------------

def bear():
    o = obj("Bear", BEAR_START, BEAR, None, [
        obj("Old", [0, 0], BEAR, [img(f"{ART}/bear_grumpy")]),
        obj("New", [0, 0], BEAR, [img(f"{ART}/bear_friendly")]),
        obj("Heart", [0, -40], [10, 10])])
    o["rect"]["scale"] = [0.5, 0.5, 1]
    return o


def meadow():
    return obj("Stage", [0, 0], [1920, 1080], None, [
        obj("Background", None, None, [img(f"{ART}/meadow")], stretch=True),
        obj("PeopleSlot", SLOT, HEROINE),
        obj("BearPos", BEAR_POS, [10, 10]),
        bear(),
        # The heroine waits outside the screen until she takes her place.
        obj("People", [-1300, SLOT[1]], HEROINE, [img("common/heroine")])])


# ---- The magic circle -----------------------------------------------------------------

def circle():
    """The circle: its glow, the ring, and each star dim and lit with the line drawn to it."""
    stars, beams = [], []
    for i, k in enumerate(STAR_ORDER):
        stars.append(obj(f"Dim{i}", vertex(k), STAR, [img(f"{ART}/star_dim")]))
        stars.append(obj(f"Lit{i}", vertex(k), [STAR[0] + 40, STAR[1] + 40], [img(f"{ART}/star_lit")]))
        if i > 0:
            beams.append(beam(f"Beam{i}", vertex(STAR_ORDER[i - 1]), vertex(k)))
    beams.append(beam("Beam5", vertex(STAR_ORDER[-1]), vertex(STAR_ORDER[0])))
    return obj("FaZhen", CIRCLE_POS, CIRCLE, [{"type": "UIRotate", "AutoStart": False, "offsetZ": 10,
                                              "m_duration": 0.1}], [
        obj("Light", [0, 0], [CIRCLE[0] + 260, CIRCLE[1] + 260], [img(f"{ART}/circle_glow")]),
        obj("Ring", [0, 0], CIRCLE, [img(f"{ART}/magic_circle")])] + beams + stars)


def spots():
    """The drop targets over the stars: each lights its star (and its line) once."""
    out = []
    fz = f"{GAME}/FaZhen"
    for i, k in enumerate(STAR_ORDER):
        x, y = vertex(k)
        lit = [f"{fz}/Lit{i}"] + ([f"{fz}/Beam{i}"] if i > 0 else []) + ([f"{fz}/Beam5"] if i == 4 else [])
        out.append(obj(f"Spot{i}", [CIRCLE_POS[0] + x, CIRCLE_POS[1] + y], SPOT,
                       [{"type": "BoxCollider2D", "size": SPOT},
                        {"type": "TriggerActivation", "oneTime": True,
                         "OnTrigger": [{"target": GAME, "component": "ItemDrag2Trigger", "method": "FinishCheck"}]}],
                       [obj("Fx", [0, 0], [10, 10], [{"type": "DisplayChangeWithTrigger",
                                                      "tranArray1": [f"{fz}/Dim{i}"], "tranArray2": lit}])]))
    return out


def wand():
    w = f"{GAME}/Items/Wand"
    return obj("Wand", WAND_HOME, WAND,
               [img(f"{ART}/wand", True),
                {"type": "UIDragFSM", "isTriggerWithDragEnd": True, "ResetPosWhenDragEnd": True, "UseStartPos": True,
                 "mainGO": w, "Point": f"{w}/Tip"}],
               [obj("Tip", [0, 95], [10, 10])])


def fa_zhen_game():
    return obj("FaZhenGame", [0, 0], [1920, 1080],
               [{"type": "ViewItemDisplay", "displayAnimType": "Fade"},
                {"type": GAME_TYPE,
                 "repeatedlyDragItemToChange": {"object": GAME, "component": "RepeatedlyDragItemToChange"},
                 "faZhen": f"{GAME}/FaZhen", "faZhenLight": f"{GAME}/FaZhen/Light",
                 "faZhenMoveTarget": f"{STAGE}/Bear/Heart", "BlackBG": f"{GAME}/BlackBG"},
                {"type": "RepeatedlyDragItemToChange", "DragItemParent": f"{GAME}/Items", "TargetParent": f"{GAME}/Targets",
                 "guideWhenIdle": True, "guidePos": f"{GAME}/FaZhen"},
                {"type": "ItemDrag2Trigger", "GoodsArray": [f"{GAME}/Targets/Spot{i}" for i in range(5)],
                 "triggerSound": "chime", "finMsg": msg(GAME, "DragFinish", GAME_TYPE)}],
               [obj("BlackBG", [0, 0], [4000, 3000], [img("common/white", True, color="#1b1446c8")]),
                circle(), obj("Targets", [0, 0], [10, 10], None, spots()),
                obj("Items", [0, 0], [10, 10], None, [wand()])])


# ---- The scene ------------------------------------------------------------------------

# Above the heroine as she speaks at the start; above the tamed bear at the end.
OPENING_BUBBLE = ([-80, 300], [760, 330])
CLOSING_BUBBLE = ([330, 370], [720, 300])


def scene():
    words = text_table("chapter4")
    screen = canvas([meadow(), fa_zhen_game(), back_button(), particles()])
    manager = {"name": LV, "components": [{
        "type": MANAGER,
        "faZhenGame": {"object": GAME, "component": GAME_TYPE},
        "faZhenPlot": {"object": "Plot1/Panel", "component": "PlotDialogueDisplayCreater"},
        "people": f"{STAGE}/People", "peopleSlot": f"{STAGE}/PeopleSlot",
        "xiongOld": f"{STAGE}/Bear/Old", "xiongNew": f"{STAGE}/Bear/New",
        "xiongTran": f"{STAGE}/Bear", "xiongMovePos": f"{STAGE}/BearPos"}]}
    return {"objects": [
        screen, {"template": "Templates/ProgressBar"},
        dialogue(lines(words, "Dialogue"), "Dialogue", msg(LV, "Step2Start", MANAGER), shade=False,
                 bubble=OPENING_BUBBLE, heroine=False),
        dialogue(lines(words, "Plot1"), "Plot1", msg(LV, "Finish", MANAGER), shade=False, bubble=CLOSING_BUBBLE,
                 heroine=False),
        {"template": "Templates/Victory"}, {"template": "Templates/Guide"}, manager,
        # The heroine takes her place as the scene starts; the opening dialogue follows.
        delayed_start(msg("Dialogue/Panel", "Play", "PlotDialogueDisplayCreater")),
        scene_logic(msg(LV, "Step2StandBy", MANAGER))]}


def main():
    write_scene(OUT, "Chapter 4, taming the bear: written by tools/content/make_chapter4.py; edit the script, "
                     "not this file.", scene())


if __name__ == "__main__":
    run(main)
