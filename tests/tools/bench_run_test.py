#!/usr/bin/env python3
"""The bench's own logic: reading the peer's real window, the machine's load, the data folder
every run starts from, and the report and README figures it writes from one run's
measurements, goals met and missed."""
import os
import pathlib
import sys
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
import bench_run  # noqa: E402


def measurements(menu_gl=0.16, walk_gl=100.0, busiest_us=4.0):
    """One run's figures, small and round: the peer's menu at 0.5 CPU s/s and its play at 0.4,
    the minimal program at 80 MB with OpenGL."""
    cpu = {"peer_menu": 0.5, "peer_play": 0.4}
    for r in bench_run.RENDERERS:
        cpu.update({f"menu_{r}": 0.1, f"textured_{r}": 0.05, f"level6_{r}": 0.1,
                    f"level129_{r}": 0.1})
    cpu["menu_opengl"] = menu_gl
    present = {f"BM_{k}/{r}/0/process_time/real_time": v for r in bench_run.RENDERERS
               for k, v in (("Present", 0.2), ("DrawBackgrounds", 1.5), ("DrawLevel", 3.0))}
    frame = {f"{b}/{n}": n * ns / 1000 for b, ns in (("BM_Frame", 80), ("BM_HeadlessFrame", 70))
             for n in (1000, 10000, 100000)}
    return {
        "date": "2026-01-01",
        "load": {"min": 1.5, "median": 2.0, "max": 3.25, "samples": 40, "busy": 0.2,
                 "ours_busy": 0.6, "others_busy": 0.1, "cpus": 15, "ours": [0, 1]},
        "peer_sizes": [[800, 600]],
        "cpu": cpu,
        "draw": {r: (8.0, 8.0) for r in bench_run.RENDERERS},
        "start": {r: (90.0, 75.0) for r in bench_run.RENDERERS},
        "start_after": {r: (20.0, 5.0) for r in bench_run.RENDERERS},
        "start_media": {r: 85.0 for r in bench_run.RENDERERS},
        "start_no_compose": {r: 70.0 for r in bench_run.RENDERERS},
        "start_textured": {r: (85.0, 12.0) for r in bench_run.RENDERERS},
        "rss": {"opengl": (walk_gl, 80.0), "software": (30.0, 10.0)},
        "rss_media": {"opengl": 86.0, "software": 16.0},
        "rss_textured": {"opengl": 96.0, "software": 12.0},
        "split": {r: (40.0, 70.0, 50.0) for r in bench_run.RENDERERS},
        "level_draw": {"cpu": present, "wall": present},
        "frame": frame,
        "frame_rounds": [frame],
        "frame_unit": {n: "us" for n in frame},
        "level": {"BM_BusiestCourseFrame": busiest_us, "BM_BusyLevelFrame": 20.0,
                  "BM_EmptyCourseFrame": 1000.0},
        "level_unit": {"BM_BusiestCourseFrame": "us", "BM_BusyLevelFrame": "us",
                       "BM_EmptyCourseFrame": "ns"},
        "level_label": {"BM_BusiestCourseFrame": "level 129", "BM_BusyLevelFrame": "",
                        "BM_EmptyCourseFrame": ""},
        "level_live": {"BM_BusiestCourseFrame": 206.0, "BM_BusyLevelFrame": 600.0,
                       "BM_EmptyCourseFrame": 6.0},
        "atlases": {"atlas_menu.png": 1.0, "atlas_level.png": 2.0, "atlas_craft_01.png": 0.25},
    }


def table_row(report, measure, renderer):
    """The cells of the report's row for `measure` with `renderer`."""
    for line in report.splitlines():
        cells = [c.strip() for c in line.strip("|").split("|")]
        if len(cells) > 1 and cells[0] == measure and cells[1] == renderer:
            return cells
    raise AssertionError(f"no row {measure!r} for {renderer}")


class ThePeersWindow(unittest.TestCase):
    def test_reads_position_and_size_as_xdotool_prints_them(self):
        cases = [
            ("Window 2097158\n  Position: 240,212 (screen: 0)\n  Geometry: 800x600\n",
             (240, 212, 800, 600)),
            ("Window 7\n  Position: -10,0 (screen: 0)\n  Geometry: 1024x768\n",
             (-10, 0, 1024, 768)),
        ]
        for text, want in cases:
            with self.subTest(text=text):
                self.assertEqual(bench_run.parse_geometry(text), want)

    def test_output_without_a_size_is_an_error(self):
        for text in ("", "Window 7\n  Position: 1,2 (screen: 0)\n"):
            with self.subTest(text=text), self.assertRaises(ValueError):
                bench_run.parse_geometry(text)

    def test_the_size_set_is_a_mode_the_peer_knows(self):
        self.assertIn(bench_run.PEER_SIZE, bench_run.PEER_MODES)


