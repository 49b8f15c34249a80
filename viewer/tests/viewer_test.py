#!/usr/bin/env python3
"""End-to-end tests of navora-viewer's headless mode: viewer_test.py CASE VIEWER OUTDIR."""
import base64
import json
import math
import re
import os
import shlex
import shutil
import struct
import subprocess
import sys
import zlib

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
    p = subprocess.run(args, capture_output=True, text=True, timeout=300)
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


# Vector helpers for the camera checks.
def sub(a, b):
    return [x - y for x, y in zip(a, b)]


def add(a, b):
    return [x + y for x, y in zip(a, b)]


def length(a):
    return math.sqrt(dot(a, a))


def scale(a, k):
    return [x * k for x in a]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def cross(a, b):
    return [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]


def unit(a):
    n = math.sqrt(dot(a, a))
    return [x / n for x in a]


def direction(c):
    """The viewing direction, eye to target, of unit length."""
    return unit(sub(c["target"], c["eye"]))


def angle(a, b):
    return math.acos(max(-1.0, min(1.0, dot(unit(a), unit(b)))))


def turn_about_y(v, radians):
    """v turned about +y by the angle in the right-hand sense."""
    c, s = math.cos(radians), math.sin(radians)
    return [v[0] * c + v[2] * s, v[1], -v[0] * s + v[2] * c]


def pixel_of(c, toward, width, height):
    """Window pixel (x right, y down) at which camera c shows the direction `toward` from its
    eye: a pinhole whose field at the target is the camera's field widened on its narrower side
    to the window's aspect, as the scene's renderer fits it."""
    d = direction(c)
    right = unit(cross(d, c["up"]))
    up = cross(right, d)
    fw, fh = c["field"]
    if fw / fh < width / height:
        fw = fh * width / height
    else:
        fh = fw * height / width
    depth = math.dist(c["eye"], c["target"])
    z = dot(toward, d)
    x = dot(toward, right) / z * depth / (fw / 2)
    y = dot(toward, up) / z * depth / (fh / 2)
    return (width / 2 * (1 + x), height / 2 * (1 - y))


def case_script_run():
    p, out = run("# resize, move, scroll and snap\n"
                 "size 320 240\nmove 160 120\ncamera\nscroll 3\nwait 600\nsnap first\ncamera\n"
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
    # Three-quarter view: the eye lies right of, above and in front of the target, in the
    # document's axes: front is -z, and the right of a front view is -x.
    eye, target = cams[0]["eye"], cams[0]["target"]
    if not (eye[0] < target[0] and eye[1] > target[1] and eye[2] < target[2]):
        fail("home eye %s is not a three-quarter view" % eye)
    # A wheel turn away from the user zooms in toward the cursor at the view's centre: the eye
    # comes nearer the old target and keeps looking the same way.
    def distance(c):
        return math.dist(c["eye"], c["target"])
    nearer = math.dist(cams[1]["eye"], cams[0]["target"]) < 0.95 * distance(cams[0])
    if not (nearer and close(direction(cams[1]), direction(cams[0]))):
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
    ("camera set 1 2 3\n", 1, "camera set EX EY EZ TX TY TZ"),
    ("camera set 1 2 3 1 2 3\n", 1, "eye apart from the target"),
    ("camera set 1 2 3 4 5 nan\n", 1, "camera set"),
    ("call Nope\n", 1, "FitView"),
    ("call ZoomStep sideways\n", 1, "ZoomStep in|out"),
    ("call SetViewSize 10\n", 1, "SetViewSize W H"),
    ("tool hammer\n", 1, "tool NAME"),
    ("tool\n", 1, "tool NAME"),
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


# Scripts the reader must refuse in bounded memory: (name, how to make the script's path, a
# word the message must contain). The viewer runs under an address-space limit far below what
# reading any of them whole would take (the sanitizer build reserves more address space than
# any limit allows, so it runs without one).
SCRIPT_MEMORY_LIMIT = 256 << 20
HUGE = 50 << 20


def script_folder():
    path = os.path.join(ROOT, "a-folder")
    os.makedirs(path, exist_ok=True)
    return path


def script_device():
    return "/dev/zero"


def script_long_line():
    # One word of 50 MB: the message quotes only its start.
    path = os.path.join(ROOT, "long.txt")
    with open(path, "wb") as f:
        chunk = b"x" * (1 << 20)
        for _ in range(HUGE >> 20):
            f.write(chunk)
    return path


def script_huge_file():
    # 50 MB of good lines, then a bad one: every line is read, none kept.
    path = os.path.join(ROOT, "huge.txt")
    lines = HUGE // len(b"wait 0\n")
    with open(path, "wb") as f:
        block = b"wait 0\n" * 100000
        for _ in range(lines // 100000):
            f.write(block)
        f.write(b"jump 1 2\n")
    return path


def script_binary():
    # Bytes of every value, NUL and the line end among them, in a fixed pseudo-random order.
    path = os.path.join(ROOT, "binary.bin")
    state, data = 12345, bytearray()
    for _ in range(1 << 16):
        state = (state * 1103515245 + 12345) & 0x7fffffff
        data.append((state >> 16) & 0xff)
    data[0:4] = b"\x00\x01\xfe\x7f"
    with open(path, "wb") as f:
        f.write(data)
    return path


BAD_SCRIPTS = [
    ("folder", script_folder, "is a folder"),
    ("device", script_device, "not a regular file"),
    ("long_line", script_long_line, "at most 65536 bytes"),
    ("huge_file", script_huge_file, "expected a command"),
    ("binary", script_binary, "expected a command"),
]


def case_script_limits():
    import resource
    sanitized = os.environ.get("NAVORA_VIEWER_SANITIZED") == "1"

    def limit_memory():
        if not sanitized:
            resource.setrlimit(resource.RLIMIT_AS, (SCRIPT_MEMORY_LIMIT, SCRIPT_MEMORY_LIMIT))

    for name, make, word in BAD_SCRIPTS:
        script = make()
        out = os.path.join(ROOT, "snaps")
        p = subprocess.run([VIEWER, "--headless", "--script", script, "--out", out], capture_output=True,
                           timeout=300, preexec_fn=limit_memory)
        err = p.stderr.decode("latin-1")
        if p.returncode != 2:
            fail("%s: status %d, expected 2: %s" % (name, p.returncode, err[:500]))
        if word not in err:
            fail("%s: message %r lacks %r" % (name, err[:500], word))
        if len(err) > 1000 or any(c not in "\n" and not (" " <= c <= "~") for c in err):
            fail("%s: the message is not a short text line: %r" % (name, err[:500]))
        if p.stdout:
            fail("%s: a bad script ran commands: %r" % (name, p.stdout[:200]))
        if script.startswith(ROOT) and os.path.isfile(script):
            os.remove(script)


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


# The library's default orbit speed: radians of turn per view width (yaw) or height (pitch)
# dragged.
ORBIT_SPEED = 5.0
# The sample scene's box spans x in [-6, 6], y in [0, 3.6], z in [-5, 5]: its bounding sphere,
# which is also the focus sphere, has the box centre and half the box diagonal.
SCENE_CENTRE = [0.0, 1.8, 0.0]
SCENE_RADIUS = math.sqrt(6.0 ** 2 + 1.8 ** 2 + 5.0 ** 2)


def run_ok(script, size="960x640"):
    p, out = run(script, size=size)
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    return cameras(p.stdout), out


def azimuth(v):
    return math.atan2(v[0], v[2])


def turned(a, b):
    """The signed angle about +y from the horizontal part of a to that of b."""
    t = azimuth(b) - azimuth(a)
    return math.atan2(math.sin(t), math.cos(t))


def check_yaw(before, after, radians, what):
    """The constrained orbit turned eye - target about +y by `radians` in the library's sense
    (clockwise seen from above for a drag to the right: the right-hand turn by -radians)."""
    expected = turn_about_y(sub(before["eye"], before["target"]), -radians)
    got = sub(after["eye"], after["target"])
    if not close(got, expected, 1e-4):
        fail("%s: eye - target %s, expected %s (a turn of %.4f rad)" % (what, got, expected, radians))


def case_orbit_drag():
    # 960 x 640: 96 pixels to the right are a tenth of the width, 0.1 * 5 = 0.5 rad of yaw;
    # 32 pixels down are a twentieth of the height, 0.25 rad of pitch.
    cams, _ = run_ok("wait 50\ncamera\ndrag 480 320 576 320 8\nwait 50\ncamera\n"
                     "drag 480 320 480 352 8\nwait 50\ncamera\n")
    c0, c1, c2 = cams
    check_yaw(c0, c1, ORBIT_SPEED * 96 / 960, "horizontal drag")
    pitch = ORBIT_SPEED * 32 / 640
    if abs(angle(direction(c1), direction(c2)) - pitch) > 1e-4:
        fail("vertical drag turned the view by %.5f rad, expected %.5f" % (angle(direction(c1), direction(c2)), pitch))
    if abs(turned(direction(c1), direction(c2))) > 1e-4:
        fail("vertical drag changed the heading: %s -> %s" % (c1, c2))
    if abs(math.dist(c2["eye"], c2["target"]) - math.dist(c0["eye"], c0["target"])) > 1e-3:
        fail("the orbit changed the viewing distance: %s -> %s" % (c0, c2))


def case_middle_button():
    # The zoom tool is selected; the middle button pans, Shift + middle orbits, and the left
    # button zooms again afterwards.
    cams, _ = run_ok("wait 50\ntool zoom\ncamera\ndrag 480 320 576 320 8 middle\nwait 50\ncamera\n"
                     "key down shift\ndrag 480 320 576 320 8 middle\nkey up shift\nwait 50\ncamera\n"
                     "drag 480 320 480 400 8\nwait 50\ncamera\n")
    c0, c1, c2, c3 = cams
    if not close(direction(c1), direction(c0), 1e-5) or math.dist(c1["eye"], c0["eye"]) < 0.1:
        fail("middle drag did not pan: %s -> %s" % (c0, c1))
    check_yaw(c1, c2, ORBIT_SPEED * 96 / 960, "Shift + middle drag")
    moved = sub(c3["eye"], c2["eye"])
    if not close(direction(c3), direction(c2), 1e-5) or math.sqrt(dot(moved, moved)) < 0.1:
        fail("the left drag after the middle drags did not zoom: %s -> %s" % (c2, c3))


def case_wheel_zoom():
    width, height, x, y = 960, 640, 300, 220
    cams, _ = run_ok("wait 50\nmove %d %d\ncamera\nscroll 3\nwait 700\ncamera\n"
                     "drag 480 320 576 320 8\nwait 50\ncamera\n" % (x, y))
    c0, c1, c2 = cams
    d = direction(c0)
    if not close(direction(c1), d, 1e-5):
        fail("the wheel zoom turned the view: %s -> %s" % (c0, c1))
    # The eye moves along the line from the old eye through the point under the cursor, so
    # that point stays under the cursor: the old camera shows the eye's path at the cursor.
    # Tolerance half a pixel: the cursor's own pixel.
    moved = sub(c1["eye"], c0["eye"])
    if dot(moved, d) <= 0:
        fail("the wheel zoom did not move in: %s -> %s" % (c0, c1))
    px, py = pixel_of(c0, moved, width, height)
    if abs(px - x) > 0.5 or abs(py - y) > 0.5:
        fail("the zoomed-to point drifted from the cursor (%d, %d) to (%.2f, %.2f)" % (x, y, px, py))
    # Three notches of 120 move the virtual cursor 360 / 30 = 12 pixels: the eye's distance to
    # that point shrinks by 1.015^12. The point lies at the new target's depth.
    depth_after = math.dist(c1["eye"], c1["target"])
    ratio = depth_after / (depth_after + dot(moved, d))
    if abs(ratio - 1.015 ** -12) > 1e-4:
        fail("zoom ratio %.6f, expected %.6f" % (ratio, 1.015 ** -12))
    # The orbit tool is back once the wheel zoom has ended.
    check_yaw(c1, c2, ORBIT_SPEED * 96 / 960, "drag after the wheel zoom")


def case_zoom_limits():
    script = "wait 50\nmove 480 320\n" + "scroll 20\nwait 600\ncamera\n" * 15 + "scroll -40\nwait 600\ncamera\n" * 5
    cams, _ = run_ok(script)
    if len(cams) != 20:
        fail("expected 20 camera lines, got %d" % len(cams))
    for c in cams:  # cameras() has checked that every value is finite
        if not math.dist(c["eye"], c["target"]) > 1e-6:
            fail("the camera reached its target: %s" % c)


def case_fit_level():
    # A wheel zoom off the centre leaves a view that is neither fitted nor level.
    cams, out = run_ok("wait 50\nmove 300 200\nscroll 3\nwait 700\ncamera\nsnap fit-0\ncall FitView\n"
                       "wait 240\ncamera\nsnap fit-1\nwait 600\ncamera\nsnap fit-2\n"
                       "call LevelView\nwait 240\ncamera\nsnap level-1\nwait 600\ncamera\nsnap level-2\n")
    f0, f1, f2, l1, l2 = cams
    for a, b, what in ((f0, f1, "FitView start and middle"), (f1, f2, "FitView middle and end"),
                       (f2, l1, "LevelView start and middle"), (l1, l2, "LevelView middle and end")):
        if close(a["eye"], b["eye"], 1e-3) and close(a["target"], b["target"], 1e-3):
            fail("%s are the same camera: %s" % (what, a))
    # FitView: the focus sphere fills the smaller opening angle a; the eye keeps its side:
    # target := centre, eye := centre + (eye - target) / |eye - target| * radius / sin(a).
    a = math.atan(min(f0["field"]) / 2 / math.dist(f0["eye"], f0["target"]))
    eye = add(SCENE_CENTRE, scale(unit(sub(f0["eye"], f0["target"])), SCENE_RADIUS / math.sin(a)))
    if not (close(f2["target"], SCENE_CENTRE) and close(f2["eye"], eye)):
        fail("FitView ended at %s, expected eye %s and target %s" % (f2, eye, SCENE_CENTRE))
    # LevelView: the same eye and distance, the direction's horizontal part, up +y.
    level = scale(unit([direction(f2)[0], 0.0, direction(f2)[2]]), math.dist(f2["eye"], f2["target"]))
    if not (close(l2["eye"], f2["eye"]) and close(l2["target"], add(f2["eye"], level)) and close(l2["up"], [0, 1, 0])):
        fail("LevelView ended at %s, expected target %s" % (l2, add(f2["eye"], level)))
    names = ["fit-0", "fit-1", "fit-2", "level-1", "level-2"]
    images = [open(os.path.join(out, n + ".png"), "rb").read() for n in names]
    for i in range(len(images) - 1):
        if images[i] == images[i + 1]:
            fail("%s and %s show the same picture" % (names[i], names[i + 1]))


def case_window_zoom():
    # An 80 x 50 rectangle from (440, 300) to (520, 350) in 960 x 640: 960 / 640 = 1.5 is below
    # 80 / 50 = 1.6, so the zoom factor is 960 / 80 = 12. The shot ends looking the same way
    # at the scene point under the rectangle's centre (480, 325), twelve times nearer.
    cams, out = run_ok("wait 50\ncamera\ntool window\ndrag 440 300 520 350 6\nwait 900\ncamera\nsnap window-zoom\n")
    c0, c1 = cams
    d = direction(c0)
    if not close(direction(c1), d, 1e-5):
        fail("the window zoom turned the view: %s -> %s" % (c0, c1))
    point = c1["target"]  # the shot's last step puts the target at the point's depth
    px, py = pixel_of(c0, sub(point, c0["eye"]), 960, 640)
    if abs(px - 480) > 0.5 or abs(py - 325) > 0.5:
        fail("the window zoom went to pixel (%.2f, %.2f), not the rectangle's centre" % (px, py))
    ratio = dot(sub(point, c0["eye"]), d) / dot(sub(point, c1["eye"]), d)
    if abs(ratio - 12.0) > 1e-3:
        fail("window zoom factor %.5f, expected 12" % ratio)
    if not c1["eye"][1] > 0.0:
        fail("the window zoom took the eye below the floor: %s" % c1)


def png_pixels(path):
    """Width, height and rows of (r, g, b) of an 8-bit RGB or RGBA PNG."""
    data = open(path, "rb").read()
    pos, idat = 8, b""
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind, chunk = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
        elif kind == b"IDAT":
            idat += chunk
    bpp = 4 if colour == 6 else 3
    raw, stride, rows, prev, o = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp), 0
    for _ in range(height):
        kind, line = raw[o], bytearray(raw[o + 1:o + 1 + stride])
        o += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                e = a + b - c
                pa, pb, pc = abs(e - a), abs(e - b), abs(e - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[k * bpp:k * bpp + 3]) for k in range(width)])
        prev = line
    return width, height, rows


