#!/usr/bin/env python3
"""Stages what the browser build packs: content without SVG sources and development scenes,
the baked art of the folders that content names, and the characters it uses (for the font).

pack_content.py CONTENT BAKED_ART OUT CHARACTERS_FILE
"""
import json
import re
import shutil
import sys
from pathlib import Path


def main():
    content, art, out, characters = (Path(a) for a in sys.argv[1:5])
    development = json.loads((content / "scenes" / "development.json").read_text())
    left_out = {Path("scenes") / "development.json"}
    left_out |= {Path("scenes") / f"{n}.scene.json" for n in development["scenes"]}
    left_out |= {Path("autoplay") / f"{n}.json" for n in development["autoplay"]}

    text = ""
    for f in sorted(content.rglob("*")):
        rel = f.relative_to(content)
        if f.is_dir() or f.suffix == ".svg" or rel in left_out or rel.parts[0] == "art":
            continue
        dest = out / "content" / rel
        dest.parent.mkdir(parents=True, exist_ok=True)
        shutil.copy2(f, dest)
        if f.suffix == ".json":
            text += f.read_text(encoding="utf-8")

    # Art folders named by what is packed ("chapter2/cat_body" -> chapter2).
    named = set(re.findall(r'"([a-z0-9_]+)/[^"]*"', text))
    for folder in sorted(p for p in art.iterdir() if p.is_dir() and p.name in named):
        shutil.copytree(folder, out / "art" / folder.name)

    # Every character of the packed texts (escapes read too), and all of printable ASCII
    # for what the game writes itself (numbers, names).
    used = set(text)
    used |= {chr(int(h, 16)) for h in re.findall(r"\\u([0-9a-fA-F]{4})", text)}
    used |= {chr(c) for c in range(0x20, 0x7F)}
    used |= set("\u2026\u00b7\u2014\u201c\u201d\u2018\u2019\u3001\u3002\uff01\uff1f\uff0c")
    used = sorted(c for c in used if c.isprintable() and c not in "\t\r\n")
    characters.write_text("".join(used), encoding="utf-8")
    print(f"pack_content: {len(used)} characters, art folders: {' '.join(sorted(named & {p.name for p in art.iterdir()}))}")


if __name__ == "__main__":
    main()
