"""The sprite table: every sprite of the game, its size, frames, overlap, drawing and atlas."""

import copy
import re

from .backgrounds import FAR_ACROSS, FAR_ALONG, GROUNDS, LAYERS, MENU_CLOUDS, MENU_FARM, NEAR, THEMES
from .bosses import draw_boss
from .crafts import draw_player, draw_shot
from .draw import hexc
from .hazards import (
    draw_bomb, draw_drone, draw_finish, draw_lightning, draw_pebble, draw_propeller,
    draw_recto, draw_rock, draw_toward, draw_warning, draw_web,
)
from .languages import LANGUAGE_COUNT
from .pickups import (
    BOX_ICONS, draw_box, draw_coin, draw_crate, draw_explosion, draw_firerate,
    draw_life,
)
from .screens import (
    draw_btn_back, draw_btn_flashing, draw_btn_home, draw_btn_lang, draw_btn_more, draw_btn_next,
    draw_btn_pause, draw_btn_play, draw_btn_rate, draw_btn_repeat,
    draw_btn_settings, draw_btn_sound, draw_btn_volume, draw_lock, draw_obras, draw_panel,
    draw_tile, draw_title,
)
from .skills import draw_beam, draw_blast, draw_shield_bubble


# One row per sprite:
#   S(atlas, name, width, height, draw, frames=1, flash=False, origin=None, box=None, shape="box",
#     inset=0.1, whole=False, **args)
# atlas names the group the sprite is packed into (below): atlas_<group>.png.
# draw(ctx, frame, width, height, **args) draws one frame in a width x height cell.
# flash=True adds a hit-flash frame (frame 1 = frame 0 washed white); the two-frame bodies
# of projectiles, bosses, decorations and the area bomb use it.
# bright=A marks a bright effect (lightning, explosions): with reduce flashing on, the game draws
# it at A times its alpha. Both go to sprites/flashes.txt for the game.
# origin defaults to the centre. box defaults to the bounding box of frame 0's opaque
# pixels, shrunk by inset on each side (a slightly forgiving overlap); shape "disc" uses the
# disc inscribed in the box.
# Frames are packed cut to their visible pixels where that saves room; whole=True keeps them
# whole, as the background layers need: they are copied whole, as tiles that repeat.


class S:
    def __init__(self, atlas, name, w, h, draw, frames=1, flash=False, origin=None, box=None, shape="box", inset=0.1,
                 whole=False, bright=None, **args):
        self.atlas, self.name, self.w, self.h, self.draw, self.frames, self.flash = atlas, name, w, h, draw, frames, flash
        self.bright = bright
        self.origin = origin if origin is not None else (w / 2, h / 2)
        self.box, self.shape, self.inset, self.whole, self.args = box, shape, inset, whole, args

    @property
    def total_frames(self):
        return 2 if self.flash else self.frames


# The atlases, by what one screen draws: an atlas is decoded whole when a screen needs it, so
# no screen should wait for, or hold, pixels it does not show.
#   BACKDROP, CLOUDS   the first screen's backdrop, which every menu screen shares: its
#                 ground and its clouds, each in an atlas of its own so that the first screen's
#                 pictures decode side by side on as many threads
#   MENU          the first screen's title, buttons and the coin (which levels draw too); kept
#                 for the whole run, as are the backdrop and the badges
#   LANGUAGES     the first screen's language badges, a strip too wide to share an atlas
#                 without leaving most of it empty
#   LEVEL_SELECT, PLANE_SELECT, RESULTS   the other menu screens' own sprites
#   LEVEL         what every course and boss level shares: shots, explosions, skill boxes and
#                 icons, hazards (plane select draws copies of the icons from its own)
#   craft(n)      one plane's bank frames: a level flies one plane
#   land(theme)   one landscape: a course shows one
#   BOSS          what every boss level adds: straight and aimed boss shots, the boss explosion
#   boss(name)    one boss's bodies and decorations, grouped by the boss number in their names
BACKDROP, CLOUDS = "backdrop", "clouds"
MENU, LANGUAGES, LEVEL_SELECT, PLANE_SELECT, RESULTS = "menu", "languages", "level_select", "plane_select", "results"
LEVEL, BOSS = "level", "boss"


def craft(n):
    return f"craft_{n:02d}"


