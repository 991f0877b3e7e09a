#!/usr/bin/env python3
"""Encodes the music and the sound effects as Ogg Opus for the browser edition.

Browsers decode Ogg Opus themselves, and it carries the game's sounds in a
fraction of the bytes: the page downloads these and falls back to the game's
own files (the Vorbis music, the packed or plain WAV effects) where a browser
cannot decode them. The game's own files stay what the game measures its
sounds by.

    web_opus.py OUT_FOLDER SOUND...    writes OUT_FOLDER/<folder>/<name>.opus

Music (BGM/*.ogg, decoded with oggdec) is encoded at 48 kbit/s in stereo,
effects (SE/*.wav) at 40 kbit/s in mono. Every file is decoded again and
checked: the same number of samples as the source (so a piece loops on the
beat and an effect lasts as long as in the game), its loudness within 1 dB
of the source's, and for music the seam quiet: the last 5 ms stay 30 dB
under the piece's peak, as the sources fade to silence at the loop point.
A file that fails a check stops the build with a line saying why.

Needs opusenc and opusdec (opus-tools) and oggdec (vorbis-tools). Encoding
is cached in OUT_FOLDER/.cache by the source's bytes.
"""
import array
import hashlib
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave

MUSIC_KBITS = 48
EFFECT_KBITS = 40
SEAM_MS = 5
SEAM_DB = -30.0
LEVEL_DB = 1.0


class OpusError(Exception):
    pass


def read_wav(path):
    with wave.open(path, 'rb') as w:
        if w.getsampwidth() != 2:
            raise OpusError('%s: not 16-bit' % path)
        samples = array.array('h', w.readframes(w.getnframes()))
        if sys.byteorder != 'little':
            samples.byteswap()
        return samples, w.getnchannels(), w.getframerate()


def rms_db(samples):
    if not samples:
        return -200.0
    total = sum(float(v) * v for v in samples[::3]) / len(samples[::3])
    return 10.0 * math.log10(max(total, 1e-9) / (32768.0 * 32768.0))


def peak_db(samples, reference):
    peak = max((abs(v) for v in samples), default=0)
    return 20.0 * math.log10(max(peak, 1) / max(reference, 1))


def encode(source, out, music, tmp):
    """Encodes one sound and checks the result; returns a line describing it."""
    wav = os.path.join(tmp, 'source.wav')
    if music:
        subprocess.run(['oggdec', '--quiet', '-o', wav, source], check=True)
    else:
        shutil.copy(source, wav)
    src, channels, rate = read_wav(wav)
    kbits = MUSIC_KBITS if music else EFFECT_KBITS
    subprocess.run(['opusenc', '--quiet', '--bitrate', str(kbits), '--serial', '1', '--comp', '10',
                    wav, out], check=True)
    back = os.path.join(tmp, 'back.wav')
    subprocess.run(['opusdec', '--quiet', '--rate', str(rate), out, back], check=True)
    dec, dec_channels, _ = read_wav(back)
    name = os.path.basename(source)
    frames, dec_frames = len(src) // channels, len(dec) // dec_channels
    if dec_channels != channels or dec_frames != frames:
        raise OpusError('%s: decodes to %d samples of %d channels, not %d of %d' %
                        (name, dec_frames, dec_channels, frames, channels))
    level_src, level_dec = rms_db(src), rms_db(dec)
    if abs(level_src - level_dec) > LEVEL_DB:
        raise OpusError('%s: %.1f dB loud after encoding, %.1f dB before' % (name, level_dec, level_src))
    note = ''
    if music:
        peak = max(abs(v) for v in src)
        seam = peak_db(dec[-channels * rate * SEAM_MS // 1000:], peak)
        if seam > SEAM_DB:
            raise OpusError('%s: the loop seam is %.0f dB under the peak, not %.0f' % (name, -seam, -SEAM_DB))
        note = ', seam %.0f dB under the peak' % -seam
    return '%-16s %4d kbit/s %8d bytes, level %.1f dB (source %.1f)%s' % (
        name, kbits, os.path.getsize(out), level_dec, level_src, note)


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    for tool, package in (('opusenc', 'opus-tools'), ('opusdec', 'opus-tools'), ('oggdec', 'vorbis-tools')):
        if shutil.which(tool) is None:
            print('web_opus: %s not found (apt-get install %s)' % (tool, package), file=sys.stderr)
            return 1
    out_root = argv[0]
    cache = os.path.join(out_root, '.cache')
    os.makedirs(cache, exist_ok=True)
    for source in argv[1:]:
        folder = os.path.basename(os.path.dirname(os.path.abspath(source)))
        music = source.endswith('.ogg')
        stem = os.path.splitext(os.path.basename(source))[0]
        out = os.path.join(out_root, folder, stem + '.opus')
        os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(source, 'rb') as f:
            key = hashlib.sha1(f.read() + ('%d %d' % (MUSIC_KBITS, EFFECT_KBITS)).encode()).hexdigest()
        cached = os.path.join(cache, key + '.opus')
        if not os.path.exists(cached):
            with tempfile.TemporaryDirectory() as tmp:
                try:
                    line = encode(source, os.path.join(tmp, 'out.opus'), music, tmp)
                except (OpusError, subprocess.CalledProcessError, wave.Error) as e:
                    print('web_opus: %s' % e, file=sys.stderr)
                    return 1
                shutil.move(os.path.join(tmp, 'out.opus'), cached)
                print(line)
        shutil.copy(cached, out)
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
