#!/usr/bin/env python3
"""The progression tool reads the thresholds of the plane selection screen, and every committed
boss flight starts from the state it gives for its level."""
import pathlib
import re
import sys
import tempfile
import unittest
from unittest import mock

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import progression  # noqa: E402

FLIGHTS = ROOT / "tests" / "fixtures" / "levels" / "flights"


class Thresholds(unittest.TestCase):
    def test_a_threshold_opens_at_its_own_coin_total(self):
        limits = progression.thresholds()
        cases = [  # coins, (plane, extra lives, fast fire)
            (0, (1, 0, 0)),
            (199, (1, 0, 0)),
            (200, (2, 0, 0)),
            (599, (3, 0, 0)),
            (600, (3, 1, 0)),
            (1400, (6, 2, 0)),
            (2200, (9, 3, 0)),
            (2999, (12, 3, 0)),
            (3000, (12, 3, 1)),
        ]
        for coins, expected in cases:
            with self.subTest(coins=coins):
                self.assertEqual(progression.reached(coins, *limits), expected)


class BossFlights(unittest.TestCase):
    def test_every_boss_flight_starts_from_the_progressions_state(self):
        for level, coins, plane, _, _ in progression.progression():
            for seed in (1, 2, 3):
                path = FLIGHTS / f"nivel_{level:03d}_seed_{seed}.input"
                with self.subTest(flight=path.name):
                    notes = dict(re.findall(r"^# replay (set \w+|save \S+ \S+) (\S+)$",
                                            path.read_text(), re.M))
                    self.assertEqual(float(notes["set monedas"]), coins)
                    self.assertEqual(float(notes["save SEC1 global.monedas"]), coins)
                    self.assertEqual(int(notes["set avion"]), plane)
                    self.assertEqual(int(notes["set nivel"]), level)


class Renote(unittest.TestCase):
    """A committed fight moves to a new coin total only when the plane, lives and fire rate it
    flew with stay the same; otherwise its level is named to be planned again."""
    FIGHT = ("# Fights room_nivel_015 with plane 3 and 605 coins under seed 1. Written by "
             "tools/plan_flight.cpp.\n"
             "# replay seed 1\n# replay scene room_nivel_015\n# replay set nivel 15\n"
             "# replay set monedas 605\n# replay set avion 3\n# replay save SEC1 global.monedas 605\n"
             "1 press 240 700\n")

    def test_only_a_fight_whose_state_stays_is_moved(self):
        cases = [  # new total, new (plane, lives, fast fire), moved
            (650, (3, 1, 0), True),
            (605, (3, 1, 0), True),
            (590, (3, 0, 0), False),   # the extra life is lost below 600
            (650, (4, 1, 0), False),   # a newer plane
            (3100, (3, 1, 1), False),  # fast fire
        ]
        for total, state, moved in cases:
            with self.subTest(total=total, state=state), tempfile.TemporaryDirectory() as tmp:
                folder = pathlib.Path(tmp)
                for seed in (1, 2, 3):
                    (folder / f"nivel_015_seed_{seed}.input").write_text(self.FIGHT)
                with mock.patch.object(progression, "FLIGHT_DIR", folder):
                    stale = list(progression.renote([(15, total) + state]))
                self.assertEqual(stale, [] if moved else [15])
                text = (folder / "nivel_015_seed_2.input").read_text()
                coins = total if moved else 605
                self.assertIn(f"with plane 3 and {coins} coins", text)
                self.assertIn(f"# replay set monedas {coins}\n", text)
                self.assertIn(f"# replay save SEC1 global.monedas {coins}\n", text)
                self.assertIn("# replay set avion 3\n# replay", text)
                self.assertTrue(text.endswith("1 press 240 700\n"))

    def test_a_missing_fight_names_its_level(self):
        with tempfile.TemporaryDirectory() as tmp, \
                mock.patch.object(progression, "FLIGHT_DIR", pathlib.Path(tmp)):
            self.assertEqual(list(progression.renote([(15, 605, 3, 1, 0)])), [15])


if __name__ == "__main__":
    unittest.main()
