#!/usr/bin/env python3
"""Writes content/scenes/Level1..7.scene.json: each chapter's placeholder scene (its
background, the heroine, the chapter title and the way back to the map) until the chapter
itself is built."""
import json
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TITLES = [
    ("第一章 美丽护肤", "Chapter 1: Face Care"),
    ("第二章 猫咪医生", "Chapter 2: The Cat Doctor"),
    ("第三章 魔法比赛", "Chapter 3: The Magic Contest"),
    ("第四章 驯服小熊", "Chapter 4: Taming the Bear"),
    ("第五章 校园花园", "Chapter 5: The School Garden"),
    ("第六章 房间与咖啡馆", "Chapter 6: Room and Café"),
    ("第七章 寻找宝物", "Chapter 7: Find the Items"),
]


def text(name, pos, size, value, font, color, bold=False):
    c = {"type": "Text", "text": value, "fontSize": font, "alignment": "MiddleCenter", "color": color,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return {"name": name, "rect": {"pos": pos, "size": size}, "components": [c]}


def image(name, rect, sprite, raycast=False):
    return {"name": name, "rect": rect,
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": raycast}]}


def scene(i, zh, en):
    back = {"name": "BackButton",
            "rect": {"anchorMin": [0, 1], "anchorMax": [0, 1], "pos": [110, -110], "size": [150, 150]},
            "components": [{"type": "Image", "sprite": "common/back"},
                           {"type": "Button", "onClick": [
                               {"target": "SceneLogic", "component": "SceneChangeCtrl", "method": "ToMap"}]},
                           {"type": "MyButtonSound"}]}
    plate = image("TitlePlate", {"pos": [-160, 330], "size": [1100, 294]}, "start/title_plate")
    plate["children"] = [text("Title", [0, 52], [900, 100], zh, 76, "#ffffffff", bold=True),
                         text("Subtitle", [0, -22], [900, 50], en, 36, "#fff3faff")]
    return {"objects": [
        {"name": "Canvas", "rect": {"size": [1920, 1080]},
         "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}],
         "children": [image("Background", {"stretch": True}, f"levels/bg_level{i}"),
                      image("Heroine", {"pos": [560, -170], "size": [360, 720]}, "common/heroine"),
                      plate, back]},
        {"name": "SceneLogic",
         "components": [{"type": "SceneChangeCtrl"}, {"type": "BackBtnAction", "backActionType": "BackToMap"},
                        {"type": "PlayBGMusic", "BGMusic": "chapter_play"}]}]}


def main():
    for i, (zh, en) in enumerate(TITLES, start=1):
        body = json.dumps(scene(i, zh, en), ensure_ascii=False, indent=1)
        header = f"// Chapter {i} placeholder, written by tools/content/make_level_placeholders.py.\n"
        (ROOT / f"content/scenes/Level{i}.scene.json").write_text(header + body + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