def land(theme):
    return f"land_{theme}"


def boss(name):
    """spr_boss_01_A, spr_boss07_A and spr_boss_8_A belong to bosses 1, 7 and 8."""
    match = re.match(r"spr_boss_?0*(\d+)(_|$)", name)
    if not match:
        raise SystemExit(f"{name}: no boss number in the name")
    return f"boss_{int(match.group(1)):02d}"


SPRITES = []


def add(*a, **k):
    SPRITES.append(S(*a, **k))


# Crafts: 21 bank frames, frame 10 level, nose up. A small box: grazing a wing is forgiven.
for n in range(1, 25):
    add(craft(n), f"spr_player_{n:02d}", 72, 72, draw_player, frames=21, n=n, inset=0.22)
add(LEVEL, "spr_jugador_disparo", 36, 22, lambda c, f, w, h: draw_shot(c, f, w, h), frames=12, inset=0.15)

# Explosions (frame counts set how long the last moment of a level lasts). The two of the
# selection screens go with those screens, the boss's with the boss levels.
add(LEVEL, "spr_explosion", 64, 64, lambda c, f, w, h: draw_explosion(c, f, w, h, 12, 1), frames=12, shape="disc", inset=0.2, bright=0.4)
add(LEVEL, "spr_jugador_explosion", 128, 128, lambda c, f, w, h: draw_explosion(c, f, w, h, 16, 2, puffs=12, debris=8), frames=16, shape="disc", inset=0.2, bright=0.4)
add(BOSS, "spr_boss_explosion", 256, 256, lambda c, f, w, h: draw_explosion(c, f, w, h, 16, 3, puffs=18, debris=14, ring=True), frames=16, shape="disc", inset=0.2, bright=0.3)
add(LEVEL, "spr_explosion_powerups", 96, 96, lambda c, f, w, h: draw_explosion(c, f, w, h, 12, 4, puffs=9, sparkle=True), frames=12, shape="disc", inset=0.2, bright=0.4)
add(LEVEL_SELECT, "spr_seleccion_nivel_explosion", 128, 128, lambda c, f, w, h: draw_explosion(c, f, w, h, 12, 5, puffs=11, sparkle=True), frames=12, shape="disc", inset=0.2)
add(PLANE_SELECT, "spr_explosion_elegir_avion", 192, 192, lambda c, f, w, h: draw_explosion(c, f, w, h, 16, 6, puffs=14, debris=6, sparkle=True), frames=16, shape="disc", inset=0.2)

# Pickups. The coin is on every menu screen too, so it goes with the first.
add(MENU, "spr_monedas", 32, 32, draw_coin, shape="disc", inset=0.0)
for name in BOX_ICONS:
    add(LEVEL, name, 48, 48, draw_box, icon=name, inset=0.05)
add(LEVEL, "spr_PowerUps_14_VIDA", 40, 40, draw_life, inset=0.05)
add(LEVEL, "spr_PowerUps_15_velocidad", 48, 48, draw_firerate, shape="disc", inset=0.0)
add(LEVEL, "spr_caja_powerups", 48, 48, lambda c, f, w, h: draw_crate(c, f, w, h, 8), frames=8, inset=0.05)
add(LEVEL, "spr_meta", 48, 480, draw_finish, inset=0.0)

# Skill objects.
add(LEVEL, "spr_PowerUps_02", 112, 112, lambda c, f, w, h: draw_shield_bubble(c, f, w, h, hexc("#45c4ff")), shape="disc", inset=0.02)
add(LEVEL, "spr_PowerUps_08", 720, 48, draw_beam, origin=(0, 24), inset=0.1)
add(LEVEL, "spr_PowerUps_10", 128, 128, lambda c, f, w, h: draw_blast(c, f, w, h, 8), frames=8, shape="disc", inset=0.02)
add(LEVEL, "spr_PowerUps_12", 124, 124, lambda c, f, w, h: draw_shield_bubble(c, f, w, h, hexc("#ffc21a"), spikes=True), shape="disc", inset=0.02)

