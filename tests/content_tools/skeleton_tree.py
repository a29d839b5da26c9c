#!/usr/bin/env python3
"""Prepares the chapter skeleton test: writes the skeleton of the last chapter that is still a
placeholder (the last chapter when every one has been built) into DIR/tree
(tools/content/new_chapter.py, with a manager class name no real chapter uses), and lays out
DIR/content: the repository's content with the skeleton's scene, scripts and art in place of
the chapter's own. Prints the chapter's number. The repository is never written.

    python3 tests/content_tools/skeleton_tree.py DIR
"""
import os
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MANAGER = "SkeletonGameManager"


CHAPTERS = 7


def skeleton_chapter():
    """The last placeholder chapter; once all are built, the last chapter (its skeleton then
    stands in for it in the copy of the content only)."""
    for n in range(CHAPTERS, 0, -1):
        scene = ROOT / f"content/scenes/Level{n}.scene.json"
        if scene.read_text(encoding="utf-8").startswith(f"// Chapter {n} placeholder"):
            return n
    return CHAPTERS


def overlay(content, tree):
    """content/ as links to the repository's, with the skeleton's files copied over them."""
    source = ROOT / "content"
    for entry in sorted(source.iterdir()):
        own = tree / "content" / entry.name
        if not own.exists():
            os.symlink(entry, content / entry.name)
            continue
        (content / entry.name).mkdir()
        for item in sorted(entry.iterdir()):
            os.symlink(item, content / entry.name / item.name)
        for item in sorted(own.iterdir()):
            target = content / entry.name / item.name
            if target.is_symlink():
                target.unlink()
            if item.is_dir():
                shutil.copytree(item, target)
            else:
                shutil.copy2(item, target)


def main():
    out = Path(sys.argv[1]).resolve()
    n = skeleton_chapter()
    if out.exists():
        shutil.rmtree(out)
    tree, content = out / "tree", out / "content"
    content.mkdir(parents=True)
    r = subprocess.run([sys.executable, str(ROOT / "tools/content/new_chapter.py"), str(n), "--out", str(tree),
                        "--manager", MANAGER], capture_output=True, text=True)
    if r.returncode != 0:
        sys.stderr.write(r.stdout + r.stderr)
        return 1
    overlay(content, tree)
    print(n, end="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
