#!/usr/bin/env python3
"""Writes the dress-up sample: content/scenes/DressUp.scene.json, its art under
content/art/dressup/ the authoring scene of its catalogue (DressUpCatalogue) and the name table
(content/resources/BaseData/). The heroine is a layered model: a base
body and one entity group per kind (prefix + "_" + kind name), each item an SVG on the
body's canvas. Categories sit in a column on the right, the item list beside them; the eye
shadow is painted on with a brush. A wall mirror shows the stored outfit (display only).
The catalogue assets come from the authoring scene DressUpCatalogue through the builder:
run `build/app/wandlight --dress-catalogue DressUpCatalogue` after this script."""
import json
from pathlib import Path

import dressup_art as art
import photo_screen
from scene_kit import canvas, click_feedback, delayed_start, msg, particles, run, scene_text, write

ART = Path("content/art/dressup")
SCREEN = "Canvas/DressUp"
MODEL = SCREEN + "/Stage/Model"

# kind name (custom name of the table), short name, items, art of item i (back, front, icon)
KINDS = [
    ("头发", "hair", len(art.HAIRS)),
    ("衣服", "coat", len(art.TOPS)),
    ("裙子", "dress", len(art.DRESSES)),
    ("裤子", "pants", len(art.PANTS)),
    ("鞋", "shoe", len(art.SHOES)),
    ("项链", "necklace", len(art.NECKLACES)),
    ("耳环", "earring", len(art.EARRINGS)),
    ("眼影", "eyeshadow", len(art.EYESHADOWS)),
]
DRAG_KIND = "眼影"
# Items locked behind a rewarded video (a badge covers them while the run has ads; watched
# once, they stay unlocked).
LOCKED = {"衣服_4", "裙子_3", "项链_3", "耳环_3"}
DEFAULT = {"头发": 0, "衣服": 0, "裤子": 0, "鞋": 0}
# Drawing order of the groups on the model (back to front).
LAYERS = [("HairBack", "头发"), ("Body", None), ("Entity", "裤子"), ("Entity", "鞋"),
          ("Entity", "衣服"), ("Entity", "裙子"), ("Entity", "项链"), ("Entity", "眼影"),
          ("Entity", "头发"), ("Entity", "耳环")]
ICON_VIEW = {"coat": (120, 330, 260, 300), "dress": (80, 360, 340, 540), "pants": (150, 540, 200, 400),
             "shoe": (150, 800, 200, 200), "necklace": (200, 382, 100, 90), "earring": (104, 278, 56, 60)}
DRESS_TYPES = {"头发": "Hair", "衣服": "Coat", "裙子": "Other1", "裤子": "Pants", "鞋": "Shoe",
               "项链": "Necklace", "耳环": "Earring", "眼影": "EyeShadow"}


def garment(short, i):
    """(svg on the body canvas, gradient defs) of item i of a kind."""
    gid = f"{short}{i}"
    if short == "coat":
        c, d, s, t = art.TOPS[i]
        return art.top_body(c, d, s, t, gid), art.grad(gid, c, d)
    if short == "dress":
        c, d, deco = art.DRESSES[i]
        return art.dress_body(c, d, deco, gid), art.grad(gid, c, d)
    if short == "pants":
        c, d, length = art.PANTS[i]
        return art.pants_body(c, d, length, gid), art.grad(gid, c, d)
    if short == "shoe":
        return art.shoe_body(*art.SHOES[i]), ""
    if short == "necklace":
        return art.necklace_body(*art.NECKLACES[i]), ""
    return art.earring_body(*art.EARRINGS[i]), ""


def write_art():
    write(ART / "body.svg", art.base_body())
    write(ART / "room_bg.svg", art.room_bg())
    write(ART / "card.svg", art.card())
    write(ART / "panel_tall.svg", art.panel(180, 1000))
    write(ART / "panel_list.svg", art.panel(380, 940))
    write(ART / "round_button.svg", art.round_button())
    write(ART / "icon_clear.svg", art.clear_icon())
    write(ART / "brush.svg", art.brush())
    write(ART / "brush_tip.svg", art.brush_tip())
    write(ART / "hanger.svg", art.hanger())
    write(ART / "mirror.svg", art.panel(300, 460, "#eaf6ff", "#e8c14a", 150, 1))
    for _, short, count in KINDS:
        write(ART / f"cat_{short}.svg", art.category_icon(short))
        for i in range(count):
            if short == "hair":
                back, front, icon = art.hair_art(i)
                write(ART / f"hair_{i}_back.svg", back)
                write(ART / f"hair_{i}.svg", front)
                write(ART / f"icon_hair_{i}.svg", icon)
            elif short == "eyeshadow":
                write(ART / f"eyeshadow_{i}.svg", art.eyeshadow_svg(art.EYESHADOWS[i]))
                write(ART / f"icon_eyeshadow_{i}.svg", art.eyeshadow_icon(art.EYESHADOWS[i]))
            else:
                body, defs = garment(short, i)
                write(ART / f"{short}_{i}.svg", art.svg(body, defs=defs))
                vx, vy, vw, vh = ICON_VIEW[short]
                scale = min(220 / vw, 150 / vh)
                write(ART / f"icon_{short}_{i}.svg",
                      art.svg(body, view=ICON_VIEW[short], size=(round(vw * scale), round(vh * scale)), defs=defs))


