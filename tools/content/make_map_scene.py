#!/usr/bin/env python3
"""Writes content/scenes/Map.scene.json from the stop centres of the map art.

The stops are read from the first comment of content/art/map/map_vertical.svg
("N (x,y)" in SVG pixels, y down), so moving a stop in the art moves its button. Each
button's name is the `map` text of its chapter's table (tools/content/text/chapterN.tsv), the
other words are in text/map.tsv, all in the app language; a tap on the name is a tap on the button. Above each button its stars
(shown for a finished chapter) and a "next" arrow (on the chapter after the furthest finished).
"""
import re
import sys

from scene_kit import ROOT, back_button, canvas, localized_text, run, text_table, write_scene

MAP_W, MAP_H = 1920, 3240
CHAPTERS = 7


def read_stops():
    svg = (ROOT / "content/art/map/map_vertical.svg").read_text(encoding="utf-8")
    comment = svg[svg.index("<!--"):svg.index("-->")]
    stops = [(float(x), float(y)) for x, y in re.findall(r"\d\s*\(\s*([\d.]+)\s*,\s*([\d.]+)\s*\)", comment)]
    if len(stops) != 7:
        sys.exit(f"make_map_scene: expected 7 stops in map_vertical.svg, found {len(stops)}")
    return stops


def ui(x, y):
    # Content pivot at its bottom centre; children anchored at its centre.
    return [round(x - MAP_W / 2), round(MAP_H / 2 - y)]


def opening_panel(words):
    """The opening text, typed once after the start screen; only its close button takes taps,
    so the map stays in reach beneath it."""
    zh, en = words["opening"]
    text = {"type": "Text", "text": zh, "fontSize": 42, "fontStyle": "Bold", "alignment": "MiddleCenter",
             "color": "#7a2b63ff", "raycastTarget": False}
    return {"name": "Opening", "rect": {"stretch": True}, "components": [{"type": "ViewDisplay"}],
            "children": [{"name": "group_card_move", "rect": {"stretch": True}, "children": [
                {"name": "Card", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pos": [0, 170],
                                          "size": [1160, 250]},
                 "components": [{"type": "Image", "sprite": "common/panel", "raycastTarget": False}],
                 "children": [
                     {"name": "Text", "rect": {"pos": [-30, 0], "size": [960, 170]},
                      "components": [text, localized_text(zh, en, 42, 38), {"type": "Typewriter"}]},
                     {"name": "Close", "rect": {"pos": [545, 95], "size": [110, 110]},
                      "components": [{"type": "Image", "sprite": "ui/close"},
                                     {"type": "Button", "onClick": [
                                         {"target": "SceneLogic", "component": "MapStart", "method": "Close"}]},
                                     {"type": "MyButtonSound"}]}]}]}]}


def rate_prompt(words):
    """The rating prompt over the map, on every fourth start of the map until the player rates
    (RateUsCtrl keeps it invisible and letting taps through the rest of the time)."""
    base = "Canvas/RatePrompt/Card"

    def label(key, size, box):
        return {"name": "Label", "rect": {"pos": [0, 4], "size": box},
                "components": [{"type": "Text", "text": words[key][0], "fontSize": size, "fontStyle": "Bold",
                                "alignment": "MiddleCenter", "color": "#ffffffff", "raycastTarget": False},
                               localized_text(*words[key])]}

    def button(name, sprite, pos, size, key, font):
        return {"name": name, "rect": {"pos": pos, "size": size},
                "components": [{"type": "Image", "sprite": sprite}, {"type": "Button"},
                               {"type": "MyButtonClickAnim", "clickSoundName": "", "particleName": ""}],
                "children": [label(key, font, [size[0] - 20, size[1] - 16])]}

    stars = [{"name": f"S{k}", "rect": {"pos": [(k - 2) * 120, 0], "size": [110, 110]},
              "components": [{"type": "Image", "sprite": "common/star", "raycastTarget": False}]} for k in range(5)]
    return {"name": "RatePrompt", "rect": {"stretch": True},
            "components": [{"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                           {"type": "RateUsCtrl", "comitBtn": f"{base}/Rate", "cancelBtn1": f"{base}/Later",
                            "cancelBtn2": f"{base}/Close"}],
            "children": [
                {"name": "Backdrop", "rect": {"stretch": True},
                 "components": [{"type": "Image", "sprite": "common/white", "color": "#2b1638b0"}]},
                {"name": "Card", "rect": {"size": [1000, 640]}, "components": [{"type": "Image", "sprite": "common/panel"}],
                 "children": [
                     {"name": "Title", "rect": {"pos": [0, 210], "size": [900, 100]},
                      "components": [{"type": "Text", "text": words["rate_title"][0], "fontSize": 60,
                                      "fontStyle": "Bold", "alignment": "MiddleCenter", "color": "#7a2b63ff",
                                      "raycastTarget": False}, localized_text(*words["rate_title"])]},
                     {"name": "Stars", "rect": {"pos": [0, 70], "size": [600, 120]}, "children": stars},
                     button("Rate", "ui/button_mint", [-200, -150], [360, 110], "rate_commit", 44),
                     button("Later", "common/button", [200, -150], [300, 96], "rate_later", 38),
                     {"name": "Close", "rect": {"pos": [440, 260], "size": [90, 90]},
                      "components": [{"type": "Image", "sprite": "ui/close"}, {"type": "Button"}]}]}]}


