#!/usr/bin/env python3
"""Writes content/scenes/Level5.scene.json: chapter 5, the school garden and the prize wheel
(art in content/art/chapter5/, written here from chapter5_art.py beside the birds of
make_chapter5_birds.py; words in tools/content/text/chapter5.tsv).

The garden: the opening dialogue, the flower planted in the bed (the heroine gets one
for her hair), the badge pinned on her, a dialogue (Plot3). The school yard: the heroine moves
there, the principal comes in smoke and talks (Plot2), vanishes, and the prize wheel opens:
three spins, two prizes flying to the heroine, the third an egg. The bird hatches, flies along
its path and settles beside her; the principal comes back, the last dialogue (Plot4), the
victory panel. The chapter's components (game/chapters/chapter5) chain the screens by name.
"""
import math

import chapter5_art as art
from scene_kit import (PULSE, back_button, canvas, click_feedback, dialogue, drag_tool, hidden, img, lines,
                       msg, obj, particles, run, scene_logic, sequence, step, text_table, write, write_scene)

OUT = "content/scenes/Level5.scene.json"
ART = "chapter5"
C = "Canvas"
GARDEN = f"{C}/Garden"
YARD = f"{C}/Yard"
PEOPLE_SLOT = [-600, -170]
PEOPLE = f"{GARDEN}/Slot/People"
FLOWER = f"{C}/FlowerGame"
BADGE = f"{C}/BadgeGame"
WHEEL = f"{C}/Wheel"
DISC = f"{WHEEL}/Disc"
LV = "Lv5"
MANAGER = "Lv5GameManager"
PEOPLE_CTRL = "Lv5PeopleCtrl"
BIRD = "Bird"
# Where the prizes and eggs sit on the disc (from its centre), and their size.
ITEM_RADIUS, ITEM_SIZE = 200, 120
# The bird's world positions: it hatches below the wheel, flies up and round, and settles
# beside the heroine (one UI unit is 0.01 world units).
BIRD_START = [2.4, -3.3]
BIRD_PATH = [[3.6, 0.6], [0.6, 2.6], [-2.6, 1.2], [-3.7, -0.6]]
BIRD_TIMES = [1.2, 1.2, 1.0, 0.8]


def a(name):
    return f"{ART}/{name}"


def send(name, target, method, component, value=None):
    return step(name, {"type": "SendMessageOneTime", "myMessage": msg(target, method, component, value)})


def wait(name, seconds):
    return step(name, {"type": "DelayOneTime", "delayTime": seconds})


def to_manager(name, method):
    return send(name, LV, method, MANAGER)


# ---- The heroine -----------------------------------------------------------------------

def people():
    """The heroine, 300 x 600 (the common art, feet at the bottom); her flower and badge wait
    hidden on her (Lv5PeopleCtrl fades them out at start)."""
    return obj("People", [0, 0], [300, 600],
               [img("common/heroine"), {"type": PEOPLE_CTRL, "hua": f"{PEOPLE}/Hua", "huiZhang": f"{PEOPLE}/HuiZhang"}],
               [obj("Hua", [62, 232], [80, 80], [img(a("flower_pin"))]),
                obj("HuiZhang", [-40, 20], [70, 86], [img(a("badge"))]),
                obj("BadgeSpot", [-30, 20], [200, 200])])


# ---- The garden: the flower and the badge ----------------------------------------------

def garden():
    return obj("Garden", None, None, [img(a("garden"))], [
        obj("Slot", PEOPLE_SLOT, [300, 600], None, [people()]),
        obj("Bed", [0, -290], [300, 200]),
        obj("Planted", [0, -230], [200, 260], [img(a("flower_planted")),
                                                {"type": "ViewItemDisplay", "displayAnimType": "Scale"}])],
        stretch=True)


def drag_game(name, sprite, size, pos):
    """A drag game: its item (Items/<name>) pulses once the manager plays it; the steps of
    Steps drag it. Hidden until the manager fades it in."""
    root = f"{C}/{name}"
    return obj(name, [0, 0], [1920, 1080],
               [hidden(),
                {"type": "RepeatedlyDragItemToChange", "DragItemParent": f"{root}/Items",
                 "TargetParent": f"{root}/Targets"}],
               [obj("Targets", [0, 0], [10, 10]),
                obj("Items", [0, 0], [10, 10], None, [obj("Item", pos, size, [img(a(sprite), True)])])])


