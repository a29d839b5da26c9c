#!/usr/bin/env python3
"""Writes the catalogue-driven dress-up screen: the list and button templates that the
catalogue builder loads (content/resources/Template/List/List1Grid, List2Grid,
Template/Button/Class1Btn, Class2Btn), their SVG art under content/art/dressup/, and the
development scene DressUpGrid (DressUpGameController over the two recycling grids, the
model worn by item id). Uses the art of make_dressup_scene.py: run that first."""
from pathlib import Path

import dressup_art as art
from make_dressup_scene import image, rect
from scene_kit import canvas, click_feedback, delayed_start, msg, run, scene_text, write

ART = Path("content/art/dressup")
RES = Path("content/resources")
SCREEN = "Canvas/Screen"
MODEL = SCREEN + "/Stage/Model"
# Icon templates of the catalogue, by resource path.
ICONS = "DressUpGrid/Icon"

# DressType, kind short name, item count, zoomed in for it (as ModelScaleController does)
KINDS = [("Hair", "hair", len(art.HAIRS)), ("Coat", "coat", len(art.TOPS)),
         ("Pants", "pants", len(art.PANTS)), ("Shoe", "shoe", len(art.SHOES)),
         ("Necklace", "necklace", len(art.NECKLACES)), ("Earring", "earring", len(art.EARRINGS))]
DEFAULT = {"Hair": 0, "Coat": 0, "Pants": 0, "Shoe": 0}
# Back to front; the hair has a back picture below the body.
LAYERS = [("HairBack", "Hair"), ("Body", None), ("Pants", "Pants"), ("Shoe", "Shoe"),
          ("Coat", "Coat"), ("Necklace", "Necklace"), ("Hair", "Hair"), ("Earring", "Earring")]
CELL1 = (132, 124)
CELL2 = (162, 150)


def grid_cell(w, h):
    """An item card of the grid, the look of the dress-up screen's cards."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            '<defs><linearGradient id="c" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
            '<stop offset="1" stop-color="#ffeaf4"/></linearGradient></defs>'
            f'<rect x="5" y="9" width="{w - 10}" height="{h - 14}" rx="26" fill="#f6c3da"/>'
            f'<rect x="5" y="4" width="{w - 10}" height="{h - 14}" rx="26" fill="url(#c)" stroke="#f3a6c8" stroke-width="5"/>'
            f'<path d="M26,22 Q50,13 76,17" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round"/></svg>\n')


def cell_light(w, h):
    """The ring around the selected card."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
            f'<rect x="4" y="3" width="{w - 8}" height="{h - 12}" rx="28" fill="none" stroke="#ffc94d" stroke-width="8"/>'
            f'<circle cx="{w - 22}" cy="22" r="14" fill="#ffc94d" stroke="#ffffff" stroke-width="4"/>'
            f'<path d="M{w - 29},22 l5,5 10,-10" fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/></svg>\n')


def write_art():
    write(ART / "grid_cell.svg", grid_cell(*CELL2))
    write(ART / "grid_cell_light.svg", cell_light(*CELL2))
    write(ART / "panel_grid.svg", art.panel(380, 940))
    write(ART / "panel_grid_tall.svg", art.panel(180, 900))


def template(name, obj, note):
    obj["name"] = name
    return scene_text(f"{note}, written by tools/content/make_dressup_grid.py.", {"objects": [obj]})


def grid(root, size, panel, cell, cell_size, columns, extra, cell_components, cell_children):
    """A scroll view with a recycling grid whose cell template sits in its content."""
    w, h = size
    return {"rect": rect((0, 0), size),
            "components": [image(panel), {"type": "ViewItemDisplay", "displayAnimType": "Fade"},
                           {"type": "ScrollRect", "content": f"{root}/Viewport/Content",
                            "viewport": f"{root}/Viewport", "horizontal": False},
                           {"type": "GridView", "cellTemplate": f"{root}/Viewport/Content/Cell",
                            "cellSize": list(cell_size), "spacing": [8, 10], "padding": [6, 14],
                            "constraintCount": columns}] + extra,
            "children": [{"name": "Viewport", "rect": rect((0, 0), (w - 30, h - 40)),
                          "components": [{"type": "RectMask2D"}, {"type": "Image", "color": "#ffffff00"}],
                          "children": [{"name": "Content",
                                        "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                                 "pos": [0, 0], "size": [0, h - 40]},
                                        "children": [{"name": "Cell", "rect": rect((0, 0), cell_size),
                                                      "components": cell_components,
                                                      "children": cell_children}]}]}]}


