#!/usr/bin/env python3
"""Synthesises every sound of the town into content/audio (OGG Vorbis, mono, 22050 Hz)
and writes content/audio/manifest.json.

Tones and noises come from sox, spoken words from espeak-ng. Both are Debian packages;
they are installed here when missing (the game's build never needs them).

Usage: tools/audio/make_audio.py
"""

import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "content", "audio")
RATE = 22050
PEAK_DB = -3


def ensure_tools():
    need = [p for p, exe in (("sox", "sox"), ("libsox-fmt-base", None), ("espeak-ng", "espeak-ng"))
            if (exe and not shutil.which(exe)) or (not exe and not _has_pkg(p))]
    if not need:
        return
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    env = dict(os.environ, DEBIAN_FRONTEND="noninteractive")
    subprocess.run(sudo + ["apt-get", "update", "-qq"], check=True, env=env)
    subprocess.run(sudo + ["apt-get", "install", "-y", "-qq", "--no-install-recommends"] + need, check=True, env=env)


def _has_pkg(name):
    r = subprocess.run(["dpkg-query", "-W", "-f=${Status}", name], capture_output=True, text=True)
    return "install ok installed" in r.stdout


EFFECTS = {"tremolo", "fade", "lowpass", "highpass", "bandpass", "vol", "trim", "pitch", "gain"}


class Maker:
    def __init__(self, tmp):
        self.tmp = tmp
        self.n = 0

    def _file(self):
        self.n += 1
        return os.path.join(self.tmp, f"p{self.n}.wav")

    def synth(self, args):
        """One sox synth part: 'synth 0.2 sine 440 fade 0 0.2 0.1' (effects may follow)."""
        out = self._file()
        tokens = args.split()
        # headroom before the filters, so nothing clips on the way; loudness is set at the end
        cut = next((i for i, t in enumerate(tokens) if t in EFFECTS), len(tokens))
        tokens = tokens[:cut] + ["gain", "-10"] + tokens[cut:]
        subprocess.run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", out] + tokens,
                       check=True)
        return out

    def silence(self, dur):
        return self.synth(f"trim 0 {dur}")

    def say(self, text, pitch=60, speed=150, voice="en-us", fx=""):
        raw = self._file()
        subprocess.run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", raw, text], check=True)
        out = self._file()
        subprocess.run(["sox", "-R", raw, "-r", str(RATE), "-c", "1", "-e", "floating-point", "-b", "32", out] + fx.split()
                       + ["silence", "1", "0.01", "0.5%", "reverse", "silence", "1", "0.01", "0.5%", "reverse"],
                       check=True)
        return out

    def seq(self, *parts):
        out = self._file()
        subprocess.run(["sox"] + [self._part(p) for p in parts] + [out], check=True)
        return out

    def mix(self, *parts):
        out = self._file()
        subprocess.run(["sox", "-m"] + [self._part(p) for p in parts] + [out], check=True)
        return out

    def repeat(self, part, times, gap=0.0):
        items = []
        for i in range(times):
            items.append(part)
            if gap and i + 1 < times:
                items.append(self.silence(gap))
        return self.seq(*items)

    def _part(self, p):
        return p if p.endswith(".wav") else self.synth(p)