def main():
    stops = read_stops()
    words = text_table("map")
    titles = [text_table(f"chapter{i + 1}")["map"] for i in range(CHAPTERS)]
    content = "Canvas/ScrollView/Viewport/Content"
    children = [{"name": "MapImage", "rect": {"stretch": True},
                 "components": [{"type": "Image", "sprite": "map/map_vertical", "raycastTarget": False}]}]
    marks, buttons = [], []
    for i, (x, y) in enumerate(stops):
        px, py = ui(x, y)
        marks.append({"name": f"Mark{i}", "rect": {"pos": [px, py - 95], "size": [120, 80]},
                         "components": [{"type": "Image", "sprite": "map/mark"}]})
    for i, (x, y) in enumerate(stops):
        px, py = ui(x, y)
        buttons.append({
            "name": f"Level{i}", "rect": {"pos": [px, py + 40], "size": [210, 210]},
            "components": [{"type": "Image", "sprite": "map/level_button"}, {"type": "Button"}],
            "children": [
                {"name": "Number", "rect": {"pos": [0, 8], "size": [200, 120]},
                 "components": [{"type": "Text", "text": str(i + 1), "fontSize": 96, "fontStyle": "Bold",
                                 "alignment": "MiddleCenter", "color": "#ffffffff", "raycastTarget": False}]},
                # The name takes taps for its button (a child taps the word).
                {"name": "Name", "rect": {"pos": [0, -210], "size": [380, 70]},
                 "components": [{"type": "Text", "text": titles[i][0], "fontSize": 40, "fontStyle": "Bold",
                                 "alignment": "MiddleCenter", "color": "#6a2c5cff", "raycastTarget": True},
                                localized_text(*titles[i], 42, 38)]},
                {"name": "Stars", "active": False, "rect": {"pos": [0, 128], "size": [200, 60]},
                 "children": [{"name": f"Star{k}", "rect": {"pos": [(k - 1) * 62, 10 if k == 1 else 0],
                                                            "size": [60, 60]},
                               "components": [{"type": "Image", "sprite": "common/star", "raycastTarget": False}]}
                              for k in range(3)]},
                {"name": "Next", "active": False, "rect": {"pos": [0, 175], "size": [90, 90]},
                 "components": [{"type": "Image", "sprite": "ui/arrow_down", "raycastTarget": False},
                                {"type": "UIScaleAnim", "scaleMin": [0.85, 0.85, 1], "scaleMax": [1.1, 1.1, 1],
                                 "durationMin": 0.6, "durationMax": 0.6}]}]})
    children.append({"name": "Marks", "rect": {"stretch": True}, "children": marks})
    children.append({"name": "Buttons", "rect": {"stretch": True}, "children": buttons})
    children.append({"name": "PlayerMark", "rect": {"pos": [0, 0], "size": [120, 170], "pivot": [0.5, 0.1]},
                     "components": [{"type": "Image", "sprite": "map/player_mark", "raycastTarget": False}]})
    scene = {"objects": [
        canvas([
             {"name": "ScrollView", "rect": {"stretch": True},
              "components": [{"type": "ScrollRect", "content": content, "viewport": "Canvas/ScrollView/Viewport",
                              "horizontal": False, "vertical": True,
                              # Never past the picture: a pull beyond an edge would show the
                              # black screen under it.
                              "movementType": "Clamped"}],
              "children": [
                  {"name": "Viewport", "rect": {"stretch": True},
                   "components": [{"type": "Image", "color": "#ffffff00"}, {"type": "RectMask2D"}],
                   "children": [
                       {"name": "Content",
                        "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                                 "size": [MAP_W, MAP_H]},
                        "components": [{"type": "ScaleController", "zoomScale": [1.25, 1.25, 1],
                                        "durationTime": 1.2}],
                        "children": children}]}]},
             {"name": "ZoomTarget", "rect": {"size": [10, 10]}},
             {"name": "TopBar", "rect": {"stretch": True},
              "components": [{"type": "ViewDisplay"}],
              "children": [
                  {"name": "group_badge_scale", "rect": {"stretch": True}, "children": [
                      {"name": "TitleBadge", "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pos": [0, -80],
                                                      "size": [760, 130]},
                       "components": [{"type": "Image", "sprite": "start/title_plate", "raycastTarget": False}],
                       "children": [{"name": "Title", "rect": {"stretch": True},
                                     "components": [{"type": "Text", "text": words["title"][0],
                                                     "fontSize": 52, "fontStyle": "Bold",
                                                     "alignment": "MiddleCenter", "color": "#ffffffff",
                                                     "raycastTarget": False},
                                                    localized_text(*words["title"], 52, 48)]}]}]},
                  {"name": "group_back_fade", "rect": {"stretch": True}, "children": [
                      back_button("ToStart")]}]},
             opening_panel(words), rate_prompt(words)]),
        {"name": "SceneLogic", "components": [
            {"type": "MapSceneTemplate", "targetTran": "Canvas/ZoomTarget",
             "buttons": [f"{content}/Buttons/Level{i}" for i in range(CHAPTERS)],
             "marks": [f"{content}/Marks/Mark{i}" for i in range(CHAPTERS)],
             "playerMark": f"{content}/PlayerMark", "scaleController": content,
             "EffectGO": "Effects/ClickStars", "scrollRect": "Canvas/ScrollView",
             "viewDisplays": ["Canvas/TopBar"]},
            {"type": "MapLoad", "mapScene": "SceneLogic", "scrollRect": "Canvas/ScrollView"},
            {"type": "SceneChangeCtrl"},
            {"type": "BackBtnAction", "backActionType": "BackToStart"},
            {"type": "MapStart", "view": "Canvas/Opening", "text": "Canvas/Opening/group_card_move/Card/Text"},
            {"type": "PlayBGMusic", "BGMusic": "map"}]}]}
    write_scene("content/scenes/Map.scene.json",
                "Generated by tools/content/make_map_scene.py from the stops of the map art.", scene)


if __name__ == "__main__":
    run(main)
