#!/usr/bin/env python3
"""Synthesises the game's sound effects into assets/sounds/ (16-bit mono 44.1 kHz WAV).

Pure standard library and a fixed random seed, so every run writes the same files:
    python3 tools/gen_sounds.py

Every effect is normalised to a peak of -6 dBFS: explosions overlap a lot (a destroyed craft
makes a new one every frame), and the headroom keeps the mix from clipping early.
"""

import math
import os
import random
import struct
import wave

RATE = 44100
PEAK = 10 ** (-6 / 20)  # -6 dBFS
OUT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "sounds"))


def env_adsr(t, dur, attack=0.005, release=None, curve=1.0):
    """Short attack, then a decay to silence at dur (power curve)."""
    if t < attack:
        return t / attack
    rest = max(dur - attack, 1e-9)
    x = min(max((t - attack) / rest, 0.0), 1.0)
    return (1.0 - x) ** curve


def square(phase, duty=0.5):
    return 1.0 if (phase % 1.0) < duty else -1.0


def triangle(phase):
    p = phase % 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


class Noise:
    """Sample-and-hold noise with a given hold frequency, low-passed once."""

    def __init__(self, rng):
        self.rng = rng
        self.value = 0.0
        self.acc = 0.0
        self.lp = 0.0

    def next(self, hold_hz, lp=0.5):
        self.acc += hold_hz / RATE
        if self.acc >= 1.0:
            self.acc -= int(self.acc)
            self.value = self.rng.uniform(-1.0, 1.0)
        self.lp += lp * (self.value - self.lp)
        return self.lp


def normalise(samples, peak=PEAK):
    top = max(abs(s) for s in samples) or 1.0
    return [s * peak / top for s in samples]


def fade_edges(samples, ms=3):
    n = int(RATE * ms / 1000)
    for i in range(min(n, len(samples))):
        g = i / n
        samples[i] *= g
        samples[-1 - i] *= g
    return samples


def write(name, samples):
    path = os.path.join(OUT, name)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1, min(1, s)) * 32767))) for s in samples))
    print(f"{path}: {len(samples) / RATE:.2f} s")


def sound_caja():
    """Menu click: two quick square blips, a fifth apart."""
    dur, out, phase = 0.12, [], 0.0
    for i in range(int(RATE * dur)):
        t = i / RATE
        f = 880 if t < 0.05 else 1320
        phase += f / RATE
        out.append(square(phase, 0.25) * env_adsr(t, dur, 0.002, curve=1.5))
    return fade_edges(normalise(out))


def sound_explosion(rng):
    """Crunchy noise burst that falls in pitch, with a low thump under it."""
    dur, out, noise, phase = 0.6, [], Noise(rng), 0.0
    for i in range(int(RATE * dur)):
        t = i / RATE
        hold = 6000 * math.exp(-t * 6) + 300
        n = noise.next(hold, 0.6)
        phase += (90 * math.exp(-t * 5) + 35) / RATE
        thump = math.sin(2 * math.pi * phase) * math.exp(-t * 9)
        out.append((0.8 * n + 0.6 * thump) * env_adsr(t, dur, 0.003, curve=2.2))
    return fade_edges(normalise(out))


def sound_powerups():
    """Skill pickup and the play button: a rising arpeggio with a sweep on top."""
    notes = [523.25, 659.25, 783.99, 1046.5, 1318.5]
    step, out, phase = 0.07, [], 0.0
    dur = step * len(notes) + 0.15
    for i in range(int(RATE * dur)):
        t = i / RATE
        k = min(int(t / step), len(notes) - 1)
        f = notes[k] * (1 + 0.01 * math.sin(2 * math.pi * 30 * t))
        phase += f / RATE
        local = t - k * step
        g = math.exp(-local * 14) if k < len(notes) - 1 else math.exp(-local * 7)
        out.append((0.7 * square(phase, 0.5) + 0.3 * triangle(phase * 2)) * g)
    return fade_edges(normalise(out))


def sound_moneda():
    """Coin: the classic two-step chime (B5 then E6)."""
    dur, out, phase = 0.28, [], 0.0
    for i in range(int(RATE * dur)):
        t = i / RATE
        f = 987.77 if t < 0.06 else 1318.5
        phase += f / RATE
        g = 1.0 if t < 0.06 else math.exp(-(t - 0.06) * 12)
        out.append(square(phase, 0.5) * g * 0.8 + triangle(phase) * g * 0.2)
    return fade_edges(normalise(out))


def sound_lanzar_misil(rng):
    """Player shot: short falling zap with a little hiss. It plays several times a second,
    so it is kept short and is mixed 4 dB under the other effects."""
    dur, out, phase, noise = 0.1, [], 0.0, Noise(rng)
    for i in range(int(RATE * dur)):
        t = i / RATE
        f = 1600 * math.exp(-t * 22) + 220
        phase += f / RATE
        s = 0.75 * square(phase, 0.3) + 0.25 * noise.next(9000, 0.8)
        out.append(s * env_adsr(t, dur, 0.001, curve=1.3))
    return fade_edges(normalise(out, PEAK * 10 ** (-4 / 20)))


def sound_escudo():
    """Shield hum: a seamless 1.0 s loop. Every component runs a whole number of cycles in
    the loop (the base at 110 Hz, a 2 Hz wobble), so the last sample joins the first."""
    dur = 1.0
    n = int(RATE * dur)
    out = []
    for i in range(n):
        t = i / RATE
        wob = 0.5 + 0.5 * math.sin(2 * math.pi * 2 * t)
        s = (
            0.45 * math.sin(2 * math.pi * 110 * t)
            + 0.25 * math.sin(2 * math.pi * 220 * t + 3 * math.sin(2 * math.pi * 4 * t))
            + 0.18 * triangle(330 * t) * wob
            + 0.12 * math.sin(2 * math.pi * 880 * t) * (1 - wob)
        )
        out.append(s)
    return normalise(out, PEAK * 10 ** (-3 / 20))  # a bed under the action, no edge fades


def sound_rayo(rng):
    """Lightning strike: a bright crack followed by rumbling, crackling noise."""
    dur, out, noise, low = 0.75, [], Noise(rng), Noise(rng)
    for i in range(int(RATE * dur)):
        t = i / RATE
        crack = noise.next(20000, 0.95) * math.exp(-t * 30)
        crackle = noise.value * (1.0 if rng.random() < 0.02 else 0.0) * math.exp(-t * 4)
        rumble = low.next(180, 0.05) * 6 * env_adsr(t, dur, 0.02, curve=1.5)
        out.append(crack + 0.6 * crackle + 0.7 * rumble)
    return fade_edges(normalise(out))


def main():
    rng = random.Random(20240607)
    os.makedirs(OUT, exist_ok=True)
    write("sound_caja.wav", sound_caja())
    write("sound_explosion.wav", sound_explosion(rng))
    write("sound_PowerUps.wav", sound_powerups())
    write("sound_moneda.wav", sound_moneda())
    write("sound_lanzar_misil.wav", sound_lanzar_misil(rng))
    write("sound_escudo.wav", sound_escudo())
    write("sound_rayo.wav", sound_rayo(rng))


if __name__ == "__main__":
    main()