def write_templates():
    list1 = grid("List1Grid", (180, 900), "panel_grid_tall", "Cell", CELL1, 1,
                 [{"type": "List1GridAdapter"},
                  {"type": "DressClass1Manager", "btnTemplate": "Template/Button/Class1Btn",
                   "gridAdapter": {"object": "List1Grid", "component": "List1GridAdapter"}}],
                 [image("round_button", preserveAspect=True),
                  {"type": "Button", "onClick": [{"target": "List1Grid/Viewport/Content/Cell",
                                                  "component": "Class1GridAdapterItem", "method": "BtnClick"}]},
                  {"type": "Class1GridAdapterItem"}, click_feedback("", particle="")],
                 [{"name": "slot", "rect": rect((0, 4), (80, 80))}])
    list2 = grid("List2Grid", (380, 940), "panel_grid", "Cell", CELL2, 2,
                 [{"type": "BasicGridAdapter"},
                  {"type": "DressClass2Manager", "btnTemplate": "Template/Button/Class2Btn",
                   "gridAdapter": {"object": "List2Grid", "component": "BasicGridAdapter"}}],
                 [image("grid_cell"), {"type": "Button"},
                  {"type": "Class2GridAdapterItem", "selectedLightGO": "List2Grid/Viewport/Content/Cell/Light"},
                  click_feedback("", particle="")],
                 [{"name": "slot", "rect": rect((0, 4), (130, 104))},
                  {"name": "Light", "active": False, "rect": {"stretch": True},
                   "components": [image("grid_cell_light", raycastTarget=False)]}])
    write(RES / "Template/List/List1Grid.json",
          template("List1Grid", list1, "The category column of the catalogue-driven dress-up screen"))
    write(RES / "Template/List/List2Grid.json",
          template("List2Grid", list2, "The item grid of the catalogue-driven dress-up screen"))
    write(RES / "Template/Button/Class1Btn.json", template("Class1Btn", {
        "rect": rect((0, 0), (110, 110)),
        "components": [image("round_button"), {"type": "Button"},
                       {"type": "Class1Btn", "iconImg": {"object": "Class1Btn/Icon", "component": "Image"}},
                       click_feedback("", particle="")],
        "children": [{"name": "Icon", "rect": rect((0, 4), (76, 76)),
                      "components": [image("cat_hair", raycastTarget=False, preserveAspect=True)]}]},
        "A category button"))
    write(RES / "Template/Button/Class2Btn.json", template("Class2Btn", {
        "rect": rect((0, 0), CELL2),
        "components": [image("grid_cell"), {"type": "Button"},
                       {"type": "Class2Btn", "iconImg": {"object": "Class2Btn/Icon", "component": "Image"}},
                       click_feedback("", particle="")],
        "children": [{"name": "Icon", "rect": rect((0, 4), (130, 104)),
                      "components": [image("icon_clear", raycastTarget=False, preserveAspect=True)]}]},
        "An item button"))


def icon_sprite(short, i):
    return f"icon_{short}_{i}"


