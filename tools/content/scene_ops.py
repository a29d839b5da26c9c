#!/usr/bin/env python3
"""Authoring operations on a hand-written scene or template file: flatten or convert the
subtree of one object.

    python3 tools/content/scene_ops.py OPERATION FILE OBJECT [--dry-run] [--force]

OPERATION
  zero-z           local z of 0 for the object and everything below it (transform "position"
                   and rect "pos"), as PositionZ20.Run does at run time
  image-to-sprite  the UI images of the subtree become sprite renderers of the same sprite and
                   colour, and its rects plain transforms at the same place (one UI unit is
                   0.01 world units), as Image2SpriteRenderer does; a rect's size, anchors and
                   pivot have no counterpart and are reported
  name-infos       every ObjectInfo of the subtree takes its object's name, as
                   ObjectInfo.EditorInitWithSelf does

OBJECT is a path from the file's top level ("Canvas/Props") or, in a file with one top-level
object, below it. Every change is reported; --dry-run reports only. The file is written back
laid out as the generators lay data out, under its leading comment lines. Nothing is written
and the exit code is 1 when the file does not parse, a generator writes it (edit the
generator), the object is not found or lies inside a template instance (author the template's
own file), or the file has comments after its leading ones (--force drops them). Template
instances inside the subtree are left as they are, and reported.
"""
import argparse
import json
import re
import sys
from pathlib import Path

UI_TO_WORLD = 0.01
GENERATED = re.compile(r"tools/content/make_\w+\.py")


class Refused(Exception):
    pass


# ---- Reading and writing ----------------------------------------------------------------

def split_comments(text):
    """(leading comment lines, the text without comments, whether comments follow the lead)."""
    lead, rest = [], text
    while True:
        stripped = rest.lstrip(" \t\r\n")
        if not stripped.startswith("//"):
            break
        line, _, rest = stripped.partition("\n")
        lead.append(line)
    out, later, i, in_string = [], False, 0, False
    while i < len(rest):
        c = rest[i]
        if in_string:
            out.append(c)
            if c == "\\" and i + 1 < len(rest):
                out.append(rest[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif rest.startswith("//", i):
            later = True
            while i < len(rest) and rest[i] != "\n":
                i += 1
            continue
        elif rest.startswith("/*", i):
            later = True
            end = rest.find("*/", i + 2)
            i = len(rest) if end < 0 else end + 2
            continue
        else:
            out.append(c)
        i += 1
    return lead, "".join(out), later


def load(path, force):
    text = Path(path).read_text(encoding="utf-8")
    lead, body, later = split_comments(text)
    if lead and GENERATED.search(lead[0]):
        raise Refused(f"{path}: written by {GENERATED.search(lead[0]).group(0)}; edit the generator")
    if later and not force:
        raise Refused(f"{path}: has comments after its leading lines, which a rewrite drops (--force)")
    try:
        data = json.loads(body)
    except json.JSONDecodeError as e:
        raise Refused(f"{path}: does not parse: {e}")
    if not isinstance(data, dict) or not isinstance(data.get("objects"), list):
        raise Refused(f"{path}: has no \"objects\" list")
    return lead, data


def dump(lead, data):
    header = "".join(line + "\n" for line in lead)
    return header + json.dumps(data, ensure_ascii=False, indent=1) + "\n"


def find(data, path):
    """The object at `path`, or None; raises Refused inside a template instance."""
    tops = data["objects"]
    parts = [p for p in path.split("/") if p]
    candidates = [tops]
    if len(tops) == 1:
        candidates.append(tops[0].get("children", []))
    for level in candidates:
        found = walk(level, parts, path)
        if found is not None:
            return found
    return None


def walk(level, parts, path):
    for o in level:
        if name_of(o) != parts[0]:
            continue
        if len(parts) == 1:
            return o
        if "template" in o:
            raise Refused(f"{path}: lies inside the template instance {name_of(o)}; author the template's own file")
        return walk(o.get("children", []), parts[1:], path)
    return None


def name_of(o):
    return o.get("name") or o.get("template", "").rsplit("/", 1)[-1]


def subtree(o, at, report):
    """Every object of the subtree with its path, template instances left out (reported)."""
    if "template" in o:
        report.append(f"{at}: a template instance, left as it is")
        return
    yield o, at
    for c in o.get("children", []):
        yield from subtree(c, f"{at}/{name_of(c)}", report)


# ---- Operations ---------------------------------------------------------------------------

def zero_z(o, at, report):
    for key, field in (("transform", "position"), ("rect", "pos")):
        place = o.get(key)
        if isinstance(place, dict) and isinstance(place.get(field), list) and len(place[field]) == 3:
            if place[field][2] != 0:
                report.append(f"{at}: {key}.{field} z {place[field][2]} -> 0")
                place[field][2] = 0


def image_to_sprite(o, at, report):
    for i, c in enumerate(o.get("components", [])):
        if c.get("type") != "Image":
            continue
        sprite = {"type": "SpriteRenderer"}
        for field in ("sprite", "color"):
            if field in c:
                sprite[field] = c[field]
        o["components"][i] = sprite
        report.append(f"{at}: Image -> SpriteRenderer")
    rect = o.pop("rect", None)
    if rect is None:
        return
    pos = list(rect.get("pos", [0, 0])) + [0] * (3 - len(rect.get("pos", [0, 0])))
    place = {"position": [round(v * UI_TO_WORLD, 6) for v in pos[:3]]}
    for field in ("rotation", "scale"):
        if field in rect:
            place[field] = rect[field]
    o["transform"] = place
    dropped = [k for k in rect if k not in ("pos", "rotation", "scale")]
    report.append(f"{at}: rect -> transform {place['position']}" +
                  (f" (dropped: {', '.join(dropped)})" if dropped else ""))


def name_infos(o, at, report):
    for c in o.get("components", []):
        if c.get("type") == "ObjectInfo" and c.get("name") != o.get("name"):
            report.append(f"{at}: ObjectInfo.name {json.dumps(c.get('name', ''), ensure_ascii=False)}"
                          f" -> {json.dumps(o.get('name'), ensure_ascii=False)}")
            c["name"] = o.get("name")


OPERATIONS = {"zero-z": zero_z, "image-to-sprite": image_to_sprite, "name-infos": name_infos}


def apply(operation, path, object_path, dry_run=False, force=False):
    """Runs the operation; returns the report lines. Raises Refused when nothing may be written."""
    lead, data = load(path, force)
    target = find(data, object_path)
    if target is None:
        raise Refused(f"{path}: no object {object_path}")
    report = []
    for o, at in list(subtree(target, object_path, report)):
        OPERATIONS[operation](o, at, report)
    changed = any("->" in line for line in report)
    if changed and not dry_run:
        Path(path).write_text(dump(lead, data), encoding="utf-8", newline="\n")
    report.append(("would write " if dry_run else "wrote ") + path if changed else "nothing to change")
    return report


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("operation", choices=sorted(OPERATIONS))
    parser.add_argument("file")
    parser.add_argument("object")
    parser.add_argument("--dry-run", action="store_true", help="report, write nothing")
    parser.add_argument("--force", action="store_true", help="drop comments after the leading lines")
    args = parser.parse_args(argv)
    try:
        for line in apply(args.operation, args.file, args.object, args.dry_run, args.force):
            print(line)
    except Refused as e:
        print(f"refused: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
