#!/usr/bin/env python3
"""Writes content/scenes/Level2.scene.json: the cat doctor chapter (art in content/art/chapter2/,
words in tools/content/text/chapter2.tsv).

The treatment screen (the kitten on the exam bench, the doctor's kit at the right), the
stitching panel, the shoe shelf, the closing story (three dialogues, the feeding game, three
pictures, the gem, the kitten walking off), the progress bar, the guide hand and the victory
panel. Every treatment is assembled from sequences, drag and trigger steps in scene data;
the chapter components (game/chapters/chapter2) receive their ends by name.
"""
from scene_kit import (PULSE, back_button, canvas, click_feedback, dialogue, drag_tool, held, hidden, hint, img, lines, msg,
                       obj, particles, run, scene_logic, sequence, step, text_table, write_scene)

OUT = "content/scenes/Level2.scene.json"

C = "Canvas"
STAGE = f"{C}/Stage"
CAT = f"{STAGE}/Cat"
KIT = f"{C}/ToolPanel/group_kit_moveright"
SEW = f"{C}/SewPanel"
SEWG = f"{SEW}/group_panel_scale/Content"
LV2 = "Lv2"
PLOT = "Plot"

# The cat art is 640 x 720 drawn at 560 x 630; positions are given in art pixels.
CAT_SIZE = (560, 630)
K = CAT_SIZE[0] / 640


def at(x, y):
    """Art pixels of the cat to the cat's local UI position."""
    return [round((x - 320) * K, 1), round((360 - y) * K, 1)]


def sz(w, h):
    return [round(w * K, 1), round(h * K, 1)]


# ---- The kitten ----------------------------------------------------------------------

THORNS = [(-95, -190), (-60, -252), (-22, -196)]
PLASTERS = [((-62, -208), 24), ((-58, -232), -18)]
SHOES = ["ShoeRed", "ShoeBlue", "ShoeStar"]
SHOE_ART = {"ShoeRed": "chapter2/shoe_red", "ShoeBlue": "chapter2/shoe_blue", "ShoeStar": "chapter2/shoe_star"}


def shoe_layer(name, x, flip):
    kids = []
    for s in SHOES:
        o = obj(s, [0, 0], sz(170, 110), [img(SHOE_ART[s]), hidden()])
        kids.append(o)
    o = obj(name, at(x, 676), None, None, kids)
    if flip:
        o["rect"]["scale"] = [-1, 1, 1]
    return o


