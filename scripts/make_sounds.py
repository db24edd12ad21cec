#!/usr/bin/env python3
"""Synthesises the game's sounds into content/sounds/<clip>.wav, one for each clip name the
content uses (AudioSource clips, the vehicles' engine clips, the horn, siren and voice lists).

Our own sounds, made from sine waves, noise and envelopes: run it again after changing a recipe
here; the WAV files are kept in the repository. Standard library only (wave, struct, math).
Loops (engines, rotors, music) are a whole number of their cycles long, so they loop without a
click. A clip name with no recipe gets a plain chime and is listed, so a new name is noticed.
"""
import glob
import json
import math
import os
import random
import struct
import wave

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'content')
OUT = os.path.join(ROOT, 'sounds')
RATE = 22050
LIST_FIELDS = ('SirenPoliceEx', 'HornPolice', 'femaleSsound')


def names_in_content():
    names = set()

    def walk(o):
        if isinstance(o, dict):
            for k, v in o.items():
                if k in ('clip', 'engine_clip') and isinstance(v, str) and v:
                    names.add(v)
                elif k in LIST_FIELDS and isinstance(v, list):
                    names.update(x for x in v if isinstance(x, str) and x)
                walk(v)
        elif isinstance(o, list):
            for x in o:
                walk(x)
    for f in glob.glob(os.path.join(ROOT, '**', '*.json'), recursive=True):
        if os.sep + 'fixtures' + os.sep in f:
            continue
        with open(f) as fh:
            walk(json.load(fh))
    return names


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    k = 0.85 / peak if peak > 0.85 else 1.0
    with wave.open(os.path.join(OUT, name + '.wav'), 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b''.join(struct.pack('<h', int(max(-1, min(1, s * k)) * 32767)) for s in samples))


def n(seconds):
    return int(seconds * RATE)


def env(i, total, attack=0.01, release=0.1):
    t = i / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, (total - i) / RATE / release) if release > 0 else 1.0
    return max(0.0, min(a, r))


def tone(freq, seconds, shape='sine', volume=1.0, attack=0.01, release=0.1):
    total = n(seconds)
    out = []
    for i in range(total):
        ph = 2 * math.pi * freq * i / RATE
        if shape == 'sine':
            v = math.sin(ph)
        elif shape == 'square':
            v = 0.6 * (1 if math.sin(ph) >= 0 else -1) + 0.4 * math.sin(ph)
        else:  # 'bell': partials that fade
            t = i / RATE
            v = math.sin(ph) + 0.5 * math.sin(2.76 * ph) * math.exp(-6 * t) + 0.25 * math.sin(5.4 * ph) * math.exp(-9 * t)
        out.append(v * volume * env(i, total, attack, release))
    return out


def mix(*parts):
    total = max(len(p) for p in parts)
    out = [0.0] * total
    for p in parts:
        for i, v in enumerate(p):
            out[i] += v
    return out


def seq(*parts):
    out = []
    for p in parts:
        out += p
    return out


def silence(seconds):
    return [0.0] * n(seconds)


def noise(seconds, volume=1.0, seed=1, smooth=0.0):
    rnd = random.Random(seed)
    out, last = [], 0.0
    for _ in range(n(seconds)):
        v = rnd.uniform(-1, 1)
        last = smooth * last + (1 - smooth) * v
        out.append(last * volume)
    return out


