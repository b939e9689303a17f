#!/usr/bin/env python3
"""Writes the hand-made courses assets/levels/room_nivel_001..004 and _006.

Each course is a list of building blocks placed by hand along the course: x grows up the screen
(the craft starts at x = 400 and the camera's left edge moves 4 px a frame, so 240 px is one
second of flight), y runs 0..480 across the screen. Run with any Python 3; the output is
deterministic.
"""
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "levels")


class Course:
    def __init__(self, name, title):
        self.name, self.title, self.lines = name, title, []

    def put(self, kind, x, y, **opts):
        extra = "".join(f" {k}={v}" for k, v in opts.items())
        self.lines.append(f"place {kind} {round(x)} {round(y)}{extra}")

    # ---- coins ------------------------------------------------------------------------------
    def coins(self, x, y, n, step=45):
        for i in range(n):
            self.put("obj_monedas", x + step * i, y)

    def coin_wave(self, x, y, n, amp=60, step=45):
        for i in range(n):
            self.put("obj_monedas", x + step * i, y + amp * math.sin(i * 0.7))

    def coin_slant(self, x, y0, y1, n, step=45):
        for i in range(n):
            self.put("obj_monedas", x + step * i, y0 + (y1 - y0) * i / max(1, n - 1))

    # ---- obstacles --------------------------------------------------------------------------
    def wall(self, x, gap_y, gap=180, kind="obj_roca", coins=True):
        """Rocks across the band with one gap; coins lead through it."""
        y = 20
        while y <= 460:
            if abs(y - gap_y) >= gap / 2:
                self.put(kind, x, y)
            y += 55
        if coins:
            self.coins(x - 90, gap_y, 5)

    def rocks(self, x, ys, kind="obj_roca", step=0):
        for i, y in enumerate(ys):
            self.put(kind, x + step * i, y)

    def write(self, width):
        self.put("obj_meta", width - 100, 240)
        text = [f"# {self.name}: {self.title}. Written by tools/gen_courses.py.",
                f"width {width}", "height 480",
                "background 0 bg_1 0 0", "background 1 bg_3 0 200", "background 2 bg_3 0 0",
                "place obj_nivel 0 0"] + self.lines
        with open(os.path.join(OUT, self.name + ".scene"), "w") as f:
            f.write("\n".join(text) + "\n")


def level_001():
    c = Course("room_nivel_001", "first flight: coins, a few rocks, one crate, one web")
    c.coins(1100, 240, 8)
    c.coin_wave(1700, 160, 8)
    c.rocks(2300, [120, 360])
    c.coins(2300, 240, 4)
    c.coin_slant(2700, 240, 400, 6)
    c.rocks(3100, [80, 240])
    c.put("obj_caja_powerups", 3500, 360)
    c.coins(3300, 360, 4)
    c.rocks(3900, [100, 200, 300], step=160)
    c.coin_wave(4500, 300, 10, amp=80)
    c.put("obj_roca_giratoria", 5100, 150)
    c.put("obj_roca_giratoria", 5100, 330)
    c.coins(5000, 240, 5)
    c.put("obj_web", 5700, 120)
    c.coins(5600, 360, 6)
    c.wall(6300, 240, gap=220)
    c.coin_slant(6600, 240, 120, 8)
    c.write(7400)


def level_002():
    c = Course("room_nivel_002", "gates and moving rocks; the first area bombs")
    c.coins(1100, 300, 6)
    c.wall(1600, 320, gap=200)
    c.coin_wave(1900, 240, 8)
    c.rocks(2500, [60, 420], kind="obj_roca_movimiento")
    c.coins(2500, 240, 5)
    c.put("obj_caja_powerups", 3000, 120)
    c.coins(2850, 120, 3)
    c.put("obj_bomba_area", 3500, 240)
    c.coins(3400, 400, 6)
    c.wall(4000, 130, gap=190)
    c.put("obj_bomba_area", 4500, 100)
    c.put("obj_bomba_area", 4600, 380)
    c.coin_slant(4700, 100, 380, 8)
    c.rocks(5300, [100, 240, 380], kind="obj_roca_movimiento", step=120)
    c.put("obj_roca_giratoria", 5900, 240)
    c.coins(5800, 80, 5)
    c.coins(5800, 400, 5)
    c.wall(6400, 360, gap=180, kind="obj_roca_movimiento")
    c.put("obj_caja_powerups", 6900, 240)
    c.coin_wave(7100, 240, 10, amp=100)
    c.write(8000)


