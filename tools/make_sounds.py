#!/usr/bin/env python3
"""Synthesises every sound effect and piece of music of Pelkin 2.

The sounds are written as text under tools/sound/ (see tools/sound/README.md
for the format): instruments built from simple oscillators and envelopes,
and notes by name and length. This script reads them and writes

    assets/SE/<name>.wav    from tools/sound/se/<name>.txt   (mono, 16-bit, 44.1 kHz)
    assets/BGM/<name>.ogg   from tools/sound/bgm/<name>.txt  (stereo Ogg Vorbis, loops)

The music is rendered to a WAV first and encoded with oggenc (vorbis-tools)
with a fixed stream serial number, so running this again gives the same files.
Python 3 standard library only.

    python3 tools/make_sounds.py              # everything
    python3 tools/make_sounds.py coin field   # only these
    python3 tools/make_sounds.py --wav DIR    # also keep the music WAVs in DIR
"""

import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import zlib
from array import array
from fractions import Fraction
from itertools import repeat
from operator import add, mul

RATE = 44100
ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), '..'))
SOURCES = os.path.join(ROOT, 'tools', 'sound')
TWO_PI = 2.0 * math.pi
LOOP_FADE = 0.03   # seconds over which the music fades to silence at its loop point


class SoundError(Exception):
    pass


# ---------------------------------------------------------------- notes and lengths

NOTE_STEPS = {'C': 0, 'D': 2, 'E': 4, 'F': 5, 'G': 7, 'A': 9, 'B': 11}


def parse_pitch(text):
    """'C4', 'F#3', 'Bb5' -> MIDI note number (A4 = 69)."""
    m = re.fullmatch(r'([A-G])([#b]?)(-?\d)', text)
    if not m:
        raise SoundError("bad note name '%s' (for example C4, F#3, Bb5)" % text)
    step = NOTE_STEPS[m.group(1)] + {'': 0, '#': 1, 'b': -1}[m.group(2)]
    return step + 12 * (int(m.group(3)) + 1)


def midi_freq(midi):
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def parse_length(text, tempo):
    """A length in beats (quarter notes), as a Fraction.

    '4' quarter, '8' eighth, '2.' dotted half, '8t' eighth triplet,
    '2+8' a half tied to an eighth, '120ms' or '0.3s' a time."""
    total = Fraction(0)
    for part in text.split('+'):
        m = re.fullmatch(r'(\d+(?:\.\d+)?)(ms|s)', part)
        if m:
            seconds = Fraction(m.group(1)) / (1000 if m.group(2) == 'ms' else 1)
            total += seconds * tempo / 60
            continue
        m = re.fullmatch(r'(\d+)(\.*)(t?)', part)
        if not m or int(m.group(1)) == 0:
            raise SoundError("bad length '%s' (for example 4, 8., 16t, 2+8, 120ms)" % text)
        beats = Fraction(4, int(m.group(1)))
        add_part = beats
        for _ in m.group(2):
            add_part /= 2
            beats += add_part
        if m.group(3):
            beats = beats * 2 / 3
        total += beats
    return total


# ---------------------------------------------------------------- source files

INSTRUMENT_DEFAULTS = {
    'wave': ['square'],          # square [duty] | saw | triangle | sine | noise
    'env': [0.005, 0.1, 0.7, 0.05],  # attack s, decay time s, sustain level, release s
    'gate': [1.0],               # share of the note's length held before the release
    'vibrato': [0.0, 0.0, 0.0],  # rate Hz, depth semitones, delay s
    'tremolo': [0.0, 0.0],       # rate Hz, depth 0..1
    'pitchenv': [0.0, 0.0],      # start offset semitones, fall time s
    'lowpass': [0.0, 1],         # cut-off Hz (0 = none), poles 1..4
    'detune': [0.0],             # cents of a second, detuned oscillator (0 = none)
    'gain': [0.3],
    'pan': [0.0],                # -1 left .. 1 right
    'echo': None,                # delay (length), feedback, wet level, echo pan
    'pitch': None,               # fixed note for drum instruments
}


class Instrument:
    def __init__(self, name, params):
        self.name = name
        self.p = params

    def num(self, key, i=0):
        return float(self.p[key][i])


