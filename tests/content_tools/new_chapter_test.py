"""tools/content/new_chapter.py: what it writes, what it refuses to overwrite, and the text
table it leaves. (The skeleton compiled and played is test_chapter_skeleton.)"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOOL = ROOT / "tools/content/new_chapter.py"

FILES = ["game/chapters/chapter5/chapter_manager.h", "game/chapters/chapter5/chapter_manager.cpp",
         "tools/content/make_chapter5.py", "tools/content/text/chapter5.tsv",
         "content/art/chapter5/tool.svg", "content/art/chapter5/target.svg",
         "content/scenes/Level5.scene.json", "content/autoplay/chapter5.json",
         "content/autoplay/chapter5-clumsy.json", "tests/scenario/chapter5_test.cpp",
         "bench/chapter5_frame.cpp"]


def new_chapter(out, *args):
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, str(TOOL), *args, "--out", str(out)], capture_output=True, text=True,
                          env=env)


def tree(folder):
    return {str(p.relative_to(folder)): p.read_bytes() for p in sorted(Path(folder).rglob("*")) if p.is_file()}


class NewChapterTest(unittest.TestCase):
    def setUp(self):
        self.tmp = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.tmp)

    def test_writes_every_piece_under_one_name_and_the_same_bytes_each_time(self):
        a, b = self.tmp / "a", self.tmp / "b"
        self.assertEqual(new_chapter(a, "5").returncode, 0)
        self.assertEqual(new_chapter(b, "5").returncode, 0)
        self.assertEqual(sorted(tree(a)), sorted(FILES))
        self.assertEqual(tree(a), tree(b))
        scene = (a / "content/scenes/Level5.scene.json").read_text(encoding="utf-8")
        self.assertTrue(scene.startswith("// Chapter 5, the school garden: written by tools/content/make_chapter5.py"))
        self.assertIn('"type": "Lv5GameManager"', scene)
        self.assertIn('"sprite": "chapter5/tool"', scene)
        header = (a / "game/chapters/chapter5/chapter_manager.h").read_text(encoding="utf-8")
        self.assertIn("Glossary", header)
        self.assertIn("Never another chapter's folder", header)
        script = (a / "content/autoplay/chapter5.json").read_text(encoding="utf-8")
        self.assertIn('"by": [0, -880]', script)
        self.assertIn("Buttons/4", script)

    def test_its_generator_run_again_gives_the_scene_it_wrote(self):
        self.assertEqual(new_chapter(self.tmp, "5").returncode, 0)
        scene = self.tmp / "content/scenes/Level5.scene.json"
        first = scene.read_bytes()
        scene.unlink()
        env = dict(os.environ, PYTHONPATH=str(ROOT / "tools/content"), PYTHONDONTWRITEBYTECODE="1")
        r = subprocess.run([sys.executable, str(self.tmp / "tools/content/make_chapter5.py"), "--out", str(self.tmp)],
                           env=env, capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stderr)
        self.assertEqual(scene.read_bytes(), first)

    def test_keeps_the_chapter_table_and_adds_only_the_missing_dialogue(self):
        self.assertEqual(new_chapter(self.tmp, "5").returncode, 0)
        table = (self.tmp / "tools/content/text/chapter5.tsv").read_text(encoding="utf-8")
        committed = (ROOT / "tools/content/text/chapter5.tsv").read_text(encoding="utf-8")
        self.assertTrue(table.startswith(committed), "the chapter's own lines come first, untouched")
        added = table[len(committed):].splitlines()
        self.assertEqual([line.split("\t")[0] for line in added], ["Plot1.0", "Plot1.1", "Plot1.2"])

    def test_replaces_the_placeholder_scene_but_refuses_a_started_chapter_unless_forced(self):
        scene = self.tmp / "content/scenes/Level5.scene.json"
        scene.parent.mkdir(parents=True)
        scene.write_text("// Chapter 5 placeholder, written by tools/content/make_level_placeholders.py.\n{}\n",
                         encoding="utf-8")
        self.assertEqual(new_chapter(self.tmp, "5").returncode, 0)
        manager = self.tmp / "game/chapters/chapter5/chapter_manager.cpp"
        manager.write_text("// work in progress\n", encoding="utf-8")
        again = new_chapter(self.tmp, "5")
        self.assertNotEqual(again.returncode, 0)
        self.assertIn("game/chapters/chapter5/chapter_manager.cpp", again.stderr)
        self.assertIn("content/scenes/Level5.scene.json", again.stderr)
        self.assertEqual(manager.read_text(encoding="utf-8"), "// work in progress\n")
        self.assertEqual(new_chapter(self.tmp, "5", "--force").returncode, 0)
        self.assertIn("STAGE_REGISTER(Lv5GameManager)", manager.read_text(encoding="utf-8"))

    def test_refuses_a_chapter_off_the_map_and_a_manager_name_that_is_no_class_name(self):
        for args in (["0"], ["8"], ["3", "--manager", "lv3"], ["3", "--manager", "Lv3;rm"]):
            with self.subTest(args=args):
                r = new_chapter(self.tmp, *args)
                self.assertEqual(r.returncode, 2)
                self.assertFalse(any(self.tmp.iterdir()), "nothing written")


if __name__ == "__main__":
    unittest.main()
