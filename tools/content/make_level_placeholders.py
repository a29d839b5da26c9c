#!/usr/bin/env python3
"""Writes content/scenes/Level1..7.scene.json: each chapter's placeholder scene (its
background, the chapter title and the way back to the map) until the chapter
itself is built. Each placeholder plays its chapter's opening dialogue at start and then
shows the victory panel, whose button leads back to the map; it carries the chapter
progress bar like every chapter scene."""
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

# Three lines per chapter: the heroine, Twinkle the cat, the heroine.
DIALOGUES = [
    [("今天要好好护肤，变得美美的！", "Today I'll take good care of my skin!"),
     ("先洗脸，再擦面霜，我来帮你！", "Wash first, then the cream. I'll help you!"),
     ("谢谢你，星星猫！我们开始吧！", "Thank you, Twinkle! Let's begin!")],
    [("哎呀，小猫咪好像生病了……", "Oh no, the little kitten looks poorly..."),
     ("别怕，我们一起当猫咪医生！", "Don't worry, we'll be cat doctors together!"),
     ("好！我会轻轻地帮它治疗。", "Yes! I'll treat it very gently."),],
    [("今天是魔法比赛！我有点紧张。", "Today is the magic contest! I'm a bit nervous."),
     ("你练习了那么久，一定可以的！", "You practised so hard. You can do it!"),
     ("嗯！我们一起去舞台吧！", "Right! Let's go to the stage together!")],
    [("森林里的小熊好像很生气。", "The bear in the forest seems very cross."),
     ("用魔法阵让它平静下来吧！", "Let's calm it down with a magic circle!"),
     ("小熊，别怕，我们是朋友！", "Little bear, don't be scared. We're friends!")],
    [("学校的花园里开满了花！", "The school garden is full of flowers!"),
     ("我们来浇花，还可以转转盘哦！", "Let's water them, and then spin the prize wheel!"),
     ("太棒了，我最喜欢花园了！", "Great! I love the garden!")],
    [("我的房间好乱呀，得收拾一下。", "My room is so messy. Time to tidy up."),
     ("收拾好以后，我们去咖啡馆！", "When it's tidy, we'll go to the café!"),
     ("好主意！我来做一杯香香的咖啡。", "Good idea! I'll make a lovely cup of coffee.")],
    [("听说这里藏着好多宝物！", "They say lots of treasures are hidden here!"),
     ("仔细找一找，一个都别漏掉！", "Look carefully and don't miss a single one!"),
     ("我一定会把它们都找出来！", "I'm going to find every one of them!")],
]


def dialogue(lines):
    """The dialogue template with the chapter's lines; its end calls the victory panel."""
    overrides = {}
    for k, (zh, en) in enumerate(lines):
        overrides[f"Panel/Txt{k}/Zh"] = {"components": [{"type": "Text", "text": zh}]}
        overrides[f"Panel/Txt{k}/En"] = {"components": [{"type": "Text", "text": en}]}
    # The two stay on stage for the victory panel.
    overrides["Panel"] = {"components": [{"type": "PlotDialogueDisplayCreater", "peopleStay": True, "finMsg": {
        "TargetGO": "Victory", "MessageName": "Victory", "ComponentName": "VictoryView"}}]}
    return {"template": "Templates/Dialogue", "overrides": overrides}


def text(name, pos, size, value, font, color, bold=False):
    c = {"type": "Text", "text": value, "fontSize": font, "alignment": "MiddleCenter", "color": color,
         "raycastTarget": False}
    if bold:
        c["fontStyle"] = "Bold"
    return {"name": name, "rect": {"pos": pos, "size": size}, "components": [c]}


def image(name, rect, sprite, raycast=False):
    return {"name": name, "rect": rect,
            "components": [{"type": "Image", "sprite": sprite, "raycastTarget": raycast}]}


def scene(i, zh, en, lines):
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
                      plate, back]},
        {"template": "Templates/ProgressBar"},
        dialogue(lines),
        {"template": "Templates/Victory"},
        {"name": "SceneLogic",
         "components": [{"type": "SceneChangeCtrl"}, {"type": "BackBtnAction", "backActionType": "BackToMap"},
                        {"type": "PlayBGMusic", "BGMusic": "chapter_play"},
                        {"type": "MyGameStart", "myMessage": {
                            "TargetGO": "Dialogue/Panel", "MessageName": "Play",
                            "ComponentName": "PlotDialogueDisplayCreater"}}]}]}


def main():
    for i, ((zh, en), lines) in enumerate(zip(TITLES, DIALOGUES), start=1):
        body = json.dumps(scene(i, zh, en, lines), ensure_ascii=False, indent=1)
        header = f"// Chapter {i} placeholder, written by tools/content/make_level_placeholders.py.\n"
        path = ROOT / f"content/scenes/Level{i}.scene.json"
        # A chapter that has been built keeps its own scene.
        if path.exists() and not path.read_text(encoding="utf-8").startswith(header):
            continue
        path.write_text(header + body + "\n", encoding="utf-8")


if __name__ == "__main__":
    main()