class Sound:
    def __init__(self, name, kind):
        self.name = name
        self.kind = kind
        self.tempo = Fraction(120)
        self.beats = 4
        self.peak = -3.0
        self.instruments = {}
        self.kits = {}
        self.sections = {}
        self.play = []
        self.loop_level = None   # music: how loud the piece still is just before its loop point, dB


def read_source(path, kind):
    name = os.path.splitext(os.path.basename(path))[0]
    snd = Sound(name, kind)
    block = None   # (what, name) of the block that indented lines belong to
    with open(path, encoding='utf-8') as f:
        lines = f.read().split('\n')
    for number, raw in enumerate(lines, 1):
        line = re.sub(r'(^|\s)#.*', '', raw).rstrip()   # '#' after a space: a comment; F#4 is a note
        if not line.strip():
            continue
        try:
            if line[0] in ' \t':
                if block is None:
                    raise SoundError('indented line outside a block')
                read_block_line(snd, block, line.strip())
                continue
            words = line.split()
            key = words[0]
            block = None
            if key == 'tempo':
                snd.tempo = Fraction(words[1])
            elif key == 'beats':
                snd.beats = int(words[1])
            elif key == 'peak':
                snd.peak = float(words[1])
            elif key == 'instrument':
                params = {k: (list(v) if v else v) for k, v in INSTRUMENT_DEFAULTS.items()}
                if len(words) == 4 and words[2] == 'like':
                    if words[3] not in snd.instruments:
                        raise SoundError("unknown instrument '%s'" % words[3])
                    params = {k: (list(v) if v else v) for k, v in snd.instruments[words[3]].p.items()}
                elif len(words) != 2:
                    raise SoundError("expected 'instrument NAME' or 'instrument NAME like OTHER'")
                snd.instruments[words[1]] = Instrument(words[1], params)
                block = ('instrument', words[1])
            elif key == 'kit':
                snd.kits[words[1]] = {'step': Fraction(1, 4), 'map': {}}
                block = ('kit', words[1])
            elif key == 'section':
                if words[1] in snd.sections:
                    raise SoundError("section '%s' is defined twice" % words[1])
                snd.sections[words[1]] = {}
                block = ('section', words[1])
            elif key == 'play':
                for w in words[1:]:
                    m = re.fullmatch(r'([\w\-]+)(?:\*(\d+))?', w)
                    if not m:
                        raise SoundError("bad play entry '%s'" % w)
                    snd.play += [m.group(1)] * int(m.group(2) or 1)
            else:
                raise SoundError("unknown keyword '%s'" % key)
        except SoundError as e:
            raise SoundError('%s:%d: %s' % (path, number, e))
        except (ValueError, IndexError) as e:
            raise SoundError('%s:%d: %s' % (path, number, e))
    return snd


def read_block_line(snd, block, text):
    what, name = block
    if what == 'instrument':
        words = text.split()
        if words[0] not in INSTRUMENT_DEFAULTS:
            raise SoundError("unknown instrument setting '%s'" % words[0])
        default = INSTRUMENT_DEFAULTS[words[0]] or []
        snd.instruments[name].p[words[0]] = words[1:] + list(default[len(words) - 1:])
    elif what == 'kit':
        kit = snd.kits[name]
        if text.startswith('step '):
            kit['step'] = parse_length(text.split()[1], snd.tempo)
            return
        m = re.fullmatch(r'(\S)\s*=\s*(.+)', text)
        if not m:
            raise SoundError("expected 'step LENGTH' or 'LETTER = instrument [note], ...'")
        hits = []
        for part in m.group(2).split(','):
            words = part.split()
            hits.append((words[0], parse_pitch(words[1]) if len(words) > 1 else None,
                         float(words[2]) if len(words) > 2 else 1.0))
        kit['map'][m.group(1)] = hits
    else:
        m = re.fullmatch(r'([\w\-]+)\s*:\s*(.*)', text)
        if not m:
            raise SoundError("expected 'track: notes'")
        snd.sections[name].setdefault(m.group(1), []).append(m.group(2))


def expand_repeats(tokens):
    """'[ a b ]*3' -> a b a b a b (groups may nest)."""
    out = []
    stack = [out]
    for t in tokens:
        if t == '[':
            stack.append([])
        elif re.fullmatch(r'\]\*\d+', t) or t == ']':
            if len(stack) == 1:
                raise SoundError("']' without '['")
            group = stack.pop()
            stack[-1].extend(group * (int(t[2:]) if len(t) > 1 else 1))
        else:
            stack[-1].append(t)
    if len(stack) != 1:
        raise SoundError("'[' without ']'")
    return out


