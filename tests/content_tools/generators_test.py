"""The generators' shared module and the check that committed generated files are current."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
TOOLS = ROOT / "tools/content"
sys.path.insert(0, str(TOOLS))

import check_generated  # noqa: E402
import scene_kit  # noqa: E402


def write_table(folder, body):
    (Path(folder) / "t.tsv").write_text(body, encoding="utf-8")


class TextTableTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def test_reads_ids_and_both_languages_in_order_skipping_comments(self):
        write_table(self.dir, "# words\nid\tzh\ten\n\nPlot.0\t你好\tHello\n# between\nPlot.1\t再见\tBye\n")
        table = scene_kit.text_table("t", self.dir)
        self.assertEqual(list(table), ["Plot.0", "Plot.1"])
        self.assertEqual(scene_kit.lines(table, "Plot"), [("你好", "Hello"), ("再见", "Bye")])

    def test_lines_stop_at_the_first_missing_index(self):
        write_table(self.dir, "id\tzh\ten\nA.0\t一\tone\nA.2\t三\tthree\n")
        self.assertEqual(scene_kit.lines(scene_kit.text_table("t", self.dir), "A"), [("一", "one")])

    def test_refuses_faulty_tables_naming_the_line(self):
        cases = {
            "no header": ("A.0\t一\tone\n", ":1:"),
            "a missing language": ("id\tzh\ten\nA.0\t一\n", ":2:"),
            "an empty text": ("id\tzh\ten\nA.0\t一\t \n", ":2:"),
            "an id twice": ("id\tzh\ten\nA.0\t一\tone\nA.0\t二\ttwo\n", ":3:"),
        }
        for what, (body, where) in cases.items():
            with self.subTest(what):
                write_table(self.dir, body)
                with self.assertRaises(SystemExit) as e:
                    scene_kit.text_table("t", self.dir)
                self.assertIn(where, str(e.exception))

    def test_a_dialogue_without_lines_is_an_error(self):
        write_table(self.dir, "id\tzh\ten\nA.0\t一\tone\n")
        with self.assertRaises(SystemExit):
            scene_kit.lines(scene_kit.text_table("t", self.dir), "Plot1")

    def test_every_chapter_table_reads_and_has_a_title_a_map_name_and_an_opening(self):
        for n in range(1, 8):
            with self.subTest(chapter=n):
                table = scene_kit.text_table(f"chapter{n}")
                self.assertIn("title", table)
                self.assertIn("map", table)
                self.assertGreaterEqual(len(scene_kit.lines(table, "Dialogue")), 1)


class DialogueTest(unittest.TestCase):
    def test_lines_go_to_the_bubbles_and_the_panel_gets_only_what_was_asked(self):
        d = scene_kit.dialogue([("一", "one"), ("二", "two")], "Plot1", shade=False)
        o = d["overrides"]
        self.assertEqual(d["name"], "Plot1")
        self.assertEqual(o["Panel/Txt1/Line"]["components"][0]["englishValue"], "two")
        self.assertEqual(o["Panel"]["components"], [{"type": "PlotDialogueDisplayCreater", "bgDisplay": False}])
        plain = scene_kit.dialogue([("一", "one")])
        self.assertNotIn("name", plain)
        self.assertEqual(plain["overrides"]["Panel"]["components"], [{"type": "PlotDialogueDisplayCreater"}])


def run_check(repo):
    env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, str(TOOLS / "check_generated.py"), "--repo", str(repo)],
                          capture_output=True, text=True, env=env)


class RegenerationCheckTest(unittest.TestCase):
    """The check against a tree of freshly generated files, then with one fault planted."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.fresh = Path(cls.tmp) / "fresh"
        failed = check_generated.run_all(cls.fresh, 0)
        assert not failed, failed

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def copy(self):
        tree = Path(tempfile.mkdtemp(dir=self.tmp))
        shutil.copytree(self.fresh, tree, dirs_exist_ok=True)
        return tree

    def test_passes_when_every_file_is_as_generated(self):
        r = run_check(self.copy())
        self.assertEqual(r.returncode, 0, r.stdout)

    def test_fails_on_a_committed_file_that_differs_and_shows_the_difference(self):
        tree = self.copy()
        scene = tree / "content/scenes/Level3.scene.json"
        scene.write_text(scene.read_text(encoding="utf-8").replace("Chapter 3", "Chapter Three"), encoding="utf-8")
        r = run_check(tree)
        self.assertEqual(r.returncode, 1)
        self.assertIn("content/scenes/Level3.scene.json: the committed file differs", r.stdout)
        self.assertIn("Chapter Three", r.stdout)

    def test_fails_on_a_generated_file_that_is_not_committed(self):
        tree = self.copy()
        (tree / "content/scenes/Map.scene.json").unlink()
        r = run_check(tree)
        self.assertEqual(r.returncode, 1)
        self.assertIn("content/scenes/Map.scene.json: generated but not committed", r.stdout)

    def test_fails_on_a_file_that_names_a_generator_which_no_longer_writes_it(self):
        tree = self.copy()
        old = tree / "content/resources/DressUpGrid/Icon/Gone.json"
        old.write_text("// An icon, written by tools/content/make_dressup_grid.py.\n{}\n", encoding="utf-8")
        r = run_check(tree)
        self.assertEqual(r.returncode, 1)
        self.assertIn("Gone.json: says make_dressup_grid.py writes it", r.stdout)


if __name__ == "__main__":
    unittest.main()