def cat():
    face_eyes = (at(320, 260), sz(320, 120))
    face_mouth = (at(320, 345), sz(160, 80))
    thorns = [obj(f"Thorn{i + 1}", list(p), [64, 64],
                  [{"type": "XianCtrl", "hideItem": f"{CAT}/Scrape/Thorn{i + 1}/Pic"}],
                  [obj("Pic", [0, 0], [58, 58], [img("chapter2/thorn")])])
              for i, p in enumerate(THORNS)]
    dabs = [obj(f"Dab{i + 1}", list(p), [70, 70], [img("chapter2/medicine_dab"), hidden(), {"type": "YaoItemCtrl"}])
            for i, p in enumerate(THORNS)]
    plasters = []
    for i, (p, rot) in enumerate(PLASTERS):
        o = obj(f"Plaster{i + 1}", list(p), [128, 60], [img("chapter2/plaster"), hidden(), {"type": "TieItemCtrl"}])
        o["rect"]["rotation"] = rot
        plasters.append(o)
    knot = obj("Knot", at(566, 600), [150, 140],
               [{"type": "CutOpen", "left": f"{CAT}/Knot/Left", "right": f"{CAT}/Knot/Right",
                 "finishMessage": msg(LV2, "JianDaoFinish", "Lv2GameManager")}],
               [obj("Left", [0, 0], [76, 128], [img("chapter2/knot_left")], pivot=[1, 0.5]),
                obj("Right", [0, 0], [76, 128], [img("chapter2/knot_right")], pivot=[0, 0.5]),
                obj("Trigger", [0, 0], [150, 140], [{"type": "BoxCollider2D", "size": [150, 140]},
                                                   {"type": "TriggerActivation"}]),
                obj("CutPoint", [0, 40], [10, 10])])
    shoe_zone = obj("ShoeZone", at(320, 600), sz(520, 330),
                    [{"type": "BoxCollider2D", "size": sz(520, 330)}, {"type": "TriggerActivation"}])
    kids = [
        obj("Body", None, None, [img("chapter2/cat_body")], stretch=True),
        obj("Lian", face_mouth[0], face_mouth[1], [img("chapter2/cat_mouth")]),
        obj("Yan", face_eyes[0], face_eyes[1], [img("chapter2/cat_eyes")]),
        obj("LianDead", face_mouth[0], face_mouth[1], [img("chapter2/cat_mouth_sad")]),
        obj("YanDead", face_eyes[0], face_eyes[1], [img("chapter2/cat_eyes_sad")]),
        obj("Smile", face_mouth[0], face_mouth[1], [img("chapter2/cat_smile")]),
        obj("Eyelid", face_eyes[0], face_eyes[1],
            [img("chapter2/eyelid", **{"type": "Image", "imageType": "Filled"}, fillMethod="Vertical", fillOrigin=1, fillAmount=0),
             {"type": "ZhaYanCtrl", "yanPi": {"object": f"{CAT}/Eyelid", "component": "Image"}}]),
        # Over the eyelid: the dirty eye stays dirty when it blinks.
        obj("EyeDirty", at(235, 258), sz(140, 130), [img("chapter2/eye_dirt")]),
        obj("WoundCut", at(405, 520), sz(140, 90), [img("chapter2/wound_cut")]),
        obj("Xian", at(405, 520), sz(140, 90), [img("chapter2/stitches")]),
        obj("WoundScrape", at(252, 600), sz(130, 110), [img("chapter2/wound_scrape")]),
        obj("Scrape", [0, 0], [10, 10], None, thorns + dabs + plasters),
        knot,
        obj("Gem", at(320, 446), [78, 78], [img("chapter2/gem")]),
        shoe_layer("ShoesBack", 252, False),
        shoe_layer("ShoesFront", 388, True),
        shoe_zone,
        # Where the eye-drop bottle stops, above and right of the dirty eye.
        obj("EyeDropPos", [40, 178], [10, 10]),
    ]
    catctrl = {"type": "CatCtrl", "eyeDirty": f"{CAT}/EyeDirty", "smile": f"{CAT}/Smile", "xian": f"{CAT}/Xian",
               "shangKou": [f"{CAT}/WoundCut", f"{CAT}/WoundScrape"],
               "shoes1": [f"{CAT}/ShoesBack/{s}" for s in SHOES],
               "shoes2": [f"{CAT}/ShoesFront/{s}" for s in SHOES],
               "xianGame": {"object": SEW, "component": "ViewDisplay"},
               "shoesChangeTrigger": {"object": f"{CAT}/ShoeZone", "component": "TriggerActivation"},
               "finishBtn": {"object": f"{C}/FinishBtn", "component": "ViewItemDisplay"},
               "yanDead": f"{CAT}/YanDead", "lianDead": f"{CAT}/LianDead",
               "yan": f"{CAT}/Yan", "lian": f"{CAT}/Lian"}
    return obj("Cat", [-150, 100], list(CAT_SIZE), [catctrl], kids)


# ---- The doctor's kit ----------------------------------------------------------------

SLOTS = [297, 95, -107, -309]


def scissors():
    s = f"{KIT}/SlotScissors/Scissors"
    return obj("SlotScissors", [0, SLOTS[0]], [250, 180], None, [
        obj("Scissors", [0, 0], [120, 200],
            [img("common/white", True, color="#ffffff00"),
             {"type": "JianDaoCtrl", "item1": f"{s}/Blade1", "item2": f"{s}/Blade2",
              "pieceTemplate": f"{C}/Templates/YarnBit", "export": f"{CAT}/Knot"}],
            [obj("Blade1", [-8, 0], [96, 224], [img("chapter2/scissor_blade")]),
             obj("Blade2", [8, 0], [96, 224], [img("chapter2/scissor_blade")], scale=[-1, 1, 1])],
            rotation=-35)])


def needle():
    # The whole slot takes the press, like the scissors' and the bottle's.
    return obj("SlotNeedle", [0, SLOTS[1]], [250, 180], None, [
        obj("Needle", [0, 0], [250, 180], [img("common/white", True, color="#ffffff00")],
            [obj("Pic", [0, 0], [84, 182], [img("chapter2/needle")], rotation=-40)])])