def parse_track(snd, section, track, texts):
    """The notes of one track of a section: (start, length, instrument, pitches, velocity)
    with start and length in beats, and the track's length."""
    tokens = expand_repeats(' '.join(texts).replace('|', ' | ').split())
    kit = snd.kits.get(track)
    if kit is None and track not in snd.instruments:
        raise SoundError("section %s: no instrument or kit named '%s'" % (section, track))
    bar = Fraction(snd.beats)
    events = []
    pos = Fraction(0)
    bar_start = Fraction(0)
    for tok in tokens:
        if tok == '|':
            if pos - bar_start != bar:
                raise SoundError('section %s, track %s: bar ending at beat %s holds %s beats, not %s'
                                 % (section, track, pos, pos - bar_start, bar))
            bar_start = pos
            continue
        if kit is not None:
            for ch in tok:
                hits = kit['map'].get(ch)
                vel = 0.7
                if hits is None and ch.lower() in kit['map']:
                    hits, vel = kit['map'][ch.lower()], 1.0
                if hits is None and ch not in '.-':
                    raise SoundError("section %s: kit %s has no letter '%s'" % (section, track, ch))
                for inst, note, level in hits or []:
                    if inst not in snd.instruments:
                        raise SoundError("kit %s: no instrument '%s'" % (track, inst))
                    i = snd.instruments[inst]
                    if note is None:
                        note = parse_pitch(i.p['pitch'][0]) if i.p['pitch'] else 60
                    events.append((pos, kit['step'], inst, ((note, note),), vel * level))
                pos += kit['step']
            continue
        m = re.fullmatch(r'([^/@]+)/([^@]+)(?:@([\d.]+))?', tok)
        if not m:
            raise SoundError("section %s, track %s: bad note '%s' (for example C5/8, r/4, "
                             "C4+E4/2, C5>C6/16, G4/8@0.6)" % (section, track, tok))
        length = parse_length(m.group(2), snd.tempo)
        if m.group(1) != 'r':
            pitches = []
            for p in m.group(1).split('+'):
                ends = p.split('>')
                if len(ends) > 2:
                    raise SoundError("bad glide '%s'" % p)
                pitches.append((parse_pitch(ends[0]), parse_pitch(ends[-1])))
            vel = float(m.group(3)) if m.group(3) else 1.0
            events.append((pos, length, track, tuple(pitches), vel))
        pos += length
    return events, pos


def arrange(snd):
    """Every note of the sound in playing order, and the total length in beats."""
    events = []
    start = Fraction(0)
    lengths = {}
    for sec in snd.sections:
        lengths[sec] = None
    parsed = {}
    for sec, tracks in snd.sections.items():
        sec_events = []
        track_lengths = {}
        for track, texts in tracks.items():
            evs, length = parse_track(snd, sec, track, texts)
            sec_events += evs
            track_lengths[track] = length
        length = max(track_lengths.values(), default=Fraction(0))
        if snd.kind == 'music':
            for track, tl in track_lengths.items():
                if tl != length:
                    raise SoundError('%s: section %s: track %s lasts %s beats, the section %s'
                                     % (snd.name, sec, track, tl, length))
            if length % snd.beats:
                raise SoundError('%s: section %s is %s beats, not whole bars' % (snd.name, sec, length))
        parsed[sec] = (sec_events, length)
    if not snd.play:
        raise SoundError('%s: nothing to play' % snd.name)
    for sec in snd.play:
        if sec not in parsed:
            raise SoundError("%s: play names an unknown section '%s'" % (snd.name, sec))
        sec_events, length = parsed[sec]
        for (pos, ln, inst, pitches, vel) in sec_events:
            events.append((start + pos, ln, inst, pitches, vel))
        start += length
    return events, start


# ---------------------------------------------------------------- synthesis

def seconds_to_samples(sec):
    return int(round(sec * RATE))


def beat_to_sample(beat, tempo):
    return int(round(beat * 60 * RATE / tempo))


class Noise:
    """A small xorshift generator: the same noise on every run and machine."""

    def __init__(self, seed):
        self.s = (seed & 0xffffffff) or 0x1234567

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xffffffff
        s ^= s >> 17
        s ^= (s << 5) & 0xffffffff
        self.s = s
        return s / 2147483648.0 - 1.0


