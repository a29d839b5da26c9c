#!/usr/bin/env python3
"""Writes the skeleton of chapter N, every piece under the one name "chapterN" (the scene
keeps its name "LevelN"):

  game/chapters/chapterN/chapter_manager.h, .cpp    the manager, its glossary, what it may include
  tools/content/make_chapterN.py                    the scene's generator (scene_kit)
  tools/content/text/chapterN.tsv                   its words, Chinese and English
  content/art/chapterN/tool.svg, target.svg         art to replace
  content/scenes/LevelN.scene.json                  written by the generator
  content/autoplay/chapterN.json, chapterN-clumsy.json   the two input scripts
  tests/scenario/chapterN_test.cpp                  the scenario test of both scripts
  bench/chapterN_frame.cpp                          its frame against the Demo frame

The skeleton plays: opening dialogue, one drag mini-game, closing dialogue, victory panel.

    python3 tools/content/new_chapter.py N [--out DIR] [--manager NAME] [--force]

Nothing is overwritten (the placeholder scene of chapter N excepted) unless --force; an
existing text table keeps its lines and gets only the ones the skeleton needs. Read
docs/adding-a-chapter.md first.
"""
import argparse
import os
import re
import subprocess
import sys
from pathlib import Path
from string import Template

TOOLS = Path(__file__).resolve().parent
ROOT = TOOLS.parents[1]
SKELETON = TOOLS / "skeleton"
CHAPTERS = 7
# Extra drags that bring medallion N into view once the map is scrolled to its bottom.
MAP_SCROLL = {1: [], 2: [], 3: [-420], 4: [-700], 5: [-880], 6: [-900, -900], 7: [-900, -900]}
# Lines the skeleton's scene needs, when the chapter's table has none yet.
DEFAULT_LINES = {
    "Dialogue": [("今天会发生什么呢？", "What will happen today?"),
                 ("我们一起去看看吧！", "Let's go and see together!"),
                 ("好呀，出发！", "Yes, let's go!")],
    "Plot1": [("太棒了，我们做到了！", "Hooray, we did it!"),
              ("你真是个好帮手！", "You're a great helper!"),
              ("谢谢你！下次再一起玩吧！", "Thank you! Let's play again soon!")],
}


def scroll_steps(n):
    return "".join(f'\n    {{"drag": {{"from": "Canvas/TopBar/group_badge_scale/TitleBadge", "by": [0, {dy}], '
                   f'"seconds": 0.8}}}},\n    {{"wait": 1.5}},' for dy in MAP_SCROLL[n])


def subject_of(table_text, n):
    """The chapter's subject from its title ("Chapter 3: The Magic Contest" -> "the magic contest")."""
    for line in table_text.splitlines():
        cells = line.split("\t")
        if len(cells) == 3 and cells[0] == "title" and ":" in cells[2]:
            return cells[2].split(":", 1)[1].strip().lower()
    return f"chapter {n}"


def table_with_skeleton_lines(existing, n):
    """The chapter's text table: the existing one (or a new one) with the lines the skeleton
    needs added at its end."""
    text = existing or (f"# Chapter {n}: every text the chapter shows, Chinese and English.\n"
                        "# title: the chapter's title; map: its name under its button on the map;\n"
                        "# <Dialogue>.<k>: line k of the dialogue object of that name (bubble Txt<k>).\n"
                        f"id\tzh\ten\ntitle\t第{n}章\tChapter {n}\nmap\t第{n}章\tChapter {n}\n")
    ids = {line.split("\t", 1)[0] for line in text.splitlines() if "\t" in line}
    if not text.endswith("\n"):
        text += "\n"
    for name, rows in DEFAULT_LINES.items():
        if f"{name}.0" not in ids:
            text += "".join(f"{name}.{k}\t{zh}\t{en}\n" for k, (zh, en) in enumerate(rows))
    return text


