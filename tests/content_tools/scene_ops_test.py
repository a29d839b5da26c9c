"""The authoring operations on hand-written scene files: zero z, images to sprites, names of
ObjectInfo, and the files they refuse to touch."""
import json
import shutil
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/content"))

import scene_ops  # noqa: E402

SCENE = """// Props on the stage.
// Second header line.
{"objects": [{"name": "Stage", "children": [
  {"name": "Props", "rect": {"pos": [100, -50, 7], "size": [80, 80], "anchorMin": [0, 0]},
   "components": [{"type": "Image", "sprite": "common/back", "color": "#ff000080", "raycastTarget": false},
                  {"type": "ObjectInfo"}],
   "children": [
     {"name": "Shoe", "transform": {"position": [1, 2, -3]}, "components": [{"type": "ObjectInfo", "name": "old"}]},
     {"template": "Templates/Mark", "name": "Mark", "rect": {"pos": [0, 0, 5]}}]},
  {"name": "Other", "transform": {"position": [0, 0, 9]}}]}]}
"""


class SceneOpsTest(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)
        self.file = str(Path(self.dir) / "Props.scene.json")
        Path(self.file).write_text(SCENE, encoding="utf-8")

    def data(self):
        lead, body, _ = scene_ops.split_comments(Path(self.file).read_text(encoding="utf-8"))
        return lead, json.loads(body)

    def obj(self, *names):
        o = {"children": self.data()[1]["objects"]}
        for n in names:
            o = next(c for c in o["children"] if scene_ops.name_of(c) == n)
        return o

    def test_zero_z_flattens_the_subtree_only_and_keeps_the_header(self):
        report = scene_ops.apply("zero-z", self.file, "Props")
        self.assertEqual(self.obj("Stage", "Props")["rect"]["pos"], [100, -50, 0])
        self.assertEqual(self.obj("Stage", "Props", "Shoe")["transform"]["position"], [1, 2, 0])
        self.assertEqual(self.obj("Stage", "Other")["transform"]["position"], [0, 0, 9])
        self.assertEqual(self.obj("Stage", "Props", "Mark")["rect"]["pos"], [0, 0, 5])
        self.assertIn("Props/Mark: a template instance, left as it is", report)
        self.assertEqual(self.data()[0], ["// Props on the stage.", "// Second header line."])

    def test_images_become_sprites_and_rects_transforms_in_world_units(self):
        report = scene_ops.apply("image-to-sprite", self.file, "Stage/Props")
        props = self.obj("Stage", "Props")
        self.assertNotIn("rect", props)
        self.assertEqual(props["transform"], {"position": [1.0, -0.5, 0.07]})
        self.assertEqual(props["components"][0],
                         {"type": "SpriteRenderer", "sprite": "common/back", "color": "#ff000080"})
        self.assertTrue(any("dropped: size, anchorMin" in line for line in report), report)

    def test_object_infos_take_their_objects_names(self):
        scene_ops.apply("name-infos", self.file, "Props")
        self.assertEqual(self.obj("Stage", "Props")["components"][1]["name"], "Props")
        self.assertEqual(self.obj("Stage", "Props", "Shoe")["components"][0]["name"], "Shoe")
        again = scene_ops.apply("name-infos", self.file, "Props")
        self.assertEqual(again[-1], "nothing to change")

    def test_dry_run_reports_and_writes_nothing(self):
        report = scene_ops.apply("zero-z", self.file, "Props", dry_run=True)
        self.assertTrue(any("z 7 -> 0" in line for line in report), report)
        self.assertEqual(Path(self.file).read_text(encoding="utf-8"), SCENE)

    def test_refusals_write_nothing(self):
        cases = {
            "unknown object": (SCENE, "Props/Nope", "no object"),
            "inside an instance": (SCENE, "Props/Mark/Dot", "template instance"),
            "generated file": ("// Written by tools/content/make_map_scene.py.\n" + SCENE.split("\n", 2)[2],
                               "Props", "edit the generator"),
            "later comments": (SCENE.replace('"Other",', '"Other", // kept?\n'), "Props", "--force"),
            "no objects": ("{}", "Props", "no \"objects\""),
            "broken": ("{\"objects\": [", "Props", "does not parse"),
        }
        for name, (text, path, message) in cases.items():
            with self.subTest(name):
                Path(self.file).write_text(text, encoding="utf-8")
                with self.assertRaises(scene_ops.Refused) as e:
                    scene_ops.apply("zero-z", self.file, path)
                self.assertIn(message, str(e.exception))
                self.assertEqual(Path(self.file).read_text(encoding="utf-8"), text)

    def test_force_drops_later_comments_and_strings_keep_their_slashes(self):
        text = SCENE.replace('"Other",', '"Other", "note": "a // b", // gone\n')
        Path(self.file).write_text(text, encoding="utf-8")
        self.assertEqual(scene_ops.main(["zero-z", self.file, "Props", "--force"]), 0)
        written = Path(self.file).read_text(encoding="utf-8")
        self.assertNotIn("// gone", written)
        self.assertEqual(self.obj("Stage", "Other")["note"], "a // b")


if __name__ == "__main__":
    unittest.main()
