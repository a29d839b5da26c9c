#!/usr/bin/env python3
"""Writes content/scenes/Level6.scene.json and the art of content/art/chapter6/ (from
chapter6_art.py): chapter 6, the shabby room and its café (words in
tools/content/text/chapter6.tsv).

The opening dialogue; then the tool tray at the right: the scraper takes the stains off the
wall, the cloth wipes the window, the needle sews the torn curtain and the brush paints
flowers on it; its check button starts the magic: the wand on the magic sign sends the pen
and the books to their places and the paper balls away. The café button opens the café
(beans into the grinder, the crank turned by circling the finger, hot water poured, the
spoon stirring), and the coffee stands on the desk; the fruit button opens the fruit plate
(the building puzzle), which is set beside it. The closing dialogue; the victory panel.
Lv6GameManager and the chapter's components (game/chapters/chapter6) receive the steps'
ends by name.
"""
import math

import chapter6_art as art
from scene_kit import (PULSE, back_button, canvas, click_feedback, dialogue, drag_tool, hidden, hint, img, lines,
                       localized_text, msg, obj, particles, run, scene_logic, sequence, step, text_table, write,
                       write_scene)

OUT = "content/scenes/Level6.scene.json"
ART = "chapter6"
C = "Canvas"
ROOM = f"{C}/Room"
CURTAIN = f"{ROOM}/Curtain"
TIDY = f"{ROOM}/Tidy"
MESS = f"{ROOM}/Mess"
TRAY = f"{C}/ToolPanel"
TOOLS = f"{TRAY}/Tools"
CAFE = f"{C}/CafePanel"
CAFEC = f"{CAFE}/group_panel_scale/Content"
GRINDER = f"{CAFEC}/Grinder"
CUP = f"{CAFEC}/Cup"
STIR = f"{CUP}/Stirrer"
FRUIT = f"{C}/FruitPanel"
PUZZLE = f"{FRUIT}/Puzzle"
LV = "Lv6"
MANAGER = "Lv6GameManager"

SLOT = [0, 150]       # where a tool waits on the tray
TOOL = [200, 200]


def a(name):
    return f"{ART}/{name}"


def send(name, target, method, component=""):
    return step(name, {"type": "SendMessageOneTime", "myMessage": msg(target, method, component)})


def to_manager(method):
    return msg(LV, method, MANAGER)


def sparkle(name, pos, active=False, looping=True, colour="#ffe9a0ff"):
    return {"name": name, "active": active, "rect": {"pos": pos, "size": [10, 10]},
            "components": [{"type": "ParticleSystem", "duration": 0.6, "looping": looping, "playOnAwake": False,
                            "startLifetime": [0.4, 0.8], "startSpeed": [30, 110], "startSize": [20, 48],
                            "startColor": colour, "rateOverTime": 30, "shape": "Circle", "radius": 40,
                            "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffe98a00"}],
                            "sprite": "common/sparkle"}]}


def wipeable(name, pos, size, sprite, fin, reveal=False, standard=0.8, brush=60):
    """A picture the tool scrubs away (or, with `reveal`, paints into view); `fin` on completion."""
    return obj(name, pos, size,
               [{"type": "Image", "raycastTarget": False},
                {"type": "ImageChange", "originTexture": a(sprite), "width": size[0], "height": size[1],
                 "Hide2Display": reveal, "drawRange": brush, "completionStandard": standard, "finishMessage": fin},
                {"type": "TriggerActivation"}, {"type": "BoxCollider2D"}, {"type": "ImageChangeCompletion"}])


def aims(name, centre, size, rows, cols):
    """Points over a picture, row by row in a zigzag: where the input scripts scrub."""
    (cx, cy), (w, h) = centre, size
    pts = []
    for r in range(rows):
        y = cy + h / 2 - h * (r + 0.5) / rows
        xs = [cx - w / 2 + w * (c + 0.5) / cols for c in range(cols)]
        pts += [[round(x), round(y)] for x in (xs if r % 2 == 0 else reversed(xs))]
    return obj(name, [0, 0], [10, 10], None, [obj(f"P{k}", p, [4, 4]) for k, p in enumerate(pts)])


# ---- The room -------------------------------------------------------------------------

BOOKS = [([-560, -400], 20), ([-410, -455], -12), ([-250, -390], 32), ([-700, -470], -24)]
PAPER = [[20, -470], [-90, -300], [170, -420]]
PEN_START = ([-100, -440], 70)
SIGN = [-150, -190]
COFFEE = [265, -40]
PLATE_SLOT = [445, -74]


