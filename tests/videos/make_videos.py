#!/usr/bin/env python3
"""Makes the videos of the formats users have, with ffmpeg, for the tests.

Each is two seconds, 50 frames of 64 x 48, the same bands of colour the tests
make their own videos of (testvideo::FramePixel in tests/show/test_videos.cpp:
four bands across and two down, moved on by one in each frame), so that the
tests tell each frame by its pixels. Some carry a sound track too, as most
users' videos do. Each is made a second time as "ended_" + its name, whose
first and last frames are pictures no other frame shows (ended_pictures), for
the tests of where a video stands once it has ended.
Usage: make_videos.py <output folder>
"""
import os
import subprocess
import sys

WIDTH, HEIGHT, RATE, FRAMES = 64, 48, 25, 50

# The bands' colours, in the order testvideo::FramePixel gives them.
COLOURS = [
    (230, 40, 40), (40, 200, 60), (50, 60, 220), (240, 220, 50),
    (30, 200, 210), (200, 60, 200), (250, 250, 250), (20, 20, 20),
]

# File name, its video coding and container, and whether it has sound (and how).
VIDEOS = [
    ("msvideo1.avi", ["-c:v", "msvideo1"], None),
    ("cinepak.avi", ["-c:v", "cinepak"], None),
    ("huffyuv.avi", ["-c:v", "huffyuv"], None),
    ("mpeg4.avi", ["-c:v", "mpeg4", "-vtag", "XVID", "-q:v", "1"], ["-c:a", "libmp3lame", "-b:a", "64k"]),
    ("msmpeg4.avi", ["-c:v", "msmpeg4", "-q:v", "1"], None),
    ("h264.avi", ["-c:v", "libx264", "-pix_fmt", "yuv420p", "-qp", "10"], None),
    ("mjpeg.avi", ["-c:v", "mjpeg", "-q:v", "1"], ["-c:a", "pcm_s16le"]),
    ("mpeg1.mpg", ["-c:v", "mpeg1video", "-q:v", "1", "-f", "mpeg"], ["-c:a", "mp2", "-b:a", "128k"]),
    ("mpeg2.mpeg", ["-c:v", "mpeg2video", "-q:v", "1", "-f", "vob"], None),
    ("wmv2.wmv", ["-c:v", "wmv2", "-q:v", "1"], ["-c:a", "wmav2", "-b:a", "64k"]),
    ("wmv1.wmv", ["-c:v", "wmv1", "-q:v", "1"], None),
    ("asf.asf", ["-c:v", "msmpeg4", "-q:v", "1", "-f", "asf"], ["-c:a", "wmav2", "-b:a", "64k"]),
    ("wmx.wmx", ["-c:v", "wmv2", "-q:v", "1", "-f", "asf"], None),
]


# Made only as an ended video: an MPEG-2 program stream of half a second
# (13 frames), whose length the system's reader cannot tell.
SHORT_ENDED = [("short.mpeg", ["-c:v", "mpeg2video", "-q:v", "1", "-f", "vob"], None, 13)]


def ended_pictures(count):
    """An ended video's pictures: the first frame picture 0, the last picture 7,
    those between pictures 1 to 6 in turn (testvideo::EndedVideoBytes)."""
    return [0] + [1 + (f - 1) % 6 for f in range(1, count - 1)] + [7]


def frames(pictures):
    out = bytearray()
    for f in pictures:
        for y in range(HEIGHT):
            for x in range(WIDTH):
                band = (4 * x // WIDTH + 4 * (2 * y // HEIGHT) + f) % 8
                out += bytes(COLOURS[band])
    return bytes(out)


def make(folder, name, video, audio, pictures):
    path = os.path.join(folder, name)
    part = os.path.join(folder, "part." + name)
    command = ["ffmpeg", "-v", "error", "-nostdin", "-y",
               "-f", "rawvideo", "-pix_fmt", "rgb24", "-s", "%dx%d" % (WIDTH, HEIGHT), "-r", str(RATE),
               "-i", "pipe:0"]
    if audio:
        command += ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=%g" % (len(pictures) / RATE)]
        command += audio
    command += video + ["-frames:v", str(len(pictures)), part]
    subprocess.run(command, input=frames(pictures), check=True)
    os.replace(part, path)


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    for name, video, audio in VIDEOS:
        make(folder, name, video, audio, range(FRAMES))
        make(folder, "ended_" + name, video, audio, ended_pictures(FRAMES))
    for name, video, audio, count in SHORT_ENDED:
        make(folder, "ended_" + name, video, audio, ended_pictures(count))
    with open(os.path.join(folder, "made"), "w") as stamp:
        stamp.write("\n".join(name for name, _, _ in VIDEOS) + "\n")


if __name__ == "__main__":
    main()