# Hazards wear a rim (tools/art/draw.py). Rounding the sharp corners of these three, so that the
# rim reaches into them, left their drawings a pixel smaller than before; they keep the overlap
# box they had, since the box is what the game plays with.
KEPT_BOX = {
    "spr_advertencia_rayo": (8.8, 8.5, 47.2, 44.5),
    "spr_boss_disparo_toward_continuo_B": (16.9, 10.8, 35.1, 33.2),
    "spr_boss_disparo_recto_B": (11.3, 3.4, 38.7, 18.6),
}

# Hazards. Plain and moving rocks: four variants each (the frame is the variant).
add(LEVEL, "spr_roca", 56, 56, draw_rock, frames=4, seed=1, col=hexc("#9a8a7a"), shape="disc", inset=0.12)
add(LEVEL, "spr_roca_movimiento", 56, 56, draw_rock, frames=4, seed=2, col=hexc("#b0735a"), shape="disc", inset=0.12)
add(LEVEL, "spr_roca_giratoria", 64, 64, draw_rock, seed=3, col=hexc("#8d7fb0"), spikes=7, shape="disc", inset=0.14)
add(LEVEL, "spr_roca_360", 84, 84, draw_rock, seed=4, col=hexc("#6f7580"), bands=True, craters=2, hot=True, shape="disc", inset=0.1)
add(LEVEL, "spr_roca_360_peque", 44, 44, draw_pebble, seed=5, col=hexc("#c9b58f"), shape="disc", inset=0.1)  # does no harm
add(LEVEL, "spr_roca_360_vertical", 72, 72, draw_rock, seed=6, col=hexc("#5f7a8a"), bands=True, craters=2, hot=True, shape="disc", inset=0.1)
add(LEVEL, "spr_bomba_area", 52, 52, draw_bomb, flash=True, shape="disc", inset=0.12)
add(LEVEL, "spr_web", 96, 96, draw_web, shape="disc", inset=0.1)
add(LEVEL, "spr_advertencia_rayo", 56, 56, draw_warning, frames=8, box=KEPT_BOX["spr_advertencia_rayo"])
add(LEVEL, "spr_rayo", 240, 56, draw_lightning, box=(4, 16, 236, 40), inset=0.0, bright=0.3)

# Enemy craft / homing projectile bodies (nose right) and the propeller under them: levels
# fly them as enemies, so they go with the levels. Then the boss projectiles.
for i, letter in enumerate("ABCD"):
    name = f"spr_boss_disparo_toward_continuo_{letter}"
    add(LEVEL, name, 44, 44, draw_drone, flash=True, variant=i, box=KEPT_BOX.get(name), shape="disc", inset=0.15)
add(LEVEL, "spr_boss_disparo_toward_Helice", 60, 60, draw_propeller, flash=True, blades=2, rimmed=True, shape="disc", inset=0.3)
add(BOSS, "spr_boss_disparo_recto_A", 30, 18, draw_recto, flash=True, variant=0, inset=0.12)
add(BOSS, "spr_boss_disparo_recto_B", 44, 22, draw_recto, flash=True, variant=1, box=KEPT_BOX["spr_boss_disparo_recto_B"])
add(BOSS, "spr_boss_disparo_toward_A", 34, 20, draw_toward, flash=True, variant=0, inset=0.12)
add(BOSS, "spr_boss_disparo_toward_B", 40, 24, draw_toward, flash=True, variant=1, inset=0.12)
add(LEVEL, "spr_boss_disparo_toward", 30, 18, draw_toward, flash=True, variant=2, inset=0.12)  # the aimed kind's own default, fired by course enemies too