def envelope(inst, n_hold, vel):
    a, d, s, r = (float(x) for x in inst.p['env'])
    n_a = max(1, seconds_to_samples(a))
    n_r = max(1, seconds_to_samples(r))
    out = array('d', bytes(8 * (n_hold + n_r)))
    level = 0.0
    k_d = math.exp(-1.0 / (d * RATE)) if d > 0 else 0.0
    excess = 1.0 - s   # decays toward the sustain level
    for i in range(n_hold):
        if i < n_a:
            level = (i + 1) / n_a
        else:
            excess *= k_d
            level = s + excess
        out[i] = level
    last = out[n_hold - 1] if n_hold else 0.0
    for i in range(n_r):
        out[n_hold + i] = last * (1.0 - (i + 1) / n_r)
    rate, depth = inst.num('tremolo'), inst.num('tremolo', 1)
    if rate > 0 and depth > 0:
        w = TWO_PI * rate / RATE
        for i in range(len(out)):
            out[i] *= 1.0 - depth * (0.5 - 0.5 * math.cos(w * i))
    if vel != 1.0:
        out = array('d', map(mul, out, repeat(vel)))
    return out


def increments(inst, m0, m1, n_hold, n):
    """The phase step of every sample (cycles per sample), or a constant."""
    v_rate, v_depth, v_delay = (inst.num('vibrato', i) for i in range(3))
    p_semi, p_time = inst.num('pitchenv'), inst.num('pitchenv', 1)
    if m0 == m1 and (v_rate <= 0 or v_depth <= 0) and p_semi == 0:
        return midi_freq(m0) / RATE
    base = midi_freq(m0) / RATE
    glide = m1 - m0
    n_glide = max(1, n_hold)
    w = TWO_PI * v_rate / RATE
    n_delay = seconds_to_samples(v_delay)
    n_ramp = max(1, seconds_to_samples(0.1))
    k_p = math.exp(-1.0 / (p_time * RATE)) if p_time > 0 else 0.0
    out = array('d', bytes(8 * n))
    pe = p_semi
    for i in range(n):
        semi = glide * (i / n_glide if i < n_glide else 1.0)
        if v_depth > 0 and i > n_delay:
            ramp = min(1.0, (i - n_delay) / n_ramp)
            semi += v_depth * ramp * math.sin(w * (i - n_delay))
        if p_semi:
            semi += pe
            pe *= k_p
        out[i] = base * 2.0 ** (semi / 12.0)
    return out


def blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def oscillator(wave_kind, duty, inc, n, noise):
    out = array('d', bytes(8 * n))
    const = not isinstance(inc, array)
    phase = 0.0
    if wave_kind in ('square', 'pulse'):
        for i in range(n):
            dt = inc if const else inc[i]
            v = 1.0 if phase < duty else -1.0
            v += blep(phase, dt)
            t2 = phase - duty
            if t2 < 0.0:
                t2 += 1.0
            v -= blep(t2, dt)
            out[i] = v
            phase += dt
            if phase >= 1.0:
                phase -= 1.0
        # a pulse wave's average is not zero; take it off
        off = 2.0 * duty - 1.0
        if off:
            out = array('d', map(add, out, repeat(-off)))
    elif wave_kind == 'saw':
        for i in range(n):
            dt = inc if const else inc[i]
            out[i] = 2.0 * phase - 1.0 - blep(phase, dt)
            phase += dt
            if phase >= 1.0:
                phase -= 1.0
    elif wave_kind == 'triangle':
        phase = 0.25   # starts at zero, rising
        for i in range(n):
            dt = inc if const else inc[i]
            out[i] = 1.0 - 4.0 * abs(phase - 0.5)
            phase += dt
            if phase >= 1.0:
                phase -= 1.0
    elif wave_kind == 'sine':
        for i in range(n):
            dt = inc if const else inc[i]
            out[i] = math.sin(TWO_PI * phase)
            phase += dt
            if phase >= 1.0:
                phase -= 1.0
    elif wave_kind == 'noise':
        value = noise.next()
        for i in range(n):
            dt = inc if const else inc[i]
            phase += dt
            if phase >= 1.0:
                phase -= math.floor(phase)
                value = noise.next()
            out[i] = value
    else:
        raise SoundError("unknown wave '%s'" % wave_kind)
    return out


