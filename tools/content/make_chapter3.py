#!/usr/bin/env python3
"""Writes content/scenes/Level3.scene.json: chapter 3, the magic contest (art in content/art/chapter3/,
words in tools/content/text/chapter3.tsv).

The contest stage (the heroine, the judges' score board, the headmaster), the opening
dialogues, the four trials in close-up panels (the wand, the crystal balls, the card trick,
the rune circles), the headmaster's dialogue and his scroll, the last dialogue, the progress
bar, the guide hand and the victory panel. The chapter components (game/chapters/chapter3)
receive the trials' ends by name.
"""
from scene_kit import (PULSE, back_button, canvas, dialogue, hidden, img, lines, msg, obj, particles, run,
                       scene_logic, sequence, step, text_table, write_scene)

OUT = "content/scenes/Level3.scene.json"
ART = "chapter3"
C = "Canvas"
STAGE = f"{C}/Stage"
LV = "Lv3"
MANAGER = "Lv3GameManager"

# The heroine stands where the dialogues' heroine stands, in the same size, so each line she
# says comes from her (the dialogues' own picture of her is left out). Her art is 500 x 1000.
HEROINE_POS = [-640, -130]
HEROINE_SIZE = [410, 820]
K = HEROINE_SIZE[0] / 500
PEOPLE = f"{STAGE}/PeopleHome/Heroine"


def at(x, y):
    """Pixels of the heroine's art to her local position."""
    return [round((x - 250) * K, 1), round((500 - y) * K, 1)]


def ref(path, component):
    return {"object": path, "component": component}


def panel(name, pos, size, comps, content, art=f"{ART}/panel"):
    """A close-up panel over the stage: it scales in, and nothing beneath it takes a press."""
    kids = [obj("Frame", [0, 0], size, [img(art, True)])] + content
    return obj(name, pos, size, [{"type": "ViewDisplay", "UseStartPos": False, "modal": True}] + comps,
               [obj("group_panel_scale", [0, 0], size, None, [obj("Content", [0, 0], size, None, kids)])])


def repeated_drag(path, items, targets, sound, fin):
    """The drag game of a panel at `path`: any item onto any open target, each target once;
    the watcher reports `fin` when every target has had its item. The guide hand shows the
    drag and comes again while the child waits."""
    game = [{"type": "RepeatedlyDragItemToChange", "DragItemParent": f"{path}/group_panel_scale/Content/Items",
             "TargetParent": f"{path}/group_panel_scale/Content/Targets", "guideWhenIdle": True}]
    watcher = obj("Watcher", [0, 0], [10, 10], [{
        "type": "ItemDrag2Trigger", "GoodsArray": [f"{path}/group_panel_scale/Content/Targets/{t['name']}" for t in targets],
        "triggerSound": sound, "finMsg": fin}])
    return game, watcher


def target(path, name, pos, size, before, after):
    """A drop target: `before` shows until an item lands on it, then `after`."""
    t = f"{path}/group_panel_scale/Content/Targets/{name}"
    return obj(name, pos, size,
               [{"type": "BoxCollider2D", "size": [size[0] + 40, size[1] + 40]},
                {"type": "TriggerActivation", "oneTime": True,
                 "OnTrigger": [{"target": f"{path}/Watcher", "component": "ItemDrag2Trigger", "method": "FinishCheck"}]}],
               [before, after,
                obj("Fx", [0, 0], [10, 10], [{"type": "DisplayChangeWithTrigger", "tranArray1": [f"{t}/{before['name']}"],
                                              "tranArray2": [f"{t}/{after['name']}"]}])])


def drag_item(path, name, pos, size, sprite, extra=()):
    item = f"{path}/group_panel_scale/Content/Items/{name}"
    return obj(name, pos, size,
               [img(sprite, True),
                {"type": "UIDragFSM", "isTriggerWithDragEnd": True, "ResetPosWhenDragEnd": True, "UseStartPos": True,
                 "TopLayerWhenDrag": True, "mainGO": item, "Point": f"{item}/Point"}] + list(extra),
               [obj("Point", [0, 0], [10, 10])])


