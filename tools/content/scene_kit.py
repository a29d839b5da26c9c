"""The pieces every content generator under tools/content/ builds scenes from.

Objects and their parts (`obj`, `img`, `hidden`, `step`, `sequence`), messages (`msg`),
the drag and hand-game steps of the interaction layer (`drag_tool`, `hint`, `held`,
`PULSE`), dialogues (`dialogue`, with lines from a chapter's text table: `text_table`,
`lines`), texts in the app language (`localized_text`), click feedback for buttons
(`click_feedback`) and the parts every chapter scene repeats (`canvas`, `back_button`,
`particles`, `scene_logic`, `delayed_start`).

Output: a generator's `main` runs through `run(main)`, which reads `--out DIR` from the
command line (default: the repository), and writes only with `write` or `write_scene`,
paths relative to the repository. Output is deterministic: the same inputs give the same
bytes, which tools/content/check_generated.py checks on every test run.
"""
import argparse
import json
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TEXT_DIR = ROOT / "tools/content/text"

_out = ROOT
_text_dir = TEXT_DIR


# ---- Output ---------------------------------------------------------------------------

def run(generate, argv=None):
    """Calls `generate()` with the output root taken from `--out DIR` (default ROOT). The text
    tables are read from text/ beside the generator's own file."""
    global _out, _text_dir
    module = sys.modules.get(generate.__module__)
    about = (getattr(module, "__doc__", None) or "").strip()
    parser = argparse.ArgumentParser(description=about.split("\n")[0])
    parser.add_argument("--out", default=str(ROOT),
                        help="write under this folder instead of the repository")
    args = parser.parse_args(argv)
    _out = Path(args.out).resolve()
    script = getattr(module, "__file__", None)
    _text_dir = Path(script).resolve().parent / "text" if script else TEXT_DIR
    generate()


def out_path(rel):
    """Where a file of the repository (a path relative to it) is written."""
    return _out / rel


def write(rel, text):
    """Writes `text` (UTF-8, LF line ends) at `rel` under the output root."""
    path = out_path(rel)
    path.parent.mkdir(parents=True, exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)


def scene_text(header, data):
    """A scene or template file: comment lines, then the data as the generators lay it out."""
    comment = "".join(f"// {line}\n" if line else "//\n" for line in header.split("\n"))
    return comment + json.dumps(data, ensure_ascii=False, indent=1) + "\n"


def write_scene(rel, header, data):
    write(rel, scene_text(header, data))


# ---- Objects ------------------------------------------------------------------------

def obj(name, pos=None, size=None, comps=None, children=None, **rect):
    """A UI object: its rect (pos, size, then any other rect field), components, children."""
    r = {}
    if pos is not None:
        r["pos"] = pos
    if size is not None:
        r["size"] = size
    r.update(rect)
    o = {"name": name, "rect": r or {"size": [10, 10]}}
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def img(sprite, raycast=False, **extra):
    """An Image of `sprite` (an art path without extension); it takes no hits unless `raycast`."""
    c = {"type": "Image", "sprite": sprite, "raycastTarget": raycast}
    c.update(extra)
    return c


def hidden():
    """A canvas group at alpha 0: shown later by a step or a component."""
    return {"type": "CanvasGroup", "alpha": 0}


def msg(target, method, component="", value=None):
    """A MyMessage: `method` sent by name to the object at `target` (optionally one component)."""
    m = {"TargetGO": target, "MessageName": method}
    if component:
        m["ComponentName"] = component
    if value:
        m["value"] = value
    return m


def step(name, comp):
    """One step of a sequence: an object holding the step component."""
    return {"name": name, "rect": {"size": [10, 10]}, "components": [comp]}


def sequence(name, steps, **manager):
    """A sequence (UIInteractiveManager) over its steps; `manager` sets its fields."""
    return obj(name, [0, 0], [10, 10], [dict({"type": "UIInteractiveManager"}, **manager)], steps)


# ---- Drag tools and hints -------------------------------------------------------------

