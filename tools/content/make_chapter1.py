#!/usr/bin/env python3
"""Writes content/scenes/Level1.scene.json: chapter 1, face care (art in content/art/chapter1/,
written here from chapter1_art.py; words in tools/content/text/chapter1.tsv).

The heroine's face fills the screen, the tool tray stands at the right. One tool at a time:
the hair band, the eyebrow scissors (and their close-up panel), the cotton swab for the
three pimples (each popped in a close-up and wiped with the towel), the cleanser and the
shower head, the mask and the lemon slices (a tab peels the mask), the toothbrush; then the
dress-up screen (the dress-up sample's screen, worn from the same store), the closing
dialogue and the victory panel. Every step is a sequence of scene data; the chapter's
components (game/chapters/chapter1) receive their ends by name.
"""
import chapter1_art as art
import photo_screen
from make_dressup_scene import dress_up_screen
from scene_kit import (PULSE, back_button, canvas, dialogue, drag_tool, hidden, img, lines, msg, obj, particles,
                       run, scene_logic, sequence, step, text_table, write, write_scene)

OUT = "content/scenes/Level1.scene.json"
ART = "chapter1"
C = "Canvas"
PEOPLE = f"{C}/Stage/People"
PANEL = f"{C}/ToolPanel"
TRAY = f"{PANEL}/Tray/group_tray_moveright/Tools"
BROW = f"{C}/BrowPanel"
PIMPLE = f"{C}/PimplePanel"
ROOM = f"{C}/DressUpRoom"
DRESS = f"{ROOM}/DressUp"
LV1 = "Lv1"
MANAGER = "Lv1GameManager"
FACE_CTRL = "Lv1PeopleCtrl"
FACE_POS = [-150, -30]
# Seconds a drag waits after the glide, for the tool to be seen at work.
WORK = 0.4
# Where each scrubbing tool's tip sits from its centre (the finger holds the centre).
SWAB_TIP, SHOWER_TIP, BRUSH_TIP, SCISSORS_TIP = [0, 95], [-40, -60], [0, 90], [0, 115]


def a(name):
    return f"{ART}/{name}"


def at(x, y):
    """Art pixels of the face canvas to the face's local UI position."""
    return [x - art.FACE_W / 2, art.FACE_H / 2 - y]


def layer(name, sprite, shown=True, comps=None, children=None):
    c = [img(a(sprite))]
    if not shown:
        c.append(hidden())
    return obj(name, None, None, c + (comps or []), children, stretch=True)


def face_msg(method):
    return msg(PEOPLE, method, FACE_CTRL)


# ---- The face --------------------------------------------------------------------------