# ---- The stage ------------------------------------------------------------------------

def heroine():
    h = PEOPLE
    kids = [
        obj("Body", None, None, [img("common/heroine")], stretch=True),
        obj("Robe", [0, round(60 * K, 1)], [HEROINE_SIZE[0], round(1120 * K, 1)], [img(f"{ART}/robe")]),
        obj("Scroll", at(250, 560), [190, 88], [img(f"{ART}/scroll_closed")], rotation=-8),
        obj("Wand", at(112, 545), [70, 230], [img(f"{ART}/wand"), {"type": "ViewItemDisplay", "displayAnimType": "Scale"}],
            rotation=18),
        obj("Ball", at(415, 130), [130, 130], [img(f"{ART}/ball_blue")]),
        obj("Smoke", [0, -40], [10, 10], [{
            "type": "ParticleSystem", "duration": 0.8, "looping": False, "playOnAwake": False,
            "startLifetime": [0.6, 1.0], "startSpeed": [60, 160], "startSize": [120, 220], "startColor": "#f3eaffff",
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 14}], "shape": "Circle", "radius": 140,
            "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#e0d0ff00"}],
            "sprite": "common/smoke"}]),
    ]
    ctrl = {"type": "Lv3PeopleCtrl", "magicWand": ref(f"{h}/Wand", "ViewItemDisplay"), "shuiJingQiu": f"{h}/Ball",
            "faPao": f"{h}/Robe", "juanZhou": f"{h}/Scroll", "faZhenPack": f"{C}/FaZhenPack",
            "fazhens": [ref(f"{C}/FaZhenPack/{r}", "UIRotate") for r in ("Outer", "Middle", "Inner")],
            "smokeParticle": ref(f"{h}/Smoke", "ParticleSystem")}
    return obj("PeopleHome", HEROINE_POS, [10, 10], None,
               [obj("Heroine", [0, 0], HEROINE_SIZE, [ctrl, {"type": "CanvasGroup", "alpha": 1}], kids)])


SCORE_X = [250, 470, 690]
# The judges score the crystal balls, the card trick and the rune circles.
SCORE_ICONS = [f"{ART}/ball_pink", f"{ART}/card_star", f"{ART}/rune_outer"]
DIGIT_HEIGHT = 110


def score_card(i):
    strip = [obj(f"D{k}", [0, -DIGIT_HEIGHT * k], [120, DIGIT_HEIGHT],
                 [{"type": "Text", "text": str(k % 10), "fontSize": 84, "alignment": "MiddleCenter",
                   "fontStyle": "Bold", "color": "#5b2fa8"}]) for k in range(11)]
    card = f"{STAGE}/Contest/group_board_scale/Board/Card{i + 1}"
    icon_size = [[90, 90], [62, 90], [90, 90]][i]
    return obj(f"Card{i + 1}", [SCORE_X[i] - 470, 0], [220, 300], [img(f"{ART}/score_card")], [
        obj("Icon", [0, 82], icon_size, [img(SCORE_ICONS[i])]),
        obj("Window", [0, -18], [132, DIGIT_HEIGHT], [{"type": "RectMask2D"}], [
            obj("Digit", [0, 0], [132, DIGIT_HEIGHT],
                [{"type": "ScoreboardItem", "contentRect": f"{card}/Window/Digit/Strip", "numHeight": DIGIT_HEIGHT,
                  "spentTimeWith1Num": 0.15}, hidden()],
                [obj("Strip", [0, 0], [120, DIGIT_HEIGHT], None, strip)])])])


def contest():
    """The judges' score board on the stage's right; it opens after the first trial."""
    board = obj("Board", [470, -150], [700, 300],
                [{"type": "ViewItemDisplay", "displayAnimType": "Scale"}], [score_card(i) for i in range(3)])
    return obj("Contest", [0, 0], [1920, 1080], [{"type": "ViewDisplay", "UseStartPos": False}],
               [obj("group_board_scale", [0, 0], [1920, 1080], None, [board])])