def engine(base, seconds, roughness):
    # A whole number of the base's cycles, harmonics and a firing pulse, looped.
    cycles = round(base * seconds)
    total = int(cycles * RATE / base)
    rnd = random.Random(7)
    grit = [rnd.uniform(-1, 1) for _ in range(64)]
    out = []
    for i in range(total):
        ph = 2 * math.pi * base * i / RATE
        v = math.sin(ph) + 0.6 * math.sin(2 * ph + 0.3) + 0.35 * math.sin(3 * ph + 1.1) + 0.2 * math.sin(4 * ph)
        pulse = max(0.0, math.sin(ph * 2)) ** 6
        v += roughness * pulse * grit[(i * 64 * int(base) // RATE) % 64]
        out.append(v * 0.5)
    return out


def siren(low, high, period, seconds):
    out, ph = [], 0.0
    for i in range(n(seconds)):
        t = i / RATE
        f = low + (high - low) * (0.5 - 0.5 * math.cos(2 * math.pi * t / period))
        ph += 2 * math.pi * f / RATE
        out.append(0.7 * math.sin(ph) + 0.3 * math.sin(3 * ph))
    return out


def notes(melody, beat, shape='bell', volume=0.6):
    out = []
    for f, beats in melody:
        out += tone(f, beat * beats, shape, volume, 0.01, beat * beats * 0.6) if f else silence(beat * beats)
    return out


A4 = 440.0


def hz(semitones):
    return A4 * 2 ** (semitones / 12)


def recipes():
    r = {}
    r['click'] = lambda: mix(tone(1800, 0.03, 'sine', 0.8, 0.001, 0.02), noise(0.02, 0.3, 3))
    r['small click'] = lambda: tone(2400, 0.02, 'sine', 0.6, 0.001, 0.015)
    r['pickup_coin'] = lambda: seq(tone(988, 0.08, 'bell', 0.7, 0.002, 0.05), tone(1319, 0.25, 'bell', 0.7, 0.002, 0.2))
    r['pickup_star'] = lambda: seq(*[tone(hz(k), 0.07, 'bell', 0.6, 0.002, 0.05) for k in (7, 11, 14, 19)], tone(hz(23), 0.3, 'bell', 0.6))
    r['pickup_heart'] = lambda: seq(tone(hz(3), 0.12, 'sine', 0.6), tone(hz(10), 0.3, 'sine', 0.6))
    r['coins_fly'] = lambda: seq(*[tone(hz(12 + k), 0.05, 'bell', 0.5, 0.002, 0.04) for k in (0, 4, 7, 12, 16, 19, 24)], tone(hz(36), 0.35, 'bell', 0.5))
    horn = lambda a, b, s: mix(tone(a, s, 'square', 0.5, 0.02, 0.08), tone(b, s, 'square', 0.4, 0.02, 0.08))
    r['horn'] = lambda: horn(392, 494, 0.6)
    r['police_horn_1'] = lambda: horn(330, 415, 0.5)
    r['police_horn_2'] = lambda: seq(horn(330, 415, 0.25), silence(0.08), horn(330, 415, 0.4))
    r['police_siren_1'] = lambda: siren(650, 1300, 2.0, 4.0)
    r['police_siren_2'] = lambda: siren(700, 1100, 0.5, 4.0)
    r['police_siren_3'] = lambda: seq(*[tone(f, 0.5, 'sine', 0.7, 0.01, 0.02) for f in (960, 770) * 4])
    r['truck_engine'] = lambda: engine(42, 1.0, 0.8)
    r['car_engine'] = lambda: engine(64, 1.0, 0.4)
    r['crane_motor'] = lambda: mix(engine(50, 1.0, 0.2), tone(400, 1.0, 'sine', 0.15, 0, 0))
    r['helicopter_rotor'] = lambda: [v * (0.25 + 0.75 * max(0.0, math.sin(2 * math.pi * 6 * i / RATE)) ** 3)
                                     for i, v in enumerate(noise(1.0, 1.0, 5, 0.7))]
    r['ship_door'] = lambda: mix(tone(70, 1.2, 'square', 0.4, 0.05, 0.4), noise(1.2, 0.3, 9, 0.9))
    r['yard_ambience'] = lambda: mix(noise(4.0, 0.4, 11, 0.97), tone(110, 4.0, 'sine', 0.05, 0.5, 0.5))
    r['menu ambience'] = lambda: mix(tone(hz(-21), 4.0, 'sine', 0.2, 1.0, 1.0), tone(hz(-14), 4.0, 'sine', 0.15, 1.0, 1.0),
                                     noise(4.0, 0.1, 13, 0.98))
    melody = [(hz(3), 1), (hz(7), 1), (hz(10), 1), (hz(7), 1), (hz(5), 1), (hz(8), 1), (hz(12), 2),
              (hz(3), 1), (hz(7), 1), (hz(10), 1), (hz(15), 1), (hz(14), 2), (hz(10), 2)]
    bass = [(hz(-21), 4), (hz(-16), 4), (hz(-21), 4), (hz(-14), 4)]
    r['menu music'] = lambda: mix(notes(melody, 0.25, 'bell', 0.5), notes(bass, 0.25, 'sine', 0.35))
    r['voice_awesome'] = lambda: notes([(hz(7), 1), (hz(12), 1), (hz(19), 3)], 0.12)
    r['voice_great'] = lambda: notes([(hz(4), 1), (hz(11), 3)], 0.14)
    r['voice_well_done'] = lambda: notes([(hz(0), 1), (hz(4), 1), (hz(7), 1), (hz(12), 3)], 0.1)
    return r


def main():
    os.makedirs(OUT, exist_ok=True)
    r = recipes()
    for name in sorted(names_in_content() | set(r)):
        if name not in r:
            print('no recipe for "%s": a plain chime' % name)
        samples = r[name]() if name in r else tone(880, 0.3, 'bell', 0.6)
        write(name, samples)
        print('content/sounds/%s.wav %.2f s' % (name, len(samples) / RATE))


if __name__ == '__main__':
    main()