def drops():
    b = f"{KIT}/SlotDrops/DropBottle"
    return obj("SlotDrops", [0, SLOTS[2]], [250, 180], None, [
        obj("DropBottle", [0, 0], [120, 180],
            [img("common/white", True, color="#ffffff00"),
             {"type": "YanYaoShuiAnim", "body": f"{b}/Body", "water1": f"{b}/Water1", "water2": f"{b}/Water2",
              "catCtrl": CAT, "finMsg": msg(CAT, "EyeClear", "CatCtrl")}],
            [obj("Body", [0, 0], [78, 164], [img("chapter2/drop_bottle")]),
             obj("Water1", [-96, -30], [30, 40], [img("chapter2/drop")]),
             obj("Water2", [-96, -80], [30, 40], [img("chapter2/drop")])])])


def hand_pack(name, icon, hand, targets, over, first, sound):
    """One tool of the pack: a press on its button starts a hand game over `targets` that
    lasts while the finger stays down; each target reached plays `sound`; its end goes to the
    manager's `over`, or (None) moves the pack on."""
    p = f"{KIT}/SlotPack/{name}"
    game = f"{p}/Game"
    h = f"{p}/HandHome/{hand['name']}"
    size = hand["rect"]["size"]
    icon = held(obj("StartBtn", [0, 0], size, icon[0], icon[1]))
    icon["children"].pop()  # the button has no tip
    comps = [{"type": "ViewItemDisplay", "HideAtStart": not first, "displayAnimType": "Scale"},
             {"type": "UIInteractiveManager", "AutoPlayFirst": first, "effectWhenFinish": True}]
    kids = [
        step("Switch", {"type": "DragBtnSwitch", "InteractiveItem": f"{p}/StartBtn", "manager": game,
                        "guideInfo": hint(f"{p}/StartBtn", targets[0])}),
        obj("HandHome", [0, -size[1] / 2], [10, 10], None, [held(hand)]),
        icon,
        obj("Game", [0, 0], [10, 10], [{"type": "UIInteractiveManager", "AutoPlayFirst": False}], [
            step("Touch", {"type": "ItemTrigger", "InteractiveItem": h, "Hand": h, "followStartType": "ClickStart",
                           "animTime": 0.3, "myTriggerCheck": {"targetTriggers": targets, "checkPoint": f"{h}/Tip"},
                           "finishCheckMsg": msg(f"{p}/Watcher", "FinishCheck", "ItemDrag2Trigger")}),
            step("Home", {"type": "UIPosReset", "InteractiveItem": h})]),
        obj("Watcher", [0, 0], [10, 10],
            [{"type": "ItemDrag2Trigger", "StartBtn": p, "Hand": game, "GoodsArray": targets, "triggerSound": sound,
              "finMsg": msg(LV2, over, "Lv2GameManager") if over else msg(f"{KIT}/SlotPack", "ShowNext", "UIButtonChange")}])]
    icon["rect"]["pos"] = [0, -size[1] / 2]
    return obj(name, [0, 0], [250, 180], comps, kids)


def tweezers_arms(path):
    return [obj("Arm0", [-8, 75], [34, 150], [img("chapter2/tweezers_arm")], pivot=[0.5, 1]),
            obj("Arm1", [8, 75], [34, 150], [img("chapter2/tweezers_arm")], pivot=[0.5, 1], scale=[-1, 1, 1])]