def curtain():
    cpos, csize = art.CURTAIN
    tear = [-40, 80]
    stitches = [[-66, 118], [-40, 96], [-16, 70], [-38, 40], [-62, 64], [-30, 100]]
    needle = f"{CURTAIN}/SewNeedle"
    flowers = wipeable("Flowers", [0, 0], csize, "curtain_flowers", msg(CURTAIN, "ShowFinishBtn", "Lv6ChuangLianCtrl"),
                       reveal=True, standard=0.55, brush=70)
    return obj("Curtain", cpos, csize,
               [{"type": "CanvasGroup"},
                {"type": "Lv6ChuangLianCtrl", "huai": f"{CURTAIN}/Torn", "hao": f"{CURTAIN}/Mended",
                 "shuaZiView": {"object": f"{TOOLS}/Brush", "component": "ViewItemDisplay"},
                 "finishBtn": f"{CURTAIN}/FinishBtn", "trigger": f"{CURTAIN}/Flowers"}],
               [obj("Torn", None, None, [img(a("curtain_torn")), {"type": "CanvasGroup"}], stretch=True),
                obj("Mended", None, None, [img(a("curtain_mended")), hidden()], stretch=True),
                flowers,
                obj("Tear", tear, [160, 160]),
                obj("Stitches", [0, 0], [10, 10], None, [obj(f"S{k}", p, [4, 4]) for k, p in enumerate(stitches)]),
                obj("SewNeedle", stitches[0], [60, 160],
                    [img(a("sew_needle")), hidden(),
                     {"type": "UIMovePath", "posArray": [f"{CURTAIN}/Stitches/S{k}" for k in range(len(stitches))],
                      "timeArray": [0.15] * len(stitches), "finMsg": msg(needle, "AnimEnd", "ZhenXianDragCtrl")},
                     {"type": "ZhenXianDragCtrl", "movePath": {"object": needle, "component": "UIMovePath"},
                      "finishMsg": msg(CURTAIN, "ShowHao", "Lv6ChuangLianCtrl")}], pivot=[0.5, 0.1]),
                obj("FinishBtn", [0, -csize[1] / 2 - 20], [150, 150],
                    [img("common/button_round", True), {"type": "ViewItemDisplay", "displayAnimType": "Scale"},
                     {"type": "UILongTimeReminder"}, click_feedback("", particle="")],
                    [obj("Check", [0, 0], [96, 96], [img("common/check")])])])


def mess():
    books = []
    for k, (pos, rot) in enumerate(BOOKS):
        books.append(obj(f"Book{k + 1}", pos, [180, 120], [img(a(f"book{k + 1}")), {"type": "CanvasGroup"}],
                         [sparkle("Glow", [0, 0], looping=False, colour="#d8c8ffff")], rotation=rot))
    shelf_y = art.SHELF_PLANKS[1] + art.BOOK_STAND[1] / 2
    places = [obj(f"Place{k + 1}", [x, shelf_y], art.BOOK_STAND, [img(a(f"book{k + 1}_shelf")), hidden()])
              for k, x in enumerate(art.BOOK_PLACES)]
    paper = [obj(f"Paper{k + 1}", p, [120, 110], [img(a("paper_ball")), {"type": "CanvasGroup"}])
             for k, p in enumerate(PAPER)]
    cup = art.PEN_CUP
    pen = obj("Pen", PEN_START[0], [60, 220], [img(a("pen")), {"type": "CanvasGroup"}],
              [sparkle("Sparkle", [0, 0])], rotation=PEN_START[1])
    return obj("Mess", [0, 0], [10, 10], None, [
        obj("Shelf", [0, 0], [10, 10], None, places),
        obj("PenPos0", PEN_START[0], [10, 10], rotation=PEN_START[1]),
        obj("PenPos1", [cup[0], cup[1] + 220], [10, 10], rotation=-20),
        obj("PenPos2", [cup[0] + 8, cup[1] + 64], [10, 10], rotation=-20),
        obj("Books", [0, 0], [10, 10], None, books),
        obj("Paper", [0, 0], [10, 10], None, paper), pen])