def drag_tool(item, target, distance, message=None, wait=0.2):
    """A tool dragged from its slot onto a spot; dropped elsewhere it goes home."""
    s = {"type": "FollowMouse", "InteractiveItem": item, "followStartType": "ClickStart",
         "NotCancel": True, "positionResetWhenUntouch": True, "ShakeWhenWait": True,
         "targetPosGO": target, "targetDistance": distance, "actionWaitTime": wait}
    if message:
        s["actionMessage"] = message
    return s


def hint(start, end):
    """The guide hand's drag hint from `start` to `end` (a step's guideInfo)."""
    return {"guideType": "Drag", "dragItemTran": start, "dragTargetTran": end}


# A gentle pulse that says "press me".
PULSE = {"type": "UIScaleAnim", "scaleMin": [0.94, 0.94, 1], "scaleMax": [1.06, 1.06, 1],
         "durationMin": 0.6, "durationMax": 0.6, "ease": "InOutSine"}


def held(o):
    """A tool held at its tip: the pivot (and its Tip) at the bottom of its picture."""
    o["rect"]["pivot"] = [0.5, 0]
    o.setdefault("children", []).append(obj("Tip", [0, -o["rect"]["size"][1] / 2], [10, 10]))
    return o


# ---- Buttons --------------------------------------------------------------------------

def click_feedback(sound="ok", particle="SmallSuccess", scale=True, lock=0):
    """The feedback of a button a child presses (MyButtonClickAnim): a scale punch, `sound` and
    `particle` at the button, at most once every half second; `lock` seconds without presses
    after each. Pass sound="" where the button's own handler already sounds, particle="" where
    it already bursts or the scene has no particle manager, scale=False where something else
    scales the button."""
    c = {"type": "MyButtonClickAnim"}
    if sound != "ok":
        c["clickSoundName"] = sound
    if particle != "SmallSuccess":
        c["particleName"] = particle
    if not scale:
        c["useScale"] = False
    if lock:
        c["disableTime"] = lock
    return c


# ---- Words ----------------------------------------------------------------------------

def text_table(chapter, folder=None):
    """The text table of `chapter` ("chapter2"): {id: (zh, en)} in file order.

    tools/content/text/<chapter>.tsv: '#' lines are comments, the first other line is the
    header `id<TAB>zh<TAB>en`, each further line one text. A dialogue's lines are
    `<Dialogue>.<k>` (k from 0, the line shown in the bubble Txt<k>)."""
    path = Path(folder or _text_dir) / f"{chapter}.tsv"
    table = {}
    header = None
    for n, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not raw.strip() or raw.startswith("#"):
            continue
        cells = raw.split("\t")
        if header is None:
            header = cells
            if cells != ["id", "zh", "en"]:
                raise SystemExit(f"{path}:{n}: the header must be 'id<TAB>zh<TAB>en'")
            continue
        if len(cells) != 3 or not all(c.strip() for c in cells):
            raise SystemExit(f"{path}:{n}: wants an id, a Chinese and an English text, tab-separated")
        if cells[0] in table:
            raise SystemExit(f"{path}:{n}: '{cells[0]}' is there twice")
        table[cells[0]] = (cells[1], cells[2])
    return table


def lines(table, dialogue_name):
    """The lines of one dialogue of a text table, in order: [(zh, en), ...]."""
    out = []
    while f"{dialogue_name}.{len(out)}" in table:
        out.append(table[f"{dialogue_name}.{len(out)}"])
    if not out:
        raise SystemExit(f"the text table has no lines '{dialogue_name}.0', ...")
    return out


def localized_text(zh, en, zh_size=None, en_size=None):
    """The MyLocalizationTextItem that shows `zh` or `en` in the app language (each at its
    font size when given)."""
    c = {"type": "MyLocalizationTextItem", "englishValue": en, "chineseValue": zh}
    if en_size:
        c["englishFontSize"] = en_size
    if zh_size:
        c["chineseFontSize"] = zh_size
    return c