def case_pivot_ball():
    # The constrained orbit turns about the pivot at the target, which stays at the view's
    # centre; the green ball (and its label) show there while the button is held.
    cams, out = run_ok("wait 50\npress 480 320\nmove 504 320\nwait 50\nmove 528 320\nwait 50\n"
                       "snap orbit-ball\ncamera\nrelease 528 320\nwait 50\nsnap orbit-after\n")
    _, _, held = png_pixels(os.path.join(out, "orbit-ball.png"))
    _, _, after = png_pixels(os.path.join(out, "orbit-after.png"))
    greener = 0
    for y in range(280, 360):
        for x in range(440, 520):
            (r0, g0, _), (r1, g1, _) = held[y][x], after[y][x]
            if (g0 - r0) - (g1 - r1) > 40:
                greener += 1
    # The ball is 2.5 % of the view at the pivot's depth: a disc of about 24 pixels across.
    if greener < 100:
        fail("no pivot ball at the view's centre while orbiting (%d greener pixels)" % greener)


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



# The cube's 26 regions in their order, in the cube's frame (x out of Front, y out of Top, z out
# of Left): the faces axis by axis with the minus side first, the edges by the axis pairs
# (x, y), (y, z), (z, x) with the first axis's sign in the outer loop, the corners x, y, z with
# each sign -1 then +1 (x varying slowest).
def cube_regions():
    regions = []
    for axis in range(3):
        for sign in (-1, 1):
            v = [0, 0, 0]
            v[axis] = sign
            regions.append(v)
    for a, b in ((0, 1), (1, 2), (2, 0)):
        for sa in (-1, 1):
            for sb in (-1, 1):
                v = [0, 0, 0]
                v[a], v[b] = sa, sb
                regions.append(v)
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                regions.append([sx, sy, sz])
    return regions


REGION_NAMES = ["Back", "Front", "Bottom", "Top", "Right", "Left", "Back Bottom", "Back Top", "Front Bottom",
                "Front Top", "Right Bottom", "Left Bottom", "Right Top", "Left Top", "Back Right", "Front Right",
                "Back Left", "Front Left", "Back Right Bottom", "Back Left Bottom", "Back Right Top",
                "Back Left Top", "Front Right Bottom", "Front Left Bottom", "Front Right Top", "Front Left Top"]


def cube_to_world(c):
    """The engine's model axes are front F = (0, 0, -1) and up U = (0, 1, 0); the cube frame is
    (F, U' = Z x F, Z = F x U) with Z = (1, 0, 0), so a cube vector (a, b, c) is the world vector
    a F + b U' + c Z = (c, b, -a)."""
    return [c[2], c[1], -c[0]]


def lines_with(stdout, prefix):
    return [l[len(prefix):].strip() for l in stdout.splitlines() if l.startswith(prefix)]


def cube_state(stdout):
    return [json.loads(t) for t in lines_with(stdout, "cube:")]


def start_view(world):
    """A view from which the region toward `world` faces the eye without being aligned: the
    region's direction tipped by a fifth toward two other directions, so that it stays the
    nearest region and shows in the middle of the cube."""
    w = unit(world)
    a = unit(cross(w, [0.3, 1.0, 0.7]))
    b = cross(w, a)
    return unit(add(w, add(scale(a, 0.2), scale(b, 0.12))))


def find_region_pixels(indices, size="800x600"):
    script = "wait 50\n"
    for i in indices:
        eye = start_view(cube_to_world(cube_regions()[i]))
        script += "view %.6f %.6f %.6f 0 1 0\nwait 50\ncube find %d\n" % (-eye[0], -eye[1], -eye[2], i)
    p, _ = run(script, size=size)
    if p.returncode != 0:
        fail("find: status %d: %s" % (p.returncode, p.stderr))
    pixels = {}
    for line in lines_with(p.stdout, "region "):
        words = line.split()
        if words[1] != "at":
            fail("region %s is not shown from its start view" % words[0])
        pixels[int(words[0])] = (int(words[2]), int(words[3]))
    return pixels