def tidy():
    m = MESS
    c = {"type": "Lv6ZhengLiGameCtrl", "fuHao": f"{ROOM}/Sign", "pen": f"{m}/Pen",
         "penPos0": f"{m}/PenPos0", "penPos1": f"{m}/PenPos1", "penPos2": f"{m}/PenPos2",
         "penLiZi": {"object": f"{m}/Pen/Sparkle", "component": "ParticleSystem"},
         "zhiZhuWang": f"{ROOM}/WallDirt",
         "finishLiZi": {"object": f"{TIDY}/Burst", "component": "ParticleSystem"},
         "mofabangUI": {"object": f"{TOOLS}/Wand", "component": "UIInteractiveManager"}}
    for k in range(4):
        c[f"shu{k + 1}"] = f"{m}/Books/Book{k + 1}"
        c[f"shuMovePos{k + 1}"] = f"{m}/Shelf/Place{k + 1}"
    for k in range(3):
        c[f"zhiTuan{k + 1}"] = f"{m}/Paper/Paper{k + 1}"
    return obj("Tidy", [-200, 0], [10, 10], [c], [sparkle("Burst", [0, 0], looping=False)])


def room():
    wpos, wsize = art.WINDOW
    dpos, dsize = art.WALL_DIRT
    gsize = [wsize[0] - 20, wsize[1] - 20]
    return obj("Room", [0, 0], [1920, 1080], None, [
        obj("Background", None, None, [img(a("room"))], stretch=True),
        wipeable("WallDirt", dpos, dsize, "wall_dirt", to_manager("GuaDaoFinish")),
        wipeable("Grime", wpos, gsize, "window_grime", to_manager("MaoJinFinish")),
        curtain(),
        obj("Coffee", COFFEE, [170, 170], [img(a("coffee_done")), hidden()]),
        # The plate is set down here, small; what stands on it no longer takes a press.
        obj("PlateSlot", PLATE_SLOT, [10, 10], [{"type": "CanvasGroup", "blocksRaycasts": False}], scale=[0.38, 0.38, 1]),
        mess(),
        obj("Sign", SIGN, [360, 360], [img(a("sign"), True), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                                       {"type": "UIRotate", "offsetZ": 20, "m_duration": 0.1}]),
        tidy(),
        obj("Aim", [0, 0], [10, 10], None, [aims("Wall", dpos, [dsize[0] - 60, dsize[1] - 60], 6, 5),
                                            aims("Window", wpos, [gsize[0] - 50, gsize[1] - 50], 5, 5),
                                            aims("Curtain", art.CURTAIN[0], [art.CURTAIN[1][0] - 60, art.CURTAIN[1][1] - 80],
                                                 7, 3)])])


# ---- The tool tray ---------------------------------------------------------------------

def slot(name, comps, children, shown=False):
    view = {"type": "ViewItemDisplay", "displayAnimType": "Scale"}
    if shown:
        view["HideAtStart"] = False
    return obj(name, SLOT, [240, 240], [view] + comps, children)


def tool(sprite):
    return obj("Tool", [0, 0], TOOL, [img(a(sprite), True)], [obj("Tip", [0, 0], [10, 10])])


def scrub_slot(name, sprite, target, shown):
    """A tool that scrubs `target` away; the manager moves its steps on when it is clean."""
    t = f"{TOOLS}/{name}/Tool"
    return slot(name, [{"type": "UIInteractiveManager", "AutoPlayFirst": False}], [
        tool(sprite),
        send("1 Ready", target, "Connect", "ImageChange"),
        step("2 Scrub", {"type": "FollowMouse", "InteractiveItem": t, "followStartType": "ClickStart", "NotCancel": True,
                         "positionResetWhenUntouch": True, "ShakeWhenWait": True, "isTriggerCheck": True,
                         "targetTriggers": [target], "Point": f"{t}/Tip", "triggerSound": "shua",
                         "triggerEffectTemplate": "Particle/Sparkle"}),
        step("3 Away", {"type": "UIItemFade", "InteractiveItem": t})], shown)


def needle_slot():
    t = f"{TOOLS}/Needle/Tool"
    return slot("Needle", [{"type": "UIInteractiveManager", "AutoPlayFirst": False}], [
        tool("needle"),
        send("1 Cloth away", f"{TOOLS}/Cloth", "Hide", "ViewItemDisplay"),
        send("2 Show", f"{TOOLS}/Needle", "Show", "ViewItemDisplay"),
        step("3 To the tear", drag_tool(t, f"{CURTAIN}/Tear", 1.6,
                                        msg(f"{CURTAIN}/SewNeedle", "AnimPlay", "ZhenXianDragCtrl"))),
        step("4 Away", {"type": "UIItemFade", "InteractiveItem": t}),
        send("5 Done", f"{TOOLS}/Needle", "Hide", "ViewItemDisplay")])