# Bosses. Rows: (sprite name, width, height, style, colour, shape, params). Body sprites are
# "spr_" + the kind's name without "obj_"; decorations carry the names the boss drawing
# tables use. The twin parts of bosses 16 and 17 wear spr_boss_16_B_cuerpo and
# spr_boss_17_B_cuerpo: the names spr_boss_16_B and spr_boss_17_B belong to the rotors that
# both parts of those bosses draw under their bodies. Add rows here for new boss art.
C = hexc
BOSSES = [
    ("spr_boss_01_A", 240, 240, "bomber", C("#e84545"), "box", dict(engines=2)),
    ("spr_boss_01_B", 110, 110, "turret", C("#b0bac4"), "disc", dict(barrels=2)),
    ("spr_boss_02_A", 220, 250, "bomber", C("#2d7ff0"), "box", dict(engines=0, sweep=0.15)),
    ("spr_boss_02_Helices", 84, 84, "rotor", C("#4a5262"), "disc", dict(blades=3)),
    ("spr_boss_02_canon", 96, 44, "cannon", C("#6b7b8a"), "box", dict(origin=(70, 22))),
    ("spr_boss_03_A", 150, 150, "saucer", C("#9b4dd6"), "disc", dict(pods=5)),
    ("spr_boss_03_B", 150, 150, "saucer", C("#e0479b"), "disc", dict(pods=5)),
    ("spr_boss_03_A_Escudo", 210, 210, "ring", C("#c8d0d8"), "disc", dict(plates=6, inner=0.76, spikes=True)),
    ("spr_boss_04_A", 190, 190, "saucer", C("#2fb45a"), "disc", dict(pods=8, spokes=12)),
    ("spr_boss_04_Helices", 250, 250, "rotor", C("#3a3f52"), "disc", dict(blades=4)),
    ("spr_boss_04_A_Escudo", 270, 270, "ring", C("#45c4ff"), "disc", dict(plates=10, inner=0.86)),
    ("spr_boss_05_A", 230, 280, "gunship", C("#ff8a2b"), "box", dict(vents=5)),
    ("spr_boss_05_A_Helices", 300, 300, "rotor", C("#3a3f52"), "disc", dict(blades=6)),
    ("spr_boss_06_A", 180, 200, "bomber", C("#18c6d8"), "box", dict(engines=1, sweep=0.3)),
    ("spr_boss_06_B", 180, 200, "bomber", C("#ffb300"), "box", dict(engines=1, sweep=0.3)),
    ("spr_boss_06_helice", 210, 210, "rotor", C("#4a5262"), "disc", dict(blades=3)),
    ("spr_boss07_A", 200, 200, "saucer", C("#c2263b"), "disc", dict(pods=7, eye=C("#ffe14d"))),
    ("spr_boss_8_A", 260, 260, "gunship", C("#6b7b8a"), "box", dict(vents=6, acc=C("#ff5a36"))),
    ("spr_boss_08_A_izq", 84, 44, "cannon", C("#4a5262"), "box", dict(origin=(60, 22))),
    ("spr_boss_9_A", 120, 120, "head", C("#8bc34a"), "disc", {}),
    ("spr_boss_9_B", 100, 100, "segment", C("#5f8a2e"), "disc", {}),
    ("spr_boss_10_A", 120, 120, "head", C("#ff6f00"), "disc", {}),
    ("spr_boss_10_B", 100, 100, "segment", C("#b34d00"), "disc", {}),
    ("spr_boss_11_A", 120, 120, "head", C("#5c6bc0"), "disc", {}),
    ("spr_boss_11_B", 100, 100, "segment", C("#3a4590"), "disc", {}),
    ("spr_boss_12_A", 220, 220, "saucer", C("#ffb300"), "disc", dict(pods=8, guns=False)),
    ("spr_boss_12_B", 110, 110, "turret", C("#e84545"), "disc", dict(barrels=3)),
    ("spr_boss_13_A", 180, 180, "saucer", C("#18c6d8"), "disc", dict(pods=6, eye=C("#ff4fa3"))),
    ("spr_boss_13_Helice", 220, 220, "rotor", C("#3a3f52"), "disc", dict(blades=4)),
    ("spr_boss_14_A", 210, 230, "bomber", C("#9b4dd6"), "box", dict(engines=0, sweep=0.2)),
    ("spr_boss_14_B", 100, 100, "turret", C("#c8d0d8"), "disc", dict(barrels=2, acc=C("#9b4dd6"))),
    ("spr_boss_14_Helice", 72, 72, "rotor", C("#4a5262"), "disc", dict(blades=3)),
    ("spr_boss_15_A", 170, 170, "head", C("#c2263b"), "disc", dict(acc=C("#ffd23f"))),
    ("spr_boss_15_B", 240, 240, "blades", C("#3a3f52"), "disc", dict(blades=7)),
    ("spr_boss_16_A", 180, 200, "gunship", C("#2d7ff0"), "box", dict(vents=3)),
    ("spr_boss_16_B_cuerpo", 180, 200, "gunship", C("#e84545"), "box", dict(vents=3)),
    ("spr_boss_16_B", 230, 230, "rotor", C("#3a3f52"), "disc", dict(blades=2)),
    ("spr_boss_17_A", 180, 190, "bomber", C("#2fb45a"), "box", dict(engines=1, sweep=0.1)),
    ("spr_boss_17_B_cuerpo", 180, 190, "bomber", C("#ff8a2b"), "box", dict(engines=1, sweep=0.1)),
    ("spr_boss_17_B", 220, 220, "rotor", C("#3a3f52"), "disc", dict(blades=3)),
    ("spr_boss_18_A", 130, 130, "head", C("#e0479b"), "disc", {}),
    ("spr_boss_18_B", 110, 110, "segment", C("#a02e6c"), "disc", {}),
    ("spr_boss_18_A_Helices", 170, 170, "rotor", C("#3a3f52"), "disc", dict(blades=3)),
    ("spr_boss_18_B_Helices", 150, 150, "rotor", C("#3a3f52"), "disc", dict(blades=3)),
    ("spr_boss_19_A", 190, 210, "gunship", C("#18c6d8"), "box", dict(vents=4)),
    ("spr_boss_19_B", 190, 210, "gunship", C("#9b4dd6"), "box", dict(vents=4)),
    ("spr_boss_20_A", 280, 290, "gunship", C("#c2263b"), "box", dict(vents=7, acc=C("#ffd23f"))),
    ("spr_boss_105_A", 250, 250, "bomber", C("#3a3f52"), "box", dict(engines=2, acc=C("#ff3b3b"))),
    ("spr_boss_105_B", 120, 120, "turret", C("#ff5a36"), "disc", dict(barrels=2)),
    ("spr_boss_110_A", 260, 260, "saucer", C("#5c6bc0"), "disc", dict(pods=9, spokes=12, eye=C("#8fe9ff"))),
    ("spr_boss_115_A", 160, 160, "saucer", C("#2fb45a"), "disc", dict(pods=5, eye=C("#8fe9ff"))),
    ("spr_boss_115_B", 160, 160, "saucer", C("#18c6d8"), "disc", dict(pods=5, eye=C("#ffe14d"))),
    ("spr_boss_115_A_Escudo", 220, 220, "ring", C("#ffd23f"), "disc", dict(plates=8, inner=0.78, spikes=True)),
    ("spr_boss_120_A", 200, 200, "saucer", C("#c2263b"), "disc", dict(pods=8, spokes=10)),
    ("spr_boss_120_A_Escudo", 280, 280, "ring", C("#ff9f1c"), "disc", dict(plates=12, inner=0.86)),
    ("spr_boss_125_A", 260, 300, "gunship", C("#3a3f52"), "box", dict(vents=6, acc=C("#8fe9ff"))),
    ("spr_boss_130_A", 210, 230, "bomber", C("#c2263b"), "box", dict(engines=2, sweep=0.35)),
    ("spr_boss_130_B", 210, 230, "bomber", C("#5c6bc0"), "box", dict(engines=2, sweep=0.35)),
]
for name, w, h, style, col, shape, params in BOSSES:
    origin = params.get("origin")
    add(boss(name), name, w, h, draw_boss, flash=True, origin=origin, shape=shape, inset=0.12, style=style, col=col, p=params)