def scene():
    icons = []
    data, class1, class2, paths = [], [], [], []
    for dress_type, short, count in KINDS:
        icons.append({"name": f"Cat_{dress_type}", "rect": rect((0, 0), (76, 76)),
                      "components": [image(f"cat_{short}", raycastTarget=False, preserveAspect=True)]})
        class1.append({"type": dress_type, "iconTemplate": f"{ICONS}/Cat_{dress_type}"})
        items = []
        for i in range(count):
            name = f"{dress_type}_{i}"
            icons.append({"name": name, "rect": rect((0, 0), (130, 100)),
                          "components": [image(icon_sprite(short, i), raycastTarget=False, preserveAspect=True)]})
            items.append({"id": i, "iconTemplate": f"{ICONS}/{name}"})
        data.append({"type": dress_type, "dressItems": items})
        class2.append({"type": dress_type, "dressItems": list(range(count))})

    def worn(group, dress_type, short, count):
        children = []
        for i in range(count):
            sprite = f"hair_{i}_back" if group == "HairBack" else f"{short}_{i}"
            children.append({"name": f"{dress_type}_{i}", "active": DEFAULT.get(dress_type) == i,
                             "rect": {"stretch": True},
                             "components": [image(sprite, raycastTarget=False), {"type": "DataInt", "TypeId": i}]})
        return children

    layers = []
    for group, dress_type in LAYERS:
        if dress_type is None:
            layers.append({"name": "Body", "rect": {"stretch": True},
                           "components": [image("body", raycastTarget=False)]})
            continue
        short, count = next((s, n) for t, s, n in KINDS if t == dress_type)
        layers.append({"name": group, "rect": {"stretch": True},
                       "children": worn(group, dress_type, short, count)})
    entity_paths = []
    for dress_type, _, _ in KINDS:
        entry = {"dressType": dress_type, "transform1": f"{MODEL}/{dress_type}"}
        if dress_type == "Hair":
            entry["transform2"] = f"{MODEL}/HairBack"
        entity_paths.append(entry)

    screen = [
        {"name": "TapArea", "rect": {"stretch": True},
         "components": [{"type": "Image", "color": "#ffffff00"}, {"type": "Button"}]},
        {"name": "Stage", "rect": rect((-250, -20), (500, 1000)), "children": [
            {"name": "Model", "rect": rect((0, 0), (500, 1000), scale=0.98),
             "components": [{"type": "DressModelManager", "entityPaths": entity_paths},
                            {"type": "ModelScaleController", "normalScale": [0.98, 0.98, 1],
                             "zoomScale": [1.7, 1.7, 1], "zoomPos": [0, -400, 0], "durationTime": 0.6}],
             "children": layers}]},
        {"template": "Template/List/List2Grid", "name": "Items", "rect": rect((560, 0), (380, 940)),
         "components": [{"type": "DressClass2Manager", "dressData": {"dataList": data},
                         "dressClass2Data": {"dataList": class2}}]},
        {"template": "Template/List/List1Grid", "name": "Categories", "rect": rect((840, 0), (180, 900)),
         "components": [{"type": "DressClass1Manager", "dressClass1Data": {"dataList": class1}}]},
        {"name": "NextBtn", "rect": rect((-780, -400), (200, 200)),
         "components": [{"type": "Image", "sprite": "ui/button_mint"},
                        {"type": "Button", "onClick": [
                            {"target": "Canvas/Done", "component": "ViewItemDisplay", "method": "Show"},
                            {"target": SCREEN + "/Categories", "component": "ViewItemDisplay", "method": "Hide"},
                            {"target": SCREEN + "/Items", "component": "DressClass2Manager", "method": "Hide"},
                            {"target": MODEL, "component": "ModelScaleController", "method": "ToNormal"}]},
                        {"type": "ViewItemDisplay"}, click_feedback()],
         "children": [{"name": "Check", "rect": rect((0, 6), (110, 110)),
                       "components": [{"type": "Image", "sprite": "common/check", "raycastTarget": False}]}]},
    ]
    children = [
        {"name": "Background", "rect": {"stretch": True}, "components": [image("room_bg", raycastTarget=False)]},
        {"name": "Screen", "rect": {"stretch": True},
         "components": [{"type": "DressUpGameController",
                         "dressClass1Manager": {"object": SCREEN + "/Categories", "component": "DressClass1Manager"},
                         "dressClass2Manager": {"object": SCREEN + "/Items", "component": "DressClass2Manager"},
                         "modelScaleController": {"object": MODEL, "component": "ModelScaleController"},
                         "BGSpaceBtn": SCREEN + "/TapArea",
                         "nextStepBtn": {"object": SCREEN + "/NextBtn", "component": "ViewItemDisplay"}}],
         "children": screen},
        {"name": "Done", "rect": rect((-640, 260), (360, 140)), "components": [{"type": "ViewItemDisplay"}],
         "children": [{"name": "Heart", "rect": rect((0, 0), (120, 120)),
                       "components": [{"type": "Image", "sprite": "ui/heart", "raycastTarget": False}]}]},
        {"name": "Particles", "rect": {"size": [10, 10]},
         "components": [{"type": "ParticleManager", "particleArray": ["Particle/Star", "Particle/Sparkle"]}]},
        delayed_start(msg(SCREEN, "Play")),
    ]
    for icon in icons:
        write(RES / f"{ICONS}/{icon['name']}.json",
              template(icon["name"], icon, "An icon of the catalogue-driven dress-up screen"))
    return {"objects": [canvas(children)]}


def main():
    write_art()
    write_templates()
    write("content/scenes/DressUpGrid.scene.json", scene_text(
        "The catalogue-driven dress-up screen, written by tools/content/make_dressup_grid.py: a column\n"
        "of categories, the recycling item grid, the model worn by item id.", scene()))


if __name__ == "__main__":
    run(main)