def headmaster():
    return obj("Headmaster", [300, -140], [400, 800], [img(f"{ART}/headmaster"), hidden()])


# ---- The wand --------------------------------------------------------------------------

WAND = f"{C}/WandGame"
# The three stars light up around the wand's own star, like a little constellation.
SOCKETS = [(-330, 110), (-110, 250), (110, 110)]


def wand_game():
    p = WAND
    targets = [target(p, f"Star{i + 1}", list(pos), [150, 150],
                      obj("Socket", [0, 0], [150, 150], [img(f"{ART}/star_socket")]),
                      obj("Lit", [0, 0], [170, 170], [img(f"{ART}/star_lit")]))
               for i, pos in enumerate(SOCKETS)]
    game, watcher = repeated_drag(p, None, targets, "sparkle", msg(p, "Finish", "Lv3MagicWandGameCtrl"))
    wand = obj("BigWand", [-110, -60], [170, 567], [img(f"{ART}/wand")])
    content = [wand, obj("Targets", [0, 0], [10, 10], None, targets),
               obj("Items", [0, 0], [10, 10], None, [drag_item(p, "StarDust", [400, -230], [190, 228], f"{ART}/stardust")])]
    o = panel("WandGame", [0, -20], [1200, 800], game + [{"type": "Lv3MagicWandGameCtrl"}], content)
    o["children"].append(watcher)
    return o


# ---- The crystal balls -------------------------------------------------------------------

BALLS = f"{C}/BallGame"
# Launch points just off the left and right edges at six heights, the lanes a child's eye
# follows; a ball is gone as soon as it leaves the far edge.
LANES = [(-1060, 300), (-1060, 40), (1060, 170), (1060, -90), (-1060, -220), (1060, -300)]
BALL_SIZE = 180


def ball_game():
    p = BALLS
    templates = obj("BallTemplates", [0, 0], [10, 10], None,
                    [{"name": n, "active": False, "rect": {"size": [BALL_SIZE, BALL_SIZE]},
                      "components": [img(f"{ART}/{a}", True)]}
                     for n, a in (("Blue", "ball_blue"), ("Pink", "ball_pink"), ("Gold", "ball_gold"), ("Bad", "ball_bad"))] +
                    [{"name": "GoodFx", "active": False, "rect": {"size": [110, 110]}, "components": [img("common/star")]},
                     {"name": "BadFx", "active": False, "rect": {"size": [130, 130]}, "components": [img("common/smoke")]}])
    t = f"{p}/BallTemplates"
    tip = obj("Tip", [0, 0], [1920, 1080], [img("common/white", True, color="#1a103000"), hidden()], [
        obj("Card", [0, -20], [900, 600], [img(f"{ART}/panel")], [
            obj("Good", [-200, 60], [220, 220], [img(f"{ART}/ball_blue"), PULSE]),
            obj("Finger", [-150, -40], [130, 150], [img("common/finger")]),
            obj("Yes", [-200, -180], [110, 110], [img("common/check")]),
            obj("Bad", [200, 60], [200, 200], [img(f"{ART}/ball_bad")]),
            obj("No", [200, -180], [110, 110], [img(f"{ART}/cross")])])])
    game = {"type": "Lv3BallGame", "successEffectTemplate": f"{t}/GoodFx", "failureEffectTemplate": f"{t}/BadFx",
            "center": f"{p}/Center", "tiShiTran": f"{p}/Tip", "particle": ref(f"{p}/Sparkles", "ParticleSystem"),
            "shooter": ref(f"{p}/Lanes", "TemplateShooter"), "badTemplates": [f"{t}/Bad"], "ballParent": f"{p}/Balls",
            "flightDistance": 2120, "maxVolleys": 10, "scoreMax": 10}
    # Three good balls to one bad; the launch points on the right face left.
    shooter = {"type": "TemplateShooter", "templates": [{"object": f"{t}/{n}"} for n in ("Blue", "Pink", "Gold", "Bad")],
               "exports": [f"{p}/Lanes/L{i}" for i in range(len(LANES))], "durationMin": 6, "durationMax": 7.5}
    sparkles = {"name": "Sparkles", "active": False, "rect": {"pos": [0, 0], "size": [10, 10]},
                "components": [{"type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": False,
                                "startLifetime": [1.5, 2.5], "startSpeed": [10, 40], "startSize": [16, 36],
                                "startColor": "#fff3b0ff", "rateOverTime": 8, "shape": "Circle", "radius": 700,
                                "colorOverLifetime": [{"time": 0, "color": "#ffffff00"}, {"time": 0.3, "color": "#ffffffff"},
                                                      {"time": 1, "color": "#ffffff00"}],
                                "sprite": "common/sparkle"}]}
    return obj("BallGame", [0, 0], [1920, 1080],
               [{"type": "ViewDisplay", "UseStartPos": False, "modal": True}, game],
               [obj("group_shade_fade", [0, 0], [1920, 1080], None,
                    [obj("Shade", None, None, [img("common/white", color="#1a1040b0")], stretch=True)]),
                obj("Center", [0, -60], [400, 440], [img(f"{ART}/crystal")]),
                sparkles,
                obj("Lanes", [0, 0], [10, 10], [shooter],
                    [obj(f"L{i}", list(pos), [10, 10], rotation=0 if pos[0] < 0 else 180) for i, pos in enumerate(LANES)]),
                obj("Balls", [0, 0], [10, 10]),
                templates, tip])