def level_003():
    c = Course("room_nivel_003", "enemy craft, webs, the first solid rocks and lightning")
    c.coins(1100, 240, 6)
    c.put("obj_enemigo_01", 1600, 120)
    c.coin_wave(1700, 360, 8)
    c.put("obj_roca_360", 2300, 100)
    c.put("obj_roca_360", 2300, 380)
    c.coins(2200, 240, 5)
    c.put("obj_web", 2800, 240)
    c.coins(2750, 100, 4)
    c.coins(2750, 380, 4)
    c.put("obj_advertencia_rayo", 3200, 140)
    c.coin_slant(3200, 380, 300, 6)
    c.put("obj_enemigo_01", 3700, 360)
    c.put("obj_enemigo_01", 3900, 120)
    c.put("obj_caja_powerups", 4300, 240)
    c.wall(4800, 300, gap=190)
    c.put("obj_advertencia_rayo", 5200, 300)
    c.put("obj_advertencia_rayo", 5500, 120)
    c.coins(5200, 120, 6)
    c.put("obj_roca_360_peque", 5900, 200)
    c.put("obj_roca_360_peque", 6000, 300)
    c.put("obj_web", 6300, 100)
    c.put("obj_web", 6500, 380)
    c.coin_wave(6300, 240, 8)
    c.put("obj_enemigo_01", 7000, 240)
    c.rocks(7500, [60, 240, 420])
    c.coins(7500, 150, 1)
    c.coins(7500, 330, 1)
    c.coin_slant(7700, 360, 120, 8)
    c.write(8800)


def level_004():
    c = Course("room_nivel_004", "the holding enemy, bouncing solid rocks, bomb runs")
    c.coins(1100, 240, 6)
    c.put("obj_roca_360_vertical", 1700, 100)
    c.coin_wave(1800, 300, 8)
    c.put("obj_enemigo_02", 2400, 240)
    c.coins(2500, 100, 6)
    c.coins(2500, 380, 6)
    c.put("obj_caja_powerups", 3100, 240)
    c.put("obj_bomba_area", 3600, 120)
    c.put("obj_bomba_area", 3700, 240)
    c.put("obj_bomba_area", 3800, 360)
    c.wall(4300, 120, gap=180, kind="obj_roca_movimiento")
    c.put("obj_advertencia_rayo", 4700, 240)
    c.put("obj_roca_360_vertical", 5100, 380)
    c.put("obj_roca_360_vertical", 5400, 60)
    c.coin_slant(5100, 100, 380, 10)
    c.put("obj_enemigo_01", 5900, 100)
    c.put("obj_enemigo_01", 6000, 380)
    c.put("obj_web", 6400, 240)
    c.coins(6350, 80, 5)
    c.coins(6350, 400, 5)
    c.put("obj_roca_360", 6900, 170)
    c.put("obj_roca_360", 6900, 330)
    c.put("obj_enemigo_02", 7300, 240)
    c.put("obj_caja_powerups", 7700, 120)
    c.put("obj_advertencia_rayo", 8000, 380)
    c.put("obj_advertencia_rayo", 8250, 100)
    c.coin_wave(8100, 240, 10, amp=90)
    c.write(9400)


def level_006():
    c = Course("room_nivel_006", "every hazard in one run, closer together")
    c.coin_wave(1100, 240, 8)
    c.wall(1600, 380, gap=170)
    c.put("obj_enemigo_01", 1900, 100)
    c.put("obj_enemigo_01", 2050, 380)
    c.put("obj_caja_powerups", 2400, 240)
    c.put("obj_roca_360_vertical", 2800, 240)
    c.coins(2800, 60, 5)
    c.put("obj_advertencia_rayo", 3100, 200)
    c.put("obj_advertencia_rayo", 3300, 360)
    c.rocks(3500, [90, 270, 420], kind="obj_roca_movimiento", step=110)
    c.put("obj_web", 3900, 300)
    c.put("obj_bomba_area", 4200, 100)
    c.put("obj_bomba_area", 4300, 240)
    c.coin_slant(4100, 400, 300, 6)
    c.put("obj_enemigo_02", 4700, 240)
    c.wall(5200, 100, gap=170, kind="obj_roca_movimiento")
    c.put("obj_roca_giratoria", 5600, 200)
    c.put("obj_roca_giratoria", 5700, 380)
    c.put("obj_roca_360_peque", 5800, 80)
    c.coins(5600, 300, 5)
    c.put("obj_caja_powerups", 6100, 120)
    c.put("obj_roca_360", 6500, 120)
    c.put("obj_roca_360", 6500, 360)
    c.coins(6400, 240, 6)
    c.put("obj_advertencia_rayo", 6900, 100)
    c.put("obj_advertencia_rayo", 7000, 240)
    c.put("obj_advertencia_rayo", 7100, 380)
    c.put("obj_enemigo_01", 7500, 240)
    c.put("obj_bomba_area", 7800, 80)
    c.put("obj_bomba_area", 7850, 400)
    c.put("obj_web", 8200, 160)
    c.put("obj_roca_360_vertical", 8500, 300)
    c.wall(8900, 240, gap=170)
    c.coin_wave(9100, 240, 10, amp=100)
    c.write(10000)


if __name__ == "__main__":
    for make in (level_001, level_002, level_003, level_004, level_006):
        make()
