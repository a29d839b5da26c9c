#!/usr/bin/env python3
"""Writes content/scenes/Level3.scene.json: chapter 3, the magic contest (art in content/art/chapter3/,
words in tools/content/text/chapter3.tsv).

The opening dialogue, the first mini-game (a tool dragged onto its spot), the closing
dialogue and the victory panel; the chapter's manager (Lv3GameManager, game/chapters/chapter3)
receives the steps' ends by name. Grow the chapter here: one function per screen, shared
pieces from scene_kit, every line of dialogue in the text table.
"""
from scene_kit import (back_button, canvas, dialogue, drag_tool, img, lines, msg, obj, particles, run,
                       scene_logic, sequence, step, text_table, write_scene)

OUT = "content/scenes/Level3.scene.json"
ART = "chapter3"
C = "Canvas"
GAME = f"{C}/Game"
LV = "Lv3"
MANAGER = "Lv3GameManager"


# ---- The first mini-game ---------------------------------------------------------------

def first_game():
    """The tool rests at the right; dragged onto the spot it does its work, dropped elsewhere
    it goes home (and wiggles when the child waits)."""
    tool, spot = f"{GAME}/Tool", f"{GAME}/Spot"
    return obj("Game", [0, 0], [1920, 1080], [{"type": "ViewItemDisplay", "displayAnimType": "Scale"}], [
        obj("Spot", [-200, -40], [260, 260], [img(f"{ART}/target")]),
        obj("Tool", [620, -120], [200, 200], [img(f"{ART}/tool", True)]),
        sequence("Steps", [
            step("1 Drag", drag_tool(tool, spot, 1.4)),
            step("2 Away", {"type": "UIItemFade", "InteractiveItem": tool}),
            step("3 Report", {"type": "SendMessageOneTime", "myMessage": msg(LV, "GameOver", MANAGER)})],
            AutoPlayFirst=False, effectWhenFinish=True)])


# ---- The scene ------------------------------------------------------------------------

def scene():
    words = text_table("chapter3")
    screen = canvas([obj("Background", None, None, [img("levels/bg_level3")], stretch=True),
                     first_game(), obj("ScreenCenter", [0, 0], [10, 10]), back_button(), particles()])
    manager = {"name": LV, "components": [{
        "type": MANAGER,
        "gameView": {"object": GAME, "component": "ViewItemDisplay"},
        "firstGame": {"object": f"{GAME}/Steps", "component": "UIInteractiveManager"},
        "plotEnd": {"object": "Plot1/Panel", "component": "PlotDialogueDisplayCreater"},
        "screenCenter": f"{C}/ScreenCenter"}]}
    return {"objects": [
        screen, {"template": "Templates/ProgressBar"},
        dialogue(lines(words, "Dialogue"), "Dialogue", msg(LV, "Play", MANAGER), shade=True),
        dialogue(lines(words, "Plot1"), "Plot1", msg(LV, "Finish", MANAGER), shade=False),
        {"template": "Templates/Victory"}, {"template": "Templates/Guide"}, manager,
        scene_logic(msg("Dialogue/Panel", "Play", "PlotDialogueDisplayCreater"))]}


def main():
    write_scene(OUT, "Chapter 3, the magic contest: written by tools/content/make_chapter3.py; edit the script, "
                     "not this file.", scene())


if __name__ == "__main__":
    run(main)