def people():
    pimples = [obj(f"DouDou{i + 1}", at(x, y), [96, 96],
                   [img(a("pimple")), {"type": "BoxCollider2D", "size": [96, 96]},
                    {"type": "TriggerActivation", "oneTime": True}])
               for i, (x, y) in enumerate(art.PIMPLES)]
    mx, my = art.MOUTH
    ex, ey = (art.EYES[0][0] + art.EYES[1][0]) / 2, art.EYES[0][1]
    kids = [
        layer("HairBackLoose", "hair_back_loose"),
        layer("HairBackBand", "hair_back_band", False),
        layer("Face", "face_base"),
        layer("DarkCircles", "dark_circles"),
        layer("Eyes", "eyes", comps=[{"type": "CanvasGroup"}]),
        obj("EyesHappy", None, None, [img(a("eyes_happy")), {"type": "ViewItemDisplay", "displayAnimType": "Fade"}],
            stretch=True),
        layer("BrowsNeat", "brows_neat"),
        layer("BrowsBushy", "brows_bushy"),
        layer("MouthClean", "mouth_clean"),
        layer("MouthDirty", "mouth_dirty"),
        obj("Pimples", [0, 0], [10, 10], None, pimples),
        layer("Foam", "face_foam", False),
        obj("Mask", None, None, [hidden()], [layer("Mask1", "mask_1"), layer("Mask2", "mask_2", False),
                                             layer("Mask3", "mask_3", False)], stretch=True),
        layer("Lemons", "lemons", False),
        obj("ToothFoam", at(mx, my + 8), [220, 110],
            [img(a("tooth_foam")), {"type": "ViewItemDisplay", "displayAnimType": "Fade"}, {"type": "PaoPaoItem"}]),
        obj("FrontLoose", None, None, [{"type": "CanvasGroup"}],
            [layer("Bangs", "hair_front_loose"), layer("Locks", "side_locks_loose")], stretch=True),
        obj("FrontBand", None, None, [hidden()],
            [layer("Bangs", "hair_front_band"), layer("Locks", "side_locks_band")], stretch=True),
        # Where the tools go. The face takes the shower; a press on it hides the tray a moment.
        obj("HeadSpot", at(400, 200), [300, 200]),
        obj("BrowSpot", at(400, art.BROWS_Y), [300, 140]),
        obj("EyeSpot", at(ex, ey), [300, 160]),
        obj("FaceSpot", at(400, 460), [440, 520],
            [img("common/white", True, color="#ffffff00"), {"type": "BoxCollider2D", "size": [440, 520]},
             {"type": "TriggerActivation"},
             {"type": "PointerDown", "trigger": [{"target": LV1, "component": MANAGER, "method": "GameViewHide"}]}]),
        obj("MouthSpot", at(mx, my), [260, 160], [{"type": "BoxCollider2D", "size": [260, 160]},
                                                 {"type": "TriggerActivation"}]),
        obj("PeelTab", at(640, 640), [170, 170],
            [img(a("peel_tab"), True), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
             {"type": "Button"}, PULSE]),
    ]
    kids.append(aims())
    p = PEOPLE
    ctrl = {"type": FACE_CTRL,
            "faDaiQian": f"{p}/FrontLoose", "faDaiQian2": f"{p}/HairBackLoose",
            "faDaiHou": f"{p}/FrontBand", "faDaiHou2": f"{p}/HairBackBand",
            "xiuMeiQian": f"{p}/BrowsBushy",
            "faDaiUI": seq_ref(f"{TRAY}/HairBand"), "xiuMeiUI": seq_ref(f"{TRAY}/Scissors"),
            "douDouUI": seq_ref(f"{TRAY}/Swab"), "huaSaUI": seq_ref(f"{TRAY}/Shower"),
            "xiLianPack": {"object": f"{TRAY}/WashPack", "component": "UIButtonChange"},
            "mianMoPackage": {"object": f"{TRAY}/MaskPack", "component": "UIButtonChange"},
            "PaoPaoTran": f"{p}/Foam",
            "xiuMeiGameCtrl": {"object": BROW, "component": "XiuMeiGameCtrl"},
            "mianMoUI": seq_ref(f"{C}/Steps/MianMoUI"), "ningMengUI": seq_ref(f"{TRAY}/Lemon"),
            "mianMo": f"{p}/Mask", "mianMoItem1": f"{p}/Mask/Mask1", "mianMoItem2": f"{p}/Mask/Mask2",
            "mianMoItem3": f"{p}/Mask/Mask3", "ningMeng": f"{p}/Lemons", "mianMoBtn": f"{p}/PeelTab",
            "ningMengStartBtnPack": {"object": f"{TRAY}/MaskPack", "component": "UIButtonChange"},
            "heiYanQuan": f"{p}/DarkCircles",
            "douDouGameCtrl": {"object": PIMPLE, "component": "DouDouGameCtrl"},
            "doudou1": {"object": f"{p}/Pimples/DouDou1", "component": "TriggerActivation"},
            "doudou2": {"object": f"{p}/Pimples/DouDou2", "component": "TriggerActivation"},
            "doudou3": {"object": f"{p}/Pimples/DouDou3", "component": "TriggerActivation"},
            "shuaYaPaoPao": {"object": f"{p}/ToothFoam", "component": "PaoPaoItem"},
            "shuaYaQian": f"{p}/MouthDirty", "shuaYaUI": seq_ref(f"{TRAY}/Brush")}
    return obj("People", FACE_POS, [art.FACE_W, art.FACE_H], [ctrl], kids)


def aim_points(name, tip, points):
    """Points where a finger holding a tool at its centre puts the tool's tip on `points`: the
    input scripts scrub along them."""
    return obj(name, [0, 0], [10, 10], None,
               [obj(f"{name[0]}{k}", [x - tip[0], y - tip[1]], [4, 4]) for k, (x, y) in enumerate(points)])