# Menu scenes (not turned): buttons, tiles, panels, title.
add(MENU, "spr_boton_menu_play", 180, 180, draw_btn_play, shape="disc", inset=0.02)
add(MENU, "spr_boton_valorar", 96, 96, draw_btn_rate, shape="disc", inset=0.02)
add(MENU, "spr_boton_more_games", 96, 96, draw_btn_more, shape="disc", inset=0.02)
# The languages button: frame 0 for no language yet, then one badge a language.
add(LANGUAGES, "spr_boton_idiomas", 96, 96, draw_btn_lang, frames=1 + LANGUAGE_COUNT, shape="disc", inset=0.02)
add(MENU, "spr_boton_musica", 96, 96, draw_btn_sound, frames=2, shape="disc", inset=0.02)
add(MENU, "spr_boton_inicio", 96, 96, draw_btn_home, shape="disc", inset=0.02)
add(RESULTS, "spr_boton_next_level", 150, 150, draw_btn_next, shape="disc", inset=0.02)
add(RESULTS, "spr_boton_repetir", 150, 150, draw_btn_repeat, shape="disc", inset=0.02)
add(LEVEL_SELECT, "spr_seleccion_nivel", 80, 80, draw_tile, frames=3, inset=0.02)
# The lock is drawn with the tile's frame index (2 on a locked tile), so it has three frames.
add(LEVEL_SELECT, "spr_seleccion_nivel_candado", 40, 48, lambda c, f, w, h: draw_lock(c, f, w, h), frames=3, inset=0.02)
add(PLANE_SELECT, "spr_seleccion_avion", 108, 136, draw_panel, frames=2, col=hexc("#2d7ff0"), inset=0.02)
add(PLANE_SELECT, "spr_seleccion_avion_mejora", 108, 136, draw_panel, frames=2, col=hexc("#2fb45a"), inset=0.02)
# The plane select screen only ever shows the under-construction panel's frame 10, standing
# still, so the panel has frames 0 to 10 (drawn as they always were) and no more: frame 10 needs
# no wrapping past the strip's end, which would count as the end of an animation.
add(PLANE_SELECT, "spr_seleccion_avion_obras", 108, 136, draw_obras, frames=11, inset=0.02)
add(MENU, "spr_titulo", 440, 210, draw_title, inset=0.02)
# The menus' backdrop: the farmland and a sky of clouds.
add(BACKDROP, "bg_1", 512, 512, MENU_FARM, inset=0.0, box=(0, 0, 512, 512), whole=True)
add(CLOUDS, "bg_3", 512, 512, MENU_CLOUDS, inset=0.0, box=(0, 0, 512, 512), whole=True)
# The landscapes (tools/art/backgrounds.py): bg_THEME_0 the far ground, one frame for each of its
# tiles, _1 and _2 the near layers.
for theme in THEMES:
    far, near1, near2 = LAYERS[theme]
    add(land(theme), f"bg_{theme}_0", FAR_ALONG, FAR_ACROSS, far, frames=GROUNDS, inset=0.0,
        box=(0, 0, FAR_ALONG, FAR_ACROSS), whole=True)
    for layer, draw in ((1, near1), (2, near2)):
        add(land(theme), f"bg_{theme}_{layer}", NEAR, NEAR, draw, inset=0.0, box=(0, 0, NEAR, NEAR), whole=True)