def garden_steps():
    """The opening dialogue's end plays it: the flower into the bed, the badge onto the heroine, then Plot3."""
    flower, badge = f"{FLOWER}/Items/Item", f"{BADGE}/Items/Item"
    return sequence("GardenSteps", [
        to_manager("1 Flower game", "HuaGameStart"),
        step("2 Plant", drag_tool(flower, f"{GARDEN}/Bed", 1.8, wait=0.3)),
        step("3 Away", {"type": "UIItemFade", "InteractiveItem": flower}),
        send("4 Bloom", f"{GARDEN}/Planted", "Show", "ViewItemDisplay"),
        send("5 Flower on her", PEOPLE, "ShowHua", PEOPLE_CTRL),
        wait("6 Look", 1.2),
        to_manager("7 Badge game", "HuiZhangGameStart"),
        step("8 Pin", drag_tool(badge, f"{PEOPLE}/BadgeSpot", 1.8, wait=0.3)),
        step("9 Away", {"type": "UIItemFade", "InteractiveItem": badge}),
        send("10 Badge on her", PEOPLE, "ShwHuiZhang", PEOPLE_CTRL),
        wait("11 Look", 1.2),
        send("12 Talk", "Plot3/Panel", "Play", "PlotDialogueDisplayCreater")], AutoPlayFirst=False)


def move_steps():
    """Plot3's end plays it: the heroine moves to the school yard, the principal comes."""
    return sequence("MoveSteps", [
        to_manager("1 Move", "BeforeSceneChange"),
        send("2 Yard", YARD, "Show", "ViewItemDisplay"),
        wait("3 Settle", 0.8),
        to_manager("4 Principal", "AfterSceneChange")], AutoPlayFirst=False)


# ---- The school yard: the principal -------------------------------------------------------

def smoke():
    return obj("Smoke", [0, 0], [10, 10], [{
        "type": "ParticleSystem", "duration": 1, "looping": False, "playOnAwake": False,
        "startLifetime": [0.8, 1.3], "startSpeed": [60, 220], "startSize": [140, 260], "startRotation": [0, 360],
        "angularVelocity": [-60, 60], "startColor": "#ffffffe0",
        "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
        "sizeOverLifetime": [0.6, 1.4], "rateOverTime": 0, "bursts": [{"time": 0, "count": 18}],
        "shape": "Circle", "radius": 90, "sprite": "common/smoke"}])


def yard():
    p = f"{YARD}/Principal"
    return obj("Yard", None, None, [img(a("yard")), {"type": "ViewItemDisplay", "displayAnimType": "Fade"}], [
        obj("Slot", PEOPLE_SLOT, [300, 600]),
        obj("Principal", [250, -160], [330, 660],
            [{"type": "DisplayWithSmoke", "targetTran": f"{p}/Picture", "smokeParticle": f"{p}/Smoke"}],
            [obj("Picture", [0, 0], [330, 660], [img(a("principal")), hidden()]), smoke()])], stretch=True)


# ---- The prize wheel ------------------------------------------------------------------