def aims():
    # Each pimple, then a point beside it: a drag is tested once it has moved on.
    pimples = [at(x, y) for x, y in art.PIMPLES] + [at(x + 16, y) for x, y in art.PIMPLES]
    face = [at(300 + 200 * (k % 2), 300 + 45 * k) for k in range(8)] * 2
    mx, my = art.MOUTH
    mouth = [at(mx - 70 + 140 * (k % 2), my + (k % 3) * 8) for k in range(16)]
    return obj("Aim", [0, 0], [10, 10], None, [aim_points("Pimple", SWAB_TIP, pimples),
                                               aim_points("Face", SHOWER_TIP, face),
                                               aim_points("Mouth", BRUSH_TIP, mouth)])


def seq_ref(path):
    return {"object": path, "component": "UIInteractiveManager"}


# ---- The tray and its tools -----------------------------------------------------------------

def tool_item(name, sprite, size, steps, shown=False, tip=None, extra=None, comps=None):
    """A tray slot: the tool (Tool) and the steps of its sequence; hidden until its turn unless `shown`."""
    tool = obj("Tool", [0, 0], size, [img(a(sprite), True, preserveAspect=True)] + (extra or []),
               [obj("Tip", tip, [10, 10])] if tip else None)
    c = [{"type": "UIInteractiveManager", "AutoPlayFirst": False}] + (comps or [])
    if not shown:
        c.insert(0, {"type": "ViewItemDisplay", "displayAnimType": "Scale"})
    return obj(name, [0, 60], [280, 320], c, [tool] + steps)


def rub(tool, target, message, tip):
    """The tool scrubbed over `target`: `message` every 0.1 s while its tip is on it."""
    return {"type": "FollowMouse", "InteractiveItem": tool, "followStartType": "ClickStart", "NotCancel": True,
            "positionResetWhenUntouch": True, "ShakeWhenWait": True, "isTriggerCheck": True,
            "targetTriggers": [target], "Point": tip, "InTriggerMessage": message, "triggerDurationTime": 1,
            "triggerEffectTemplate": "Particle/Sparkle"}


def send(name, target, method, component):
    return step(name, {"type": "SendMessageOneTime", "myMessage": msg(target, method, component)})


def call(name, method):
    """Calls the face controller and waits until it moves the sequence on."""
    return step(name, {"type": "CallExternalMethod", "messageInfo": face_msg(method)})