def rect(pos=(0, 0), size=None, **extra):
    r = {"pos": list(pos)}
    if size:
        r["size"] = list(size)
    r.update(extra)
    return r


def image(sprite, **extra):
    c = {"type": "Image", "sprite": "dressup/" + sprite}
    c.update(extra)
    return c


def entity_objects(screen, kind, short, count, layer):
    """The items of one entity group; the back hair has no controller of its own names."""
    children = []
    for i in range(count):
        item = f"{kind}_{i}"
        comps = [{"type": "DressUpDataItem", "dressUpLayer": "Entity", "typeName": kind, "itemName": item},
                 {"type": "DressUpEntityCtrl", "modelManager": screen}]
        if short == "eyeshadow":
            x, y, w, h = art.EYESHADOW_BOX
            children.append({"name": item, "active": False,
                             "rect": rect((x + w / 2 - 250, 500 - (y + h / 2)), (w, h)),
                             "components": [{"type": "Image", "raycastTarget": False},
                                            {"type": "ImageChange", "originTexture": f"dressup/eyeshadow_{i}",
                                             "width": w, "height": h, "drawRange": 26,
                                             "completionStandard": 0.6},
                                            {"type": "TriggerActivation"}, {"type": "BoxCollider2D"}] + comps})
            continue
        sprite = f"hair_{i}_back" if layer == "HairBack" else f"{short}_{i}"
        children.append({"name": item, "active": False, "rect": {"stretch": True},
                         "components": [image(sprite, raycastTarget=False)] + comps})
    return children


def model(root, screen, display_only):
    """The layered heroine under `root` (a scene path); returns (object, entity paths, group paths)."""
    groups, entities = [], []
    children = []
    for prefix, kind in LAYERS:
        if kind is None:
            children.append({"name": "Body", "rect": {"stretch": True},
                             "components": [image("body", raycastTarget=False)]})
            continue
        short, count = next((s, n) for k, s, n in KINDS if k == kind)
        name = f"{prefix}_{kind}"
        items = entity_objects(screen, kind, short, count, prefix)
        if display_only and short == "eyeshadow":
            # The mirror only shows a finished shadow: a plain picture.
            for i, item in enumerate(items):
                item["components"] = [image(f"eyeshadow_{i}", raycastTarget=False)] + [
                    c for c in item["components"] if c["type"] in ("DressUpDataItem", "DressUpEntityCtrl")]
        groups.append(f"{root}/{name}")
        entities += [f"{root}/{name}/{item['name']}" for item in items]
        children.append({"name": name, "rect": {"stretch": True},
                         "components": [{"type": "CanvasGroup"}], "children": items})
    if not display_only:
        # Where the input script strokes the brush: across both lids, three times.
        x, y, w, h = art.EYESHADOW_BOX
        cy = 500 - (y + h / 2)
        points = []
        for row, dy in enumerate((14, 4, -6)):
            xs = [-100 + 25 * k for k in range(9)]
            for k, px in enumerate(xs if row % 2 == 0 else xs[::-1]):
                points.append({"name": f"P{len(points)}", "rect": rect((px, cy + dy), (4, 4))})
        children.append({"name": "BrushPath", "rect": {"stretch": True}, "children": points})
    return children, entities, groups


def category_panel(screen=SCREEN):
    buttons = []
    for i, (kind, short, _) in enumerate(KINDS):
        buttons.append({"name": f"Cat_{kind}", "rect": rect((0, 413 - i * 118), (106, 106)),
                        "components": [image("round_button"), {"type": "Button"},
                                       {"type": "DressUpDataItem", "dressUpLayer": "Class1", "typeName": kind},
                                       {"type": "DressUpClass1BtnClick", "modelManager": screen},
                                       click_feedback("click_btn")],
                        "children": [{"name": "Icon", "rect": rect((0, 4), (76, 76)),
                                      "components": [image(f"cat_{short}", raycastTarget=False,
                                                           preserveAspect=True)]}]})
    return {"name": "Class1Panel", "rect": rect((840, 0), (180, 1000)),
            "components": [image("panel_tall"), {"type": "ViewItemDisplay", "displayAnimType": "Fade"}],
            "children": buttons}


