#!/usr/bin/env python3
"""Writes the six birds of chapter 5: content/art/chapter5/birdN_*.svg and
content/resources/Skeletons/BirdN.json (N = 0..5), from the hand-drawn yellow bird
(content/art/chapter5/bird_*.svg, content/resources/Skeletons/Bird.json).

Each bird has its own feathers (body, head, wings and tail recoloured from the yellow one)
and its own beat of the wings (the flying animation's key times scaled); eyes, beak, feet
and the egg are shared.
"""
import json
import re

from scene_kit import ROOT, run, write

ART = "content/art/chapter5"
SOURCE_SKELETON = "content/resources/Skeletons/Bird.json"
RECOLOURED = ["bird_body", "bird_head", "bird_wing", "bird_wing_back", "bird_tail"]

# The yellow bird's colours, in the order of each palette below.
YELLOW = ["#ffe680", "#ffcf33", "#f0a81c", "#b86e12", "#fff4c2", "#f3d98a", "#f7b52a", "#c9861a",
          "#d99a1e", "#9c5a0e", "#e79a1a", "#f5b52c"]
# light, main, dark, outline, belly, belly lines, wing, wing lines, far wing, its outline,
# tail, tail middle.
PALETTES = [
    YELLOW,
    ["#bfe6ff", "#6cc4f5", "#3b93d6", "#22609e", "#eaf7ff", "#c4e3f5", "#58b2ea", "#2f7fc0",
     "#3f8fcf", "#1d4f85", "#4aa3e0", "#62bdf0"],
    ["#ffd1e6", "#ff9cc8", "#f06aa6", "#b03a74", "#fff0f6", "#f7c6dc", "#ff86b9", "#d4558d",
     "#e06a9f", "#8e2c5c", "#f279ae", "#ff93c2"],
    ["#d4f5b0", "#8fdc5a", "#5cb52e", "#367a17", "#f1fce4", "#cdeab0", "#7fd04a", "#4c9a25",
     "#5fae33", "#2b6412", "#6cc23c", "#86d654"],
    ["#e6d4ff", "#b79af5", "#8a69d6", "#5a3d9e", "#f6f0ff", "#d8cbf2", "#a88aee", "#7152bd",
     "#8466cf", "#452d80", "#9878e3", "#ad91f0"],
    ["#ffd0b8", "#ff8a5c", "#e85a2c", "#a3360f", "#fff0e6", "#f5c9b4", "#ff7a48", "#c94a1f",
     "#dd5f30", "#82290a", "#f06c3a", "#ff8654"],
]
# The flying animation's key times are scaled by these: each bird beats its wings its own way.
FLAP = [1.0, 0.85, 1.1, 0.9, 1.2, 0.8]


def recolour(svg, palette):
    table = dict(zip(YELLOW, palette))
    return re.sub(r"#[0-9a-f]{6}", lambda m: table.get(m.group(0), m.group(0)), svg)


def read(rel):
    with open(ROOT / rel, encoding="utf-8") as f:
        return f.read()


def skeleton(n):
    text = read(SOURCE_SKELETON)
    data = json.loads("\n".join(l for l in text.splitlines() if not l.lstrip().startswith("//")))
    for part in data["parts"]:
        name = part["art"].split("/")[-1]
        if name in RECOLOURED:
            part["art"] = f"chapter5/bird{n}_{name[len('bird_'):]}"
    fly = data["animations"]["fly"]
    fly["duration"] = round(fly["duration"] * FLAP[n], 4)
    for track in fly["bones"].values():
        for keys in track.values():
            for key in keys:
                key["t"] = round(key["t"] * FLAP[n], 4)
    head = (f"// Bird {n} of chapter 5: written by tools/content/make_chapter5_birds.py from "
            f"Skeletons/Bird; edit the script\n// or the yellow bird, not this file.\n")
    return head + json.dumps(data, ensure_ascii=False, indent=1) + "\n"


def main():
    for n, palette in enumerate(PALETTES):
        for name in RECOLOURED:
            svg = recolour(read(f"{ART}/{name}.svg"), palette)
            note = f"<!-- bird {n}: written by tools/content/make_chapter5_birds.py -->\n"
            svg = svg.replace(">\n", ">\n" + note, 1)
            write(f"{ART}/bird{n}_{name[len('bird_'):]}.svg", svg)
        write(f"content/resources/Skeletons/Bird{n}.json", skeleton(n))


if __name__ == "__main__":
    run(main)