def tray():
    t = TRAY
    mianmo = f"{C}/Steps/MianMoUI"
    items = [
        tool_item("HairBand", "hair_band", [240, 130], [
            step("1 Put on", drag_tool(f"{t}/HairBand/Tool", f"{PEOPLE}/HeadSpot", 1.8, wait=WORK)),
            step("2 Away", {"type": "UIItemFade", "InteractiveItem": f"{t}/HairBand/Tool"}),
            call("3 Band", "ShowFaDai"),
            send("4 Scissors", f"{t}/Scissors", "Show", "ViewItemDisplay"),
            send("5 Trim", f"{t}/Scissors", "Play", "UIInteractiveManager")],
            shown=True, comps=[{"type": "UIBtnAllPlay", "targetParent": f"{t}/HairBand"}]),
        tool_item("Scissors", "scissors", [150, 225], [
            step("1 To brows", drag_tool(f"{t}/Scissors/Tool", f"{PEOPLE}/BrowSpot", 1.8, wait=WORK)),
            step("2 Away", {"type": "UIItemFade", "InteractiveItem": f"{t}/Scissors/Tool"}),
            call("3 Close-up", "ShowJieMao")]),
        tool_item("Swab", "swab", [130, 240], [
            send("1 Show", f"{t}/Swab", "Show", "ViewItemDisplay"),
            step("2 Touch", {"type": "FollowMouse", "InteractiveItem": f"{t}/Swab/Tool", "followStartType": "ClickStart",
                             "NotCancel": True, "positionResetWhenUntouch": True, "ShakeWhenWait": True,
                             "isTriggerCheck": True, "Point": f"{t}/Swab/Tool/Tip",
                             "targetTriggers": [f"{PEOPLE}/Pimples/DouDou{i + 1}" for i in range(3)]}),
            step("3 Away", {"type": "UIItemFade", "InteractiveItem": f"{t}/Swab/Tool"})], tip=SWAB_TIP),
        tool_item("Cleanser", "cleanser", [180, 250], [], extra=[{"type": "XiMianNaiCtrl", "SoundName": "splash"}]),
        tool_item("Shower", "shower", [200, 270], [
            step("1 Rinse", rub(f"{t}/Shower/Tool", f"{PEOPLE}/FaceSpot", face_msg("HuaSaValueAdd"), f"{t}/Shower/Tool/Tip")),
            step("2 Away", {"type": "UIItemFade", "InteractiveItem": f"{t}/Shower/Tool"}),
            send("3 Back", mianmo, "PlayNext", "UIInteractiveManager")], tip=SHOWER_TIP),
        tool_item("Mask", "mask_pack", [200, 240], []),
        tool_item("Lemon", "lemon_plate", [220, 200], [
            step("1 On eyes", drag_tool(f"{t}/Lemon/Tool", f"{PEOPLE}/EyeSpot", 1.8, wait=WORK)),
            step("2 Away", {"type": "UIItemFade", "InteractiveItem": f"{t}/Lemon/Tool"}),
            call("3 Lemon", "ShowNingMeng"),
            step("4 Peel", {"type": "ClickOneTime", "InteractiveItem": f"{PEOPLE}/PeelTab",
                            "clickEvent": face_msg("MianMoHide"),
                            "guideInfo": {"guideType": "Click", "clickTran": f"{PEOPLE}/PeelTab"}}),
            step("5 Wait", {"type": "DelayOneTime", "delayTime": 1.5}),
            # Fresh skin, a happy face.
            step("6 Eyes", {"type": "UIItemFade", "InteractiveItem": f"{PEOPLE}/Eyes"}),
            send("7 Smile", f"{PEOPLE}/EyesHappy", "Show", "ViewItemDisplay"),
            step("8 Wait", {"type": "DelayOneTime", "delayTime": 0.5}),
            send("9 Back", mianmo, "PlayNext", "UIInteractiveManager")]),
        tool_item("Brush", "toothbrush", [130, 260], [
            step("1 Brush", rub(f"{t}/Brush/Tool", f"{PEOPLE}/MouthSpot", face_msg("ShuaYaValueAdd"), f"{t}/Brush/Tool/Tip")),
            step("2 Away", {"type": "UIItemFade", "InteractiveItem": f"{t}/Brush/Tool"})], tip=BRUSH_TIP),
        obj("WashPack", [0, 0], [10, 10], [{"type": "UIButtonChange", "viewItems": [f"{t}/Cleanser", f"{t}/Shower"]}]),
        obj("MaskPack", [0, 0], [10, 10], [{"type": "UIButtonChange", "viewItems": [f"{t}/Mask", f"{t}/Lemon"]}]),
    ]
    # The tray slides out to the right when hidden, its tools with it. The tray shows its
    # group's children (Shelf, Tools); each tool below shows when its turn comes.
    content = obj("group_tray_moveright", [0, 0], [320, 920], None, [obj("Shelf", [0, 0], [320, 920], [img(a("tray"))]), obj("Tools", [0, 0], [320, 920], None, items)])
    tray_obj = obj("Tray", [0, 0], [320, 920], [{"type": "ViewDisplay", "UseStartPos": False}], [content])
    return obj("ToolPanel", [770, -40], [320, 920], [{"type": "ViewItemDisplay", "displayAnimType": "Fade"}], [tray_obj])


def steps():
    """The mask sequence: cleanser, shower (the shower's sequence moves it on), mask and lemon (the
    lemon's sequence moves it on), then the toothbrush."""
    t = TRAY
    return obj("Steps", [0, 0], [10, 10], None, [sequence("MianMoUI", [
        send("1 Cleanser", f"{t}/Cleanser", "Show", "ViewItemDisplay"),
        step("2 Squeeze", drag_tool(f"{t}/Cleanser/Tool", f"{PEOPLE}/FaceSpot", 2.2,
                                    msg(f"{t}/Cleanser/Tool", "PlaySound", "XiMianNaiCtrl"), WORK)),
        step("3 Away", {"type": "UIItemFade", "InteractiveItem": f"{t}/Cleanser/Tool"}),
        call("4 Foam", "XiMianNaiFinish"),
        send("5 Mask", f"{t}/Mask", "Show", "ViewItemDisplay"),
        step("6 Lay", drag_tool(f"{t}/Mask/Tool", f"{PEOPLE}/FaceSpot", 2.2, wait=WORK)),
        step("7 Away", {"type": "UIItemFade", "InteractiveItem": f"{t}/Mask/Tool"}),
        call("8 Mask on", "ShowMianMo"),
        send("9 Brush", f"{t}/Brush", "Show", "ViewItemDisplay"),
        send("10 Brushing", f"{t}/Brush", "Play", "UIInteractiveManager")], AutoPlayFirst=False)])