def pack():
    p = f"{KIT}/SlotPack"
    scrape = f"{CAT}/Scrape"
    tz = f"{p}/Tweezers/HandHome/Tweezers"
    tweezers = obj("Tweezers", [0, 0], [80, 160],
                   [{"type": "NieZiCtrl", "n0": f"{tz}/Arm0", "n1": f"{tz}/Arm1"}], tweezers_arms(tz))
    md = f"{p}/Medicine/HandHome/MedTool"
    med = obj("MedTool", [0, 0], [70, 170],
              [{"type": "YaoDragCtrl", "image": f"{md}/Swab", "startPos": f"{md}/Rest", "movePos": f"{md}/Dab",
                "particle": {"object": f"{md}/Sparkle", "component": "ParticleSystem"}}],
              [obj("Swab", [0, 0], [60, 170], [img("chapter2/swab")]),
               obj("Rest", [0, 0], [10, 10]),
               obj("Dab", [-10, -20], [10, 10], rotation=16),
               {"name": "Sparkle", "active": False, "rect": {"pos": [-8, -80], "size": [10, 10]},
                "components": [{"type": "ParticleSystem", "duration": 0.4, "looping": True, "playOnAwake": False,
                                "startLifetime": [0.3, 0.6], "startSpeed": [30, 90], "startSize": [20, 44],
                                "startColor": "#ffe9a0ff", "rateOverTime": 30, "shape": "Circle", "radius": 30,
                                "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffe98a00"}],
                                "sprite": "common/sparkle"}]}])
    pl = obj("PlasterTool", [0, 0], [128, 60], [img("chapter2/plaster")])
    hit = img("common/white", True, color="#ffffff00")
    items = [
        hand_pack("Tweezers", ([hit, PULSE], tweezers_arms("")), tweezers,
                  [f"{scrape}/Thorn{i + 1}" for i in range(3)], "NieZiGameOver", True, "pop"),
        hand_pack("Medicine", ([img("chapter2/swab", True), PULSE], None), med,
                  [f"{scrape}/Dab{i + 1}" for i in range(3)], "YaoShuiGameOver", False, "shua"),
        hand_pack("Plaster", ([img("chapter2/plaster", True), PULSE], None), pl,
                  [f"{scrape}/Plaster{i + 1}" for i in range(2)], None, False, ""),
        # After the plasters the pack shows a check mark, and that ends the treatment.
        obj("Done", [0, 0], [150, 150],
            [img("common/check"), {"type": "ViewItemDisplay", "displayAnimType": "Scale"},
             {"type": "UIInteractiveManager", "AutoPlayFirst": False}],
            [step("Report", {"type": "SendMessageOneTime",
                             "myMessage": msg(LV2, "ChuangKeTieGameOver", "Lv2GameManager")})]),
    ]
    return obj("SlotPack", [0, SLOTS[3]], [250, 180],
               [{"type": "UIButtonChange",
                 "viewItems": [f"{p}/Tweezers", f"{p}/Medicine", f"{p}/Plaster", f"{p}/Done"]}],
               items)


def tool_panel():
    kit = obj("group_kit_moveright", [0, 0], [340, 920], None, [
        obj("Tray", [0, 0], [340, 920], [img("chapter2/tool_tray")]),
        scissors(), needle(), drops(), pack()])
    return obj("ToolPanel", [760, -30], [340, 920], [{"type": "ViewDisplay", "UseStartPos": False}], [kit])


def treatments():
    """The sequences of the three single-tool treatments."""
    s = f"{KIT}/SlotScissors/Scissors"
    n = f"{KIT}/SlotNeedle/Needle"
    b = f"{KIT}/SlotDrops/DropBottle"
    seq = lambda name, steps: sequence(name, steps, effectWhenFinish=True)
    return obj("Treatments", [0, 0], [10, 10], None, [
        seq("ScissorsSeq", [
            step("1 Cut", drag_tool(s, f"{CAT}/Knot/CutPoint", 1.4,
                                   msg(f"{CAT}/Knot/Trigger", "Activation", "TriggerActivation", s), 0.1)),
            step("2 Snip", {"type": "SendMessageOneTime", "myMessage": msg(s, "AnimPlay", "JianDaoCtrl")}),
            step("3 Wait", {"type": "DelayOneTime", "delayTime": 1.6}),
            step("4 Away", {"type": "UIItemFade", "InteractiveItem": s})]),
        seq("NeedleSeq", [
            step("1 ToWound", drag_tool(n, f"{CAT}/WoundCut", 1.4)),
            step("2 Away", {"type": "UIItemFade", "InteractiveItem": n}),
            step("3 Ready", {"type": "SendMessageOneTime", "myMessage": msg(f"{SEWG}/SewStart", "Play", "UIInteractiveManager")}),
            step("4 Sew", {"type": "CallExternalMethod", "messageInfo": msg(CAT, "XianGameStart", "CatCtrl")})]),
        seq("DropsSeq", [
            step("1 ToEye", drag_tool(b, f"{CAT}/EyeDropPos", 1.4, msg(b, "Play", "YanYaoShuiAnim"), 2.7)),
            step("2 Away", {"type": "UIItemFade", "InteractiveItem": b})]),
    ])