def brush_slot():
    t = f"{TOOLS}/Brush/Tool"
    flowers = f"{CURTAIN}/Flowers"
    return slot("Brush", [{"type": "UIInteractiveManager", "AutoPlayFirst": False}], [
        tool("brush"),
        send("1 Ready", flowers, "Connect", "ImageChange"),
        step("2 Paint", {"type": "FollowMouse", "InteractiveItem": t, "followStartType": "ClickStart", "NotCancel": True,
                         "positionResetWhenUntouch": True, "ShakeWhenWait": True, "isTriggerCheck": True,
                         "targetTriggers": [flowers], "Point": f"{t}/Tip", "triggerSound": "shua",
                         "triggerEffectTemplate": "Particle/Sparkle"})])


def wand_slot():
    t = f"{TOOLS}/Wand/Tool"
    return slot("Wand", [{"type": "UIInteractiveManager", "AutoPlayFirst": False}], [
        tool("wand"),
        send("1 Show", f"{TOOLS}/Wand", "Show", "ViewItemDisplay"),
        step("2 On the sign", drag_tool(t, f"{ROOM}/Sign", 1.8)),
        step("3 Magic", {"type": "CallExternalMethod", "messageInfo": msg(TIDY, "ZhengLiStart", "Lv6ZhengLiGameCtrl")}),
        step("4 Away", {"type": "UIItemFade", "InteractiveItem": t}),
        send("5 Done", f"{TOOLS}/Wand", "Hide", "ViewItemDisplay")])


def button_slot(name, sprite, first, target, method, component):
    """A button on the tray that opens a game; the first of its pack shows itself, the last
    goes once pressed (the pack takes the first away)."""
    b = f"{TOOLS}/{name}/Button"
    steps = [send("0 Show", f"{TOOLS}/{name}", "Show", "ViewItemDisplay")] if first else []
    steps.append(step("1 Open", {"type": "ClickOneTime", "InteractiveItem": b, "clickEvent": msg(target, method, component),
                                 "guideInfo": {"guideType": "Click", "clickTran": b}}))
    if not first:
        steps.append(send("2 Away", f"{TOOLS}/{name}", "Hide", "ViewItemDisplay"))
    return slot(name, [{"type": "UIInteractiveManager", "AutoPlayFirst": False}],
                [obj("Button", [0, 0], [200, 200], [img(a(sprite), True), PULSE, click_feedback("", particle="")])] + steps)


def tool_panel():
    return obj("ToolPanel", [800, -20], [260, 860], [{"type": "ViewItemDisplay", "displayAnimType": "Fade"}], [
        obj("Tray", [0, 0], [260, 860], [img(a("tray"))]),
        obj("Tools", [0, 0], [260, 860], None, [
            scrub_slot("Scraper", "scraper", f"{ROOM}/WallDirt", True),
            scrub_slot("Cloth", "cloth", f"{ROOM}/Grime", False),
            needle_slot(), brush_slot(), wand_slot(),
            button_slot("Cafe", "button_cafe", True, CAFE, "Play", "CafeGameCtrl"),
            button_slot("Fruit", "button_fruit", False, FRUIT, "Play", "Lv6ShuiGuoGameCtrl")]),
        obj("GuaDaoPack", [0, 0], [10, 10], [{"type": "UIButtonChange", "viewItems": [f"{TOOLS}/Scraper", f"{TOOLS}/Cloth"]}]),
        obj("CafeFruitPack", [0, 0], [10, 10], [{"type": "UIButtonChange", "viewItems": [f"{TOOLS}/Cafe", f"{TOOLS}/Fruit"]}])])


# ---- The café ----------------------------------------------------------------------------

GRINDER_POS = [-260, -70]
AXLE = [0, art.GRINDER[1] / 2 - art.AXLE[1]]
ZONE_DIRS = [(1, 0), (0, -1), (-1, 0), (0, 1)]   # right, down, left, up: clockwise
ZONE_REACH = 130
ZONE = [180, 180]
CUP_POS = [330, -170]
CUP_CENTRE = [0, -150]
SURFACE = 68
STIR_POINTS = 8
SPOON_DROP = 92      # from the spoon's middle down to its bowl


def pouring(sprite, spin, tilt, life):
    """What a bag or kettle tipped by `tilt` degrees pours while it is used (its "Play"): a
    spray from its middle, falling. The spray's gravity is in the tipped item's own axes, so
    it is turned back by the tilt to fall straight down."""
    t = math.radians(-tilt)
    return {"type": "ParticleSystem", "duration": 1.0, "looping": False, "playOnAwake": False,
            "startLifetime": life, "startSpeed": [30, 80], "startSize": [22, 34], "startRotation": [0, spin],
            "startColor": "#ffffffff", "rateOverTime": 24, "shape": "Cone", "angle": 25, "radius": 20,
            "gravity": [round(1400 * math.sin(t)), round(-1400 * math.cos(t))], "sprite": a(sprite)}