def item_list(screen=SCREEN):
    buttons, paths = [], []
    for kind, short, count in KINDS:
        names = ["Clear"] + [f"{kind}_{i}" for i in range(count)]
        for item in names:
            icon = "icon_clear" if item == "Clear" else f"icon_{short}_{item.rsplit('_', 1)[1]}"
            name = f"Item_{kind}_{item.rsplit('_', 1)[-1]}"
            paths.append(f"{screen}/ItemList/Viewport/Content/{name}")
            components = [image("card"), {"type": "Button"},
                          {"type": "DressUpDataItem", "dressUpLayer": "Class2",
                           "typeName": kind, "itemName": item},
                          {"type": "DressUpClass2BtnClick", "modelManager": screen},
                          click_feedback("", particle="")]
            if item in LOCKED:
                components.append({"type": "RewardBtn", "SaveKey": True})
            buttons.append({"name": name, "active": False, "rect": rect((0, 0), (300, 190)),
                            "components": components,
                            "children": [{"name": "Icon", "rect": rect((0, 4), (230, 150)),
                                          "components": [image(icon, raycastTarget=False, preserveAspect=True)]}]})
    view = {"name": "ItemList", "rect": rect((575, 0), (360, 940)),
            "components": [image("panel_list"),
                           {"type": "ScrollRect", "content": f"{screen}/ItemList/Viewport/Content",
                            "viewport": f"{screen}/ItemList/Viewport", "horizontal": False},
                           {"type": "SampleScrollView2", "stackSpacing": 6},
                           {"type": "ViewItemDisplay", "displayAnimType": "Fade"}],
            "children": [{"name": "Viewport", "rect": rect((0, 0), (340, 900)),
                          "components": [{"type": "RectMask2D"}, {"type": "Image", "color": "#ffffff00"}],
                          "children": [{"name": "Content",
                                        "rect": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                                 "pos": [0, 0], "size": [340, 900]},
                                        "children": buttons}]}]}
    return view, paths