# ---- The stitching panel ---------------------------------------------------------------

STITCHES = [(-200, -10), (-70, 22), (60, 30), (190, 18)]


def sew_panel():
    g = SEWG
    hand = f"{g}/HandHome/SewNeedle"
    stitches = [obj(f"S{i + 1}", list(p), [90, 130],
                    [img("chapter2/sew_stitch"), hidden(), {"type": "XianCtrl", "hideItem": f"{g}/Dots/D{i + 1}"}])
                for i, p in enumerate(STITCHES)]
    dots = [obj(f"D{i + 1}", list(p), [80, 80], [img("chapter2/sew_dot")]) for i, p in enumerate(STITCHES)]
    targets = [f"{g}/S{i + 1}" for i in range(len(STITCHES))]
    kids = [
        obj("Frame", [0, 0], [1100, 720], [img("chapter2/sew_panel", True)]),
        obj("Glow", [0, 10], [700, 280], [img("chapter2/sew_glow")]),
        obj("Wound", [0, 10], [640, 220], [img("chapter2/sew_wound")]),
        obj("Dots", [0, 0], [10, 10], None, dots),
    ] + stitches + [
        obj("HandHome", [400, -320], [10, 10], None, [held(obj("SewNeedle", [0, 0], [110, 240], [img("chapter2/needle")]))]),
        obj("StartBtn", [400, -320], [110, 240], [img("chapter2/needle", True), PULSE], pivot=[0.5, 0]),
        obj("SewStart", [0, 0], [10, 10], [{"type": "UIInteractiveManager", "AutoPlayFirst": False}], [
            step("Switch", {"type": "DragBtnSwitch", "InteractiveItem": f"{g}/StartBtn", "manager": f"{g}/SewGame",
                            "guideInfo": hint(f"{g}/StartBtn", targets[0])})]),
        obj("SewGame", [0, 0], [10, 10], [{"type": "UIInteractiveManager", "AutoPlayFirst": False}], [
            step("Sew", {"type": "ItemTrigger", "InteractiveItem": hand, "Hand": hand, "followStartType": "ClickStart",
                         "animTime": 0.3, "myTriggerCheck": {"targetTriggers": targets, "checkPoint": f"{hand}/Tip"},
                         "finishCheckMsg": msg(f"{SEW}/Watcher", "FinishCheck", "ItemDrag2Trigger")}),
            step("Home", {"type": "UIPosReset", "InteractiveItem": hand})]),
    ]
    return obj("SewPanel", [-120, 0], [1100, 720],
               [{"type": "ViewDisplay", "UseStartPos": False, "modal": True},
                {"type": "FengHeGameCtrl", "catCtrl": CAT, "itemDrag2Trigger": f"{SEW}/Watcher",
                 "shangKouDisplay": {"displayArray": [f"{g}/Glow"]}}],
               [obj("group_panel_scale", [0, 0], [1100, 720], None, [obj("Content", [0, 0], [1100, 720], None, kids)]),
                # On an object of its own: a message sent to the panel by name reaches every
                # component there that has the method.
                obj("Watcher", [0, 0], [10, 10],
                    [{"type": "ItemDrag2Trigger", "StartBtn": f"{g}/SewStart", "Hand": f"{g}/SewGame",
                      "GoodsArray": targets, "triggerSound": "针缝",
                      "finMsg": msg(SEW, "Finish", "FengHeGameCtrl")}])])


# ---- Shoes -------------------------------------------------------------------------

def shoe_screen():
    shelf = f"{C}/ShoeScreen"
    shoes = []
    for i, s in enumerate(SHOES):
        shoes.append(obj(s, [0, [205, -35, -275][i]], [200, 130],
                         [img(SHOE_ART[s], True), {"type": "ObjectInfo", "name": s},
                          {"type": "UIDragFSM", "isTriggerWithDragEnd": True, "ResetPosWhenDragEnd": True,
                           "UseStartPos": True, "TopLayerWhenDrag": True, "mainGO": f"{shelf}/{s}"},
                          {"type": "UILongTimeReminder"}]))
    return obj("ShoeScreen", [740, 0], [420, 820],
               [img("chapter2/shoe_shelf"), {"type": "ViewItemDisplay", "displayAnimType": "Scale"}], shoes)