# ---- The close-ups -----------------------------------------------------------------------

SHADE = obj("Shade", [0, 0], [4000, 3000], [img(a("shade"), True)])
HAIRS = [(-160, 130, -14), (-60, 150, 6), (50, 150, -4), (150, 126, 12)]


def panel(name, kids, comps):
    """A close-up panel: its ViewDisplay scales one item (Content) in and out, quickly, and
    the panel stops taking taps as soon as it has closed."""
    return obj(name, FACE_POS, [700, 700], [{"type": "ViewDisplay", "UseStartPos": False}] + comps,
               [obj("group_panel_scale", [0, 0], [700, 700], None, [obj("Content", [0, 0], [700, 700], None, kids)])])


def brow_panel():
    b = f"{BROW}/group_panel_scale/Content"
    sc = f"{b}/Home/Scissors"
    hairs = []
    for i, (x, y, rot) in enumerate(HAIRS):
        o = obj(f"Hair{i + 1}", [x, y], [125, 140],
                [{"type": "MeiMaoItem"}, {"type": "TriggerActivation", "oneTime": True, "OnTrigger": [
                    {"target": f"{b}/Hair{i + 1}", "component": "MeiMaoItem", "method": "AnimPlay"},
                    {"target": sc, "component": "HandCtrl", "method": "AnimPlay"},
                    {"target": f"{b}/Watcher", "component": "ItemDrag2Trigger", "method": "FinishCheck"}]}],
                [obj("Pic", [0, 0], [60, 120], [img(a("brow_hair"))])])
        o["rect"]["rotation"] = rot
        hairs.append(o)
    scissors = obj("Scissors", [0, 0], [160, 250], [img("common/white", True, color="#ffffff00"),
                                                    {"type": "HandCtrl", "n0": f"{sc}/N0", "n1": f"{sc}/N1"}],
                   [obj("N0", [0, 0], [120, 250], [img(a("scissor_half"))], pivot=[0.5, 0.48]),
                    obj("N1", [0, 0], [120, 250], [img(a("scissor_half"))], pivot=[0.5, 0.48], scale=[-1, 1, 1]),
                    obj("Tip", SCISSORS_TIP, [10, 10])])
    kids = [SHADE, obj("Closeup", [0, 0], [600, 600], [img(a("closeup_brow"))])] + hairs + [
        obj("Home", [420, -160], [10, 10], None, [scissors]),
        aim_points("Hairs", SCISSORS_TIP, [(x, y) for x, y, _ in HAIRS] + [(HAIRS[0][0] + 16, HAIRS[0][1])]),
        sequence("Trim", [step("Snip", {
            "type": "FollowMouse", "InteractiveItem": sc, "followStartType": "ClickStart", "NotCancel": True,
            "positionResetWhenUntouch": True, "ShakeWhenWait": True, "isTriggerCheck": True, "Point": f"{sc}/Tip",
            "targetTriggers": [f"{b}/Hair{i + 1}" for i in range(len(HAIRS))]})]),
        obj("Watcher", [0, 0], [10, 10], [{"type": "ItemDrag2Trigger",
                                          "GoodsArray": [f"{b}/Hair{i + 1}" for i in range(len(HAIRS))],
                                          "finMsg": msg(BROW, "Finish", "XiuMeiGameCtrl")}])]
    return panel("BrowPanel", kids, [{"type": "XiuMeiGameCtrl", "itemDrag2Trigger": f"{b}/Watcher",
                                      "finMsg": face_msg("XiuMeiFinish")}])