# ---- The card trick -----------------------------------------------------------------------

CARDS = f"{C}/CardGame"
HATS = [(-190, 80), (110, 80), (410, 80)]
SURPRISES = ["rabbit", "dove", "bouquet"]
CARD_ART = ["card_heart", "card_star", "card_moon"]


def card_game():
    p = CARDS
    targets = []
    for i, pos in enumerate(HATS):
        t = target(p, f"Hat{i + 1}", list(pos), [220, 200],
                   obj("Open", [0, 40], [240, 240], [img(f"{ART}/rune_light")]),
                   obj("Surprise", [0, 120], [180, 180], [img(f"{ART}/{SURPRISES[i]}")]))
        t["children"].insert(0, obj("Hat", [0, 0], [240, 220], [img(f"{ART}/hat")]))
        targets.append(t)
    items = [drag_item(p, f"Card{i + 1}", [-120 + 260 * i, -240], [150, 216], f"{ART}/{CARD_ART[i]}", [{"type": "Lv3DragHide"}])
             for i in range(3)]
    game, watcher = repeated_drag(p, None, targets, "boing", msg(p, "Finish", "Lv3CardGameCtrl"))
    ctrl = {"type": "Lv3CardGameCtrl", "peopleCtrl": PEOPLE, "peoplePos": f"{p}/PeoplePos",
            "plot": ref("CardPlot/Panel", "PlotDialogueDisplayCreater"),
            "dragParent": ref(f"{p}/group_panel_scale/Content/Items", "CanvasGroup")}
    content = [obj("Targets", [0, 0], [10, 10], None, targets),
               obj("Items", [0, 0], [10, 10], [{"type": "CanvasGroup"}], items)]
    o = panel("CardGame", [120, -20], [1240, 800], game + [ctrl], content)
    # She steps in front of the panel where she stood on the stage.
    o["children"] += [obj("PeoplePos", [HEROINE_POS[0] - 120, HEROINE_POS[1] + 20], [10, 10]), watcher]
    return o


# ---- The rune circles ---------------------------------------------------------------------

ROBE = f"{C}/RobeGame"
RINGS = [("Outer", "rune_outer", 600), ("Middle", "rune_middle", 420), ("Inner", "rune_inner", 250)]