def is_placeholder(path, n):
    return path.read_text(encoding="utf-8").startswith(f"// Chapter {n} placeholder")


def skeleton_files(n, manager, table_text):
    chapter, manager_file = f"chapter{n}", "chapter_manager"
    values = {"N": str(n), "CHAPTER": chapter, "SCENE": f"Level{n}", "MANAGER": manager,
              "MANAGER_FILE": manager_file, "BUTTON": str(n - 1), "MAP_SCROLL": scroll_steps(n),
              "SUBJECT": subject_of(table_text, n)}
    fill = lambda name: Template((SKELETON / name).read_text(encoding="utf-8")).substitute(values)
    return {
        f"game/chapters/{chapter}/{manager_file}.h": fill("manager.h.in"),
        f"game/chapters/{chapter}/{manager_file}.cpp": fill("manager.cpp.in"),
        f"tools/content/make_{chapter}.py": fill("make_chapter.py.in"),
        f"content/art/{chapter}/tool.svg": (SKELETON / "tool.svg").read_text(encoding="utf-8"),
        f"content/art/{chapter}/target.svg": (SKELETON / "target.svg").read_text(encoding="utf-8"),
        f"content/autoplay/{chapter}.json": fill("chapter.json.in"),
        f"content/autoplay/{chapter}-clumsy.json": fill("chapter-clumsy.json.in"),
        f"tests/scenario/{chapter}_test.cpp": fill("scenario_test.cpp.in"),
        f"bench/{chapter}_frame.cpp": fill("bench.cpp.in"),
    }


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("chapter", type=int, help=f"the chapter's number, 1 to {CHAPTERS}")
    parser.add_argument("--out", default=str(ROOT), help="write under this folder instead of the repository")
    parser.add_argument("--manager", help="the manager's class name (default LvNGameManager)")
    parser.add_argument("--force", action="store_true", help="overwrite files that exist")
    args = parser.parse_args(argv)
    n, out = args.chapter, Path(args.out).resolve()
    if not 1 <= n <= CHAPTERS:
        parser.error(f"the map has chapters 1 to {CHAPTERS}")
    manager = args.manager or f"Lv{n}GameManager"
    if not re.fullmatch(r"[A-Z][A-Za-z0-9]*", manager):
        parser.error("--manager wants a class name (letters and digits, upper-case first)")

    table_rel = f"tools/content/text/chapter{n}.tsv"
    source_table = out / table_rel if (out / table_rel).exists() else ROOT / table_rel
    existing = source_table.read_text(encoding="utf-8") if source_table.exists() else None
    files = skeleton_files(n, manager, existing or "")
    scene_rel = f"content/scenes/Level{n}.scene.json"
    taken = [rel for rel in list(files) + [scene_rel] if (out / rel).exists()]
    taken = [rel for rel in taken if not (rel == scene_rel and is_placeholder(out / rel, n))]
    if taken and not args.force:
        sys.exit("new_chapter: these exist (chapter " + str(n) + " has been started; --force overwrites):\n  "
                 + "\n  ".join(taken))

    files[table_rel] = table_with_skeleton_lines(existing, n)
    for rel, text in files.items():
        path = out / rel
        path.parent.mkdir(parents=True, exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    generator = out / f"tools/content/make_chapter{n}.py"
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(filter(None, [str(TOOLS), os.environ.get("PYTHONPATH")])),
               PYTHONDONTWRITEBYTECODE="1")
    r = subprocess.run([sys.executable, str(generator), "--out", str(out)], env=env)
    if r.returncode != 0:
        sys.exit(f"new_chapter: {generator.name} failed")
    print(f"new_chapter: chapter {n} written under {out}:")
    for rel in sorted(list(files) + [scene_rel]):
        print("  " + rel)
    print("next: build, run `ctest -R 'Chapter%dScenario|generated_content'`, then grow the chapter "
          "(docs/adding-a-chapter.md)" % n)


if __name__ == "__main__":
    main()