def pimple_panel():
    p = f"{PIMPLE}/group_panel_scale/Content"
    towel = obj("Towel", [420, -200], [240, 180],
                [{"type": "MaoJinAnim", "Image": f"{p}/Towel/Pic", "startPos": [-50, 0, 0], "endPos": [50, 0, 0]}],
                [obj("Pic", [0, 0], [240, 180], [img(a("towel"))])])
    kids = [SHADE, obj("Closeup", [0, 0], [600, 600], [img(a("closeup_cheek"))]),
            obj("Pimple", [0, 0], [220, 220], [img(a("pimple_big"))]),
            obj("Popped", [0, 0], [220, 220], [img(a("pimple_popped")), hidden()]),
            obj("Tap", [0, 0], [300, 300], [img("common/white", True, color="#ffffff00")]),
            obj("TowelHome", [420, -200], [10, 10]), obj("TowelOn", [0, -10], [10, 10]), towel]
    return panel("PimplePanel", kids, [{"type": "DouDouGameCtrl", "display1": f"{p}/Pimple", "display2": f"{p}/Popped", "btn1": f"{p}/Tap",
                 "maoJin": {"object": f"{p}/Towel", "component": "MaoJinAnim"},
                 "maoJinStartPos": f"{p}/TowelHome", "maoJinMovePos": f"{p}/TowelOn"}])


# ---- The dress-up -----------------------------------------------------------------------

def dress_up_room():
    # Its finish stores the outfit; the wall mirror then wears it, the brush is put away, and the
    # closing dialogue follows.
    screen = dress_up_screen(DRESS, camera=True, fin_event=[
        {"target": f"{DRESS}/Mirror", "component": "DressUpSystemCreate2", "method": "LoadData"},
        {"target": f"{DRESS}/Tools", "component": "GameObject", "method": "SetActive", "argument": False},
        {"target": LV1, "component": MANAGER, "method": "PlotEndPlay"}])
    return obj("DressUpRoom", None, None,
               [{"type": "ViewItemDisplay", "displayAnimType": "Fade"},
                {"type": "ScaleController", "zoomScale": [1.08, 1.08, 1], "zoomPos": [0, 0, 0], "durationTime": 0.8}],
               [obj("Background", None, None, [img("dressup/room_bg")], stretch=True), screen], stretch=True)


# ---- The scene ------------------------------------------------------------------------

def scene():
    words = text_table(ART)
    stage = obj("Stage", [0, 0], [1920, 1080], None, [people()])
    screen = canvas([obj("Background", None, None, [img("levels/bg_level1")], stretch=True), stage, tray(), steps(),
                     brow_panel(), pimple_panel(), dress_up_room(),
                     *photo_screen.photo_screen(C, f"{DRESS}/Stage", f"{ROOM}/Background"),
                     back_button(), particles()])
    manager = {"name": LV1, "components": [{
        "type": MANAGER,
        "game1UIAndToolsView": {"object": PANEL, "component": "ViewItemDisplay"},
        "game1UIView": {"object": f"{PANEL}/Tray", "component": "ViewDisplay"},
        "dressUpSystem": {"object": DRESS, "component": "DressUpSystemCreate2"},
        "dressUpView": {"object": ROOM, "component": "ViewItemDisplay"},
        "plotEnd": {"object": "Plot1/Panel", "component": "PlotDialogueDisplayCreater"},
        "plotEndScale": {"object": ROOM, "component": "ScaleController"}}]}
    return {"objects": [
        screen, {"template": "Templates/ProgressBar"},
        dialogue(lines(words, "Dialogue"), "Dialogue", msg(LV1, "Game1Start", MANAGER), shade=True),
        dialogue(lines(words, "Plot1"), "Plot1", msg(LV1, "Finish", MANAGER), shade=False, people_stay=True,
                 bubble=CLOSING_BUBBLE, heroine=False),
        {"template": "Templates/Victory"}, {"template": "Templates/Guide"}, manager,
        scene_logic(msg("Dialogue/Panel", "Play", "PlotDialogueDisplayCreater"))]}


# The closing bubble sits right of the dressed heroine's head, above the cat.
CLOSING_BUBBLE = ([420, 250], [720, 380])


def main():
    for name, text in art.all_art().items():
        write(f"content/art/{ART}/{name}.svg", text)
    write_scene(OUT, "Chapter 1, face care: written by tools/content/make_chapter1.py; edit the script, "
                     "not this file.", scene())


if __name__ == "__main__":
    run(main)