def robe_game():
    p = f"{ROBE}/group_panel_scale/Content"
    lights = [obj(f"Light{n}", [0, -30], [s + 70, s + 70], [img(f"{ART}/rune_light")]) for n, _, s in RINGS]
    rings = [obj(n, [0, -30], [s, s], [img(f"{ART}/{a}", True)]) for n, a, s in RINGS]
    content = lights + rings + [obj("Key", [0, 340], [90, 105], [img(f"{ART}/rune_key")])]
    ctrl = {"type": "Lv3HeiPaoGameCtrl", "faZhens": [f"{p}/{n}" for n, _, _ in RINGS],
            "faZhenLights": [f"{p}/Light{n}" for n, _, _ in RINGS], "peopleCtrl": PEOPLE}
    return panel("RobeGame", [120, -20], [1000, 800], [ctrl], content)


def fazhen_pack():
    """The rune circles she casts at the end of the trial: they spin and shrink into her hands."""
    rings = [obj(n, [0, 0], [s, s], [img(f"{ART}/{a}"), {"type": "UIRotate", "offsetZ": 9 if i % 2 == 0 else -9,
                                                           "AutoStart": False}])
             for i, (n, a, s) in enumerate(RINGS)]
    return obj("FaZhenPack", [-380, 0], [600, 600], [hidden()], rings)


# ---- The headmaster's scroll --------------------------------------------------------------

SCROLL = f"{C}/ScrollGame"


def scroll_gift():
    """UIView2: the scroll the headmaster holds out; a press opens it."""
    return obj("ScrollGift", [80, 60], [260, 200],
               [{"type": "ViewItemDisplay", "displayAnimType": "Scale"}, img("common/white", True, color="#ffffff00"),
                {"type": "Button", "onClick": [{"target": SCROLL, "component": "Lv3JuanZhouGameCtrl", "method": "Play"}]},
                {"type": "UILongTimeReminder"}],
               [obj("Glow", [0, 0], [260, 260], [img(f"{ART}/rune_light")]),
                obj("Pic", [0, 0], [240, 110], [img(f"{ART}/scroll_closed"), PULSE])])


def scroll_game():
    close = f"{SCROLL}/Close"
    return obj("ScrollGame", [0, 0], [1920, 1080],
               [{"type": "ViewDisplay", "UseStartPos": False, "modal": True},
                {"type": "Lv3JuanZhouGameCtrl", "closeBtn": ref(close, "ViewItemDisplay")}],
               [obj("group_paper_scale", [0, 0], [1000, 720], None,
                    [obj("Paper", [0, 0], [1000, 720], [img(f"{ART}/scroll_open", True)])]),
                obj("Close", [0, -400], [190, 190],
                    [img("common/button_round", True), {"type": "ViewItemDisplay", "displayAnimType": "Scale"},
                     {"type": "UILongTimeReminder"}, PULSE],
                    [obj("Check", [0, 0], [120, 120], [img("common/check")])])])


# ---- Sequences ---------------------------------------------------------------------------

def trials():
    """One sequence per trial: a short pause on the stage, then the trial's panel."""
    def seq(name, path, comp, pause=0.6):
        return sequence(name, [step("1 Pause", {"type": "DelayOneTime", "delayTime": pause}),
                               step("2 Open", {"type": "SendMessageOneTime", "myMessage": msg(path, "Play", comp)})],
                        AutoPlayFirst=False)
    return obj("Trials", [0, 0], [10, 10], None, [
        seq("WandSeq", WAND, "Lv3MagicWandGameCtrl", 1.2), seq("BallSeq", BALLS, "Lv3BallGame", 1.5),
        seq("CardSeq", CARDS, "Lv3CardGameCtrl"), seq("RobeSeq", ROBE, "Lv3HeiPaoGameCtrl")])


# ---- The scene ------------------------------------------------------------------------

# The dialogues' bubbles: above the two at the start, above the card table during the trick,
# above the heroine and the headmaster at the end.
CARD_BUBBLE = ([180, 330], [760, 340])
HEAD_BUBBLE = ([-90, 330], [820, 360])