def dress_up_screen(screen=SCREEN, fin_event=None, fin_msg=None, camera=False):
    """The dress-up screen's object (named after the last part of `screen`, a scene path): the
    model, the wall mirror, the brush, the item list, the categories and the finish button.
    `fin_event` and `fin_msg` are what its finish calls. With `camera`, a camera button above
    the finish button appears with it and opens the scene's photo screen; the finish button
    steps aside while the photo screen is open."""
    MODEL = screen + "/Stage/Model"
    SCREEN = screen
    stage_children, entities, groups = model(MODEL, SCREEN, False)
    mirror_children, mirror_entities, mirror_groups = model(SCREEN + "/Mirror/Frame/Model", SCREEN + "/Mirror", True)
    items, item_paths = item_list(screen)
    screen_components = [
        {"type": "DressUpSystemCreate2",
         "Class1View": {"object": SCREEN + "/Class1Panel", "component": "ViewItemDisplay"},
         "class2View": {"object": SCREEN + "/ItemList", "component": "SampleScrollView2"},
         "classAllHideBtn": SCREEN + "/TapArea",
         "class1ShowBtnView": {"object": SCREEN + "/ShowCategories", "component": "ViewItemDisplay"},
         "class1ShowBtn": {"object": SCREEN + "/ShowCategories", "component": "Button"},
         "scaleController1": {"object": MODEL, "component": "ScaleController"},
         "scale1TypeNames": ["头发", "耳环", "项链", "眼影"],
         "MEList": [{"type1List": ["裙子"], "type2List": ["衣服", "裤子"]}],
         "DefItemList": [{"object": f"{MODEL}/Entity_{k}/{k}_{i}", "component": "DressUpDataItem"}
                         for k, i in DEFAULT.items()],
         "DefTypeList": [f"{MODEL}/Entity_裙子"],
         "finishBtn": SCREEN + "/FinishBtn",
         "finEvent": fin_event or [],
         "autoLoad": True,
         "dragItemParent": SCREEN + "/Tools",
         "dragImageChangeTypes": [SCREEN + "/Tools/Marker_" + DRAG_KIND],
         "class2DataList": [{"object": p, "component": "DressUpDataItem"} for p in item_paths],
         "entityDataList": [{"object": p, "component": "DressUpDataItem"} for p in entities],
         "entityParentList": groups},
        {"type": "DressUpFinishCheck", "targetTypeNames": ["头发", "衣服", "鞋"], "changeCount": 3}]
    mirror = {"name": "Mirror", "rect": rect((-760, 170), (300, 460)),
              "components": [image("mirror", raycastTarget=False),
                             {"type": "DressUpSystemCreate2", "isDisplayModel": True, "autoLoad": True,
                              "MEList": [{"type1List": ["裙子"], "type2List": ["衣服", "裤子"]}],
                              "DefItemList": [{"object": f"{SCREEN}/Mirror/Frame/Model/Entity_{k}/{k}_{i}",
                                               "component": "DressUpDataItem"} for k, i in DEFAULT.items()],
                              "DefTypeList": [SCREEN + "/Mirror/Frame/Model/Entity_裙子"],
                              "entityDataList": [{"object": p, "component": "DressUpDataItem"} for p in mirror_entities],
                              "entityParentList": mirror_groups}],
              "children": [{"name": "Frame", "rect": rect((0, 0), (240, 400)),
                            "components": [{"type": "RectMask2D"}],
                            "children": [{"name": "Model", "rect": rect((0, -30), (500, 1000), scale=0.42),
                                          "children": mirror_children}]}]}
    tip_x, tip_y, tip_w, tip_h = art.BRUSH_TIP_BOX
    tools = {"name": "Tools", "rect": rect((80, -300), (10, 10)), "children": [
        {"name": "Marker_" + DRAG_KIND, "rect": rect((0, 0), (10, 10)),
         "components": [{"type": "DressUpUseToolAnim", "item": SCREEN + "/Tools/Brush_" + DRAG_KIND}]},
        {"name": "Brush_" + DRAG_KIND, "rect": rect((0, 0), (100, 260)),
         "components": [image("brush"), {"type": "UIInteractiveManager"}],
         "children": [{"name": "Drag", "components": [
             {"type": "FollowMouse", "followStartType": "ClickStart", "NotCancel": True,
              "positionResetWhenUntouch": True,
              "isTriggerCheck": True}]},
             # Drawn in the colour of the chosen shadow (the first one to begin with).
             {"name": "Tip", "rect": rect((tip_x + tip_w / 2 - 50, 130 - (tip_y + tip_h / 2)), (tip_w, tip_h)),
              "components": [image("brush_tip", raycastTarget=False, color=art.EYESHADOWS[0])]}]}]}
    if fin_msg:
        screen_components[0]["finMsg"] = fin_msg
    if camera:
        # The lists step aside for the photo and come back after it.
        for panel in (items, category_panel_obj := category_panel(screen)):
            panel["components"].append({"type": "DisplayWithSS", "IsSameDisplay": False, "IsActive": True})
    else:
        category_panel_obj = category_panel(screen)
    return {"name": screen.rsplit("/", 1)[-1], "rect": {"stretch": True}, "components": screen_components,
            "children": [
            {"name": "TapArea", "rect": {"stretch": True},
             "components": [{"type": "Image", "color": "#ffffff00"}, {"type": "ViewItemDisplay", "displayAnimType": "FadeFast"}]},
            mirror,
            {"name": "Stage", "rect": rect((-290, -20), (500, 1000)), "children": [
                {"name": "Model", "rect": rect((0, 0), (500, 1000), scale=0.98),
                 "components": [{"type": "ScaleController", "normalScale": [0.98, 0.98, 1],
                                 "zoomScale": [1.7, 1.7, 1], "normalPos": [0, 0, 0], "zoomPos": [0, -400, 0],
                                 "durationTime": 0.6}],
                 "children": stage_children}]},
            tools,
            items,
            category_panel_obj,
            {"name": "ShowCategories", "rect": rect((860, 380), (120, 120)),
             "components": [image("round_button"), {"type": "Button"}, {"type": "ViewItemDisplay"},
                            click_feedback("click_btn")],
             "children": [{"name": "Icon", "rect": rect((0, 4), (84, 84)),
                           "components": [image("hanger", raycastTarget=False)]}]},
            finish_button(screen, camera),
            ]}