def dialogue(lines, name=None, fin=None, shade=None, people_stay=False, bubble=None, keep_stage=False,
             stage_of=None, heroine=True):
    """An instance of Templates/Dialogue with these lines. `fin` is sent when it ends; `shade`
    (when given) says whether its shade shows from the start; `people_stay` keeps the two on
    stage after it. `bubble` = (pos, size) places every bubble beside what the lines talk
    about (the texts keep the template's share of the width). `keep_stage` leaves the two and
    the shade on for the next dialogue, which names that one in `stage_of` and so takes them
    over without bringing them in again. `heroine=False` leaves the heroine out (the cat comes in
    alone), for a dialogue over a scene that already shows her."""
    overrides = {}
    for k, (zh, en) in enumerate(lines):
        overrides[f"Panel/Txt{k}/Line"] = {"components": [localized_text(zh, en)]}
        if bubble:
            pos, size = bubble
            overrides[f"Panel/Txt{k}"] = {"rect": {"pos": pos, "size": size}}
            overrides[f"Panel/Txt{k}/Line"]["rect"] = {"size": [round(size[0] * 700 / 820), 120]}
    panel = {"type": "PlotDialogueDisplayCreater"}
    if people_stay:
        panel["peopleStay"] = True
    if keep_stage:
        panel["keepStage"] = True
    if not heroine:
        overrides["Panel/Char_Heroine"] = {"active": False}
        panel["characters"] = [f"{name or 'Dialogue'}/Panel/Char_Cat"]
    if stage_of:
        panel["characters"] = [f"{stage_of}/Panel/Char_Heroine", f"{stage_of}/Panel/Char_Cat"]
        panel["bgs"] = [f"{stage_of}/Panel/BG"]
    if shade is not None:
        panel["bgDisplay"] = shade
    if fin:
        panel["finMsg"] = fin
    overrides["Panel"] = {"components": [panel]}
    d = {"template": "Templates/Dialogue"}
    if name:
        d["name"] = name
    d["overrides"] = overrides
    return d


# ---- What every scene repeats ------------------------------------------------------------

def canvas(children, name="Canvas"):
    """The scene's canvas at the reference resolution."""
    return {"name": name, "rect": {"size": [1920, 1080]},
            "components": [{"type": "Canvas"}, {"type": "CanvasScaler"}], "children": children}


def back_button(method="ToMap"):
    """The back button at the top left; it calls SceneChangeCtrl.`method` on SceneLogic."""
    return obj("BackButton", [110, -110], [150, 150],
               [img("common/back", True),
                {"type": "Button", "onClick": [{"target": "SceneLogic", "component": "SceneChangeCtrl",
                                                "method": method}]},
                click_feedback("click_btn", particle="")], anchorMin=[0, 1], anchorMax=[0, 1])


def particles():
    """The scene's particle manager with the usual effects."""
    return obj("Particles", [0, 0], [10, 10], [{
        "type": "ParticleManager",
        "particleArray": ["Particle/Star", "Particle/Ring", "Particle/Sparkle", "Particle/Success"],
        "SmallSuccessArray": ["Particle/Star", "Particle/Sparkle"],
        "SuccessArray": ["Particle/Success"], "BigSuccessArray": ["Particle/BigSuccess"]}])


def scene_logic(start_message, music="chapter_play", back="BackToMap"):
    """SceneLogic of a chapter scene: scene changes, the back key, the music, and the message
    sent when the scene starts."""
    return {"name": "SceneLogic",
            "components": [{"type": "SceneChangeCtrl"}, {"type": "BackBtnAction", "backActionType": back},
                           {"type": "PlayBGMusic", "BGMusic": music},
                           {"type": "MyGameStart", "myMessage": start_message}]}


def delayed_start(message, delay=0.3):
    """A two-step sequence that sends `message` once `delay` seconds after the scene starts."""
    return {"name": "Starter", "components": [{"type": "UIInteractiveManager"}], "children": [
        {"name": "Wait", "components": [{"type": "DelayOneTime", "delayTime": delay}]},
        {"name": "Open", "components": [{"type": "SendMessageOneTime", "myMessage": message}]}]}