def no_heroine(d):
    """The dialogue without its own picture of the heroine: she speaks from the stage."""
    d["overrides"]["Panel/Char_Heroine"] = {"components": [{"type": "Image", "color": "#ffffff00"}]}
    return d


def no_cat(d):
    d["overrides"]["Panel/Char_Cat"] = {"components": [{"type": "Image", "color": "#ffffff00"}]}
    return d


def scene():
    words = text_table("chapter3")
    stage = obj("Stage", [0, 0], [1920, 1080], None,
                [obj("Background", None, None, [img("levels/bg_level3")], stretch=True), headmaster(), contest(),
                 heroine(), obj("PeoplePos", HEROINE_POS, [10, 10]), obj("PeoplePos2", [HEROINE_POS[0] + 60, HEROINE_POS[1]], [10, 10])])
    screen = canvas([stage, fazhen_pack(), wand_game(), ball_game(), card_game(), robe_game(), scroll_gift(),
                     scroll_game(), trials(), back_button(), particles()])
    seqref = lambda n: ref(f"{C}/Trials/{n}", "UIInteractiveManager")
    plot = lambda n: ref(f"{n}/Panel", "PlotDialogueDisplayCreater")
    manager = {"name": LV, "components": [{
        "type": MANAGER, "UIView": ref(f"{STAGE}/Contest", "ViewDisplay"), "UIView2": ref(f"{C}/ScrollGift", "ViewItemDisplay"),
        "moFaBangUI": seqref("WandSeq"), "shuijingQiuUI": seqref("BallSeq"), "kaPaiUI": seqref("CardSeq"),
        "HeiPaoUI": seqref("RobeSeq"), "peopleCtrl": PEOPLE, "peoplePos": f"{STAGE}/PeoplePos",
        "peoplePos2": f"{STAGE}/PeoplePos2",
        "scoreboardItem1": ref(f"{STAGE}/Contest/group_board_scale/Board/Card1/Window/Digit", "ScoreboardItem"),
        "scoreboardItem2": ref(f"{STAGE}/Contest/group_board_scale/Board/Card2/Window/Digit", "ScoreboardItem"),
        "scoreboardItem3": ref(f"{STAGE}/Contest/group_board_scale/Board/Card3/Window/Digit", "ScoreboardItem"),
        "scoreboardView": ref(f"{STAGE}/Contest/group_board_scale/Board", "ViewItemDisplay"),
        "plot_xiaoZhang": plot("PlotXiaoZhang"), "plot_end": plot("PlotEnd"), "plotStart": plot("Dialogue"),
        "plot2": plot("Plot2"), "xiaoZhang": f"{STAGE}/Headmaster", "plotStartSmoke": ref(f"{PEOPLE}/Smoke", "ParticleSystem"), "peopleInGame": PEOPLE}]}
    lv = lambda m: msg(LV, m, MANAGER)
    return {"objects": [
        screen, {"template": "Templates/ProgressBar"},
        no_heroine(dialogue(lines(words, "Dialogue"), "Dialogue", lv("PlotStartEnd"), shade=False, keep_stage=True)),
        no_heroine(dialogue(lines(words, "Plot2"), "Plot2", lv("Play"), shade=False, stage_of="Dialogue")),
        no_heroine(dialogue(lines(words, "CardPlot"), "CardPlot", shade=False, bubble=CARD_BUBBLE)),
        no_cat(no_heroine(dialogue(lines(words, "PlotXiaoZhang"), "PlotXiaoZhang", lv("ShowView2"), shade=False,
                                   bubble=HEAD_BUBBLE))),
        no_heroine(dialogue(lines(words, "PlotEnd"), "PlotEnd", lv("Finish"), shade=False)),
        {"template": "Templates/Victory"}, {"template": "Templates/Guide"}, manager,
        scene_logic(lv("PlotStartPlay"))]}


def main():
    write_scene(OUT, "Chapter 3, the magic contest: written by tools/content/make_chapter3.py; edit the script, "
                     "not this file.", scene())


if __name__ == "__main__":
    run(main)
