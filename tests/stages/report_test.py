#!/usr/bin/env python3
"""The stage report's reading of an event log: the stage's length, its enemies, the shots,
the craft's losses, the bosses and the moments of the contact sheet."""
import os
import sys
import types
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "..", "scripts", "stage-report")
# The report is a script without the .py ending: its text is run as a module's.
report = types.ModuleType("stage_report")
report.__file__ = SCRIPT
with open(SCRIPT, encoding="utf-8") as source:
    exec(compile(source.read(), SCRIPT, "exec"), report.__dict__)


def log(text):
    events = []
    for line in text.strip().splitlines():
        frame, kind, *rest = line.split(" ", 2)
        events.append((int(frame), kind, rest[0] if rest else ""))
    return events


# Stage 3 from frame 61 to 3661 (60 s): a wave before it (stage 2 leftovers are not counted),
# a boss that turns huge and is shot down after 20 s, a mid-boss that leaves, a lost craft.
STAGE = log("""
1 stage 2
20 enemy+ 5 0
61 clear 2
61 task+ ResultsTask
62 stage 3
70 enemy- 5 killed
100 enemy+ 10 0
100 enemy+ 11 0
120 shots 4 2
160 enemy- 10 killed
240 enemy- 11 gone
600 enemy+ 12 6
900 craft down
1200 shots 12 6
1500 enemy- 12 gone
2000 enemy+ 13 40
2001 face 13 -106
3200 enemy- 13 killed
3662 clear 3
3662 task+ ResultsTask
3663 stage 4
""")


class Analyse(unittest.TestCase):
    def test_the_stage_from_its_start_to_its_results(self):
        r = report.analyse(STAGE, 3, 123)
        self.assertTrue(r["cleared"])
        self.assertAlmostEqual(r["length"], 60.0)
        self.assertEqual((r["made"], r["killed"]), (4, 2))  # enemy 5 belongs to stage 2
        self.assertEqual(r["peak"], 12)
        self.assertAlmostEqual(r["near_per_min"], 8.0)
        self.assertEqual(r["deaths"], 1)
        self.assertEqual(r["score"], 123)
        self.assertEqual([(b["face"], b["seconds"], b["killed"]) for b in r["bosses"]],
                         [(6, 15.0, False), (40, 20.0, True)])
        self.assertEqual(report.boss_text(r["bosses"]), "15.0s (left), 20.0s")

    def test_moments_fall_inside_the_stage_and_in_order(self):
        m = report.analyse(STAGE, 3, 0)["moments"]
        self.assertEqual(list(m), ["start", "wave 1", "boss", "results"])
        self.assertEqual(m["start"], 62 + 150)
        self.assertEqual(m["boss"], (2000 + 3200) // 2)  # the last boss, half-way through its life
        self.assertEqual(m["results"], 3672)
        self.assertTrue(all(62 <= f <= 3672 for f in m.values()))

    def test_a_stage_the_game_did_not_get_through(self):
        r = report.analyse(log("1 stage 5\n30 enemy+ 1 60\n400 craft down\n900 msgbox Vortelan_Error s/st05.lua:3: x"),
                           5, 10)
        self.assertFalse(r["cleared"])
        self.assertEqual(r["errors"], ["Vortelan_Error s/st05.lua:3: x"])
        self.assertEqual([b["killed"] for b in r["bosses"]], [False])  # still there at the end
        self.assertNotIn("results", r["moments"])

    def test_bosses_by_face(self):
        cases = [(5, True), (7, True), (60, True), (61, True), (-80, True), (-106, True), (0, False), (40, False),
                 (-10, False), (8, False)]
        for face, boss in cases:
            self.assertEqual(report.is_boss_face(face), boss, face)

    def test_stage_lists(self):
        self.assertEqual(report.parse_stages(["1-3", "5", "2"]), [1, 2, 3, 5])
        self.assertEqual(report.parse_stages([]), [1, 2, 3, 4, 5, 6])
        for bad in ["0", "3-1", "x"]:
            with self.assertRaises(SystemExit):
                report.parse_stages([bad])


if __name__ == "__main__":
    sys.exit(0 if unittest.main(exit=False).result.wasSuccessful() else 1)