def finish_button(screen, camera):
    button = {"name": "FinishBtn", "rect": rect((-780, -400), (200, 200)),
              "components": [{"type": "Image", "sprite": "ui/button_mint"}, {"type": "Button"},
                             {"type": "ViewItemDisplay"}, click_feedback("")],
              "children": [{"name": "Check", "rect": rect((0, 6), (110, 110)),
                            "components": [{"type": "Image", "sprite": "common/check", "raycastTarget": False}]}]}
    if camera:
        button["components"].append({"type": "DisplayWithSS", "IsSameDisplay": False, "IsActive": True})
        button["children"].append(photo_screen.photo_button(screen + "/FinishBtn", (0, 230), own_display=False))
    return button


def scene():
    canvas_children = [
        {"name": "Background", "rect": {"stretch": True},
         "components": [image("room_bg", raycastTarget=False)]},
        dress_up_screen(SCREEN, [{"target": "Canvas/Done", "component": "ViewItemDisplay", "method": "Show"},
                                 {"target": "Canvas/PhotoButton", "component": "ViewItemDisplay", "method": "Show"}]),
        {"name": "Done", "rect": rect((-290, 420), (360, 140)),
         "components": [{"type": "ViewItemDisplay"}],
         "children": [{"name": "Heart", "rect": rect((0, 0), (120, 120)),
                       "components": [{"type": "Image", "sprite": "ui/heart", "raycastTarget": False}]}]},
        photo_screen.photo_button("Canvas"),
        *photo_screen.photo_screen("Canvas", SCREEN + "/Stage", "Canvas/Background"),
        particles(),
        delayed_start(msg(SCREEN, "Play")),
    ]
    return {"objects": [canvas(canvas_children)]}


def catalogue_scene():
    """The authoring hierarchy of the catalogue: a category icon (Class1_), the item icons
    (Class2_) and the worn pictures (Entity1_, the back hair Entity2_) of every kind.
    `wandlight --dress-catalogue DressUpCatalogue` writes content/resources/DressUpData."""
    groups = []
    for kind, short, count in KINDS:
        sprite = lambda i: "icon_clear" if i is None else f"icon_{short}_{i}"
        groups.append({"name": f"Class1_{kind}", "rect": rect((0, 0), (120, 120)),
                       "components": [image(f"cat_{short}")]})
        groups.append({"name": f"Class2_{kind}", "rect": rect((0, 0), (300, 200)),
                       "children": [{"name": f"{kind}_{i}", "rect": rect((0, 0), (230, 150)),
                                     "components": [image(sprite(i), preserveAspect=True)]}
                                    for i in range(count)]})
        worn = "eyeshadow_{}" if short == "eyeshadow" else short + "_{}"
        groups.append({"name": f"Entity1_{kind}", "rect": rect((0, 0), (500, 1000)),
                       "children": [{"name": f"{kind}_{i}", "rect": {"stretch": True},
                                     "components": [image(worn.format(i))]} for i in range(count)]})
        if short == "hair":
            groups.append({"name": f"Entity2_{kind}", "rect": rect((0, 0), (500, 1000)),
                           "children": [{"name": f"{kind}_{i}", "rect": {"stretch": True},
                                         "components": [image(f"hair_{i}_back")]} for i in range(count)]})
    return {"objects": [canvas([{"name": "Catalogue", "active": False, "rect": {"stretch": True},
                                 "components": [{"type": "DressUpSystemCreate", "path": "DressUpData"}],
                                 "children": groups}])]}


def main():
    write_art()
    photo_screen.write_art()
    write("content/scenes/DressUp.scene.json", scene_text(
        "The dress-up sample, written by tools/content/make_dressup_scene.py: the heroine as a\n"
        "layered model, categories on the right, the item list beside them, a brush for the eye\n"
        "shadow and a wall mirror that shows the stored outfit; once dressed, a camera button opens\n"
        "the photo screen.", scene()))
    write("content/scenes/DressUpCatalogue.scene.json", scene_text(
        "The dress catalogue's authoring hierarchy, written by tools/content/make_dressup_scene.py.",
        catalogue_scene()))
    table = [("Coat", "衣服"), ("Earring", "耳环"), ("Eyebrow", "眉毛"), ("Eyelash", "睫毛"), ("EyeShadow", "眼影"),
             ("Hair", "头发"), ("Necklace", "项链"), ("Pants", "裤子"), ("Pupil", "美瞳"), ("Shoe", "鞋"),
             ("Other1", "裙子")]
    write("content/resources/BaseData/DressTypeCorrespondenceBase.json",
          json.dumps({"dataList": [{"dressType": t, "customNameList": [n]} for t, n in table]},
                     ensure_ascii=False, indent=1) + "\n")


if __name__ == "__main__":
    run(main)
