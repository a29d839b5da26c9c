#!/usr/bin/env python3
"""Runs every generator (tools/content/make_*.py) into a temporary folder, twice with different
hash seeds, and compares what they wrote with the committed files. Fails (exit 1) when a
committed file differs from its generator's output, when a generated file is not committed,
when two runs of a generator differ, or when a committed file says a generator wrote it and
no generator does any more.

    python3 tools/content/check_generated.py [--repo DIR]

--repo compares with another tree laid out as the repository (the tests use it).
"""
import argparse
import difflib
import os
import re
import subprocess
import sys
import tempfile
from pathlib import Path

TOOLS = Path(__file__).resolve().parent
ROOT = TOOLS.parents[1]
# The first line of a generated scene or template names its generator.
WRITTEN_BY = re.compile(r"tools/content/(make_\w+\.py)")


def generators():
    return sorted(TOOLS.glob("make_*.py"))


def run_all(out, seed):
    """Runs each generator into `out`; returns {generator name: error text} for those that failed."""
    env = dict(os.environ, PYTHONHASHSEED=str(seed), PYTHONDONTWRITEBYTECODE="1")
    failed = {}
    for gen in generators():
        r = subprocess.run([sys.executable, str(gen), "--out", str(out)], cwd=str(TOOLS), env=env,
                           capture_output=True, text=True)
        if r.returncode != 0:
            failed[gen.name] = (r.stderr or r.stdout).strip()
    return failed


def files_under(folder):
    return sorted(p.relative_to(folder) for p in folder.rglob("*") if p.is_file())


def first_diff(committed, generated, rel):
    try:
        a = committed.read_text(encoding="utf-8").splitlines()
        b = generated.read_text(encoding="utf-8").splitlines()
    except UnicodeDecodeError:
        return "  (binary files differ)"
    diff = list(difflib.unified_diff(a, b, f"committed {rel}", f"generated {rel}", lineterm="", n=1))
    more = f"\n  ... {len(diff) - 16} more diff lines" if len(diff) > 16 else ""
    return "\n".join("  " + line for line in diff[:16]) + more


def stale(repo, produced):
    """Committed files whose first line names a generator that no longer writes them."""
    out = []
    for path in sorted((repo / "content").rglob("*.json")):
        rel = path.relative_to(repo)
        if rel in produced:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            m = WRITTEN_BY.search(f.readline())
        if m:
            out.append(f"{rel}: says {m.group(1)} writes it, but no generator wrote it")
    return out


def check(repo):
    problems = []
    with tempfile.TemporaryDirectory(prefix="wandlight-generated-") as tmp:
        first, second = Path(tmp) / "first", Path(tmp) / "second"
        for out, seed in ((first, 0), (second, 1)):
            for name, error in run_all(out, seed).items():
                problems.append(f"{name} failed:\n  {error}")
        if problems:
            return problems
        produced = files_under(first)
        if not produced:
            return ["the generators wrote nothing"]
        if produced != files_under(second):
            problems.append("two runs wrote different sets of files")
        for rel in produced:
            generated, committed = first / rel, repo / rel
            if (second / rel).exists() and (second / rel).read_bytes() != generated.read_bytes():
                problems.append(f"{rel}: two runs of its generator wrote different bytes")
            if not committed.exists():
                problems.append(f"{rel}: generated but not committed")
            elif committed.read_bytes() != generated.read_bytes():
                problems.append(f"{rel}: the committed file differs from its generator's output "
                                f"(run the generator and commit the result)\n{first_diff(committed, generated, rel)}")
        problems += stale(repo, set(produced))
        if not problems:
            print(f"check_generated: {len(generators())} generators, {len(produced)} files, "
                  "all as committed")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--repo", default=str(ROOT), help="the tree to compare with (default: this repository)")
    repo = Path(parser.parse_args().repo).resolve()
    problems = check(repo)
    for p in problems:
        print("check_generated: " + p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