def note(name):
    """Frequency of a note such as C4, F#5."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0, "A#": 1, "B": 2}
    n, octv = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[n] + 12 * (octv - 4)) / 12)


def build(m):
    """Every clip: (group, name, wav, serves, index)."""
    clips = []

    def add(group, name, wav, serves=None, index=None):
        clips.append((group, name, wav, serves, index))

    s = m.synth
    # Object sounds, named as the sound manager's clip fields, with their play index.
    objects = [
        ("TelePhone", 1, lambda: m.repeat(m.mix("synth 0.45 sine 440 tremolo 22 90 fade 0.01 0.45 0.05",
                                                "synth 0.45 sine 480 tremolo 22 90 fade 0.01 0.45 0.05"), 2, 0.18)),
        ("Lamp", 2, lambda: m.seq("synth 0.03 square 1600 fade 0 0.03 0.02", m.silence(0.05), "synth 0.03 square 1200 fade 0 0.03 0.02")),
        ("printer", 3, lambda: m.mix("synth 1.4 brownnoise tremolo 14 85 highpass 300 fade 0.05 1.4 0.2",
                                     "synth 1.4 square 70 lowpass 400 tremolo 7 60 fade 0.05 1.4 0.2 vol 0.3")),
        ("CoconutFalling", 4, lambda: m.seq("synth 0.45 sine 900:220 fade 0 0.45 0.05 vol 0.6",
                                            "synth 0.25 brownnoise lowpass 250 fade 0 0.25 0.22")),
        ("CoffeePour", 5, lambda: s("synth 1.6 pinknoise lowpass 1400 highpass 200 tremolo 7 35 fade 0.1 1.6 0.4")),
        ("SandInBucket", 6, lambda: s("synth 0.9 pinknoise bandpass 3500 1500 tremolo 11 50 fade 0.05 0.9 0.3")),
        ("SandOutFromBucket", 7, lambda: s("synth 0.8 brownnoise highpass 600 tremolo 5 40 fade 0.2 0.8 0.3")),
        ("BeachCrap", 8, lambda: m.repeat("synth 0.02 square 2600 fade 0 0.02 0.015", 6, 0.07)),
        ("flush", 9, lambda: s("synth 1.9 pinknoise lowpass 1000 tremolo 3 40 fade q 0.25 1.9 0.9")),
        ("Cabin", 10, lambda: m.seq("synth 0.5 sawtooth 190:120 lowpass 900 tremolo 26 55 fade 0.02 0.5 0.1 vol 0.5",
                                    "synth 0.15 sine 110:60 fade 0 0.15 0.12")),
        ("Ball1", 11, lambda: s("synth 0.16 sine 210:80 fade 0 0.16 0.1")),
        ("Ball2", 12, lambda: m.seq("synth 0.13 sine 320:120 fade 0 0.13 0.09", m.silence(0.1), "synth 0.1 sine 300:120 fade 0 0.1 0.08 vol 0.6")),
        ("Curtain", 13, lambda: s("synth 0.55 whitenoise bandpass 2800 1800 fade h 0.12 0.55 0.3")),
        ("Eat", 14, lambda: m.repeat("synth 0.08 whitenoise bandpass 2400 1600 fade 0 0.08 0.06", 2, 0.08)),
        ("Drink", 15, lambda: m.repeat("synth 0.12 sine 280:520 fade 0 0.12 0.08", 3, 0.14)),
        ("Door", 16, lambda: m.mix("synth 0.14 sine 120:55 fade 0 0.14 0.12", "synth 0.26 brownnoise lowpass 320 fade 0 0.26 0.22")),
        ("Octopus", 17, lambda: s("synth 0.5 sine 320:140 tremolo 12 60 fade 0 0.5 0.2")),
        ("Umberallah", 18, lambda: m.seq("synth 0.35 pinknoise bandpass 1200 800 fade h 0.05 0.35 0.2", "synth 0.06 sine 700 fade 0 0.06 0.05")),
        ("EgyptAnimal", 19, lambda: s("synth 0.7 sawtooth 115:85 tremolo 17 70 lowpass 700 fade 0.05 0.7 0.25")),
        ("VacumeCleaner", 20, lambda: m.mix("synth 1.8 brownnoise highpass 200 fade 0.3 1.8 0.4",
                                            "synth 1.8 sawtooth 125 lowpass 900 fade 0.3 1.8 0.4 vol 0.35")),
        ("Token", 21, lambda: m.seq("synth 0.07 sine 1318 fade 0 0.07 0.01", "synth 0.35 sine 1760 fade 0 0.35 0.3")),
        ("SelectItem", 22, lambda: s("synth 0.12 sine 600:1250 fade 0 0.12 0.08")),
        ("paintingSound", 23, lambda: m.repeat("synth 0.3 pinknoise bandpass 2200 1200 fade h 0.08 0.3 0.12", 3, 0.05)),
        ("TissueOut", 24, lambda: s("synth 0.3 whitenoise highpass 1800 tremolo 38 80 fade 0 0.3 0.1")),
        ("TvClicked", 25, lambda: m.seq("synth 0.03 square 1500 fade 0 0.03 0.02", "synth 0.4 sine 15000:9000 vol 0.15 fade 0 0.4 0.3")),
        ("Horse", 26, lambda: m.seq("synth 0.7 sawtooth 900:480 tremolo 9 60 lowpass 2400 fade 0.04 0.7 0.3 vol 0.6",
                                    m.repeat("synth 0.05 sine 300:150 fade 0 0.05 0.04", 4, 0.09))),
        ("trainHorn", 27, lambda: m.mix("synth 0.9 sawtooth 311 lowpass 1800 fade 0.05 0.9 0.2",
                                        "synth 0.9 sawtooth 370 lowpass 1800 fade 0.05 0.9 0.2",
                                        "synth 0.9 sawtooth 466 lowpass 1800 fade 0.05 0.9 0.2")),
        ("Ouch", 28, lambda: m.say("Ouch!", pitch=80, speed=160)),
        ("Toy", 29, lambda: m.seq("synth 0.14 sine 1100:1800 fade 0 0.14 0.04", "synth 0.14 sine 1800:1100 fade 0 0.14 0.06")),
        ("ToyFrog", 30, lambda: m.repeat("synth 0.14 square 180 tremolo 45 90 lowpass 1200 fade 0 0.14 0.05", 2, 0.08)),
        ("WaterDropSound", 31, lambda: s("synth 0.1 sine 600:1700 fade 0 0.1 0.07")),
        ("BedToys", 32, lambda: m.seq(*[f"synth 0.22 pluck {note(n):.1f} fade 0 0.22 0.15" for n in ("C6", "E6", "G6", "C7")])),
        ("Celebration", 33, lambda: m.mix(m.seq(*[f"synth 0.16 triangle {note(n):.1f} fade 0 0.16 0.04" for n in ("C5", "E5", "G5")],
                                                "synth 0.6 triangle %.1f fade 0 0.6 0.4" % note("C6")),
                                          "synth 1.08 whitenoise highpass 6000 tremolo 20 90 vol 0.15 fade 0.3 1.08 0.5")),
        ("LiftDoor", 34, lambda: m.seq(m.mix("synth 0.6 sine 1046 fade 0 0.6 0.55", "synth 0.6 sine 1318 fade 0 0.6 0.55 vol 0.6"),
                                       "synth 0.5 pinknoise bandpass 900 600 fade h 0.1 0.5 0.3 vol 0.6")),
        ("CampOpening", 35, lambda: s("synth 0.7 whitenoise highpass 1500 tremolo 60 90 fade 0.02 0.7 0.1")),
        ("AirPump", 36, lambda: m.repeat("synth 0.28 whitenoise highpass 2500 fade 0.02 0.28 0.2", 3, 0.12)),
        ("FishingRod", 37, lambda: s("synth 0.9 square 34 highpass 1800 fade 0 0.9 0.2 vol 0.7")),
        ("EggCrack", 38, lambda: m.seq("synth 0.04 whitenoise highpass 2000 fade 0 0.04 0.03", m.silence(0.06),
                                       "synth 0.05 whitenoise highpass 1600 fade 0 0.05 0.04")),
        ("EggBroken", 39, lambda: m.seq("synth 0.05 whitenoise highpass 1800 fade 0 0.05 0.04",
                                        "synth 0.3 brownnoise lowpass 700 fade 0 0.3 0.25")),
        ("WallBell", 40, lambda: m.seq("synth 0.5 sine 659 fade 0 0.5 0.45", "synth 0.8 sine 523 fade 0 0.8 0.7")),
        ("PhotoClick", 41, lambda: m.seq("synth 0.03 whitenoise fade 0 0.03 0.02", m.silence(0.06), "synth 0.05 whitenoise lowpass 3000 fade 0 0.05 0.04")),
        ("CashMachineBtn", 42, lambda: s("synth 0.09 sine 1000 fade 0 0.09 0.02")),
        ("MachineSound", 43, lambda: s("synth 0.9 sawtooth 200 tremolo 30 60 lowpass 1200 fade 0.05 0.9 0.2")),
        ("noCash", 44, lambda: m.say("No cash.", pitch=55)),
        ("noCashAvailable", 45, lambda: m.say("No cash available.", pitch=55)),
        ("takeYourCash", 46, lambda: m.say("Take your cash!", pitch=60)),
        ("OvenMachine", 47, lambda: m.seq(m.mix("synth 1.2 sine 100 fade 0.1 1.2 0.2 vol 0.5", "synth 1.2 brownnoise highpass 400 fade 0.1 1.2 0.2 vol 0.4"),
                                          "synth 0.4 sine 1568 fade 0 0.4 0.35")),
        ("OvenBtn", 48, lambda: m.seq("synth 0.03 square 1400 fade 0 0.03 0.02", "synth 0.12 sine 880 fade 0 0.12 0.05")),
    ]
    for name, idx, fn in objects:
        add("objects", name, fn(), name, idx)

    for i, (a, b) in enumerate(((500, 900), (700, 1100), (420, 760), (880, 1300)), 1):
        add("clicks", f"Click{i}", s(f"synth 0.07 sine {a}:{b} fade 0 0.07 0.05"), "clickSound", i - 1)
    for i, n in enumerate(("C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"), 1):
        add("piano", f"Piano{i}", m.mix(f"synth 1.0 pluck {note(n):.1f} fade 0 1.0 0.6",
                                        f"synth 1.0 sine {note(n):.1f} fade 0 1.0 0.9 vol 0.3"), "PianoClickes", i - 1)
    words = ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"]
    for i, w in enumerate(words, 1):
        add("numbers", f"Number{i}", m.say(w.capitalize() + "!", pitch=65, speed=140), "Numbers", i - 1)
    for i in range(26):
        ch = chr(ord("A") + i)
        add("letters", f"Letter{ch}", m.say(ch, pitch=65, speed=130), "Abc", i)
    for i, w in enumerate(("goo goo", "ga ga", "ba ba ba", "ooh"), 1):
        add("baby", f"Baby{i}", m.say(w, pitch=99, speed=120, fx="pitch 500"), "BabySounds", i - 1)
    for i, (w, p) in enumerate((("hee hee hee", 99), ("ha ha ha", 80), ("hi hi hi hi", 95)), 1):
        add("laughs", f"Laugh{i}", m.say(w, pitch=p, speed=190, fx="pitch 300"), "BabyLaughing", i - 1)
    for i, (f0, f1) in enumerate(((90, 50), (120, 60), (70, 45)), 1):
        add("dragons", f"Roar{i}", m.mix(f"synth 1.2 sawtooth {f0}:{f1} tremolo 23 70 lowpass 900 fade 0.1 1.2 0.5",
                                         "synth 1.2 brownnoise lowpass 600 fade 0.1 1.2 0.6 vol 0.8"), "DragonsRoar", i - 1)
    sparkle_sets = (("C6", "E6", "G6", "C7", "E7"), ("G6", "E6", "C7", "G7"), ("E6", "G6", "B6", "E7", "G7", "B7"))
    for i, notes in enumerate(sparkle_sets, 1):
        add("sparkles", f"Sparkle{i}", m.seq(*[f"synth 0.08 sine {note(n):.1f} fade 0 0.08 0.06" for n in notes]),
            "particleSounds", i - 1)
    robots = (("A5", "E5", "A5", "C6"), ("C5", "C5", "G5"), ("E6", "C6", "E6", "C6", "G5"))
    for i, notes in enumerate(robots, 1):
        add("robots", f"Robot{i}", m.seq(*[f"synth 0.1 square {note(n):.1f} lowpass 2500 fade 0 0.1 0.02" for n in notes]),
            "Robot", i - 1)
    birds = (lambda: m.repeat("synth 0.07 sine 2600:4200 fade 0 0.07 0.03", 3, 0.06),
             lambda: m.seq("synth 0.18 sine 3000:2200 fade 0 0.18 0.05", m.silence(0.08), "synth 0.18 sine 3000:2200 fade 0 0.18 0.05"),
             lambda: m.repeat("synth 0.05 sine 3800:3200 fade 0 0.05 0.02", 5, 0.03),
             lambda: m.seq("synth 0.12 sine 2000:3500 fade 0 0.12 0.03", "synth 0.3 sine 3500:2500 tremolo 30 50 fade 0 0.3 0.1"))
    for i, fn in enumerate(birds, 1):
        add("birds", f"Bird{i}", fn(), "Bird", i - 1)

    add("loops", "WaterRunning", m.mix("synth 2.0 pinknoise highpass 400 lowpass 5000 tremolo 9 25",
                                       "synth 2.0 whitenoise bandpass 3000 2000 vol 0.3"))
    add("loops", "JuicerMotor", m.mix("synth 2.0 sawtooth 150 lowpass 1200 tremolo 40 20", "synth 2.0 brownnoise highpass 300 vol 0.5"))
    # the cafeteria's murmur: a soft room hum, voices far off and a cup now and then; whole cycles, so it loops
    add("loops", "CafeteriaAmbience", m.mix(
        "synth 4.0 brownnoise lowpass 500 tremolo 0.5 30 vol 0.6",
        "synth 4.0 pinknoise bandpass 700 500 tremolo 3 45 vol 0.25",
        m.seq(m.silence(1.0), "synth 0.08 sine 2800 fade 0 0.08 0.07 vol 0.3", m.silence(1.6),
              "synth 0.08 sine 3300 fade 0 0.08 0.07 vol 0.25", m.silence(1.24))))
    add("loops", "TrainRunning", m.mix("synth 2.4 brownnoise lowpass 900 tremolo 3.33 90",
                                       "synth 2.4 square 3.33 lowpass 200 vol 0.3"))
    # The eating room: its own quiet sound, the stove's fire, and the radio's tunes.
    add("loops", "EatingRoomAmbience", m.mix("synth 4.0 brownnoise lowpass 500 tremolo 0.5 30 vol 0.5",
                                             m.repeat("synth 0.04 sine 1800 fade 0 0.04 0.03 vol 0.12", 4, 0.96)))
    add("loops", "FireCrackle", m.mix("synth 2.0 brownnoise lowpass 700 tremolo 1.5 40 vol 0.6",
                                      m.repeat(m.seq("synth 0.02 whitenoise highpass 2500 fade 0 0.02 0.015",
                                                     m.silence(0.11), "synth 0.015 whitenoise highpass 3200 fade 0 0.015 0.01",
                                                     m.silence(0.23)), 5, 0.0)))
    add("effects", "CarHorn", m.mix("synth 0.5 square 400 lowpass 1800 fade 0.02 0.5 0.05",
                                    "synth 0.5 square 500 lowpass 1800 fade 0.02 0.5 0.05"))
    add("effects", "WaterSplash", m.mix("synth 0.5 pinknoise bandpass 1800 1400 fade 0 0.5 0.4",
                                        "synth 0.12 sine 500:160 fade 0 0.12 0.1 vol 0.6"))
    add("effects", "ChestOpen", m.seq("synth 0.25 sawtooth 160:260 lowpass 900 fade 0.02 0.25 0.08 vol 0.6",
                                      *[f"synth 0.09 sine {note(n):.1f} fade 0 0.09 0.07" for n in ("C6", "E6", "G6", "C7")]))
    add("effects", "Bounce", m.seq("synth 0.12 sine 180:520 fade 0 0.12 0.03", "synth 0.16 sine 520:260 fade 0 0.16 0.12"))
    add("effects", "Flutter", m.mix("synth 1.6 pinknoise bandpass 1800 1200 tremolo 18 95 fade 0.1 1.6 0.4 vol 0.7",
                                    "synth 1.6 sine 2400:2800 tremolo 18 80 fade 0.1 1.6 0.4 vol 0.2"))
    add("effects", "Thunder", m.mix("synth 1.4 brownnoise lowpass 300 tremolo 6 60 fade 0.02 1.4 1.0",
                                    "synth 0.25 whitenoise highpass 1500 fade 0 0.25 0.2 vol 0.5"))
    add("voice", "Welcome", m.say("Welcome to Nookville!", pitch=70, speed=140))

    def tune(melody, bass, step):
        mel = m.seq(*[(f"synth {step} pluck {note(n):.1f} fade 0 {step} {step * 0.6:.2f}" if n != "-" else m.silence(step))
                      for n in melody])
        bas = m.seq(*[f"synth {step * 4} triangle {note(n):.1f} fade 0.01 {step * 4} {step:.2f} vol 0.45" for n in bass])
        return m.mix(mel, bas)

    add("music", "TuneMeadow", tune(
        ["C5", "E5", "G5", "E5", "F5", "A5", "G5", "-", "E5", "G5", "C6", "G5", "A5", "G5", "E5", "-",
         "D5", "F5", "A5", "F5", "G5", "B5", "G5", "-", "E5", "D5", "C5", "E5", "D5", "B4", "C5", "-"],
        ["C3", "F3", "C3", "G3", "D3", "G3", "C3", "C3"], 0.25))
    add("music", "TuneBubbles", tune(
        ["G4", "C5", "E5", "C5", "G4", "C5", "E5", "G5", "A4", "D5", "F5", "D5", "A4", "D5", "F5", "A5",
         "G4", "B4", "D5", "B4", "G4", "B4", "D5", "G5", "E5", "D5", "C5", "D5", "E5", "-", "C5", "-"],
        ["C3", "D3", "G2", "C3"], 0.3))
    add("music", "RadioTune1", tune(
        ["E5", "G5", "A5", "G5", "E5", "C5", "D5", "-", "E5", "G5", "A5", "C6", "B5", "G5", "A5", "-"],
        ["C3", "A2", "F2", "G2"], 0.22))
    add("music", "RadioTune2", tune(
        ["A4", "C5", "E5", "A5", "G5", "E5", "F5", "-", "D5", "F5", "A5", "F5", "E5", "C5", "E5", "-"],
        ["A2", "F2", "D3", "E3"], 0.26))
    add("music", "RadioTune3", tune(
        ["G5", "G5", "E5", "C5", "D5", "E5", "C5", "-", "A5", "G5", "E5", "G5", "F5", "D5", "C5", "-"],
        ["C3", "G2", "F2", "C3"], 0.2))
    return clips


def encode(wav, dest):
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    subprocess.run(["sox", "-R", "-G", wav, "-r", str(RATE), "-c", "1", "-C", "1", dest, "gain", "-n", str(PEAK_DB)], check=True)
    d = subprocess.run(["soxi", "-D", dest], capture_output=True, text=True, check=True).stdout.strip()
    return round(float(d), 3)


def main():
    ensure_tools()
    if os.path.isdir(OUT):
        for dirpath, _, files in os.walk(OUT):
            for fn in files:
                if fn.endswith(".ogg"):
                    os.remove(os.path.join(dirpath, fn))
    with tempfile.TemporaryDirectory() as tmp:
        m = Maker(tmp)
        entries = []
        for group, name, wav, serves, index in build(m):
            rel = f"{group}/{name}.ogg"
            e = {"name": name, "file": rel, "group": group, "duration": encode(wav, os.path.join(OUT, rel))}
            if serves:
                e["serves"] = serves
                if group == "objects":
                    e["objectIndex"] = index
                else:
                    e["listIndex"] = index
            entries.append(e)
    manifest = {"about": "Every clip of the game: mono OGG Vorbis, 22050 Hz, peaks normalised to -3 dBFS. "
                         "'serves' names the sound manager's clip field or clip list; objectIndex is the play index "
                         "of an object sound, listIndex the position in its list.",
                "clips": entries}
    with open(os.path.join(OUT, "manifest.json"), "w") as fh:
        json.dump(manifest, fh, indent=1)
        fh.write("\n")
    total = sum(os.path.getsize(os.path.join(OUT, e["file"])) for e in entries)
    print(f"audio: {len(entries)} clips, {total / 1024:.0f} KiB")


if __name__ == "__main__":
    sys.exit(main())
