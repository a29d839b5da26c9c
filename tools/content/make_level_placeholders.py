#!/usr/bin/env python3
"""Writes content/scenes/Level1..7.scene.json: each chapter's placeholder scene (its
background, the chapter title and the way back to the map) until the chapter
itself is built. Each placeholder plays its chapter's opening dialogue at start and then
shows the victory panel, whose button leads back to the map; it carries the chapter
progress bar like every chapter scene. The words come from tools/content/text/chapterN.tsv."""
from scene_kit import (ROOT, back_button, canvas, dialogue, img, lines, localized_text, msg, run, scene_logic,
                       scene_text, text_table, write)

CHAPTERS = 7


def text(name, pos, size, value, font, color, bold=False):
    c = {"type": "Text", "text": value, "fontSize": font, "alignment": "MiddleCenter", "color": color,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return {"name": name, "rect": {"pos": pos, "size": size}, "components": [c]}


def image(name, rect, sprite, raycast=False):
    return {"name": name, "rect": rect, "components": [img(sprite, raycast)]}


def scene(i, words):
    zh, en = words["title"]
    plate = image("TitlePlate", {"pos": [-160, 330], "size": [1100, 294]}, "start/title_plate")
    title = text("Title", [0, 16], [980, 150], zh, 76, "#ffffffff", bold=True)
    title["components"].append(localized_text(zh, en, 76, 56))
    plate["children"] = [title]
    # The two stay on stage for the victory panel.
    opening = dialogue(lines(words, "Dialogue"), fin=msg("Victory", "Victory", "VictoryView"), people_stay=True)
    return {"objects": [
        canvas([image("Background", {"stretch": True}, f"levels/bg_level{i}"), plate, back_button()]),
        {"template": "Templates/ProgressBar"},
        opening,
        {"template": "Templates/Victory"},
        scene_logic(msg("Dialogue/Panel", "Play", "PlotDialogueDisplayCreater"))]}


def main():
    for i in range(1, CHAPTERS + 1):
        rel = f"content/scenes/Level{i}.scene.json"
        header = f"Chapter {i} placeholder, written by tools/content/make_level_placeholders.py."
        # A chapter that has been built keeps its own scene (the repository's copy decides).
        committed = ROOT / rel
        if committed.exists() and not committed.read_text(encoding="utf-8").startswith("// " + header):
            continue
        write(rel, scene_text(header, scene(i, text_table(f"chapter{i}"))))


if __name__ == "__main__":
    run(main)