def finish_button():
    return obj("FinishBtn", [470, -400], [190, 190],
               [img("common/button_round", True), {"type": "ViewItemDisplay", "displayAnimType": "Scale"},
                {"type": "UILongTimeReminder"}, click_feedback("", particle="")],
               [obj("Check", [0, 0], [120, 120], [img("common/check")])])


# ---- The closing story ------------------------------------------------------------------

# The zoomed bench (the stage at 1.25 about zoomPos) runs from about x -400 to 750 on the
# canvas, its cushion at y -330; the kitten's shoes take -165..160. The bowls sit on the
# cushion either side of the shoes, clear of the two in the dialogues (the heroine left of
# -435, the white cat right of 460 and below -60); the bag of fish treats stands on the
# lowest shelf above the white cat (positions relative to the game at y -330).
BOWLS = [-290, 238, 385]
BOWL = [140, 84]
BAG = [760, 368]


def feeding_game():
    g = f"{C}/Feeding"
    bowls = []
    for i, x in enumerate(BOWLS):
        b = f"{g}/Targets/Bowl{i + 1}"
        bowls.append(obj(f"Bowl{i + 1}", [x, 0], BOWL,
                         [{"type": "BoxCollider2D", "size": [BOWL[0], BOWL[1] + 20]},
                          {"type": "TriggerActivation", "oneTime": True,
                           "OnTrigger": [{"target": g, "component": "ItemDrag2Trigger", "method": "FinishCheck"}]}],
                         [obj("Empty", [0, 0], BOWL, [img("chapter2/bowl_empty")]),
                          obj("Full", [0, 0], BOWL, [img("chapter2/bowl_full")]),
                          obj("Fx", [0, 0], [10, 10], [{"type": "DisplayChangeWithTrigger",
                                                        "tranArray1": [f"{b}/Empty"], "tranArray2": [f"{b}/Full"]}])]))
    bag = obj("FishBag", BAG, [140, 164],
              [img("chapter2/fish_bag", True),
               {"type": "UIDragFSM", "isTriggerWithDragEnd": True, "ResetPosWhenDragEnd": True, "UseStartPos": True,
                "mainGO": f"{g}/Items/FishBag", "Point": f"{g}/Items/FishBag/Mouth"}],
              [obj("Mouth", [0, -60], [10, 10])])
    return obj("Feeding", [0, -330], [1400, 260],
               [{"type": "RepeatedlyDragItemToChange", "DragItemParent": f"{g}/Items", "TargetParent": f"{g}/Targets"},
                {"type": "ItemDrag2Trigger", "GoodsArray": [f"{g}/Targets/Bowl{i + 1}" for i in range(3)],
                 "triggerSound": "chime",
                 "finMsg": msg(PLOT, "DragEnd", "Lv2PlotDisplay")}],
               [obj("Targets", [0, 0], [10, 10], None, bowls), obj("Items", [0, 0], [10, 10], None, [bag]),
                obj("GuidePos", [BOWLS[0], 20], [10, 10])])


def pictures():
    # Around the kitten's zoomed head (x -225..225, y above 135), clear of its face, of the
    # heroine (left of -435) and of the closing bubbles below.
    pics = [("Md0", "chapter2/pic_eat", [-330, 320], -6), ("Md1", "chapter2/pic_play", [345, 390], 3),
            ("Md2", "chapter2/pic_sleep", [610, 230], 6)]
    out = []
    for name, sprite, pos, rot in pics:
        o = obj(name, pos, [200, 225], [img(sprite)])
        o["rect"]["rotation"] = rot
        out.append(o)
    return obj("Pictures", [0, 0], [10, 10], None, out)


# Where the bubbles sit, beside what their lines talk about: right of the kitten's head at the
# start (its dirty eye is on the left), right of the zoomed head while the kitten is fed (its
# smile, the bowls), under the zoomed face at the end (the three pictures around the head).
OPENING_BUBBLE = ([470, 290], [820, 380])
ZOOMED_BUBBLE = ([575, 335], [640, 400])
CLOSING_BUBBLE = ([0, -275], [820, 400])