def fly_in(name, sprite, size, mouth, places, message, spray):
    """An ItemFlyInOut: the thing flies in, the child drags it to StandBy, it is used at Use
    (tipped, pouring `spray` from its mouth) and flies out; `places` = {Start, In, StandBy,
    Use, Out: (pos, rotation)}. The item's middle is the mouth (`mouth`: where it is in the
    picture, from the picture's middle), so the spray falls from there."""
    p = f"{CAFEC}/{name}"
    kids = [obj(k, pos, [200, 200] if k == "StandBy" else [10, 10], rotation=rot) for k, (pos, rot) in places.items()]
    pic = obj("Pic", [-mouth[0], -mouth[1]], size, [img(a(sprite), True)])
    kids.append(obj("Slot", places["Start"][0], [10, 10], None, [
        obj("Item", [0, 0], [140, 140], [img("common/white", True, color="#ffffff00"), spray], [pic])]))
    return obj(name, [0, 0], [10, 10],
               [{"type": "ItemFlyInOut", "startPos": f"{p}/Start", "inPos": f"{p}/In", "standByPos": f"{p}/StandBy",
                 "usePos": f"{p}/Use", "outPos": f"{p}/Out", "mainItemSlot": f"{p}/Slot", "mainItem": f"{p}/Slot/Item",
                 "PlayingTime": 1.2, "finishMessage": message}], kids)


def grinder():
    g = art.GRINDER
    cranks = [obj(f"Crank{i}", [0, 0], [220, 60], [img(a("crank")), {"type": "CanvasGroup"}],
                  pivot=[30 / 220, 0.5], rotation=-90 * i) for i in range(4)]
    zones = [obj(f"Zone{i}", [dx * ZONE_REACH, dy * ZONE_REACH], ZONE,
                 [img("common/white", True, color="#ffffff00"),
                  {"type": "PointerDown", "trigger": [{"target": LV, "component": MANAGER, "method": "BtnPackHide"}]}])
             for i, (dx, dy) in enumerate(ZONE_DIRS)]
    return obj("Grinder", GRINDER_POS, g,
               [{"type": "ViewItemDisplay", "displayAnimType": "Scale", "HideAtStart": False}],
               [obj("Body", [0, 0], g, [img(a("grinder"))]),
                obj("Beans", [0, g[1] / 2 - 150], [200, 80], [img(a("beans")), hidden()]),
                obj("Powder", [0, g[1] / 2 - 360], [170, 84], [img(a("powder")), hidden()]),
                obj("Axle", AXLE, [10, 10], None, cranks + [
                    obj("Hint", [0, 0], [420, 420], [img(a("turn_hint")), hidden(), PULSE]),
                    obj("Zones", [0, 0], [10, 10], None, zones)])])


def cup():
    pts = [[round(60 * math.cos(-2 * math.pi * k / STIR_POINTS), 1),
            round(SURFACE + SPOON_DROP + 14 * math.sin(-2 * math.pi * k / STIR_POINTS), 1)] for k in range(STIR_POINTS)]
    stirrer = obj("Stirrer", [0, 0], [10, 10],
                  [{"type": "JiaoBanQiCtrl", "posParent": f"{STIR}/Points", "moveItem": f"{STIR}/Spoon",
                    "jianTou": {"object": f"{STIR}/Arrow", "component": "CanvasGroup"}, "outScreenPos": f"{STIR}/Out",
                    "wanCtrl": CAFE, "myTouchPad": {"object": f"{STIR}/Pad", "component": "MyTouchPad"}}],
                  [obj("Points", [0, 0], [10, 10], None, [obj(f"P{k}", p, [4, 4]) for k, p in enumerate(pts)]),
                   obj("Spoon", pts[0], [60, 260],
                       [img(a("spoon"), imageType="Filled", fillMethod="Vertical", fillOrigin=1)]),
                   obj("Arrow", [0, 40], [340, 340], [img(a("turn_hint")), {"type": "CanvasGroup"}]),
                   obj("Pad", [0, 40], [360, 340],
                       [img("common/white", True, color="#ffffff00"), {"type": "MyTouchPad"},
                        {"type": "PointerDown", "trigger": [{"target": LV, "component": MANAGER, "method": "BtnPackHide"}]}]),
                   obj("Out", [420, 760], [10, 10])])
    return obj("Cup", CUP_POS, [300, 260], [{"type": "ViewItemDisplay", "displayAnimType": "Scale"}], [
        obj("Pic", [0, 0], [300, 260], [img(a("cup"))]),
        obj("Water", [0, SURFACE], [220, 44], [img(a("water")), {"type": "ViewItemDisplay", "displayAnimType": "Fade"}]),
        obj("Coffee", [0, SURFACE], [220, 44], [img(a("coffee")), hidden()]),
        stirrer])


