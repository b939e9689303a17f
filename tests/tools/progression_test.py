#!/usr/bin/env python3
"""The progression tool reads the thresholds of the plane selection screen, and every committed
boss flight starts from the state it gives for its level."""
import pathlib
import re
import sys
import unittest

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


if __name__ == "__main__":
    unittest.main()