# The pause button of a level and the buttons of its panels, which show over any level, and
# the settings, reached from the menu: kept with the menu's, which every screen holds (home too,
# above, for the pause panel). Last in the table, so that every older sprite keeps its number,
# which the state hash holds.
add(MENU, "spr_boton_pausa", 96, 96, draw_btn_pause, shape="disc", inset=0.02)
add(MENU, "spr_boton_reanudar", 150, 150, draw_btn_play, shape="disc", inset=0.02)
add(MENU, "spr_boton_ajustes", 96, 96, draw_btn_settings, shape="disc", inset=0.02)
add(MENU, "spr_boton_volumen", 96, 96, draw_btn_volume, frames=2, shape="disc", inset=0.02)
add(MENU, "spr_boton_destellos", 96, 96, draw_btn_flashing, frames=2, shape="disc", inset=0.02)
add(MENU, "spr_boton_volver", 96, 96, draw_btn_back, shape="disc", inset=0.02)

# Plane select's own copies of the skill icons of the twelve planes it offers, and of the life and
# fire rate icons of its upgrades: drawn as the level's are, so that their pixels are the same,
# they spare the screen the level's atlas, which it would otherwise hold only for them. Last, as
# above, so that every older sprite keeps its number.
PLANE_SELECT_ICONS = [*list(BOX_ICONS)[:12], "spr_PowerUps_14_VIDA", "spr_PowerUps_15_velocidad"]


def plane_select_icon(name):
    """spr_PowerUps_01_monedas is drawn on plane select as spr_seleccion_avion_PowerUps_01_monedas."""
    return name.replace("spr_", "spr_seleccion_avion_", 1)


for name in PLANE_SELECT_ICONS:
    icon = copy.copy(next(s for s in SPRITES if s.name == name))
    icon.atlas, icon.name = PLANE_SELECT, plane_select_icon(name)
    SPRITES.append(icon)