def cafe_panel():
    kettle = f"{CAFEC}/Kettle/Slot/Item"
    kids = [
        obj("Shade", [0, 0], [4000, 3000], [img("common/white", True, color="#3b2a5c90")]),
        obj("Counter", [0, 0], [1300, 860], [img(a("cafe_panel"), True)]),
        grinder(), cup(),
        fly_in("BeanBag", "bean_bag", [200, 220], [0, 65],
               {"Start": ([900, 420], 0), "In": ([250, 260], 0), "StandBy": ([-200, 200], 0),
                "Use": ([-215, 150], 150), "Out": ([900, 420], 0)},
               msg(f"{CAFEC}/BeansIn", "Play", "UIInteractiveManager"), pouring("bean", 180, 150, [0.3, 0.42])),
        sequence("BeansIn", [send("1 Beans", CAFE, "ShowCafeDou", "CafeGameCtrl"),
                             send("2 Crank", CAFE, "JiaoBanStart", "CafeGameCtrl")], AutoPlayFirst=False),
        fly_in("Kettle", "kettle", [260, 220], [120, 60],
               {"Start": ([900, 200], 0), "In": ([560, 200], 0), "StandBy": ([300, 90], 0),
                "Use": ([330, 70], -65), "Out": ([900, 200], 0)},
               msg(f"{CAFEC}/WaterIn", "Play", "UIInteractiveManager"), pouring("drop", 0, -65, [0.5, 0.7])),
        sequence("WaterIn", [send("1 Water", f"{CUP}/Water", "Show", "ViewItemDisplay"),
                             send("2 Stir", CAFE, "CafeJiaoBanStart", "CafeGameCtrl")], AutoPlayFirst=False),
        obj("CentrePos", CUP_CENTRE, [10, 10])]
    cafe = {"type": "CafeGameCtrl",
            "CafeJiView": {"object": GRINDER, "component": "ViewItemDisplay"},
            "CafeDouPack": {"object": f"{CAFEC}/BeanBag", "component": "ItemFlyInOut"},
            "CafeBeiView": {"object": CUP, "component": "ViewItemDisplay"},
            "jiaoBanGuide": f"{GRINDER}/Axle/Hint",
            "jiaoBanShouBingArray": [f"{GRINDER}/Axle/Crank{i}" for i in range(4)],
            "jiaoBanBtnArray": [f"{GRINDER}/Axle/Zones/Zone{i}" for i in range(4)],
            "reShui": {"object": f"{CAFEC}/Kettle", "component": "ItemFlyInOut"},
            "CafeDouImage": f"{GRINDER}/Beans", "CafeFenImage": f"{GRINDER}/Powder",
            "centerPos": f"{CAFEC}/CentrePos",
            "jiaoBanQi": {"object": STIR, "component": "JiaoBanQiCtrl"},
            "cafeDisplay": f"{CUP}/Coffee"}
    return obj("CafePanel", [0, 0], [1920, 1080], [{"type": "ViewDisplay", "UseStartPos": False, "modal": True}, cafe],
               [obj("group_panel_scale", [0, 0], [1300, 860], None, [obj("Content", [0, 0], [1300, 860], None, kids)])])


# ---- The fruit plate -------------------------------------------------------------------

FRUITS = [("Apple", [100, 106]), ("Pear", [84, 114]), ("Banana", [130, 78]), ("Grapes", [86, 110]),
          ("Orange", [100, 100]), ("Strawberry", [90, 104])]


def label(text_zh, text_en, size, font=44, colour="#ffffffff"):
    return obj("Label", [0, 0], size, [{"type": "Text", "text": text_zh, "fontSize": font, "fontStyle": "Bold",
                                        "alignment": "MiddleCenter", "color": colour, "raycastTarget": False},
                                       localized_text(text_zh, text_en)])


