#!/usr/bin/env python3
"""Writes content/scenes/Level7.scene.json and the art in content/art/chapter7/ (drawn by
chapter7_art.py): chapter 7, find the items (words in tools/content/text/chapter7.tsv).

The opening dialogue; a black flash (Black1) into the game: the playroom with sixteen things
hidden in it and a bar of eight slots, filled at random by FindItemGame (the chapter's C++,
game/chapters/chapter7); the closing dialogue; a black flash (YuGao) into the preview screen
whose four lines are typed out; the victory panel."""
from chapter7_art import files as art_files
from scene_kit import (back_button, canvas, dialogue, hidden, img, lines, localized_text, msg, obj, particles, run,
                       scene_logic, text_table, write, write_scene)

OUT = "content/scenes/Level7.scene.json"
ART = "chapter7"
C = "Canvas"
PICTURE = f"{C}/Picture"
BAR = f"{C}/Bar"
PREVIEW = f"{C}/Preview"
LV = "Lv7"
MANAGER = "Lv7GameManager"
SLOTS = 8
SLOT_SIZE = 150
ITEM_SIZE = 150

# The things hidden in the room: kind -> UI position (the room's features are in chapter7_art).
THINGS = {
    "teddy": (-740, -60), "hat": (-480, -40), "umbrella": (-840, 120), "key": (-260, 130),
    "flowerpot": (-30, 170), "kite": (240, 420), "clock": (300, 210), "book": (520, 220),
    "teacup": (670, 220), "duck": (520, -40), "candle": (680, -30), "apple": (-60, -40),
    "car": (190, -45), "ball": (80, -260), "wand": (-400, -250), "shoe": (440, -250),
}


def thing(kind, pos):
    """A thing in the room: tapped once, it flies to its slot (or shakes)."""
    return obj(kind.capitalize(), list(pos), [ITEM_SIZE, ITEM_SIZE],
               [img(f"{ART}/item_{kind}", True), {"type": "ObjectInfo", "name": kind.capitalize()},
                {"type": "Lv7ClickItem"}])


def picture():
    """The room, and the things in it; a press on the room itself is a miss."""
    return obj("Picture", [0, 0], [1920, 1080], [
        img(f"{ART}/room", True),
        {"type": "FindItemGame",
         "itemSlots": [f"{BAR}/Slot{k}" for k in range(SLOTS)],
         "marks": [f"{BAR}/Slot{k}/Mark" for k in range(SLOTS)],
         "TemplateParent": f"{C}/Templates",
         "bottomView": {"object": BAR, "component": "ViewItemDisplay"}}],
        [thing(k, p) for k, p in THINGS.items()])


def bar():
    """The bar of eight slots; each slot gets its picture from Play and a check mark."""
    slots = [obj(f"Slot{k}", [-735 + 210 * k, 0], [SLOT_SIZE, SLOT_SIZE], [img(f"{ART}/slot")], [
        obj("Mark", [48, -44], [80, 80], [img("common/check"), hidden()])]) for k in range(SLOTS)]
    return obj("Bar", [0, -445], [1800, 190], [img(f"{ART}/bar"), hidden(),
                                              {"type": "ViewItemDisplay", "displayAnimType": "Scale"}], slots)


def templates():
    """The pictures of every kind, copied into the slots; never shown themselves."""
    return dict(obj("Templates", [0, 0], [10, 10], None, [
        obj(k.capitalize(), [0, 0], [SLOT_SIZE - 20, SLOT_SIZE - 20], [img(f"{ART}/item_{k}"), {"type": "ObjectInfo", "name": k.capitalize()}])
        for k in THINGS]), active=False)


def preview(words):
    """What comes next: four lines typed one a second; a tap shows them all."""
    def line(k):
        zh, en = words[f"Preview.{k}"]
        return obj(f"Line{k}", [0, 150 - 100 * k], [1100, 90], [
            {"type": "Text", "text": zh, "fontSize": 52, "alignment": "MiddleCenter", "color": [1, 1, 1, 1]},
            localized_text(zh, en, 52, 46), {"type": "Typewriter", "duration": 1}, hidden()])
    return dict(obj("Preview", [0, 0], [1920, 1080], [
        img(f"{ART}/preview_bg", True),
        {"type": "TypedLines", "interval": 1,
         "lines": [{"object": f"{PREVIEW}/Line{k}", "component": "Typewriter"} for k in range(4)]}],
        [obj("Heroine", [-700, -230], [420, 520], [img("common/heroine")])] + [line(k) for k in range(4)]),
        active=False)


def transitions():
    """Black1: opening -> game (the game appears in its middle). YuGao: room -> preview."""
    return {"name": "Transitions", "children": [
        {"name": "Black1", "components": [{"type": "BlackViewTransition",
                                           "beforeOpenMsg": msg(LV, "Play", MANAGER)}]},
        {"name": "YuGao", "components": [{"type": "BlackViewTransition", "canvasOld": PICTURE,
                                          "canvasNew": PREVIEW, "afterOpenMsg": msg(LV, "YuGaoPlay", MANAGER)}]}]}


def scene():
    words = text_table("chapter7")
    screen = canvas([picture(), bar(), templates(), preview(words), back_button(), particles()])
    manager = {"name": LV, "components": [{
        "type": MANAGER,
        "plot1": {"object": "Plot1/Panel", "component": "PlotDialogueDisplayCreater"},
        "black1": {"object": "Transitions/Black1", "component": "BlackViewTransition"},
        "yuGaoBlack": {"object": "Transitions/YuGao", "component": "BlackViewTransition"},
        **{f"text{k + 1}": {"object": f"{PREVIEW}/Line{k}", "component": "Typewriter"} for k in range(4)},
        "preview": {"object": PREVIEW, "component": "TypedLines"},
        "gameView": {"object": BAR, "component": "ViewItemDisplay"},
        "findGame": {"object": PICTURE, "component": "FindItemGame"}}]}
    return {"objects": [
        screen, {"template": "Templates/ProgressBar"},
        dialogue(lines(words, "Dialogue"), "Dialogue", msg(LV, "Black1Play", MANAGER), shade=True),
        dialogue(lines(words, "Plot1"), "Plot1", None, shade=False),
        {"template": "Templates/Victory"}, {"template": "Templates/Guide"}, manager, transitions(),
        scene_logic(msg("Dialogue/Panel", "Play", "PlotDialogueDisplayCreater"))]}


def main():
    for name, text in art_files().items():
        write(f"content/art/{ART}/{name}", text)
    write_scene(OUT, "Chapter 7, find the items: written by tools/content/make_chapter7.py; edit the script, "
                     "not this file.", scene())


if __name__ == "__main__":
    run(main)
