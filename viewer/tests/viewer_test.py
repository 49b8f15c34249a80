#!/usr/bin/env python3
"""End-to-end tests of navora-viewer's headless mode: viewer_test.py CASE VIEWER OUTDIR."""
import base64
import json
import math
import os
import shutil
import struct
import subprocess
import sys

VIEWER = sys.argv[2]
ROOT = os.path.join(sys.argv[3], sys.argv[1])


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def write(name, text, mode="w"):
    path = os.path.join(ROOT, name)
    with open(path, mode) as f:
        f.write(text)
    return path


def run(script_text, *extra, size=None):
    script = write("script.txt", script_text)
    out = os.path.join(ROOT, "snaps")
    args = [VIEWER, "--headless", "--script", script, "--out", out]
    if size:
        args += ["--size", size]
    args += list(extra)
    p = subprocess.run(args, capture_output=True, text=True, timeout=120)
    if p.returncode < 0:
        fail("crashed with signal %d: %s" % (-p.returncode, p.stderr))
    return p, out


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        fail(path + " is not a PNG")
    return struct.unpack(">II", head[16:24])


def cameras(stdout):
    lines = [l for l in stdout.splitlines() if l.strip()]
    result = []
    for line in lines:
        c = json.loads(line)
        if sorted(c) != ["eye", "field", "projection", "target", "up"]:
            fail("camera keys: " + line)
        for key, n in (("eye", 3), ("target", 3), ("up", 3), ("field", 2)):
            if len(c[key]) != n or not all(isinstance(v, (int, float)) and math.isfinite(v) for v in c[key]):
                fail("camera %s: %s" % (key, line))
        if c["projection"] not in ("perspective", "orthographic"):
            fail("projection: " + line)
        result.append(c)
    return result


def close(a, b, tol=1e-4):
    return all(abs(x - y) <= tol * max(1.0, abs(y)) for x, y in zip(a, b))


def case_script_run():
    p, out = run("# resize, move, scroll and snap\n"
                 "size 320 240\nmove 160 120\ncamera\nscroll 0.3\nwait 600\nsnap first\ncamera\n"
                 "size 200 150   # smaller\nsnap second\ndrag 10 10 60 40 4\nkey tap plus\n"
                 "call LevelView\nwait 700\ncamera\n",
                 size="400x300")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    cams = cameras(p.stdout)
    if len(cams) != 3:
        fail("expected 3 camera lines, got %d" % len(cams))
    # The sample scene spans x in [-6, 6], y in [0, 3.6] (three storeys of 1.2) and z in
    # [-5, 5]: the fitted home view looks at the box centre (0, 1.8, 0).
    if not close(cams[0]["target"], [0.0, 1.8, 0.0]):
        fail("home target %s" % cams[0]["target"])
    # Three-quarter view: the eye lies right of, above and in front of the target.
    eye, target = cams[0]["eye"], cams[0]["target"]
    if not (eye[0] > target[0] and eye[1] > target[1] and eye[2] > target[2]):
        fail("home eye %s is not a three-quarter view" % eye)
    # A wheel turn away from the user zooms in: the eye comes nearer the target it keeps.
    def distance(c):
        return math.dist(c["eye"], c["target"])
    if not (distance(cams[1]) < 0.95 * distance(cams[0]) and close(cams[1]["target"], cams[0]["target"])):
        fail("scroll did not zoom in: %s -> %s" % (cams[0], cams[1]))
    # A level view looks horizontally: eye and target at one height (the up axis is y).
    if abs(cams[2]["eye"][1] - cams[2]["target"][1]) > 1e-4 * distance(cams[2]):
        fail("call LevelView left the view tilted: %s" % cams[2])
    for name, size in (("first", (320, 240)), ("second", (200, 150))):
        path = os.path.join(out, name + ".png")
        if not os.path.isfile(path):
            fail("missing " + path)
        if png_size(path) != size:
            fail("%s is %s, expected %s" % (path, png_size(path), size))


BAD_LINES = [
    # (script, line number, a word the message must contain)
    ("camera\nsnap a\njump 1 2\n", 3, "command"),
    ("size -1 5\n", 1, "size W H"),
    ("# comment\n\npress 1 2 sideways\n", 3, "press X Y"),
    ("key tap f13\n", 1, "key down|up|tap"),
    ("key hold a\n", 1, "key down|up|tap"),
    ("move 1\n", 1, "move X Y"),
    ("drag 0 0 5 5 0\n", 1, "drag X0"),
    ("scroll lots\n", 1, "scroll"),
    ("wait -5\n", 1, "wait MS"),
    ("snap ../escape\n", 1, "snap NAME"),
    ("camera now\n", 1, "camera"),
    ("call Nope\n", 1, "FitView"),
    ("call ZoomStep sideways\n", 1, "ZoomStep in|out"),
    ("call SetViewSize 10\n", 1, "SetViewSize W H"),
]