def case_cube_regions():
    # Each region is picked through the cube's own hit test (cube find) from a start view that
    # shows it; a click there turns the view, after the half-second transition and the fit,
    # to look along the region's direction reversed, kept upright: the up is the model's up
    # square to the view (a model axis for the side faces and horizontal edges), and a
    # horizontal model axis when looking straight down or up.
    regions = cube_regions()
    pixels = find_region_pixels(range(26))
    script = "wait 50\n"
    for i in range(26):
        eye = start_view(cube_to_world(regions[i]))
        x, y = pixels[i]
        script += ("view %.6f %.6f %.6f 0 1 0\nwait 50\nmove %d %d\nwait 20\npress %d %d\nrelease %d %d\n"
                   "wait 1500\ncamera\ncube get\nmove 10 590\nwait 20\n" % (-eye[0], -eye[1], -eye[2], x, y, x, y, x, y))
    p, _ = run(script, size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    cams, states = cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{"))), cube_state(p.stdout)
    axes = [[1, 0, 0], [-1, 0, 0], [0, 1, 0], [0, -1, 0], [0, 0, 1], [0, 0, -1]]
    for i, (c, state) in enumerate(zip(cams, states)):
        name = REGION_NAMES[i]
        want = unit(cube_to_world(regions[i]))
        got = unit(sub(c["eye"], c["target"]))
        if angle(got, want) > 1e-3:
            fail("%s: eye - target along %s, expected %s" % (name, got, want))
        up = unit(c["up"])
        if abs(want[1]) > 0.999:
            if not any(close(up, a, 1e-4) for a in axes) or abs(up[1]) > 1e-4:
                fail("%s: up %s is not a horizontal model axis" % (name, up))
        else:
            upright = unit(sub([0, 1, 0], scale(want, want[1])))
            if not close(up, upright, 1e-4):
                fail("%s: up %s, expected the upright %s" % (name, up, upright))
            if abs(want[1]) < 1e-9 and not any(close(up, a, 1e-4) for a in axes):
                fail("%s: up %s is not a model axis" % (name, up))
        if state["current"] != i:
            fail("%s: the cube shows region %d as current" % (name, state["current"]))
    if len(cams) != 26:
        fail("%d cameras for 26 regions" % len(cams))



def cube_targets(size="800x600"):
    """The pixel of the current region of the start view (Back Left Top, 21, found by the
    cube's own hit test) and the middle of the menu button."""
    p, _ = run("wait 50\ncube find 21\ncube button 4\n", size=size)
    region = lines_with(p.stdout, "region 21 at")[0].split()
    button = lines_with(p.stdout, "button 4 at")[0].split()
    return (int(region[0]), int(region[1])), (int(button[0]), int(button[1]))


# The sample scene's axes are up +y and front -z: the next up across -z in the order
# +x +y +z -x -y -z is -x, the next front across +y is +x.
MENU_ITEMS = ("Home | Fit view | Set current view as home | [ ] Orthographic | Cube to the bottom right | "
              "Cube size large | [x] Show compass | [ ] Show label | Up axis to -x | Front axis to +x | "
              "Navigation wheel...")


def case_cube_menu():
    # The viewer's menu opens on a right click on the cube, on the menu button and on a right
    # click in the view beside the cube; Escape and a click outside close it without reaching
    # the engine.
    (rx, ry), (bx, by) = cube_targets()
    script = ("wait 50\ncamera\nmove %d %d\nwait 20\npress %d %d right\nrelease %d %d right\nmenu\nsnap menu\n"
              "key tap escape\nmenu\nmove 300 500\npress 300 500 right\nrelease 300 500 right\nmenu\n"
              "key tap escape\nmenu\n"
              "move %d %d\nwait 20\npress %d %d\nrelease %d %d\nmenu\ndrag 20 580 200 400\nmenu\ncamera\n"
              % (rx, ry, rx, ry, rx, ry, bx, by, bx, by, bx, by))
    p, out = run(script, size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    menus = lines_with(p.stdout, "menu:")
    want = [MENU_ITEMS, "closed", MENU_ITEMS, "closed", MENU_ITEMS, "closed"]
    if menus != want:
        fail("menus %s, expected %s" % (menus, want))
    c0, c1 = cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{")))
    if not close(c0["eye"], c1["eye"], 1e-6):
        fail("the press outside the open menu reached the engine: %s then %s" % (c0, c1))
    # The menu is drawn: its light panel covers the cube's corner of the window.
    w, h, rows = png_pixels(os.path.join(out, "menu.png"))
    light = sum(1 for y in range(60, 230) for x in range(590, 790) if min(rows[y][x]) > 235)
    if light < 20000:
        fail("no menu panel in the snapshot (%d light pixels)" % light)


def open_menu(button):
    bx, by = button
    return "move %d %d\nwait 20\npress %d %d\nrelease %d %d\n" % (bx, by, bx, by, bx, by)


def case_cube_menu_items():
    # Each item does what it says. Views are set along a direction d (the camera then looks
    # along d); home and fit end after their transitions.
    _, button = cube_targets()
    d1, d2 = [-1.0, -0.5, -0.2], [0.3, -0.8, 0.6]
    m = open_menu(button)
    script = ("wait 50\n" + m + "menu choose Orthographic\ncamera\n" + m + "menu\nmenu choose 3\ncamera\n"
              "view %g %g %g\nwait 50\n" % tuple(d1) + m + "menu choose Set current view as home\n"
              "view %g %g %g\nwait 50\n" % tuple(d2) + m + "menu choose Home\nwait 1500\ncamera\n"
              "move 300 200\nscroll 3\nwait 700\ncamera\n" + m + "menu choose Fit view\nwait 1500\ncamera\n"
              "cube get\n" + m + "menu choose Cube to the bottom right\ncube get\ncube button 4\n")
    p, _ = run(script, size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    ortho, persp, home, zoomed, fitted = cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{")))
    if ortho["projection"] != "orthographic" or persp["projection"] != "perspective":
        fail("projection items: %s then %s" % (ortho["projection"], persp["projection"]))
    menus = lines_with(p.stdout, "menu:")
    if menus != [MENU_ITEMS.replace("[ ] Orthographic", "[x] Orthographic")]:
        fail("menu after Orthographic: %s" % menus)
    if angle(direction(home), d1) > 1e-3:
        fail("Home went to %s, not the view stored along %s" % (direction(home), d1))
    # Fit view: as FitView, target := centre, eye := centre + back * radius / sin(a).
    a = math.atan(min(zoomed["field"]) / 2 / math.dist(zoomed["eye"], zoomed["target"]))
    eye = add(SCENE_CENTRE, scale(unit(sub(zoomed["eye"], zoomed["target"])), SCENE_RADIUS / math.sin(a)))
    if not (close(fitted["target"], SCENE_CENTRE) and close(fitted["eye"], eye)):
        fail("Fit view ended at %s, expected eye %s" % (fitted, eye))
    before, after = cube_state(p.stdout)
    if before["cornerInEffect"] != 0 or after["cornerInEffect"] != 1 or after["viewport"][1] > 0:
        fail("corner item: %s then %s" % (before, after))
    # The menu button follows the cube to the bottom of the window.
    moved = lines_with(p.stdout, "button 4 at")[0].split()
    if int(moved[1]) < 300:
        fail("menu button at %s after moving the cube to the bottom right" % moved)


def case_cube_settings():
    # The size item cycles normal -> large -> small; the compass and label items and the keys
    # C and T toggle them; each change reads back through the engine.
    _, button = cube_targets()
    m = open_menu(button)
    script = ("wait 50\ncube get\n" + m + "menu choose Cube size large\nwait 20\ncube get\n"
              "cube set sizeIndex 2\ncube set corner 0\nwait 20\ncube button 4\n")
    p, _ = run(script, size="800x600")
    moved = lines_with(p.stdout, "button 4 at")[0].split()
    m2 = open_menu((int(moved[0]), int(moved[1])))
    script = ("wait 50\ncube set sizeIndex 2\nwait 20\n" + m2 + "menu\nmenu choose Cube size small\nwait 20\ncube get\n"
              "key tap c\ncube get\nkey tap c\ncube get\nkey tap t\ncube get\nkey tap t\ncube get\n")
    p2, _ = run(script, size="800x600")
    states = cube_state(p.stdout) + cube_state(p2.stdout)
    normal, large, small = states[0], states[1], states[2]
    if (normal["sizeIndex"], large["sizeIndex"], small["sizeIndex"]) != (1, 2, 0):
        fail("size items: %s" % [s["sizeIndex"] for s in states[:3]])
    if not small["side"] < normal["side"] < large["side"]:
        fail("sides small %d, normal %d, large %d" % (small["side"], normal["side"], large["side"]))
    flags = [(s["compassShown"], s["labelShown"]) for s in states[3:]]
    if flags != [(False, False), (True, False), (True, True), (True, False)]:
        fail("C and T: %s" % flags)
    if "Cube size small" not in lines_with(p2.stdout, "menu:")[0]:
        fail("menu at size large: %s" % lines_with(p2.stdout, "menu:"))


def case_cube_bad_input():
    # A view smaller than the cube, a label of 10 000 characters (the cube takes a label text
    # while its label is shown), a corner index of 7 (read as
    # 1, bottom right), a NaN north angle: the cube keeps drawing and answering.
    label = "x" * 10000
    script = ("wait 50\ncube set labelShown 1\ncube set label %s\ncube set corner 7\ncube set northAngle nan\n"
              "wait 50\nsnap long-label\ncube get\nsize 60 40\nwait 50\nmove 30 20\nwait 20\npress 30 20\n"
              "release 30 20\nwait 1000\nsnap tiny\ncube get\ncamera\nsize 800 600\nwait 50\ncube get\n" % label)
    p, out = run(script, size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    first, tiny, back = cube_state(p.stdout)
    if first["labelLength"] != 10000 or first["corner"] != 1 or first["cornerInEffect"] != 1:
        fail("label and corner: %s" % first)
    if first["northAngle"] is not None and not math.isfinite(first["northAngle"]):
        fail("north angle %s" % first["northAngle"])
    for state in (first, tiny, back):
        if state["side"] <= 0:
            fail("no cube side: %s" % state)
    if back != first:
        fail("after the tiny view the cube reads %s, before %s" % (back, first))
    cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{")))
    for name, size in (("long-label", (800, 600)), ("tiny", (60, 40))):
        if png_size(os.path.join(out, name + ".png")) != size:
            fail(name + " snapshot size")


# The sample building (SampleScene.cpp): walls round x in [-3, 3], z in [-2, 2], storeys of
# 1.2; the front wall (z = -2) has its door between x 0 and 1, up to 0.8 of the ground storey.
BUILDING_X = (-3.0, 3.0)
BUILDING_Z = (-2.0, 2.0)
STOREY = 1.2
DOOR_X = (0.0, 1.0)
DOOR_TOP = 0.8 * STOREY


def inside_building(eye, margin=0.2):
    return (BUILDING_X[0] + margin < eye[0] < BUILDING_X[1] - margin and
            BUILDING_Z[0] + margin < eye[2] < BUILDING_Z[1] - margin)


def ring_pixels(path, cx, cy, radius):
    """Pixels on a circle round (cx, cy) that are blue: the walk indicator's ink."""
    _, _, rows = png_pixels(path)
    count = 0
    for k in range(72):
        a = k * math.pi / 36
        x, y = int(round(cx + radius * math.cos(a))), int(round(cy + radius * math.sin(a)))
        r, g, b = rows[y][x]
        if b > r + 60 and b > g + 30:
            count += 1
    return count


def case_walk_building():
    # viewer/scripts/walk.txt: from outside the front door, the walk goes in, turns right and
    # rises a storey with the height tool.
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "walk.txt")
    out = os.path.join(ROOT, "snaps")
    p = subprocess.run([VIEWER, "--headless", "--script", script, "--out", out, "--size", "960x640"],
                       capture_output=True, text=True, timeout=300)
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    door, walked, turned_view, upstairs = cameras(p.stdout)
    start_eye = door["eye"]
    # The start: outside, in front of the door, at eye height below the door's top, looking in.
    if not (start_eye[2] < BUILDING_Z[0] and DOOR_X[0] < start_eye[0] < DOOR_X[1] and
            0.0 < start_eye[1] < DOOR_TOP):
        fail("the walk does not start in front of the door: %s" % door)
    # Forward is the way the view looks: straight in, level, through the door (the eye's line
    # stays within the door's width at its height) and on into the building.
    moved = sub(walked["eye"], start_eye)
    if angle(moved, direction(door)) > 1e-3:
        fail("the walk went %s, not the way the view looks %s" % (moved, direction(door)))
    if abs(walked["eye"][1] - start_eye[1]) > 1e-4:
        fail("the walk changed the eye height: %s -> %s" % (start_eye, walked["eye"]))
    if not inside_building(walked["eye"]):
        fail("the walk did not end inside the building: %s" % walked["eye"])
    if not close(direction(walked), direction(door), 1e-5):
        fail("walking straight turned the view: %s" % walked)
    # The pointer right of the centre turns right on the spot: facing the right wall (-x; the
    # right of a view into +z is -x), level, within a quarter of a right angle.
    if not close(turned_view["eye"], walked["eye"], 1e-5):
        fail("turning moved the eye: %s -> %s" % (walked["eye"], turned_view["eye"]))
    d = direction(turned_view)
    if angle(d, [-1.0, 0.0, 0.0]) > math.pi / 8 or abs(d[1]) > 1e-4:
        fail("the right turn faces %s, not the right wall" % d)
    # The height drag: one storey up, in the second storey, nothing else changed.
    e0, e1 = turned_view["eye"], upstairs["eye"]
    if abs(e1[0] - e0[0]) > 1e-5 or abs(e1[2] - e0[2]) > 1e-5 or not close(direction(upstairs), d, 1e-5):
        fail("the height drag moved the eye sideways or turned the view: %s -> %s" % (turned_view, upstairs))
    if not (STOREY < e1[1] < 2 * STOREY and abs(e1[1] - e0[1] - STOREY) < 0.15 * STOREY):
        fail("the height drag took the eye from %.3f to %.3f, not a storey up" % (e0[1], e1[1]))
    # The walk indicator: a ring of 60 pixels round the walk centre (480, 512), blue and opaque
    # while the pointer is back inside it; gone once the walk is over.
    held = ring_pixels(os.path.join(out, "walk-turned.png"), 480, 512, 0.4 * 60)
    after = ring_pixels(os.path.join(out, "walk-upstairs.png"), 480, 512, 0.4 * 60)
    if held < 36 or after > 4:
        fail("walk indicator: %d blue ring pixels during the walk, %d after it" % (held, after))
    for name in ("walk-door", "walk-approach", "walk-inside", "walk-turned", "walk-upstairs"):
        if png_size(os.path.join(out, name + ".png")) != (960, 640):
            fail(name + " snapshot")


def case_walk_keys():
    # Holding Up during a walk that does not move forward raises the eye by the least step
    # (0.01) every tick: 30 frames of 16 ms. The plus key during the walk changes nothing of the
    # camera (it selects the fast-walk cursors).
    cams, _ = run_ok("camera set 0.5 0.6 -4.5 0.5 0.6 -2\ntool walk\npress 480 512\nwait 48\ncamera\n"
                     "key down up\nwait 480\nkey up up\nwait 48\ncamera\nkey tap plus\nwait 48\n"
                     "release 480 512\ncamera\n")
    before, raised, released = cams
    rise = raised["eye"][1] - before["eye"][1]
    if abs(rise - 30 * 0.01) > 0.5 * 0.01:
        fail("Up held for 30 ticks raised the eye by %.4f, not 0.30" % rise)
    if not close(sub(raised["target"], raised["eye"]), sub(before["target"], before["eye"]), 1e-5):
        fail("rising turned the view: %s -> %s" % (before, raised))
    if not close(released["eye"], raised["eye"], 1e-6):
        fail("the plus key or the release moved the camera: %s -> %s" % (raised, released))


def case_look_tools():
    # The look tool: a drag right by a tenth of the 960 pixel view turns the view right about
    # the eye by a tenth of the look speed (2 radians a view width). The look-move tool: Up held
    # slides along the viewing direction at 1000 / 640 of the slide speed (5) a second.
    cams, _ = run_ok("camera set 0.5 0.6 -4.5 0.5 0.6 -2\ncamera\ntool look\ndrag 480 320 576 320 4\nwait 50\ncamera\n"
                     "tool lookmove\npress 480 320\nkey down up\nwait 992\nkey up up\nrelease 480 320\ncamera\n")
    start, looked, slid = cams
    if not close(looked["eye"], start["eye"], 1e-6):
        fail("the look moved the eye: %s -> %s" % (start, looked))
    d0, d1 = direction(start), direction(looked)
    right = unit(cross(d0, start["up"]))
    if abs(turned(d0, d1)) - 0.2 > 1e-3 or abs(turned(d0, d1)) < 0.2 - 1e-3 or dot(d1, right) <= 0:
        fail("the look turned %.4f rad toward %s, expected 0.2 to the right" % (turned(d0, d1), d1))
    moved = sub(slid["eye"], looked["eye"])
    along = dot(moved, d1)
    # 62 frames of 16 ms with the key down: between 61 and 63 ticks of motion.
    speed = 1000.0 / 640.0 * 5.0
    if not (speed * 0.976 - 1e-3 < along < speed * 1.008 + 1e-3):
        fail("the look-move slid %.4f along the view, expected %.4f a second for about 0.99 s" % (along, speed))
    if math.sqrt(max(0.0, dot(moved, moved) - along * along)) > 1e-3:
        fail("the look-move slid sideways: %s" % moved)
    # The roll tool: a drag right by a tenth of the view turns the up vector by a tenth of the
    # roll speed (5 radians a view width) about the viewing direction, which stays.
    cams, _ = run_ok("camera set 0.5 0.6 -4.5 0.5 0.6 -2\nwait 50\ncamera\ntool roll\ndrag 480 320 576 320 4\n"
                     "wait 50\ncamera\n")
    level, rolled = cams
    if angle(direction(rolled), direction(level)) > 1e-4 or abs(angle(rolled["up"], level["up"]) - 0.5) > 1e-3:
        fail("the roll: %s -> %s, expected the up vector turned by 0.5 rad" % (level, rolled))
    if abs(dot(rolled["up"], direction(level))) > 1e-4:
        fail("the rolled up vector left the view plane: %s" % rolled["up"])


def ray_through(c, px, py, width, height):
    """The direction from camera c's eye through window pixel (px, py): pixel_of inverted."""
    d = direction(c)
    right = unit(cross(d, c["up"]))
    up = cross(right, d)
    fw, fh = c["field"]
    if fw / fh < width / height:
        fw = fh * width / height
    else:
        fh = fw * height / width
    depth = math.dist(c["eye"], c["target"])
    x = 2.0 * px / width - 1.0
    y = 1.0 - 2.0 * py / height
    return add(add(scale(d, depth), scale(right, x * fw / 2)), scale(up, y * fh / 2))


def case_look_at():
    # A front view of the front wall (z = -2, facing -z) from 7 in front of it. A click on the
    # solid wall cell between x 2 and 3 (no window or door in that column) flies the view to
    # face the clicked point along the wall's normal, as far from it as the eye was; the
    # sample scene's radius (half the diagonal of x in [-6, 6], y in [0, 3.6], z in [-5, 5])
    # is larger, so it does not cut the distance.
    start = {"eye": [0.5, 1.8, -9.0], "target": [0.5, 1.8, -2.0], "up": [0.0, 1.0, 0.0]}
    cams, _ = run_ok("camera set 0.5 1.8 -9 0.5 1.8 -2\nwait 50\ncamera\n")
    start["field"] = cams[0]["field"]
    aim = [2.5, 1.8, -2.0]
    px, py = (int(round(v)) for v in pixel_of(start, sub(aim, start["eye"]), 960, 640))
    ray = ray_through(start, px, py, 960, 640)
    t = (BUILDING_Z[0] - start["eye"][2]) / ray[2]
    point = add(start["eye"], scale(ray, t))
    if not (2.0 < point[0] < 3.0 and STOREY < point[1] < 2 * STOREY):
        fail("the click at (%d, %d) does not aim at the solid cell: %s" % (px, py, point))
    distance = math.dist(point, start["eye"])
    if not distance < math.sqrt(6.0 ** 2 + 1.8 ** 2 + 5.0 ** 2):
        fail("the look-at distance would be cut to the scene radius")
    expected_eye = add(point, scale([0.0, 0.0, -1.0], distance))
    cams, out = run_ok("camera set 0.5 1.8 -9 0.5 1.8 -2\nwait 50\ntool lookat\nmove %d %d\npress %d %d\n"
                       "wait 50\nrelease %d %d\nwait 1000\ncamera\n" % (px, py, px, py, px, py))
    end = cams[0]
    if not close(end["eye"], expected_eye, 2e-4):
        fail("the look-at ended at %s, expected %s (facing %s from %.4f)" % (end["eye"], expected_eye, point, distance))
    if angle(direction(end), [0.0, 0.0, 1.0]) > 1e-4:
        fail("the look-at ended looking %s, not at the wall along its normal" % direction(end))
    # The clicked point is where the view looks: at the view's centre.
    cx, cy = pixel_of(end, sub(point, end["eye"]), 960, 640)
    if abs(cx - 480) > 0.5 or abs(cy - 320) > 0.5:
        fail("the clicked point shows at (%.2f, %.2f), not at the centre" % (cx, cy))


def white_and_black_along(rows, points):
    """How many of the points have a white pixel and a black one within two pixels of them (the
    outline lies on the pixel row or column before the pointer's, its black ring one further)."""
    hits = 0
    for x, y in points:
        near = [rows[y + dy][x + dx] for dy in range(-2, 3) for dx in range(-2, 3)]
        if any(min(p) >= 245 for p in near) and any(max(p) <= 12 for p in near):
            hits += 1
    return hits


def case_window_zoom_live():
    # While the window zoom's button is held, its rectangle shows from the press to the
    # pointer: a white outline with a black one round it. Once released, the rectangle follows
    # the zoom's shot (placed through the renderer's projection of the pivot) and is gone when
    # the shot has ended.
    cams, out = run_ok("wait 50\nsnap before\ntool window\npress 400 280\nmove 480 330\nwait 50\nmove 560 380\n"
                       "wait 50\nsnap mid\nrelease 560 380\nwait 100\nsnap shot\nwait 900\nsnap after\n")
    edges = ([(x, 280) for x in range(410, 551, 10)] + [(x, 380) for x in range(410, 551, 10)] +
             [(400, y) for y in range(290, 371, 10)] + [(560, y) for y in range(290, 371, 10)])
    _, _, before = png_pixels(os.path.join(out, "before.png"))
    _, _, mid = png_pixels(os.path.join(out, "mid.png"))
    if white_and_black_along(before, edges) > 2:
        fail("the scene itself has the outline's pixels")
    if white_and_black_along(mid, edges) < len(edges) - 2:
        fail("mid-drag: the rectangle's outline at %d of %d points" % (white_and_black_along(mid, edges), len(edges)))

    def white_pixels(name):
        _, _, rows = png_pixels(os.path.join(out, name + ".png"))
        return sum(1 for row in rows[150:500] for p in row[250:710] if min(p) >= 245)
    if white_pixels("shot") < 300 or white_pixels("after") > 20:
        fail("the shot's rectangle: %d white pixels while it plays, %d after" %
             (white_pixels("shot"), white_pixels("after")))


# An L-shaped plate in the model's own frame: a (towards the right of a front view), b (up) and
# c (out of the front), three squares of the 2 x 2 plate with the top-right one missing, 0.1
# thick. Seen from the front, upright, the gap is at the top right; from the back at the top
# left; from any other side the plate is an edge.
def plate_triangles():
    boxes = [((-1, 0), (-1, 0)), ((0, 1), (-1, 0)), ((-1, 0), (0, 1))]
    c0, c1 = -0.05, 0.05
    triangles = []
    for (a0, a1), (b0, b1) in boxes:
        p = [(a, b, c) for a in (a0, a1) for b in (b0, b1) for c in (c0, c1)]  # index 4a + 2b + c
        # Each side counter-clockwise seen from outside.
        for quad in ((0, 1, 3, 2), (4, 6, 7, 5), (0, 4, 5, 1), (2, 3, 7, 6), (0, 2, 6, 4), (1, 5, 7, 3)):
            q = [p[i] for i in quad]
            triangles += [(q[0], q[1], q[2]), (q[0], q[2], q[3])]
    return triangles


def to_file(point, right, up, front):
    a, b, c = point
    return [a * r + b * u + c * f for r, u, f in zip(right, up, front)]


def plate_in(right, up, front):
    return [[to_file(p, right, up, front) for p in t] for t in plate_triangles()]


def obj_text(tris):
    lines = []
    for t in tris:
        lines += ["v %g %g %g" % tuple(p) for p in t]
    lines += ["f %d %d %d" % (3 * i + 1, 3 * i + 2, 3 * i + 3) for i in range(len(tris))]
    return "\n".join(lines) + "\n"


def stl_text(tris):
    out = ["solid plate"]
    for t in tris:
        out += ["facet normal 0 0 0", "outer loop"] + ["vertex %g %g %g" % tuple(p) for p in t] + ["endloop", "endfacet"]
    return "\n".join(out + ["endsolid plate"]) + "\n"


def gltf_text(tris):
    flat = [v for t in tris for p in t for v in p]
    data = struct.pack("<%df" % len(flat), *flat)
    xs, ys, zs = flat[0::3], flat[1::3], flat[2::3]
    return json.dumps({
        "asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}], "nodes": [{"mesh": 0}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}}]}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": len(flat) // 3, "type": "VEC3",
                       "min": [min(xs), min(ys), min(zs)], "max": [max(xs), max(ys), max(zs)]}],
        "bufferViews": [{"buffer": 0, "byteLength": len(data)}],
        "buffers": [{"byteLength": len(data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}]})


def collada_text(tris, up_axis):
    flat = " ".join("%g" % v for t in tris for p in t for v in p)
    n = 3 * len(tris)
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<COLLADA xmlns="http://www.collada.org/2005/11/COLLADASchema" version="1.4.1">\n'
            '<asset><unit name="meter" meter="1"/><up_axis>%s</up_axis></asset>\n'
            '<library_geometries><geometry id="g"><mesh>\n'
            '<source id="p"><float_array id="pa" count="%d">%s</float_array><technique_common>'
            '<accessor source="#pa" count="%d" stride="3"><param name="X" type="float"/>'
            '<param name="Y" type="float"/><param name="Z" type="float"/></accessor></technique_common></source>\n'
            '<vertices id="v"><input semantic="POSITION" source="#p"/></vertices>\n'
            '<triangles count="%d"><input semantic="VERTEX" source="#v" offset="0"/><p>%s</p></triangles>\n'
            '</mesh></geometry></library_geometries>\n'
            '<library_visual_scenes><visual_scene id="s"><node id="n"><instance_geometry url="#g"/></node>'
            '</visual_scene></library_visual_scenes>\n<scene><instance_visual_scene url="#s"/></scene>\n</COLLADA>\n'
            % (up_axis, 3 * n, flat, n, len(tris), " ".join(str(i) for i in range(n))))


Y_UP = ([1, 0, 0], [0, 1, 0], [0, 0, 1])     # right, up, front: up +y, front +z
Z_UP = ([1, 0, 0], [0, 0, 1], [0, -1, 0])    # up +z, front -y
X_FRONT = ([0, 0, -1], [0, 1, 0], [1, 0, 0])  # up +y, front +x

# (name, file, text in the file's axes, extra options, which side the Front click shows)
AXES_FILES = [
    ("gltf_faces_plus_z", "plate.gltf", lambda: gltf_text(plate_in(*Y_UP)), [], "front"),
    ("stl_is_z_up", "plate.stl", lambda: stl_text(plate_in(*Z_UP)), [], "front"),
    ("collada_with_z_up", "plate.dae", lambda: collada_text(plate_in(*Z_UP), "Z_UP"), [], "front"),
    ("obj_faces_plus_z", "plate.obj", lambda: obj_text(plate_in(*Y_UP)), [], "front"),
    # The command line's axes over the format's: the OBJ's front said to be -z shows its back;
    # a plate facing +x is seen from its front with --front +x.
    ("obj_front_given_minus_z", "plate.obj", lambda: obj_text(plate_in(*Y_UP)), ["--front", "-z"], "back"),
    ("obj_front_given_plus_x", "turned.obj", lambda: obj_text(plate_in(*X_FRONT)), ["--front", "+x"], "front"),
]


def plate_quadrants(path):
    """Which quadrants of the view round its centre show the model: (top left, top right,
    bottom left, bottom right), each True when nearly all of a 40 x 40 square half way to the
    plate's edge differs from the background (the window's bottom left pixel)."""
    w, h, rows = png_pixels(path)
    background = rows[h - 3][2]
    # The fit frames the plate's sphere (radius about 1.41) in the 30 degree half angle: the
    # plate's half side is 1 / (1.41 / sin 30 * tan 30) = 0.61 of the half height, so the
    # quadrants' middles lie 0.31 of the half height off the centre.
    d = int(0.31 * h / 2)
    result = []
    for sy in (-1, 1):
        for sx in (-1, 1):
            cx, cy = w // 2 + sx * d, h // 2 + sy * d
            square = [rows[y][x] for y in range(cy - 20, cy + 20) for x in range(cx - 20, cx + 20)]
            differ = sum(1 for p in square if max(abs(a - b) for a, b in zip(p, background)) > 6)
            result.append(differ > 0.9 * len(square))
            if 0.1 * len(square) < differ < 0.9 * len(square):
                fail("%s: a quadrant is partly covered (%d of %d pixels)" % (path, differ, len(square)))
    return tuple(result)


def case_axes_front():
    # Each file opened, the cube's Front clicked: the view shows the side its format (or the
    # command line) calls front, upright, the plate's gap at the top right.
    expected = {"front": (True, False, True, True), "back": (False, True, True, True)}
    for name, file_name, text, extra, side in AXES_FILES:
        path = write(file_name, text())
        p, out = run("wait 50\nview\ncube find 1\n", path, *extra, size="640x480")
        if p.returncode != 0:
            fail("%s: status %d: %s" % (name, p.returncode, p.stderr))
        found = lines_with(p.stdout, "region 1 at")
        if not found:
            fail("%s: the cube's Front is not in sight at the start: %s" % (name, p.stdout))
        x, y = (int(v) for v in found[0].split())
        p, out = run("wait 50\nmove %d %d\nwait 20\npress %d %d\nrelease %d %d\nwait 1500\nmove 5 475\n"
                     "wait 50\nsnap %s\n" % (x, y, x, y, x, y, name), path, *extra, size="640x480")
        if p.returncode != 0:
            fail("%s: status %d: %s" % (name, p.returncode, p.stderr))
        got = plate_quadrants(os.path.join(out, name + ".png"))
        if got != expected[side]:
            fail("%s: the Front click shows quadrants %s (top left, top right, bottom left, bottom right "
                 "covered), expected the %s %s" % (name, got, side, expected[side]))


def case_axes_menu():
    # The view line names the axes and where they come from; the menu's axis items change them
    # at run time, and the cube's Front then looks along the new front reversed, the new up up.
    p, _ = run("wait 50\nview\n" + open_menu_right(300, 450) + "menu choose Up axis to -x\nview\n"
               + open_menu_right(300, 450) + "menu choose Front axis to +y\nview\n", size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    views = lines_with(p.stdout, "view:")
    # Up -x over front -z: the next front across -x after -z wraps to +x, parallel, then +y.
    want = ["up +y front -z (sample scene)", "up -x front -z (the menu)", "up -x front +y (the menu)"]
    if views != want:
        fail("view lines %s, expected %s" % (views, want))
    script = ("wait 50\n" + open_menu_right(300, 450) + "menu choose Up axis to -x\n" + open_menu_right(300, 450)
              + "menu choose Front axis to +y\nview 0.3 -0.8 -0.5\nwait 50\ncube find 1\n")
    p, _ = run(script, size="800x600")
    found = lines_with(p.stdout, "region 1 at")
    if p.returncode != 0 or not found:
        fail("the cube's Front is not in sight from a view toward -y: %s %s" % (p.stdout, p.stderr))
    x, y = (int(v) for v in found[0].split())
    p, _ = run(script + "move %d %d\nwait 20\npress %d %d\nrelease %d %d\nwait 1500\ncamera\n"
               % (x, y, x, y, x, y), size="800x600")
    c = cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{")))[0]
    if angle(direction(c), [0, -1, 0]) > 1e-3 or not close(unit(c["up"]), [-1, 0, 0], 1e-4):
        fail("the Front click looks along %s with up %s, expected along -y with up -x" % (direction(c), c["up"]))


def open_menu_right(x, y):
    return "move %d %d\npress %d %d right\nrelease %d %d right\n" % (x, y, x, y, x, y)


def case_home_key():
    # H, the menu's "Set current view as home" and the cube's home button share one home: H
    # stores the view the home button then goes to, and the menu item replaces it.
    hx, hy = (int(v) for v in lines_with(run("wait 50\ncube button 2\n", size="800x600")[0].stdout,
                                         "button 2 at")[0].split()[:2])
    press_home = "move %d %d\nwait 20\npress %d %d\nrelease %d %d\nwait 1500\ncamera\nmove 20 580\nwait 20\n" % (
        hx, hy, hx, hy, hx, hy)
    d1, d2, d3 = [-1.0, -0.5, -0.2], [0.3, -0.8, 0.6], [0.7, -0.3, 0.4]
    script = ("wait 50\nview %g %g %g\nwait 50\nkey tap h\nview %g %g %g\nwait 50\n" % tuple(d1 + d2) + press_home +
              "view %g %g %g\nwait 50\n" % tuple(d3) + open_menu_right(300, 450) +
              "menu choose Set current view as home\nview %g %g %g\nwait 50\n" % tuple(d2) + press_home)
    p, _ = run(script, size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    after_key, after_menu = cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{")))
    if angle(direction(after_key), d1) > 1e-3:
        fail("the home button went along %s, not to the view H stored along %s" % (direction(after_key), d1))
    if angle(direction(after_menu), d3) > 1e-3:
        fail("the home button went along %s, not to the view the menu stored along %s" % (direction(after_menu), d3))


def case_right_click_view():
    # A right click in the view, away from the cube, opens the viewer's menu at the mouse and
    # leaves the camera alone; Escape closes it.
    p, _ = run("wait 50\ncamera\n" + open_menu_right(200, 300) + "menu\nmenu choose Fit view\nmenu\n"
               + open_menu_right(200, 300) + "key tap escape\nmenu\ncamera\n", size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    menus = lines_with(p.stdout, "menu:")
    if menus != [MENU_ITEMS, "closed", "closed"]:
        fail("menus after right clicks in the view: %s" % menus)


def case_quit_keys():
    # Escape goes to the engine and the script goes on; Q alone is no quit either; Control+Q
    # ends the run there (status 0), as it closes the window.
    p, _ = run("camera\nkey tap escape\ncamera\nkey tap q\ncamera\nkey down control\nkey tap q\n"
               "key up control\ncamera\n")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    cams = cameras(p.stdout)
    if len(cams) != 3:
        fail("%d camera lines, expected 3: the run goes on past Escape and Q and stops at Control+Q" % len(cams))
    if "script.txt:7: quit" not in p.stderr:
        fail("no quit message for line 7: %r" % p.stderr)


def case_script_keys():
    # The keys F and L in a script do what the window's keys do: the same view as the calls.
    setup = "wait 50\nmove 300 200\nscroll 3\nwait 700\n"
    pairs = [("key tap f", "call FitView"), ("key tap l", "call LevelView")]
    for key, call in pairs:
        by_key, _ = run_ok(setup + key + "\nwait 1500\ncamera\n")
        by_call, _ = run_ok(setup + call + "\nwait 1500\ncamera\n")
        before, _ = run_ok(setup + "camera\n")
        if close(by_key[0]["eye"], before[0]["eye"], 1e-4) and close(by_key[0]["target"], before[0]["target"], 1e-4):
            fail("%s did nothing" % key)
        if not (close(by_key[0]["eye"], by_call[0]["eye"], 1e-5) and close(by_key[0]["target"], by_call[0]["target"], 1e-5)):
            fail("%s ended at %s, %s at %s" % (key, by_key[0], call, by_call[0]))


def case_label_name():
    # The cube's label names the model by its file name, not by the start of its folders.
    folder = os.path.join(ROOT, "a rather long folder name", "and another one below it")
    os.makedirs(folder)
    path = os.path.join(folder, "plate.obj")
    with open(path, "w") as f:
        f.write(obj_text(plate_in(*Y_UP)))
    p, _ = run("wait 50\nkey tap t\ncube get\n", path, size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    state = cube_state(p.stdout)[0]
    if not state["labelShown"] or state["labelLength"] != len("plate.obj"):
        fail("label shown %s with %d characters, expected the 9 of plate.obj" % (state["labelShown"], state["labelLength"]))


def case_axis_options():
    # Bad or parallel axes are refused with a message and status 2, before anything runs.
    script = write("ok.txt", "view\n")
    stl = write("part.stl", stl_text(plate_in(*Z_UP)))
    out = os.path.join(ROOT, "out")
    for args, words in ((["--up", "+w"], "--up expects"), (["--front"], "needs a value"),
                        (["--up", "+y", "--front", "-y"], "parallel"),
                        (["--front", "-z", stl], "parallel")):  # the STL's up is +z
        p = subprocess.run([VIEWER, "--headless", "--script", script, "--out", out] + args,
                           capture_output=True, text=True, timeout=60)
        if p.returncode != 2 or words not in p.stderr or p.stdout:
            fail("%s: status %d, stdout %r, stderr %r" % (args, p.returncode, p.stdout, p.stderr))
    p = subprocess.run([VIEWER, "--headless", "--script", script, "--out", out, "--front", "+x", stl],
                       capture_output=True, text=True, timeout=60)
    if p.returncode != 0 or lines_with(p.stdout, "view:") != ["up +z front +x (the command line and STL, Z-up)"]:
        fail("--front +x over the STL: status %d, %r %r" % (p.returncode, p.stdout, p.stderr))
    help_text = subprocess.run([VIEWER, "--help"], capture_output=True, text=True, timeout=60).stdout
    for word in ("--up AXIS", "--front AXIS", "STL                        up +z, front -y"):
        if word not in help_text:
            fail("--help lacks %r" % word)
def case_host_triggers():
    # The turntable trigger levels the view when chosen, then a drag of 120 of 960 pixels turns
    # the eye about the vertical through the target by (2 * 120 / 960) * 135 = 33.75 degrees.
    cams, _ = run_ok("wait 50\ntrigger turntable\nwait 700\ncamera\n"
                     "press 480 320\nmove 600 320\nwait 50\nrelease 600 320\nwait 50\ncamera\n"
                     "trigger none\ndrag 480 320 576 320 8\nwait 50\ncamera\n")
    c0, c1, c2 = cams
    before = sub(c0["eye"], c0["target"])
    after = sub(c1["eye"], c1["target"])
    if abs(abs(turned(before, after)) - math.radians(33.75)) > 1e-3:
        fail("turntable drag turned by %.5f rad, expected %.5f" % (turned(before, after), math.radians(33.75)))
    if abs(after[1] - before[1]) > 1e-3 or abs(math.dist(c1["eye"], c1["target"]) - math.dist(c0["eye"], c0["target"])) > 1e-3:
        fail("the turntable left the eye's height or distance: %s -> %s" % (c0, c1))
    # With the trigger off, the left drag is the selected orbit tool's again.
    check_yaw(c1, c2, ORBIT_SPEED * 96 / 960, "orbit after the trigger")
    p, _ = run("history count\nhistory back\n")
    if p.returncode != 0 or re.fullmatch(r"history -?\d+\n", p.stdout) is None:
        fail("history count: status %d, %r" % (p.returncode, p.stdout))


# Three views placed one after the other, all looking at (0, 1, 0) from the same height; with
# the start view the history holds four, the newest current.
PLACED = ([12, 5, 12], [-12, 5, 12], [-12, 5, -12])
PLACE_VIEWS = "".join("camera set %d %d %d 0 1 0\n" % tuple(e) for e in PLACED)
# The strip's pitch: a 64-pixel thumbnail and a gap of 4.
PITCH = 68


def rewind_wedge(size="640x480"):
    """Window pixel of the full wheel's rewind wedge opened at (320, 240)."""
    p, _ = run("move 320 240\nwait 50\nwheel open full\nwait 50\nwheel find rewind\n", "--no-history", size=size)
    found = re.search(r"wedge rewind at (-?\d+) (-?\d+)", p.stdout)
    if p.returncode != 0 or found is None:
        fail("wheel find rewind: status %d, %r %r" % (p.returncode, p.stdout, p.stderr))
    return int(found.group(1)), int(found.group(2))


def case_history_scrub():
    # Holding the rewind wedge opens the strip with the current (newest) view under the press
    # and the older ones a pitch apart to its left. Scrubbing two pitches left lands on the
    # first placed view; half a pitch left of the newest blends it with the one before: two
    # views at one height and distance a quarter turn apart about the vertical through the
    # target, so halfway is the eighth turn, eye (0, 1, 0) + (-12 * sqrt 2, 4, 0). Scrubbing
    # records no view.
    x0, y0 = rewind_wedge()
    start = "size 640 480\nmove 320 240\nwait 50\n" + PLACE_VIEWS + "wheel open full\nwait 50\n"
    p, _ = run(start + "history scrub %d\nwait 600\ncamera\n" % (x0 - 2 * PITCH), "--no-history", size="640x480")
    cams = cameras(p.stdout)
    if p.returncode != 0 or not close(cams[0]["eye"], PLACED[0], 1e-4):
        fail("scrubbed two views back to %s, expected %s" % (cams[0]["eye"], PLACED[0]))
    p, _ = run(start + "history scrub %d\nwait 600\ncamera\nhistory count\nhistory back\nwait 700\ncamera\n"
               % (x0 - PITCH // 2), "--no-history", size="640x480")
    if p.returncode != 0 or lines_with(p.stdout, "history ") != ["4"]:
        fail("history scrub: status %d, %r %r" % (p.returncode, p.stdout, p.stderr))
    halfway, back = cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{")))
    want = [-12 * math.sqrt(2.0), 5.0, 0.0]
    if not close(halfway["eye"], want, 1e-4):
        fail("halfway between the last two views: eye %s, expected %s" % (halfway["eye"], want))
    # Left just past the older of the two, a step back goes to that view itself.
    if not close(back["eye"], PLACED[1], 1e-4):
        fail("history back after the scrub went to %s, expected %s" % (back["eye"], PLACED[1]))
    # Without an open wheel there is no wedge to hold: a message, and the script goes on.
    p, _ = run("history scrub 100\nhistory count\n", "--no-history")
    if p.returncode != 0 or "no rewind wedge on screen" not in p.stderr or lines_with(p.stdout, "history ") != ["0"]:
        fail("history scrub without a wheel: status %d, %r %r" % (p.returncode, p.stdout, p.stderr))


def case_history_snapshots():
    # The strip as it shows while held, between two views and scrolled. Six views (the start
    # view and five placed) put the newest under the press and the oldest five pitches left of
    # it, x0 - 340, left of the margin at 2 pitches (136); moving the cursor 50 pixels past the
    # left limit (also at 136) slides the strip 50 pixels right under the bracket, which stays
    # at the limit; no thumbnail is then within the 4 pixels that would snap it to the bracket
    # (the nearest is 12 away). The pictures are the same before and after, 50 pixels apart.
    x0, y0 = rewind_wedge()
    views = PLACE_VIEWS + "camera set 0 9 14 0 1 0\ncamera set 14 9 0 0 1 0\n"
    script = ("size 640 480\nmove 320 240\nwait 50\n" + views + "history count\nwheel open full\nwait 50\n"
              "move %d %d\npress %d %d\nwait 320\nsnap shown\n" % (x0, y0, x0, y0) +
              "move %d %d\nmove %d %d\nsnap between\n" % (x0 - 20, y0, x0 - PITCH // 2, y0) +
              "move %d %d\nmove %d %d\nsnap scrolled\nrelease %d %d\nwait 600\nsnap released\n"
              % (x0 - 150, y0, 2 * PITCH - 50, y0, 2 * PITCH - 50, y0))
    p, out = run(script, size="640x480")
    if p.returncode != 0 or lines_with(p.stdout, "history ") != ["6"]:
        fail("status %d: %r %s" % (p.returncode, p.stdout, p.stderr))
    if x0 - 5 * PITCH >= 2 * PITCH:
        fail("the oldest thumbnail at %d is not left of the margin; the case needs more views" % (x0 - 5 * PITCH))
    shots = {n: png_pixels(os.path.join(out, n + ".png"))[2] for n in ("shown", "between", "scrolled", "released")}

    def same(a, ax, b, bx, half=12):
        """Share of equal pixels of two square patches centred at (ax, y0) and (bx, y0)."""
        pairs = [(a[y0 + j][ax + i], b[y0 + j][bx + i]) for j in range(-half, half) for i in range(-half, half)]
        return sum(1 for u, v in pairs if u == v) / len(pairs)

    for k in range(1, 5):
        x = x0 - k * PITCH
        if same(shots["shown"], x, shots["scrolled"], x + 50) < 0.95:
            fail("thumbnail %d did not slide 50 pixels right with the strip" % k)
        if same(shots["shown"], x, shots["scrolled"], x) > 0.8:
            fail("thumbnail %d stayed where it was while the strip scrolled" % k)
        # Between two views the strip does not move; only the bracket and borders change.
        if same(shots["shown"], x, shots["between"], x) < 0.95:
            fail("thumbnail %d moved while scrubbing between views" % k)
    # Released: the strip is gone.
    if same(shots["shown"], x0 - PITCH, shots["released"], x0 - PITCH) > 0.5:
        fail("the strip is still shown after the release")


def kept_files():
    folder = os.path.join(os.environ["XDG_STATE_HOME"], "navora-viewer", "history")
    return sorted(os.path.join(folder, n) for n in os.listdir(folder)) if os.path.isdir(folder) else []


def case_history_kept():
    # A run's views start the next run on the same model: the four recorded (the start view
    # and three placed), then where the next run starts; one step back reaches the last placed
    # view. --no-history neither reads nor writes. A file cut short, damaged, of another model
    # or not ours is refused with a message, the run goes on with its own views, and its exit
    # writes a good file again.
    p, _ = run(PLACE_VIEWS + "history count\n")
    files = kept_files()
    if p.returncode != 0 or lines_with(p.stdout, "history ") != ["4"] or len(files) != 1 or "4 views kept in" not in p.stderr:
        fail("first run: status %d, %r %r, files %s" % (p.returncode, p.stdout, p.stderr, files))
    kept = open(files[0], "rb").read()
    p, _ = run("history count\nhistory back\nwait 700\ncamera\n")
    if p.returncode != 0 or "4 views restored from " + files[0] not in p.stderr or lines_with(p.stdout, "history ") != ["5"]:
        fail("second run: status %d, %r %r" % (p.returncode, p.stdout, p.stderr))
    back = cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{")))[0]
    if not close(back["eye"], PLACED[-1], 1e-4):
        fail("a step back after the restart went to %s, expected the last placed view %s" % (back["eye"], PLACED[-1]))
    after_second = open(files[0], "rb").read()
    p, _ = run("history count\n" + PLACE_VIEWS, "--no-history")
    if p.returncode != 0 or lines_with(p.stdout, "history ") != ["0"] or "history:" in p.stderr:
        fail("--no-history: status %d, %r %r" % (p.returncode, p.stdout, p.stderr))
    if open(files[0], "rb").read() != after_second:
        fail("--no-history changed the kept file")

    # Another model's file under this model's name, a file cut short, one with a damaged view,
    # an empty one and one that is not ours at all.
    other = write("plate.obj", obj_text(plate_in(*Y_UP)))
    p, _ = run(PLACE_VIEWS, other)
    other_file = [f for f in kept_files() if f != files[0]]
    if p.returncode != 0 or len(other_file) != 1:
        fail("the model's own run: status %d, %s, files %s" % (p.returncode, p.stderr, kept_files()))
    damaged = bytearray(kept)
    damaged[-20] ^= 0x08
    for name, content, why in (("another model's", open(other_file[0], "rb").read(), "it was written for another model"),
                               ("cut short", kept[:len(kept) // 2], "it is cut short"),
                               ("damaged", bytes(damaged), "its views are damaged"),
                               ("empty", b"", "it is not a history file of this viewer"),
                               ("foreign", b"\x89PNG\r\n\x1a\n" + bytes(range(200)), "it is not a history file of this viewer")):
        with open(files[0], "wb") as f:
            f.write(content)
        p, _ = run("history count\n" + PLACE_VIEWS + "history count\n")
        if p.returncode != 0 or "refused: " + why not in p.stderr or lines_with(p.stdout, "history ") != ["0", "4"]:
            fail("%s file: status %d, %r %r" % (name, p.returncode, p.stdout, p.stderr))
        # The run's exit wrote its own four views in its place.
        p, _ = run("history count\n")
        if p.returncode != 0 or lines_with(p.stdout, "history ") != ["5"]:
            fail("after the %s file: status %d, %r %r" % (name, p.returncode, p.stdout, p.stderr))
        with open(files[0], "wb") as f:
            f.write(kept)


WHEEL_KINDS = ("object", "building", "full", "2d", "mini-object", "mini-building", "mini-full")


def wheel_states(stdout):
    return [json.loads(l) for l in lines_with(stdout, "wheel:")]


def case_wheel_kinds():
    # Every kind opens by number and by name centred under the mouse (window pixels, y down),
    # shows its picture there (the snapshot differs from the closed wheel's around the mouse),
    # and closes again. The N key opens the last kind at the mouse and closes it; the menu's
    # "Navigation wheel..." lists the seven kinds and opens the one chosen.
    script = "size 640 480\nmove 300 220\nwait 50\nsnap closed\n"
    for kind, name in enumerate(WHEEL_KINDS):
        script += "wheel open %s\nwait 50\nwheel get\nsnap kind%d\nwheel close\nwheel get\n" % (
            str(kind) if kind % 2 else name, kind)
    script += ("move 200 300\nkey tap n\nwait 20\nwheel get\nkey tap n\nwheel get\n"
               "move 400 200\npress 400 200 right\nrelease 400 200 right\nmenu choose Navigation wheel...\nmenu\n"
               "menu choose Mini tour building wheel\nwait 20\nwheel get\n")
    p, out = run(script)
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    states = wheel_states(p.stdout)
    if len(states) != 2 * len(WHEEL_KINDS) + 3:
        fail("%d wheel lines: %s" % (len(states), p.stdout))
    _, _, closed = png_pixels(os.path.join(out, "closed.png"))
    for kind, name in enumerate(WHEEL_KINDS):
        opened, shut = states[2 * kind], states[2 * kind + 1]
        if opened["kind"] != kind or opened["name"] != name or not close(opened["center"], [300, 220], 1e-9):
            fail("wheel open %s: %s" % (name, opened))
        if shut["kind"] != 8:
            fail("wheel close after %s: %s" % (name, shut))
        _, _, rows = png_pixels(os.path.join(out, "kind%d.png" % kind))
        changed = sum(1 for y in range(200, 241) for x in range(280, 321) if rows[y][x] != closed[y][x])
        if changed < 200:
            fail("kind %s: only %d pixels around the mouse show the wheel" % (name, changed))
    key_open, key_closed, from_menu = states[-3:]
    if key_open["kind"] != 6 or not close(key_open["center"], [200, 300], 1e-9) or key_closed["kind"] != 8:
        fail("the N key: %s then %s" % (key_open, key_closed))
    menus = lines_with(p.stdout, "menu:")
    want = ("[ ] View object wheel | [ ] Tour building wheel | [ ] Full navigation wheel | "
            "[ ] 2D navigation wheel | [ ] Mini view object wheel | [ ] Mini tour building wheel | "
            "[ ] Mini full navigation wheel")
    if menus != [want]:
        fail("the wheel menu: %s" % menus)
    if from_menu["kind"] != 5:
        fail("Mini tour building wheel from the menu: %s" % from_menu)
    help_text = subprocess.run([VIEWER, "--help"], capture_output=True, text=True, timeout=60).stdout
    for word in ("wheel open KIND", "wheel close", "wheel drag WEDGE DX DY", "wheel get", "navbar click ID|NAME",
                 "navbar dock linked|left|top|right|bottom", "navbar get", "N             open the navigation wheel"):
        if word not in help_text:
            fail("--help lacks %r" % word)


def wheel_drag(kind, wedge, dx, dy):
    p, _ = run("size 640 480\nmove 320 240\nwait 50\nwheel open %s\nwait 20\ncamera\n"
               "wheel drag %s %d %d\nwait 600\ncamera\nwheel get\n" % (kind, wedge, dx, dy))
    if p.returncode != 0 or p.stderr.count("line ") != 0:
        fail("wheel drag %s: status %d: %s" % (wedge, p.returncode, p.stderr))
    before, after = cameras("\n".join(l for l in p.stdout.splitlines() if l.startswith("{")))
    return before, after, wheel_states(p.stdout)[0]


def case_wheel_drags():
    # A drag on a wedge moves the camera the way the wedge's tool does: orbit turns the eye
    # about the target at the same distance, pan moves eye and target together, zoom moves the
    # eye along the line of sight (its direction and the field's size at the target kept);
    # afterwards the wheel is open again, its kind unchanged.
    for kind in ("full", "object", "mini-full"):
        b, a, state = wheel_drag(kind, "orbit", 80, 0)
        if state["kind"] != WHEEL_KINDS.index(kind):
            fail("%s after the orbit drag: %s" % (kind, state))
        d0, d1 = length(sub(b["eye"], b["target"])), length(sub(a["eye"], a["target"]))
        if close(b["eye"], a["eye"], 1e-3) or not close(b["target"], a["target"], 1e-4) or abs(d0 - d1) > 1e-3 * d0:
            fail("%s orbit: %s then %s" % (kind, b, a))
    for kind in ("full", "2d", "mini-object"):
        b, a, _ = wheel_drag(kind, "pan", 60, 30)
        if close(b["eye"], a["eye"], 1e-3) or not close(sub(b["eye"], b["target"]), sub(a["eye"], a["target"]), 1e-3):
            fail("%s pan: %s then %s" % (kind, b, a))
    for kind in ("full", "object", "2d"):
        b, a, _ = wheel_drag(kind, "zoom", 0, -60)
        v0, v1 = sub(b["eye"], b["target"]), sub(a["eye"], a["target"])
        d0, d1 = length(v0), length(v1)
        if abs(d1 - d0) < 0.05 * d0:
            fail("%s zoom: the distance stayed %g -> %g" % (kind, d0, d1))
        if not close(scale(v0, 1 / d0), scale(v1, 1 / d1), 1e-3):
            fail("%s zoom turned the view: %s then %s" % (kind, b, a))
        if b["projection"] == "perspective" and not close([b["field"][0] / d0], [a["field"][0] / d1], 1e-3):
            fail("%s zoom changed the opening angle: %s then %s" % (kind, b, a))
    p, _ = run("wait 50\nwheel open 2d\nwheel drag orbit 10 0\n")
    if "wheel drag orbit: no such wedge on screen" not in p.stderr:
        fail("the 2D wheel's orbit: %r" % p.stderr)


def bar(stdout):
    return [json.loads(l) for l in lines_with(stdout, "navbar:")]


def item(state, name):
    for i in state["items"]:
        if i["name"] == name:
            return i
    fail("no %s in %s" % (name, state))


def case_navbar():
    # The viewer attaches the bar linked under the cube. Its cube button hides and shows the
    # cube; the fly-out's arrow opens the viewer's menu of the seven wheels, whose choice opens
    # that wheel and makes it the fly-out's face; the customise button's menu hides an item.
    p, _ = run("wait 50\nnavbar get\ncube get\n", size="640x480")
    first = bar(p.stdout)[0]
    cube = json.loads(lines_with(p.stdout, "cube:")[0])
    if first["dock"] != "linked" or not first["shown"]:
        fail("the bar at start: %s" % first)
    l, t, r, bt = first["bounds"]
    vx, vy, vw, vh = cube["viewport"]  # view pixels, y up
    cube_bottom = 480 - vy
    if not (0 <= l < r <= 640 and 0 <= t < bt <= 480) or t < cube_bottom - vh / 2 or r < vx:
        fail("the linked bar %s is not under the cube %s" % (first["bounds"], cube["viewport"]))
    flyout = item(first, "full")
    fl, ft, fr, fb = flyout["bounds"]
    ax, ay = int((fl + fr) / 2), int(fb) - 3
    p, out = run("wait 50\nnavbar click cube\nwait 20\nsnap nocube\ncube find 21\nnavbar click cube\nwait 20\ncube find 21\n"
                 "move %d %d\npress %d %d\nrelease %d %d\nwait 20\nmenu\nmenu choose Mini view object wheel\nwait 20\n"
                 "wheel get\nnavbar get\nnavbar click customize\nmenu\nmenu choose Storyboard\nnavbar get\n"
                 % (ax, ay, ax, ay, ax, ay), size="640x480")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    regions = lines_with(p.stdout, "region 21")
    if len(regions) != 2 or regions[0] != "not shown" or not regions[1].startswith("at"):
        fail("the cube button: region 21 %s" % regions)
    menus = lines_with(p.stdout, "menu:")
    if len(menus) != 2 or "Mini view object wheel" not in menus[0] or menus[0].count(" | ") != 6:
        fail("the fly-out's menu: %s" % menus)
    state = wheel_states(p.stdout)[0]
    if state["kind"] != 4:
        fail("the fly-out's choice opened %s" % state)
    after_flyout, after_customise = bar(p.stdout)
    if item(after_flyout, "mini-object")["kind"] != 1:
        fail("the fly-out's face: %s" % after_flyout["items"])
    if "[x] Storyboard" not in menus[1] or not item(after_customise, "storyboard")["hidden"]:
        fail("customise: %s, then %s" % (menus[1], item(after_customise, "storyboard")))


def case_navbar_dock():
    # Docked at an edge the bar lies along it, inside the window; linked again it goes back
    # under the cube.
    script = "wait 50\nnavbar get\n"
    for dock in ("left", "top", "right", "bottom", "linked"):
        script += "navbar dock %s\nwait 500\nnavbar get\nsnap %s\n" % (dock, dock)
    p, _ = run(script, size="640x480")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    states = bar(p.stdout)
    start = states[0]
    for dock, state in zip(("left", "top", "right", "bottom", "linked"), states[1:]):
        l, t, r, b = state["bounds"]
        if state["dock"] != dock or not (0 <= l < r <= 640 and 0 <= t < b <= 480):
            fail("dock %s: %s" % (dock, state))
        edge = {"left": l == 0, "top": t == 0, "right": r == 640, "bottom": b == 480, "linked": True}[dock]
        if not edge:
            fail("dock %s: bounds %s off the edge" % (dock, state["bounds"]))
        horizontal = r - l > b - t
        if dock in ("top", "bottom") and not horizontal or dock in ("left", "right") and horizontal:
            fail("dock %s: bounds %s run the wrong way" % (dock, state["bounds"]))
        for i in state["items"]:
            il, it, ir, ib = i["bounds"]
            if ir > il and not (l <= il and ir <= r and t <= it and ib <= b):
                fail("dock %s: item %s %s outside the bar %s" % (dock, i["name"], i["bounds"], state["bounds"]))
    if states[-1]["bounds"] != start["bounds"]:
        fail("linked again at %s, at start %s" % (states[-1]["bounds"], start["bounds"]))


def boards(stdout):
    return [json.loads(t) for t in lines_with(stdout, "storyboard:")]


def eyes_x(state):
    return [round(shot["eye"][0], 3) for shot in state["sequences"][0]["shots"]]


def case_storyboard_script():
    # Record three shots, reorder, rename, undo and redo, save, refuse a foreign file, load the
    # saved one back, play everything to its end.
    saved = os.path.join(ROOT, "tour.json")
    foreign = write("foreign.json", '{"format": "navora-history", "version": 1}')
    script = ("size 800 600\nwait 50\nnavbar click storyboard\nstoryboard get\n"
              "camera set 12 5 12 0 1 0\nstoryboard record\ncamera set -10 4 10 0 1 0\nstoryboard record\n"
              "camera set 0 6 -14 0 1 0\nstoryboard record\nstoryboard get\n"
              "storyboard move 3 1\nstoryboard get\nstoryboard rename 2 Front porch\nstoryboard get\n"
              "storyboard undo\nstoryboard get\nstoryboard redo\nstoryboard get\n"
              "storyboard save %s\nstoryboard move 1 3\nstoryboard get\nstoryboard load %s\nstoryboard get\n"
              "storyboard load %s\nstoryboard get\nwait 100\nsnap strip\n"
              "storyboard play all\nwait 500\nstoryboard get\nwait 12000\nstoryboard get\ncamera\n") % (saved, foreign, saved)
    p, out = run(script)
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    s = boards(p.stdout)
    if len(s) != 11:
        fail("%d storyboard lines: %s" % (len(s), p.stdout))
    if not s[0]["shown"] or s[0]["sequences"]:
        fail("the bar's button opens an empty strip: %s" % s[0])
    if eyes_x(s[1]) != [12, -10, 0] or not s[1]["dialog"]:
        fail("recorded: %s" % s[1])
    if eyes_x(s[2]) != [0, 12, -10]:
        fail("shot 3 to place 1: %s" % eyes_x(s[2]))
    name = s[2]["sequences"][0]["shots"][1]["name"]
    if s[3]["sequences"][0]["shots"][1]["name"] != "Front porch" or s[4]["sequences"][0]["shots"][1]["name"] != name:
        fail("rename and its undo: %s / %s" % (s[3], s[4]))
    if s[5]["sequences"][0]["shots"][1]["name"] != "Front porch" or s[5]["canRedo"]:
        fail("redo: %s" % s[5])
    doc = json.load(open(saved))
    if doc["format"] != "navora-storyboard" or doc["version"] != 1 or len(doc["sequences"][0]["shots"]) != 3:
        fail("saved file: %s" % doc)
    if eyes_x(s[6]) != [12, -10, 0] or s[7] != s[6]:
        fail("a foreign file changed the storyboard: %s -> %s" % (s[6], s[7]))
    if "foreign.json" not in p.stderr or "not a storyboard file" not in p.stderr:
        fail("no message for the foreign file: " + p.stderr)
    if eyes_x(s[8]) != [0, 12, -10] or s[8]["sequences"][0]["shots"][1]["name"] != "Front porch" or s[8]["canUndo"]:
        fail("loaded: %s" % s[8])
    if s[9]["state"] != "playing" or s[9]["playing"] != [0, 0] or s[10]["state"] != "stopped":
        fail("playback: %s / %s" % (s[9], s[10]))
    # The last shot zooms in to its start view, where playback ends.
    camera = json.loads([l for l in p.stdout.splitlines() if l.startswith("{")][-1])
    if not close(camera["eye"], s[8]["sequences"][0]["shots"][2]["eye"], 1e-3):
        fail("ended at %s, the last shot starts at %s" % (camera["eye"], s[8]["sequences"][0]["shots"][2]["eye"]))
    png_size(os.path.join(out, "strip.png"))


def case_storyboard_dialog():
    # Selecting a shot opens the shot properties dialog on that shot's values; what OK writes
    # goes into the shot, Cancel leaves it as it was, and selecting another shot shows that one.
    base = ("wait 50\nstoryboard show\ncamera set 12 5 12 0 1 0\nstoryboard record\n"
            "camera set -10 4 10 0 1 0\nstoryboard record\n")
    p, out = run(base + "storyboard select 2\ndialog\ndialog values\nsnap dialog\n"
                 "dialog set duration 7\ndialog press ok\ndialog\nstoryboard get\n"
                 "storyboard select 1\ndialog values\ndialog set duration 9\ndialog press cancel\n"
                 "dialog\nstoryboard get\n", size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    if lines_with(p.stdout, "dialog:") != ["open", "closed", "closed"]:
        fail("dialog states %s" % lines_with(p.stdout, "dialog:"))
    second, first = [dialog_values(l) for l in lines_with(p.stdout, "values:")]
    if second["name"] != "Shot 2" or first["name"] != "Shot 1" or second["duration"] != "3":
        fail("the dialog's shots: %s / %s" % (second, first))
    after_ok, after_cancel = boards(p.stdout)
    durations = [shot["duration"] for shot in after_ok["sequences"][0]["shots"]]
    if durations != [3, 7] or after_ok["dialog"]:
        fail("after OK: %s" % after_ok)
    if [shot["duration"] for shot in after_cancel["sequences"][0]["shots"]] != [3, 7] or after_cancel["dialog"]:
        fail("after Cancel: %s" % after_cancel)
    png_size(os.path.join(out, "dialog.png"))


def case_storyboard_render():
    # One zoom shot of 0.75 s at 10 frames a second: frames at 0, 0.1 .. 0.9 s. The tick at 0.8 s
    # passes the shot's end and writes its last camera, the one at 0.9 s finds it over and ends
    # the playback: ten frames. The first lies under the full fade from black.
    saved = os.path.join(ROOT, "one.json")
    p, _ = run("storyboard record\nstoryboard save %s\n" % saved)
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    doc = json.load(open(saved))
    doc["sequences"][0]["shots"][0]["duration"] = 0.75
    with open(saved, "w") as f:
        json.dump(doc, f)
    frames = os.path.join(ROOT, "frames")
    args = [VIEWER, "--render-storyboard", saved, "--fps", "10", "--out", frames, "--size", "160x120"]
    p = subprocess.run(args, capture_output=True, text=True, timeout=300)
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    names = sorted(os.listdir(frames))
    if names != ["frame_%05d.png" % i for i in range(10)]:
        fail("frames: %s" % names)
    def brightness(i):
        _, _, rows = png_pixels(os.path.join(frames, names[i]))
        return sum(sum(px) for row in rows for px in row) / (len(rows) * len(rows[0]) * 3)
    first, middle = brightness(0), brightness(5)
    if not first < 0.5 * middle:
        fail("the fade from black: frame 0 %.1f, frame 5 %.1f" % (first, middle))
    if open(os.path.join(frames, names[5]), "rb").read() == open(os.path.join(frames, names[9]), "rb").read():
        fail("the zoom did not move the view between frames 5 and 9")
    # A file that is not a storyboard: a message naming it, status 6, no frames.
    bad = write("bad.json", "{\"format\": \"navora-storyboard\", \"version\": 1, \"name\": \"\", \"sequences\": [{}]}")
    p = subprocess.run([VIEWER, "--render-storyboard", bad, "--fps", "10", "--out", os.path.join(ROOT, "none")],
                       capture_output=True, text=True, timeout=300)
    if p.returncode != 6 or "bad.json" not in p.stderr or "sequences[0]" not in p.stderr:
        fail("bad file: status %d, %s" % (p.returncode, p.stderr))
    p = subprocess.run([VIEWER, "--render-storyboard", saved, "--out", frames], capture_output=True, text=True, timeout=300)
    if p.returncode != 2 or "--fps" not in p.stderr:
        fail("no --fps: status %d, %s" % (p.returncode, p.stderr))
def menu_rows(stdout):
    """The clickable middles printed by 'menu where', by item index."""
    rows = {}
    for line in lines_with(stdout, "menu item"):
        index, _, x, y = line.split()
        rows[int(index)] = (int(x), int(y))
    return rows


def click(x, y, button=""):
    suffix = (" " + button) if button else ""
    return "move %d %d\npress %d %d%s\nrelease %d %d%s\n" % (x, y, x, y, suffix, x, y, suffix)


def case_menu_clicks():
    # The menu drawn by the UI library chooses what a left or right press on a row chooses,
    # and only that: a middle press or a press outside closes it and changes nothing.
    open_menu = open_menu_right(300, 200)
    p, _ = run("wait 50\n" + open_menu + "menu where 3\nmenu where 10\nmenu where 0\n", size="800x600")
    rows = menu_rows(p.stdout)
    # Opened at the pointer, it fits the 800x600 view: rows of 22 px under 4 px of padding.
    if rows != {3: (410, 200 + 4 + 3 * 22 + 11), 10: (410, 200 + 4 + 10 * 22 + 11), 0: (410, 215)}:
        fail("menu rows %s" % rows)
    ortho, wheels, home = rows[3], rows[10], rows[0]
    script = ("wait 50\ncamera\n" + open_menu + click(*ortho) + "menu\ncamera\n" +
              open_menu + "menu\n" + click(home[0], home[1], "middle") + "menu\ncamera\n" +
              open_menu + click(ortho[0], ortho[1], "right") + "menu\ncamera\n" +
              open_menu + click(20, 580) + "menu\ncamera\n" +
              open_menu + click(*wheels) + "menu\nmenu where Mini tour building wheel\n")
    p, _ = run(script, size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    projections = [json.loads(l)["projection"] for l in p.stdout.splitlines() if l.startswith("{")]
    if projections != ["perspective", "orthographic", "orthographic", "perspective", "perspective"]:
        fail("projections after the clicks: %s" % projections)
    menus = lines_with(p.stdout, "menu:")
    if menus[:5] != ["closed", MENU_ITEMS.replace("[ ] Orthographic", "[x] Orthographic"), "closed", "closed", "closed"]:
        fail("menus after the clicks: %s" % menus[:5])
    if len(menus) != 6 or menus[5].count(" | ") != 6 or "Mini tour building wheel" not in menus[5]:
        fail("the wheels item did not open the wheels' menu: %s" % menus[5:])
    mini = menu_rows(p.stdout)[5]
    p, _ = run(script + click(*mini) + "wait 20\nwheel get\nmenu\n", size="800x600")
    state = wheel_states(p.stdout)[0]
    if state["kind"] != 5 or lines_with(p.stdout, "menu:")[-1] != "closed":
        fail("a click on the wheels' menu opened %s" % state)


def case_navbar_menu_clicks():
    # The bar's customise menu, drawn by the UI library, hides the item clicked in it; its
    # fly-out's menu opens the wheel clicked.
    p, _ = run("wait 50\nnavbar click customize\nmenu\nmenu where Storyboard\n", size="640x480")
    if "[x] Storyboard" not in lines_with(p.stdout, "menu:")[0]:
        fail("customise menu: %s" % lines_with(p.stdout, "menu:"))
    row = list(menu_rows(p.stdout).values())[0]
    p, _ = run("wait 50\nnavbar click customize\n" + click(*row) + "menu\nnavbar get\n", size="640x480")
    if lines_with(p.stdout, "menu:") != ["closed"] or not item(bar(p.stdout)[0], "storyboard")["hidden"]:
        fail("a click on Storyboard in the customise menu: %s" % p.stdout)
    first = bar(run("wait 50\nnavbar get\n", size="640x480")[0].stdout)[0]
    fl, ft, fr, fb = item(first, "full")["bounds"]
    arrow = click(int((fl + fr) / 2), int(fb) - 3)
    p, _ = run("wait 50\n" + arrow + "wait 20\nmenu where Mini view object wheel\n", size="640x480")
    row = list(menu_rows(p.stdout).values())[0]
    p, _ = run("wait 50\n" + arrow + "wait 20\n" + click(*row) + "wait 20\nwheel get\n", size="640x480")
    if wheel_states(p.stdout)[0]["kind"] != 4:
        fail("a click in the fly-out's menu opened %s" % wheel_states(p.stdout))


def dialog_values(text):
    """The name=value pairs of a 'values:' or 'model (...)' line."""
    pairs = {}
    for word in shlex.split(text):
        if "=" in word:
            k, v = word.split("=", 1)
            pairs[k] = v
    return pairs


CRANE = "dialog set shotkind 0\ndialog set motion 4\ndialog set value1 2.5\ndialog set hasoffset on\ndialog set offset 3\n"


def case_shot_dialog():
    # The shot properties dialog opens on a new shot's values (a still view of 3 s, a 1 s fade
    # through black), shows the controls they call for, refuses hidden and disabled ones, and
    # writes its edits into the values on OK and Apply clicked, not on Cancel.
    p, _ = run("wait 50\ndialog\ndialog open\ndialog\ndialog controls\ndialog values\n"
               "dialog set value1 2\ndialog set shotkind 0\ndialog set motion 4\ndialog set offset 3\n"
               "dialog set hasoffset on\ndialog set offset 3\ndialog controls\n"
               "dialog where ok\ndialog where cancel\ndialog where apply\ndialog where preview\n", size="800x600")
    if p.returncode != 0:
        fail("status %d: %s" % (p.returncode, p.stderr))
    if lines_with(p.stdout, "dialog:") != ["closed", "open"]:
        fail("dialog states %s" % lines_with(p.stdout, "dialog:"))
    still, crane = lines_with(p.stdout, "controls:")
    if still.split() != ["name", "sequence", "shotkind", "anchor", "duration", "transition", "transitionduration",
                         "preview", "ok", "cancel", "apply"]:
        fail("a still view's controls: %s" % still)
    for name in ("motion", "value1", "flag", "value2", "hasoffset", "offset", "offsetpositive"):
        if name not in crane.split():
            fail("a crane shot lacks %s: %s" % (name, crane))
    values = dialog_values(lines_with(p.stdout, "values:")[0])
    want = {"shotkind": "1", "motion": "-1", "duration": "3", "transition": "0", "transitionduration": "1",
            "sequence": "Sequence 1"}
    if any(values[k] != v for k, v in want.items()):
        fail("a new shot's values: %s" % values)
    refused = [l for l in p.stderr.splitlines() if "dialog set" in l]
    if len(refused) != 2 or "value1 is hidden" not in refused[0] or "offset is disabled" not in refused[1]:
        fail("refusals: %s" % refused)
    where = {l.split(":")[0]: tuple(int(v) for v in l.split(":")[1].split()) for l in lines_with(p.stdout, "where")}
    opened = "wait 50\ndialog open\n" + CRANE
    # OK clicked: the edits reach the values and the dialog closes.
    p, _ = run(opened + click(*where["ok"]) + "dialog\ndialog model\n", size="800x600")
    model = lines_with(p.stdout, "model (1 writes):")
    if lines_with(p.stdout, "dialog:") != ["closed"] or not model:
        fail("after OK: %s" % p.stdout)
    m = dialog_values(model[0])
    if (m["shotkind"], m["motion"], m["value1"], m["hasoffset"], m["offset"]) != ("0", "4", "2.5", "on", "3"):
        fail("OK wrote %s" % m)
    # Cancel clicked: nothing is written, the dialog closes.
    p, _ = run(opened + click(*where["cancel"]) + "dialog\ndialog model\n", size="800x600")
    m = dialog_values(lines_with(p.stdout, "model (0 writes):")[0])
    if lines_with(p.stdout, "dialog:") != ["closed"] or m["shotkind"] != "1":
        fail("after Cancel: %s" % p.stdout)
    # Apply clicked: written, still open; the form's OK then writes again.
    p, _ = run(opened + click(*where["apply"]) + "dialog\ndialog model\ndialog set duration 7\ndialog press ok\n"
               "dialog\ndialog model\n", size="800x600")
    models = [l for l in p.stdout.splitlines() if l.startswith("model")]
    if lines_with(p.stdout, "dialog:") != ["open", "closed"] or not models[0].startswith("model (1 writes)") \
            or not models[1].startswith("model (2 writes)") or dialog_values(models[1])["duration"] != "7":
        fail("after Apply, then OK: %s" % p.stdout)
    # The preview button's caption follows the editor's flag.
    p, out = run(opened + "snap before\n" + click(*where["preview"]) + "dialog values\nsnap after\n", size="800x600")
    if dialog_values(lines_with(p.stdout, "values:")[0])["preview"] != "on":
        fail("preview: %s" % p.stdout)
    _, _, before = png_pixels(os.path.join(out, "before.png"))
    _, _, after = png_pixels(os.path.join(out, "after.png"))
    px, py = where["preview"]
    changed = sum(1 for y in range(py - 8, py + 9) for x in range(px - 40, px + 41) if before[y][x] != after[y][x])
    if changed < 20:
        fail("the preview button's caption did not change (%d pixels)" % changed)


def case_shot_dialog_languages():
    # The dialog's captions come from the loaded resource module, its other labels from the
    # viewer: both in the user's language (LANG=de_DE.UTF-8); the values are the same.
    script = write("script.txt", "wait 50\ndialog open\n" + CRANE + "dialog values\nsnap dialog\nnavbar click customize\n"
                   "menu\nsnap menu\n")
    runs = {}
    for lang in ("en_US.UTF-8", "de_DE.UTF-8"):
        out = os.path.join(ROOT, lang)
        env = dict(os.environ, LANG=lang, LC_ALL="", LC_MESSAGES="")
        p = subprocess.run([VIEWER, "--headless", "--script", script, "--out", out, "--size", "800x600"],
                           capture_output=True, text=True, timeout=300, env=env)
        if p.returncode != 0:
            fail("%s: status %d: %s" % (lang, p.returncode, p.stderr))
        runs[lang] = (p.stdout, out)
    en, de = runs["en_US.UTF-8"], runs["de_DE.UTF-8"]
    if lines_with(en[0], "values:") != lines_with(de[0], "values:"):
        fail("the values differ by language: %s / %s" % (lines_with(en[0], "values:"), lines_with(de[0], "values:")))
    if "Storyboard" not in lines_with(en[0], "menu:")[0] or "Orientierungsw" not in lines_with(de[0], "menu:")[0]:
        fail("the customise menu's texts: %s / %s" % (lines_with(en[0], "menu:"), lines_with(de[0], "menu:")))
    for name in ("dialog", "menu"):
        w, h, a = png_pixels(os.path.join(en[1], name + ".png"))
        _, _, b = png_pixels(os.path.join(de[1], name + ".png"))
        # Light panels in both, whose words differ.
        light = sum(1 for row in b for px in row if min(px) >= 235)
        differ = sum(1 for y in range(h) for x in range(w) if a[y][x] != b[y][x])
        if light < 20000 or differ < 500:
            fail("%s snapshots: %d light pixels in German, %d pixels differ" % (name, light, differ))


if __name__ == "__main__":
    shutil.rmtree(ROOT, ignore_errors=True)
    os.makedirs(ROOT)
    # The camera history the viewer keeps between runs goes to a folder of this case alone:
    # cases never see each other's views, nor the user's.
    os.environ["XDG_STATE_HOME"] = os.path.join(ROOT, "state")
    globals()["case_" + sys.argv[1]]()
    print("ok")
