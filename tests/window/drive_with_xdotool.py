#!/usr/bin/env python3
"""Plays an input script into a game window with xdotool, as a hand on a mouse would.

usage: drive_with_xdotool.py SCRIPT WINDOW_ID WINDOW_HEIGHT GAME_LOG

The script's waits are slept in real time (the game records on a fixed-step clock paced to
the wall clock); a waitScene waits until the game's log says the scene loaded, so the hand
does not run ahead of a slow load. Screenshot steps press F12, back presses Escape.
Positions are screen points (origin bottom left) and become window pixels.
"""
import json
import re
import subprocess
import sys
import time

FRAME = 1 / 60


def load(path):
    text = open(path, encoding="utf-8").read()
    text = re.sub(r"^\s*//.*$", "", text, flags=re.M)
    return json.loads(text)


def main():
    script, window, height, log = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
    chain = []  # xdotool commands not sent yet

    def point(target, step):
        p = step.get("at", target)
        return ["mousemove", "--window", window, str(round(p[0])), str(round(height - p[1]))]

    def flush():
        if chain:
            subprocess.run(["xdotool"] + chain, check=True)
            chain.clear()

    def scenes_loaded():
        with open(log, encoding="utf-8", errors="replace") as f:
            return re.findall(r"Scene loaded: (\S+)", f.read())

    seen = 0
    for step in load(script)["steps"]:
        if "wait" in step:
            flush()
            time.sleep(step["wait"] + FRAME)
        elif "waitScene" in step:
            flush()
            deadline = time.time() + 60
            while True:
                loaded = scenes_loaded()
                if step["waitScene"] in loaded[seen:]:
                    seen += loaded[seen:].index(step["waitScene"]) + 1
                    break
                if time.time() > deadline:
                    sys.exit("drive: the game never loaded " + step["waitScene"])
                time.sleep(0.05)
        elif "tap" in step:
            chain += point(step["tap"], step) + ["mousedown", "1", "sleep",
                                                 str(max(step.get("hold", 0), 0.05)), "mouseup", "1"]
            flush()
        elif "press" in step:
            chain += point(step["press"], step) + ["mousedown", "1", "sleep", str(FRAME)]
        elif "move" in step:
            chain += point(step["move"], step) + ["sleep", str(FRAME)]
        elif "release" in step:
            chain += point(step["release"], step) + ["mouseup", "1"]
            flush()
        elif "screenshot" in step:
            flush()
            subprocess.run(["xdotool", "windowfocus", window, "key", "F12"], check=True)
        elif "back" in step:
            flush()
            subprocess.run(["xdotool", "windowfocus", window, "key", "Escape"], check=True)
    flush()


if __name__ == "__main__":
    main()
