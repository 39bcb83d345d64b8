#!/usr/bin/env python3
"""Makes the two sounds of the slideshow's timing notices: a short two-tone
bell (res/bell.wav, the warning bell) and a longer falling chime
(res/endbell.wav, the end of the presentation time). 8 kHz, 8-bit mono."""
import math, struct, sys

RATE = 8000

def tone(freqs, seconds, decay):
    out = []
    n = int(RATE * seconds)
    for i in range(n):
        t = i / RATE
        env = math.exp(-decay * t) * min(1.0, i / 80.0)
        v = sum(math.sin(2 * math.pi * f * t) for f in freqs) / len(freqs)
        out.append(int(128 + 100 * env * v))
    return out

def wav(samples):
    data = bytes(max(0, min(255, s)) for s in samples)
    fmt = struct.pack('<HHIIHH', 1, 1, RATE, RATE, 1, 8)
    body = b'WAVE' + b'fmt ' + struct.pack('<I', len(fmt)) + fmt + b'data' + struct.pack('<I', len(data)) + data
    return b'RIFF' + struct.pack('<I', len(body)) + body

bell = tone([1320, 2640], 0.25, 9) + tone([990, 1980], 0.35, 7)
end = tone([880], 0.35, 5) + tone([660], 0.35, 5) + tone([440], 0.6, 4)
folder = sys.argv[1] if len(sys.argv) > 1 else '.'
open(folder + '/bell.wav', 'wb').write(wav(bell))
open(folder + '/endbell.wav', 'wb').write(wav(end))