def arm():
    p = f"{PUZZLE}/Arm"
    t = f"{p}/Tools"
    button = lambda name, pos, sprite: obj(name, pos, [124, 124], [img(f"puzzle/{sprite}", True), {"type": "Button"}])
    slider = obj("Slider", [0, -130], [240, 44],
                 [img("common/loading_bar_bg", True),
                  {"type": "Slider", "value": 0.5, "fillRect": f"{t}/Slider/FillArea/Fill",
                   "handleRect": f"{t}/Slider/HandleArea/Handle"}],
                 [obj("FillArea", None, [-12, -12], None,
                      [obj("Fill", None, None, [img("common/loading_bar_fill", imageType="Filled", fillMethod="Horizontal")],
                           stretch=True)], stretch=True),
                  obj("HandleArea", None, [-40, 0], None,
                      [obj("Handle", None, [96, 96], [img("common/button_round", True)])], stretch=True)])
    tools = obj("Tools", [760, 40], [300, 760], [img("ui/panel_small", True)], [
        obj("Dial", [0, 200], [220, 220], [img("puzzle/dial")],
            [obj("Knob", [0, -100], [120, 120], [img("puzzle/knob", True), {"type": "RotateBtn", "Center": f"{t}/Dial"}])]),
        button("Left", [-72, 20], "btn_turn_left"), button("Right", [72, 20], "btn_turn_right"),
        slider, button("Minus", [-72, -250], "btn_minus"), button("Plus", [72, -250], "btn_plus")])
    return obj("Arm", None, None,
               [{"type": "ViewItemDisplay", "displayAnimType": "FadeFast", "SoundDelayTime": -1},
                {"type": "OperatingArmCtrl", "hand": f"{p}/Hand", "bg": f"{p}/Bg", "content": f"{p}/Hand/Content",
                 "scaleSlider": f"{t}/Slider", "scaleAddBtn": f"{t}/Plus", "scaleReduceBtn": f"{t}/Minus",
                 "rotateBtn": f"{t}/Dial/Knob", "rotateRightBtn": f"{t}/Right", "rotateLeftBtn": f"{t}/Left",
                 "centerPos": f"{p}/Center"}],
               [obj("Bg", None, None, [img("common/white", True, color="#ffffff01")], stretch=True),
                obj("Center", [120, -160], [10, 10]),
                obj("Hand", [0, 0], [240, 240], [img("puzzle/grip", True)], [obj("Content", [0, 0], [10, 10])]),
                tools], stretch=True)


def puzzle():
    pal = f"{PUZZLE}/Palette"
    fruits = []
    for k, (name, size) in enumerate(FRUITS):
        comps = [img(f"puzzle/{name.lower()}", True), {"type": "PuzzleItemCreater", "puzzleItemTemplate": f"Lv3/{name}"}]
        if k == 0:
            comps.append(PULSE)
        # Bigger than the pieces they make: each a target of at least 80 px on a small screen.
        fruits.append(obj(name, [0, 295 - 118 * k], [round(size[0] * 1.25), round(size[1] * 1.25)], comps))
    return obj("Puzzle", None, None,
               [{"type": "PuzzleCtrl", "puzzleStartArea": {"object": f"{PUZZLE}/Dish/Plate", "component": "PuzzleStartArea"},
                 "operatingArmCtrl": f"{PUZZLE}/Arm", "factoryArea": f"{PUZZLE}/Dish/Work", "nextBtn": f"{PUZZLE}/Next",
                 "classBtn": pal, "saveKey": "Lv6FruitPlate",
                 "finishMessage": msg(FRUIT, "Finish", "Lv6ShuiGuoGameCtrl")}],
               [obj("Table", [120, -390], [900, 220], [img("puzzle/table")]),
                obj("Dish", [120, -290], [10, 10], None, [
                    obj("Plate", [0, 0], [520, 180], [img("puzzle/plate"), {"type": "BoxCollider2D", "isTrigger": True,
                                                                             "size": [480, 90]}, {"type": "PuzzleStartArea"}]),
                    obj("Work", [0, 90], [10, 10])]),
                obj("Trash", [-460, -400], [160, 180], [img("puzzle/bin"), {"type": "BoxCollider2D", "isTrigger": True,
                                                                          "size": [130, 150]}, {"type": "TrashCan"}]),
                obj("Palette", [-760, -40], [240, 760],
                    [img("puzzle/palette", True), {"type": "ViewItemDisplay"},
                     {"type": "ScrollRect", "content": f"{pal}/Viewport/Content", "viewport": f"{pal}/Viewport",
                      "horizontal": False, "vertical": True}],
                    [obj("Viewport", None, [-40, -40], [img("common/white", True, color="#ffffff01"), {"type": "RectMask2D"}],
                         [obj("Content", [0, 0], [200, 700], None, fruits)], stretch=True)]),
                arm(),
                obj("Next", [760, -430], [290, 130], [img("ui/button_mint", True), {"type": "Button"},
                                                      {"type": "ViewItemDisplay"}, PULSE],
                    [label("做好了", "Done", [240, 90])])], stretch=True)