# ---- The scene ------------------------------------------------------------------------

def scene():
    stage = obj("Stage", [0, 0], [1920, 1080],
                [{"type": "ScaleController", "zoomScale": [1.25, 1.25, 1], "zoomPos": [180, -60, 0],
                  "targetRect": STAGE, "durationTime": 1}],
                [obj("Background", None, None, [img("levels/bg_level2")], stretch=True),
                 # The bench's cushion in the background picture: where things are set down.
                 obj("BenchTop", [-4, -232], [920, 60], [img("common/white", color="#ffffff00")]), cat()])
    templates = obj("Templates", [0, 0], [10, 10], None, [
        {"name": "YarnBit", "active": False, "rect": {"size": [54, 36]},
         "components": [img("chapter2/yarn_bit"), {"type": "DestroyByTime", "time": 1.0}]}])
    screen = canvas([stage, tool_panel(), treatments(), sew_panel(), shoe_screen(), finish_button(),
                     feeding_game(), pictures(),
                     obj("GemTarget", [-760, 420], [10, 10]), obj("CatExit", [1400, 100], [10, 10]),
                     obj("ScreenCenter", [0, 0], [10, 10]), templates, back_button(), particles()])
    lv2 = {"name": LV2, "components": [{
        "type": "Lv2GameManager", "uiView": {"object": f"{C}/ToolPanel", "component": "ViewDisplay"},
        "xieZiView": {"object": f"{C}/ShoeScreen", "component": "ViewItemDisplay"},
        "nieZiPack": {"object": f"{KIT}/SlotPack", "component": "UIButtonChange"},
        "zhenXianUI": {"object": f"{C}/Treatments/NeedleSeq", "component": "UIInteractiveManager"},
        "plotEnd": {"object": PLOT, "component": "Lv2PlotDisplay"},
        "dressUpFinishBtn": {"object": f"{C}/FinishBtn", "component": "ViewItemDisplay"},
        "catCtrl": CAT, "plotEndScale": {"object": STAGE, "component": "ScaleController"},
        "screenCenter": f"{C}/ScreenCenter"}]}
    plot = {"name": PLOT, "components": [{
        "type": "Lv2PlotDisplay", "md0": f"{C}/Pictures/Md0", "md1": f"{C}/Pictures/Md1", "md2": f"{C}/Pictures/Md2",
        "plot1": {"object": "Plot1/Panel", "component": "PlotDialogueDisplayCreater"},
        "plot2": {"object": "Plot2/Panel", "component": "PlotDialogueDisplayCreater"},
        "plot3": {"object": "Plot3/Panel", "component": "PlotDialogueDisplayCreater"},
        "dragGame": {"object": f"{C}/Feeding", "component": "RepeatedlyDragItemToChange"},
        "dragGameGuidePos": f"{C}/Feeding/GuidePos",
        "DisplayBaoShi": f"{CAT}/Gem", "DisplayBaoShiMovePos": f"{C}/GemTarget",
        "cat": CAT, "catMovePos": f"{C}/CatExit"}]}
    logic = scene_logic(msg("Dialogue/Panel", "Play", "PlotDialogueDisplayCreater"))
    words = text_table("chapter2")
    return {"objects": [screen, {"template": "Templates/ProgressBar"},
                        dialogue(lines(words, "Dialogue"), "Dialogue", msg(LV2, "Play", "Lv2GameManager"), shade=True,
                                 bubble=OPENING_BUBBLE),
                        dialogue(lines(words, "Plot1"), "Plot1", shade=False, bubble=ZOOMED_BUBBLE, keep_stage=True),
                        dialogue(lines(words, "Plot2"), "Plot2", shade=False, bubble=ZOOMED_BUBBLE, stage_of="Plot1"),
                        dialogue(lines(words, "Plot3"), "Plot3", shade=False, bubble=CLOSING_BUBBLE),
                        {"template": "Templates/Victory"}, {"template": "Templates/Guide"}, lv2, plot, logic]}


def main():
    write_scene(OUT, "Chapter 2, the cat doctor: written by tools/content/make_chapter2.py; edit the script, "
                     "not this file.", scene())


if __name__ == "__main__":
    run(main)