class TheMachinesLoad(unittest.TestCase):
    def test_busy_share_counts_idle_and_disk_waits_as_not_busy(self):
        # user nice system idle iowait irq softirq steal
        before = "cpu  100 0 100 700 100 0 0 0"
        after = "cpu  160 0 120 800 120 0 0 0"  # 80 busy of 200
        self.assertAlmostEqual(bench_run.busy_share(before, after), 0.4)
        self.assertEqual(bench_run.busy_share(before, before), 0.0)

    def test_others_share_is_the_pinned_processors_busy_time_less_the_benchs_own(self):
        tick = bench_run.TICK
        # Two processors over 10 s each: 6 s and 4 s busy, of which the bench's own 7 s.
        before = {"cpu0": "cpu0 0 0 0 0 0 0 0 0", "cpu1": "cpu1 0 0 0 0 0 0 0 0"}
        after = {"cpu0": f"cpu0 {5 * tick} 0 {1 * tick} {4 * tick} 0 0 0 0",
                 "cpu1": f"cpu1 {4 * tick} 0 0 {5 * tick} {1 * tick} 0 0 0"}
        cases = [(7.0, 0.15), (10.0, 0.0), (12.0, 0.0), (0.0, 0.5)]  # never below nothing
        for own, want in cases:
            with self.subTest(own=own):
                self.assertAlmostEqual(bench_run.others_share(before, after, own), want)

    def test_processor_lists_are_written_as_taskset_takes_them(self):
        for ids, want in (([0, 1], "0,1"), ([2, 3, 4, 5], "2-5"), ([0, 1, 2, 7], "0-2,7"),
                          ([5], "5")):
            with self.subTest(ids=ids):
                self.assertEqual(bench_run.cpu_list(ids), want)

    def test_the_sampler_keeps_samples_taken_while_it_ran(self):
        with bench_run.LoadSampler() as load:
            pass
        summary = load.summary()
        self.assertGreaterEqual(summary["samples"], 1)
        self.assertLessEqual(summary["min"], summary["max"])
        self.assertTrue(0.0 <= summary["busy"] <= 1.0)
        # Without the X server's time, its work cannot be told from another's.
        self.assertIsNone(summary["others_busy"])
        with bench_run.LoadSampler(server=os.getpid()) as load:
            sum(range(10**6))
        self.assertTrue(0.0 <= load.summary()["others_busy"] <= 1.0)


class TheDataFolder(unittest.TestCase):
    def test_every_run_gets_an_empty_folder_removed_afterwards(self):
        with bench_run.fresh_data() as first, bench_run.fresh_data() as second:
            self.assertNotEqual(first, second)
            self.assertEqual(os.listdir(first), [])
            pathlib.Path(first, "save.txt").write_text("coins 40\n")
        self.assertFalse(os.path.exists(first))
        with self.assertRaises(RuntimeError), bench_run.fresh_data() as third:
            raise RuntimeError
        self.assertFalse(os.path.exists(third))