def lowpass(buf, cutoff, poles):
    if cutoff <= 0:
        return buf
    k = 1.0 - math.exp(-TWO_PI * min(cutoff, RATE * 0.45) / RATE)
    for _ in range(max(1, int(poles))):
        y = 0.0
        out = array('d', bytes(8 * len(buf)))
        for i, x in enumerate(buf):
            y += k * (x - y)
            out[i] = y
        buf = out
    return buf


def render_note(inst, pitches, n_len, vel, seed):
    gate = inst.num('gate')
    n_hold = max(1, int(n_len * gate))
    env = envelope(inst, n_hold, vel * inst.num('gain'))
    n = len(env)
    kind = inst.p['wave'][0]
    duty = float(inst.p['wave'][1]) if len(inst.p['wave']) > 1 else 0.5
    detune = inst.num('detune')
    noise = Noise(seed)
    mix = array('d', bytes(8 * n))
    voices = [1.0] + ([2.0 ** (detune / 1200.0)] if detune else [])
    scale = 1.0 / (len(voices) * max(1, len(pitches)) ** 0.5)
    for (m0, m1) in pitches:
        for ratio in voices:
            inc = increments(inst, m0, m1, n_hold, n)
            if ratio != 1.0:
                inc = inc * ratio if not isinstance(inc, array) else array('d', map(mul, inc, repeat(ratio)))
            mix = array('d', map(add, mix, oscillator(kind, duty, inc, n, noise)))
    mix = lowpass(mix, inst.num('lowpass'), inst.num('lowpass', 1))
    return array('d', map(mul, mix, map(mul, env, repeat(scale))))


def echo(buf, delay, feedback, wet):
    """The echo signal alone: wet times buf delayed, fed back on itself."""
    n = len(buf)
    out = array('d', bytes(8 * n))
    if delay <= 0:
        return out
    for k in range(delay, n, delay):
        m = min(delay, n - k)
        out[k:k + m] = array('d', map(lambda x, e: wet * x + feedback * e,
                                      buf[k - delay:k - delay + m], out[k - delay:k - delay + m]))
    return out


def render(snd):
    """Mixes the sound; returns (left, right) float arrays (equal for effects)."""
    events, total_beats = arrange(snd)
    tail = 4.0
    n_total = beat_to_sample(total_beats, snd.tempo)
    n_buf = n_total + seconds_to_samples(tail)
    tracks = {}
    cache = {}
    for (start, length, inst_name, pitches, vel) in events:
        inst = snd.instruments[inst_name]
        s0 = beat_to_sample(start, snd.tempo)
        n_len = beat_to_sample(start + length, snd.tempo) - s0
        key = (inst_name, pitches, n_len, round(vel, 4))
        note = cache.get(key)
        if note is None:
            note = render_note(inst, pitches, n_len, vel, zlib.crc32(repr((snd.name, key)).encode()))
            cache[key] = note
        buf = tracks.get(inst_name)
        if buf is None:
            buf = tracks[inst_name] = array('d', bytes(8 * n_buf))
        end = min(n_buf, s0 + len(note))
        buf[s0:end] = array('d', map(add, buf[s0:end], note[:end - s0]))
    left = array('d', bytes(8 * n_buf))
    right = array('d', bytes(8 * n_buf))
    for name in sorted(tracks):
        buf = tracks[name]
        inst = snd.instruments[name]
        parts = [(buf, inst.num('pan'))]
        if inst.p['echo']:
            e = inst.p['echo']
            delay = beat_to_sample(parse_length(e[0], snd.tempo), snd.tempo)
            parts.append((echo(buf, delay, float(e[1]), float(e[2])),
                          float(e[3]) if len(e) > 3 else inst.num('pan')))
        for part, pan in parts:
            if snd.kind == 'music':
                angle = (max(-1.0, min(1.0, pan)) + 1.0) * math.pi / 4.0
                gl, gr = math.cos(angle) * math.sqrt(2.0), math.sin(angle) * math.sqrt(2.0)
            else:
                gl = gr = 1.0
            left = array('d', map(add, left, map(mul, part, repeat(gl))))
            right = array('d', map(add, right, map(mul, part, repeat(gr))))
    if snd.kind == 'music':
        # The piece loops: every voice has to be silent at the loop point, so the last
        # sample leads into the first (which starts from silence, as every note does).
        # The last notes are written to end in time; what still rings (echoes) is
        # faded out over the last few milliseconds.
        fade = seconds_to_samples(LOOP_FADE)
        peak = max(max(max(ch), -min(ch)) for ch in (left, right)) or 1.0
        ringing = max(max(abs(v) for v in ch[n_total - fade:n_total]) for ch in (left, right))
        snd.loop_level = 20.0 * math.log10(max(ringing / peak, 1e-6))
        for ch in (left, right):
            del ch[n_total:]
            for i in range(1, fade + 1):
                ch[n_total - i] *= (i - 1) / fade
    else:
        left = trim_effect(left)
        right = left
    return left, right