def wheel_items():
    """Segment i's picture, counter-clockwise from the top (the disc turns it under the
    pointer at z = -(30 i + 15)): prizes on even segments, eggs on odd ones."""
    items = []
    for i in range(12):
        phi = math.radians(30 * i + 15)
        pos = [round(-ITEM_RADIUS * math.sin(phi)), round(ITEM_RADIUS * math.cos(phi))]
        sprite = art.PRIZES[i // 2] if i % 2 == 0 else f"egg{i // 2}"
        o = obj(f"Item{i}", pos, [ITEM_SIZE, ITEM_SIZE], [img(a(sprite), preserveAspect=True)])
        o["rect"]["rotation"] = 30 * i + 15
        items.append(o)
    return items


def sparkles():
    return obj("Sparkles", [0, 0], [10, 10], [{
        "type": "ParticleSystem", "duration": 1, "looping": True, "playOnAwake": False,
        "startLifetime": [0.5, 0.9], "startSpeed": [120, 260], "startSize": [30, 60], "startRotation": [0, 360],
        "startColor": "#fff6c9ff",
        "colorOverLifetime": [{"time": 0, "color": "#ffffffff"}, {"time": 1, "color": "#ffffff00"}],
        "rateOverTime": 24, "shape": "Circle", "radius": 320, "sprite": "common/sparkle"}])


def wheel():
    w = WHEEL
    return obj("Wheel", [260, 20], [700, 800], [
        {"type": "ViewItemDisplay", "displayAnimType": "Scale"},
        {"type": "Lv5ZhuanPanGameCtrl", "zhou": DISC, "startBtn": f"{w}/Hint/SpinBtn",
         "items": [f"{DISC}/Item{i}" for i in range(12)], "itemMovePos": f"{C}/PrizeSpot",
         "particle": f"{w}/Sparkles", "birdCtrl": {"object": BIRD, "component": "Lv5BirdCtrl"}}], [
        obj("Stand", [0, -40], [700, 800], [img(a("wheel_stand"))]),
        obj("Disc", [0, 60], [640, 640], [img(a("wheel_disc"))], wheel_items()),
        obj("Pointer", [0, 390], [110, 146], [img(a("wheel_pointer"))]),
        # The button pulses while it waits for a press (the wheel plays the pulse); 5 s without
        # a press it wiggles too.
        obj("Hint", [0, 60], [200, 200], [dict(PULSE, autoStart=False)], [
            obj("SpinBtn", [0, 0], [200, 200], [img(a("spin_button"), True), click_feedback(sound="", particle=""),
                                                {"type": "UILongTimeReminder"}])]),
        sparkles()])


# ---- The bird ----------------------------------------------------------------------------

def bird():
    """Outside the canvas: six hatching, flying and resting characters, one shown at a time."""
    kids, path = [], []
    for k in range(6):
        skel = f"Skeletons/Bird{k}"
        for stage, anim, loop in (("Hatch", "hatch", False), ("Fly", "fly", True), ("Rest", "idle", True)):
            kids.append({"name": f"{stage}{k}", "active": False, "components": [
                {"type": "SkeletonAnimation", "skeleton": skel, "animation": anim, "loop": loop,
                 "sortingOrder": 120, "mixDuration": 0.15}]})
    for k, (x, y) in enumerate(BIRD_PATH):
        path.append({"name": f"P{k}", "transform": {"position": [x, y, 0]}})
    return [{"name": BIRD, "transform": {"position": BIRD_START + [0], "scale": 0.9}, "components": [
                {"type": "Lv5BirdCtrl", "time1": 2.2,
                 "anim1Array": [{"object": f"{BIRD}/Hatch{k}", "component": "SkeletonAnimation"} for k in range(6)],
                 "anim2Array": [{"object": f"{BIRD}/Fly{k}", "component": "SkeletonAnimation"} for k in range(6)],
                 "idleTrans": [f"{BIRD}/Rest{k}" for k in range(6)],
                 "movePath": {"object": BIRD, "component": "UIMovePath"}},
                {"type": "UIMovePath", "posArray": [f"BirdPath/P{k}" for k in range(len(BIRD_PATH))],
                 "timeArray": BIRD_TIMES}], "children": kids},
            {"name": "BirdPath", "children": path}]


# ---- The scene ------------------------------------------------------------------------

# Bubbles: beside the heroine, or beside the principal when she talks.
HEROINE_BUBBLE = ([-60, 260], [760, 360])
PRINCIPAL_BUBBLE = ([400, 320], [760, 360])


def scene():
    words = text_table(ART)
    screen = canvas([garden(), yard(), drag_game("FlowerGame", "flower_pot", [190, 266], [560, -200]),
                     drag_game("BadgeGame", "badge", [160, 196], [560, -120]), wheel(),
                     obj("PrizeSpot", [-600, -40], [10, 10]), garden_steps(), move_steps(), back_button(),
                     particles()])
    manager = {"name": LV, "components": [{
        "type": MANAGER, "people": PEOPLE, "peopleSlotInOldScene": f"{GARDEN}/Slot",
        "peopleSlotInNewScene": f"{YARD}/Slot",
        "yuanZhang": {"object": f"{YARD}/Principal", "component": "DisplayWithSmoke"},
        **{f"plot{k}": {"object": f"{name}/Panel", "component": "PlotDialogueDisplayCreater"}
           for k, name in enumerate(["Dialogue", "Plot2", "Plot3", "Plot4"], start=1)},
        "huaGame": {"object": FLOWER, "component": "RepeatedlyDragItemToChange"},
        "huiZhangGame": {"object": BADGE, "component": "RepeatedlyDragItemToChange"},
        "zhuanPanGameCtrl": {"object": WHEEL, "component": "Lv5ZhuanPanGameCtrl"},
        "bird": {"object": BIRD, "component": "Lv5BirdCtrl"}}]}
    talk = lambda name, fin, bubble, shade=False: dialogue(lines(words, name), name, fin, shade=shade,
                                                           bubble=bubble, heroine=False)
    return {"objects": [
        screen, *bird(), {"template": "Templates/ProgressBar"},
        talk("Dialogue", msg(f"{C}/GardenSteps", "Play", "UIInteractiveManager"), HEROINE_BUBBLE, shade=True),
        talk("Plot3", msg(f"{C}/MoveSteps", "Play", "UIInteractiveManager"), HEROINE_BUBBLE),
        talk("Plot2", msg(LV, "ZhuanPanGameStart", MANAGER), PRINCIPAL_BUBBLE),
        talk("Plot4", msg(LV, "Finish", MANAGER), HEROINE_BUBBLE),
        {"template": "Templates/Victory"}, {"template": "Templates/Guide"}, manager,
        scene_logic(msg("Dialogue/Panel", "Play", "PlotDialogueDisplayCreater"))]}


def main():
    for name, text in art.all_art().items():
        write(f"content/art/{ART}/{name}.svg", text)
    write_scene(OUT, "Chapter 5, the school garden: written by tools/content/make_chapter5.py; edit the script, "
                     "not this file.", scene())


if __name__ == "__main__":
    run(main)