class TheReport(unittest.TestCase):
    def test_states_the_peers_measured_size_and_the_load(self):
        report, _ = bench_run.write(measurements())
        self.assertIn("in a window of 800 x 600", report)
        self.assertNotIn("640 x 480", report)
        self.assertIn("load average of 1.5 to 3.2", report)
        self.assertIn("pinned to processors 0,1, 60% busy on average, of which work not the "
                      "bench's 10%", report)
        m = measurements()
        m["load"]["others_busy"] = None
        self.assertNotIn("work not the bench's", bench_run.write(m)[0])

    def test_each_goal_is_judged_on_its_own_ratio(self):
        # Menu 0.16 of the peer's 0.5 is 0.32x: over 0.3x with OpenGL, under 0.5x in software.
        report, _ = bench_run.write(measurements(menu_gl=0.16))
        cases = [
            ("Menu CPU/s", "opengl", "0.32x", "<= 0.3x", "**not met**"),
            ("Menu CPU/s", "software", "0.20x", "<= 0.5x", "met"),
            ("Level 6 CPU/s", "opengl", "0.25x", "<= 0.3x", "met"),
            ("Level 129 CPU/s", "software", "0.25x", "<= 0.5x", "met"),
            ("Peak memory, MB", "opengl", "+20 MB (1.25x)", "<= +25 MB", "met"),
            ("Peak memory, MB", "software", "+20 MB (3.00x)", "<= +30 MB", "met"),
        ]
        for measure, renderer, ratio, goal, verdict in cases:
            with self.subTest(measure=measure, renderer=renderer):
                self.assertEqual(table_row(report, measure, renderer)[4:7],
                                 [ratio, goal, verdict])

    def test_a_missed_goal_gets_its_measured_reason_and_a_met_one_none(self):
        met, _ = bench_run.write(measurements(menu_gl=0.1, walk_gl=100.0, busiest_us=4.0))
        self.assertNotIn("Why", met)
        missed, _ = bench_run.write(measurements(menu_gl=0.2, walk_gl=110.0, busiest_us=6.0))
        # The menu: 0.15 CPU s/s allowed, the textured floor takes 0.05 of it.
        self.assertIn("Why the menu with opengl misses its goal: the goal allows 0.15", missed)
        self.assertIn("takes 0.05 (33% of the allowance)", missed)
        # Memory: 30 MB over, of which the textured floor 16 and the media libraries 6.
        self.assertIn("peaks 30 MB over the minimal program", missed)
        self.assertIn("at all costs 16 MB", missed)
        self.assertIn("never called, 6.0 MB", missed)
        # The busiest course: 6 us, of which an empty course's frame 1 us (its unit in ns) and
        # 200 more entities 5 us, 25 ns each.
        self.assertIn("a frame of it takes 6.0 us with 206 live entities", missed)
        self.assertIn("takes 1.0 us; the other 5.0 us are the course's 200 further entities, "
                      "25 ns each", missed)
        self.assertNotIn("Why the menu with software", missed)

    def test_a_slow_start_up_is_set_against_the_textured_floors_first_frame(self):
        m = measurements()
        report, _ = bench_run.write(m)
        self.assertEqual(table_row(report, "Textured floor start-up to the first frame, ms",
                                   "opengl")[2:5], ["85", "75 (minimal SDL2)", "1.13x"])
        self.assertNotIn("Why the start-up goal", report)
        m["start"]["opengl"] = (105.0, 75.0)
        report, _ = bench_run.write(m)
        self.assertIn("Why the start-up goal is not met here: with opengl, our 105 ms are 85 ms "
                      "until the window and renderer are ready and 20 ms after", report)
        self.assertIn("The textured floor, which draws one texture into its first frame, needs "
                      "12 ms with opengl (the minimal program 5 ms) once its window and renderer "
                      "are ready", report)
        self.assertNotIn("12 ms with software", report)

    def test_a_missed_growth_goal_names_each_frames_cost_an_entity(self):
        m = measurements()
        # 100,000 entities at 120 ns and 99 ns each, against 80 and 70 at 10,000.
        m["frame"]["BM_Frame/100000"] = 12000.0
        m["frame"]["BM_HeadlessFrame/100000"] = 9900.0
        report, headline = bench_run.write(m)
        self.assertEqual(table_row(report, "Per-entity cost of `BM_Frame`, 100,000 against "
                                   "10,000", "120 ns")[3:6],
                         ["1.50x", "<= 1.2x", "**not met**"])
        self.assertAlmostEqual(headline["growth"]["BM_HeadlessFrame"], 99 / 70)
        self.assertIn("gathering the draw list (a 40-byte command an entity) adds 10 ns an "
                      "entity at 10,000 and 21 ns an entity at 100,000, and the frame without "
                      "it, `BM_HeadlessFrame`, grows 1.41x", report)
        self.assertIn("a frame costs 70 ns an entity at 10,000 and 99 ns at 100,000", report)

    def test_a_missed_sprite_goal_tells_the_load_from_a_slower_draw(self):
        m = measurements()
        m["draw"]["software"] = (9.0, 8.0)
        for rounds, why in (([1.05, 1.2, 1.13], "moves the ratio across the goal"),
                            ([1.15, 1.2, 1.13], "the game's own drawing costs that much more")):
            with self.subTest(rounds=rounds):
                m["draw_rounds"] = {"software": rounds}
                report, _ = bench_run.write(m)
                self.assertIn("Why the 500 sprites with software miss their goal", report)
                self.assertIn(why, report)
                self.assertNotIn("sprites with opengl miss", report)

    def test_readme_figures_put_a_same_run_ratio_beside_each_absolute(self):
        _, headline = bench_run.write(measurements())
        text = ("intro\n<!-- performance figures: tools/bench.sh -->\nold\n"
                "<!-- end of performance figures -->\nrest\n")
        out = bench_run.readme_figures(text, headline)
        self.assertTrue(out.startswith("intro\n") and out.endswith("rest\n"))
        self.assertNotIn("old", out)
        figures = out.split("-->\n", 1)[1].split("<!--", 1)[0].splitlines()
        self.assertIn("0.32x `chromium-bsu`'s menu (800 x 600)", figures[0])
        self.assertIn("+20 MB over a minimal SDL2 program's (1.25x), +4 MB over a textured",
                      figures[2])
        self.assertIn("4.0 us a frame, 0.057x a 1,000-entity", figures[3])
        self.assertIn("load average of 1.5 to 3.2", figures[-1])
        self.assertIsNone(bench_run.readme_figures("no markers\n", headline))


if __name__ == "__main__":
    unittest.main()