def case_bad_line():
    for script, line, word in BAD_LINES:
        p, out = run(script)
        if p.returncode != 2:
            fail("%r: status %d, expected 2" % (script, p.returncode))
        expected = "script.txt:%d: expected" % line
        if expected not in p.stderr or word not in p.stderr:
            fail("%r: message %r lacks %r and %r" % (script, p.stderr, expected, word))
        if p.stdout:
            fail("%r: a bad script ran commands: %r" % (script, p.stdout))


def case_missing_model():
    missing = os.path.join(ROOT, "no-such-model.obj")
    p, _ = run("camera\n", missing)
    if p.returncode != 3 or missing not in p.stderr:
        fail("status %d, stderr %r" % (p.returncode, p.stderr))


MALFORMED = [
    ("garbage.obj", b"v 1 2\nf 1 2 3 4 5\nv nan inf 1\nf 9 9 9\nvt\n"),
    ("truncated.stl", b"\0" * 80 + struct.pack("<I", 1000000) + b"\1\2\3"),
    ("broken.gltf", b'{"asset": {"version": "2.0"}, "meshes": [{"primitives": [{"attributes": {"POSITION": 7}}]}]'),
    ("noise.ply", bytes(range(256)) * 4),
]


def case_malformed_model():
    for name, data in MALFORMED:
        path = write(name, data, "wb")
        p, out = run("camera\nsnap s\n", path, size="64x48")
        if p.returncode == 3:
            if path not in p.stderr:
                fail("%s: the message does not name the file: %r" % (name, p.stderr))
        elif p.returncode == 0:
            cameras(p.stdout)
        else:
            fail("%s: status %d: %s" % (name, p.returncode, p.stderr))


def case_empty_scene():
    path = write("points.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\n")
    p, out = run("camera\ncall FitView\nwait 100\nscroll 1\nwait 600\ndrag 1 1 30 30\nsnap empty\ncamera\n"
                 "size 0 0\nsnap zero\nmove 5 5\nwait 50\n", path, size="64x48")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    if len(cameras(p.stdout)) != 2:
        fail("expected 2 camera lines")
    if png_size(os.path.join(out, "empty.png")) != (64, 48):
        fail("empty.png size")
    if os.path.exists(os.path.join(out, "zero.png")):
        fail("a zero-size window wrote a snapshot")


def case_node_transform():
    # One triangle (0,0,0), (2,0,0), (0,2,0) under a node translated by (10, 0, 0): its box
    # is x in [10, 12], y in [0, 2], so the home view looks at (11, 1, 0).
    points = struct.pack("<9f", 0, 0, 0, 2, 0, 0, 0, 2, 0)
    gltf = {
        "asset": {"version": "2.0"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"translation": [10, 0, 0], "mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3",
                       "min": [0, 0, 0], "max": [2, 2, 0]}],
        "bufferViews": [{"buffer": 0, "byteLength": len(points)}],
        "buffers": [{"byteLength": len(points),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(points).decode()}],
    }
    path = write("moved.gltf", json.dumps(gltf))
    p, _ = run("camera\n", path)
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    target = cameras(p.stdout)[0]["target"]
    if not close(target, [11.0, 1.0, 0.0]):
        fail("target %s, expected [11, 1, 0]" % target)


def case_no_display():
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    p = subprocess.run([VIEWER], capture_output=True, text=True, timeout=60, env=env)
    if p.returncode != 4 or "no display" not in p.stderr or "--headless" not in p.stderr:
        fail("status %d, stderr %r" % (p.returncode, p.stderr))


def case_bad_options():
    script = write("ok.txt", "camera\n")
    for args in (["--size", "0x5"], ["--size", "big"], ["--frobnicate"], ["--headless"],
                 ["--headless", "--script", script], ["a.obj", "b.obj", "--headless", "--script", script, "--out", ROOT]):
        p = subprocess.run([VIEWER] + args, capture_output=True, text=True, timeout=60)
        if p.returncode != 2 or "navora-viewer:" not in p.stderr:
            fail("%s: status %d, stderr %r" % (args, p.returncode, p.stderr))


if __name__ == "__main__":
    shutil.rmtree(ROOT, ignore_errors=True)
    os.makedirs(ROOT)
    globals()["case_" + sys.argv[1]]()
    print("ok")