def fruit_panel(words):
    zh, en = words["fruit_title"]
    return obj("FruitPanel", None, None,
               [{"type": "ViewItemDisplay", "displayAnimType": "Fade"}, {"type": "Lv6ShuiGuoGameCtrl"}],
               [obj("Shade", None, None, [img("common/white", True, color="#3b2a5cb0")], stretch=True),
                obj("Banner", [120, 430], [900, 180], [img("ui/title_banner")],
                    [obj("Title", [0, 10], [760, 100], [{"type": "Text", "text": zh, "fontSize": 52, "fontStyle": "Bold",
                                                          "alignment": "MiddleCenter", "color": "#ffffffff",
                                                          "raycastTarget": False}, localized_text(zh, en)])]),
                puzzle()], stretch=True)


# ---- The scene ------------------------------------------------------------------------

# The opening talks about the messy room: its bubbles over the floor, clear of the window,
# the curtain and the wall; the closing one over the tidy wall beside the coffee and fruit.
OPENING_BUBBLE = ([60, -300], [800, 300])
CLOSING_BUBBLE = ([120, 300], [860, 300])


def scene():
    words = text_table("chapter6")
    bar = obj("BtnPack", None, None, [{"type": "ViewItemDisplay", "displayAnimType": "Fade", "HideAtStart": False}],
              [back_button()], stretch=True)
    screen = canvas([room(), tool_panel(), cafe_panel(), fruit_panel(words), bar, particles()])
    manager = {"name": LV, "components": [{
        "type": MANAGER,
        "uiView": {"object": TRAY, "component": "ViewItemDisplay"},
        "zhengLiGameCtrl": {"object": TIDY, "component": "Lv6ZhengLiGameCtrl"},
        "btnPackView": {"object": f"{C}/BtnPack", "component": "ViewItemDisplay"},
        "cafeFuitPack": {"object": f"{TRAY}/CafeFruitPack", "component": "UIButtonChange"},
        "guaDaoPack": {"object": f"{TRAY}/GuaDaoPack", "component": "UIButtonChange"},
        "guaDaoUI": {"object": f"{TOOLS}/Scraper", "component": "UIInteractiveManager"},
        "maoJinUI": {"object": f"{TOOLS}/Cloth", "component": "UIInteractiveManager"},
        "zhenXianUI": {"object": f"{TOOLS}/Needle", "component": "UIInteractiveManager"},
        "CafeUI": {"object": f"{TOOLS}/Cafe", "component": "UIInteractiveManager"},
        "cafe": f"{ROOM}/Coffee", "shuiGuoSlot": f"{ROOM}/PlateSlot", "shuiGuo": f"{PUZZLE}/Dish",
        "plotEnd": {"object": "Plot1/Panel", "component": "PlotDialogueDisplayCreater"}}]}
    # The opening dialogue's end shows the tray and starts the scraper.
    opening = {"name": "Opening", "components": [{"type": "UIInteractiveManager", "AutoPlayFirst": False}], "children": [
        {"name": "Tray", "components": [{"type": "SendMessageOneTime", "myMessage": to_manager("Play")}]},
        {"name": "Scraper", "components": [{"type": "SendMessageOneTime",
                                            "myMessage": msg(f"{TOOLS}/Scraper", "Play", "UIInteractiveManager")}]}]}
    return {"objects": [
        screen, {"template": "Templates/ProgressBar"},
        dialogue(lines(words, "Dialogue"), "Dialogue", msg("Opening", "Play", "UIInteractiveManager"), shade=True,
                 bubble=OPENING_BUBBLE),
        dialogue(lines(words, "Plot1"), "Plot1", to_manager("Finish"), shade=False, bubble=CLOSING_BUBBLE),
        {"template": "Templates/Victory"}, {"template": "Templates/Guide"}, manager, opening,
        scene_logic(msg("Dialogue/Panel", "Play", "PlotDialogueDisplayCreater"))]}


def main():
    for name, text in art.files().items():
        write(f"content/art/{ART}/{name}", text)
    write_scene(OUT, "Chapter 6, the room and the café: written by tools/content/make_chapter6.py; edit the script, "
                     "not this file.", scene())


if __name__ == "__main__":
    run(main)