def trim_effect(buf):
    peak = max(max(buf), -min(buf)) or 1.0
    last = len(buf) - 1
    while last > 0 and abs(buf[last]) < peak * 0.001:
        last -= 1
    n = last + 1 + seconds_to_samples(0.01)
    buf = buf[:n]
    fade_in, fade_out = seconds_to_samples(0.002), seconds_to_samples(0.01)
    for i in range(min(fade_in, n)):
        buf[i] *= i / fade_in
    for i in range(min(fade_out, n)):
        buf[n - 1 - i] *= i / fade_out
    return buf


def to_pcm(bufs, peak_db):
    peak = max(max(max(b), -min(b)) for b in bufs) or 1.0
    scale = 32767.0 * 10.0 ** (peak_db / 20.0) / peak
    chans = [array('h', [int(round(v * scale)) for v in b]) for b in bufs]
    if len(chans) == 1:
        return chans[0]
    out = array('h', bytes(2 * 2 * len(chans[0])))
    out[0::2] = chans[0]
    out[1::2] = chans[1]
    return out


def write_wav(path, pcm, channels):
    if sys.byteorder != 'little':
        pcm = array('h', pcm)
        pcm.byteswap()
    with wave.open(path, 'wb') as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


# ---------------------------------------------------------------- main

def build(kind, path, wav_dir):
    snd = read_source(path, kind)
    left, right = render(snd)
    if kind == 'effect':
        out = os.path.join(ROOT, 'assets', 'SE', snd.name + '.wav')
        write_wav(out, to_pcm([left], snd.peak), 1)
        return out, len(left) / RATE, ''
    out = os.path.join(ROOT, 'assets', 'BGM', snd.name + '.ogg')
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, snd.name + '.wav')
        write_wav(wav, to_pcm([left, right], snd.peak), 2)
        subprocess.run(['oggenc', '-Q', '-q', '3', '-s', '1', '-o', out, wav], check=True)
        if wav_dir:
            os.makedirs(wav_dir, exist_ok=True)
            shutil.copy(wav, os.path.join(wav_dir, snd.name + '.wav'))
    return out, len(left) / RATE, '  (%.0f dB below its peak at the loop point)' % -snd.loop_level


def main(argv):
    wav_dir = None
    names = []
    args = list(argv)
    while args:
        a = args.pop(0)
        if a == '--wav' and args:
            wav_dir = os.path.abspath(args.pop(0))
        elif a.startswith('-'):
            print(__doc__)
            return 2
        else:
            names.append(a)
    if shutil.which('oggenc') is None:
        print('make_sounds: oggenc not found (apt-get install vorbis-tools)', file=sys.stderr)
        return 1
    jobs = []
    for kind, folder in (('effect', 'se'), ('music', 'bgm')):
        d = os.path.join(SOURCES, folder)
        for f in sorted(os.listdir(d)):
            if f.endswith('.txt') and (not names or f[:-4] in names):
                jobs.append((kind, os.path.join(d, f)))
    if names and len(jobs) != len(set(names)):
        found = {os.path.basename(p)[:-4] for _, p in jobs}
        print('make_sounds: no source for %s' % ', '.join(sorted(set(names) - found)), file=sys.stderr)
        return 1
    os.makedirs(os.path.join(ROOT, 'assets', 'SE'), exist_ok=True)
    os.makedirs(os.path.join(ROOT, 'assets', 'BGM'), exist_ok=True)
    for kind, path in jobs:
        try:
            out, seconds, note = build(kind, path, wav_dir)
        except SoundError as e:
            print('make_sounds: %s' % e, file=sys.stderr)
            return 1
        print('%-28s %6.2f s%s' % (os.path.relpath(out, ROOT), seconds, note))
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
