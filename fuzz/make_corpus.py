#!/usr/bin/env python3
"""Writes the small seed corpus of every fuzz target into fuzz/corpus/<target>/.

engine: call streams (one byte picks the call, see tests/support/EngineCallStreamSteps.h);
resourceimage: a valid 2 x 2 PNG and broken forms of it; sceneoptions: option strings the
renderer writes, with the setter byte first; pick: scene steps and rays (one byte picks the step,
see tests/support/PickStream.h); resourcefile: a small module file (platform/system/ResourceFile.h)
and broken forms of it."""
import os, struct, zlib

here = os.path.dirname(os.path.abspath(__file__))

def write(target, name, data):
    folder = os.path.join(here, "corpus", target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)

# --- engine: call numbers as in EngineCallStreamSteps.h
ATTACH_VIEW = bytes([0, 0, 1, 1, 1])          # Attach(driver small 1, the view key, notify)
SIZE = bytes([7, 1, 0x90, 0x01, 1, 0x2c, 0x01])  # SetViewSize(400, 300)
def update(ms): return bytes([10, 1, ms, 1, 0, 0])   # +ms, flags 0, unsetRedraw false
def down(x, y): return bytes([2, 0]) + struct.pack("<H", x) + bytes([0]) + struct.pack("<H", y)
def move(x, y): return bytes([6, 0]) + struct.pack("<H", x) + bytes([0]) + struct.pack("<H", y)
def up(x, y): return bytes([3, 0]) + struct.pack("<H", x) + bytes([0]) + struct.pack("<H", y)
start = ATTACH_VIEW + SIZE + bytes([22]) + update(16)
write("engine", "attach_and_frame", start)
write("engine", "orbit_drag", start + down(200, 150) + move(240, 150) + update(16) + move(260, 170) + update(16) + up(260, 170) + update(16))
write("engine", "wheel_zoom", start + bytes([42, 1, 16]) + update(100) * 8)
write("engine", "cube_and_wheel", start + bytes([13]) + update(16) + bytes([14, 1, 1, 2]) + update(16) + down(380, 280) + up(380, 280) + update(200) * 5)
write("engine", "shots", start + bytes([32]) + update(250) * 3 + bytes([29, 1, 8, 1, 8, 1, 8]) + update(250) * 5 + bytes([43, 36, 1]) + update(250) * 2)
write("engine", "bad_numbers", start + bytes([27, 0, 0, 0, 0, 0, 1]) + bytes([30, 0, 1, 0, 2, 0, 0]) + bytes([42, 0, 0]) + update(16) + bytes([7, 0, 4, 0, 0, 4, 1]) + update(16))
write("engine", "detach_reattach", start + bytes([1]) + update(16) + ATTACH_VIEW + SIZE + update(16) + bytes([45, 45, 45]))

# --- resource images
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xffffffff)
def png(w, h, rows, colour=6):
    header = struct.pack(">IIBBBBB", w, h, 8, colour, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
good = png(2, 2, b"\x00" + b"\xff\x00\x00\xff" * 2 + b"\x00" + b"\x00\xff\x00\x80" * 2)
write("resourceimage", "rgba_2x2.png", good)
write("resourceimage", "rgb_1x1.png", png(1, 1, b"\x00\x10\x20\x30", colour=2))
write("resourceimage", "truncated.png", good[: len(good) // 2])
write("resourceimage", "zero_size.png", png(0, 0, b""))
write("resourceimage", "huge_size.png", png(0x7fffffff, 0x7fffffff, b"\x00"))
write("resourceimage", "not_png", b"BM\x00\x00 not an image")

# --- option strings (first byte: the setter, lines: one string each)
write("sceneoptions", "visibility", b"\x03off, faces = on, edges = (perimeters = on)")
write("sceneoptions", "heuristics", b"\x00no backplane cull, quick moves = spriting")
write("sceneoptions", "colour", b"\x04faces = (diffuse = (R = 0.5 G = 0.2 B = 0.1), transmission = grey)")
write("sceneoptions", "texture", b"\x0asource = NAVORA_IMG_1, decal, parameterization source = uv")
write("sceneoptions", "nested", b"\x01" + b"(" * 40 + b"a = 1" + b")" * 3)
write("sceneoptions", "lines", b"\x02edges = on\nculling = maximum extent = 2\n)))(\nno text\n0x1p3")

# --- the viewer's script language
write("viewerscript", "demo.txt", open(os.path.join(here, "..", "viewer", "scripts", "demo.txt"), "rb").read())
write("viewerscript", "every_command.txt", b"""size 640 480
move 10 20
press 100 100 left
release 100 100 left
drag 0 0 300 200 25 right
scroll -1.5
key down shift
key up shift
key tap up
wait 250
snap after
camera
call ZoomStep in
call LookAtPoint 1 2 3
""")
write("viewerscript", "bad_numbers.txt", b"move nan inf\nsize -1 99999999\ndrag 1e308 0 0 0 -5\nwait 1e12\n")

# --- model files (first byte: 0 obj, 1 stl, 2 ply, 3 off, 4 gltf)
write("viewermodel", "cube.obj", b"\x00v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\nf 1 3 9\n")
write("viewermodel", "tri.stl", b"\x01solid t\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\nendfacet\nendsolid t\n")
write("viewermodel", "tri.ply", b"\x02ply\nformat ascii 1.0\nelement vertex 3\nproperty float x\nproperty float y\nproperty float z\nelement face 1\nproperty list uchar int vertex_indices\nend_header\n0 0 0\n1 0 0\n0 1 nan\n3 0 1 2\n")
write("viewermodel", "tri.off", b"\x03OFF\n3 1 0\n0 0 0\n1 0 0\n0 1 0\n3 0 1 2\n")
write("viewermodel", "empty.gltf", b'\x04{"asset": {"version": "2.0"}, "scenes": [{"nodes": []}], "scene": 0}')

# --- pick: steps 0 open, 1 close, 2 shell, 3 sphere, 4 matrix, 5 unset matrix, 6 flags,
# 7 culling, 8 ray, 9 delete; a small value is an even byte then (value * 16 + 128).
def small(v): return bytes([0, int(v * 16 + 128) & 0xff])
def shell(corners, faces):
    out = bytes([2, len(corners) - 3]) + b"".join(small(c) for p in corners for c in p)
    out += bytes([len(faces) - 1]) + b"".join(bytes([len(f) - 3] + list(f)) for f in faces)
    return out
def ray(o, d, flags=0): return bytes([8]) + b"".join(small(v / 4.0) for v in o) + b"".join(small(v) for v in d) + bytes([flags])
square = shell([(-1, -1, 0), (1, -1, 0), (1, 1, 0), (-1, 1, 0)], [(0, 1, 2, 3)])
lifted = bytes([4]) + bytes(int(v * 16 + 128) for v in (1, 0, 0, 0.5, 0, 0.5, 0, 0, 0, 0, -1, 1))  # small entries, one byte each
write("pick", "square_and_ray", square + ray((0.2, 0.3, 5), (0, 0, -1)))
write("pick", "transformed_nested", bytes([0, 0]) + lifted + square + bytes([0, 1]) + lifted + square + ray((0.2, 0.1, 5), (0, 0, -1), 1))
write("pick", "culled_and_hidden", bytes([0, 2, 7, 1]) + square + bytes([1, 0, 3, 6, 0]) + square + bytes([3]) + small(0) + small(0) + small(2) + small(1) + ray((0, 0, 6), (0.01, 0, -1), 3))

# --- resource module files: header (signature, version, count, size, CRC-32 with its own field
# as zero, reserved), 32-byte entries (kind, id, name offset and size, data offset and size,
# hot spot), then names with their NUL and data
def module(entries):
    table_end = 32 + 32 * len(entries)
    records, payload = b"", b""
    for kind, ident, name, data, hx, hy in entries:
        name_at = table_end + len(payload) if name else 0
        payload += name + b"\0" if name else b""
        data_at = table_end + len(payload) if data else 0
        payload += data
        records += struct.pack("<IiIIIIii", kind, ident, name_at, len(name), data_at, len(data), hx, hy)
    size = table_end + len(payload)
    def header(crc): return b"NVRES\r\n\x1a" + struct.pack("<IIQII", 1, len(entries), size, crc, 0)
    body = records + payload
    return header(zlib.crc32(header(0) + body) & 0xffffffff) + body
small_module = module([(1, -1, b"FTfacemap", good, 0, 0), (3, 1001, b"", "Zoom".encode(), 0, 0), (2, -1, b"HROrbit", b"", 16, 16)])
write("resourcefile", "three_entries.nvres", small_module)
write("resourcefile", "cut_short.nvres", small_module[: len(small_module) // 2])
write("resourcefile", "empty_table.nvres", module([]))
write("resourcefile", "shared_object", b"\x7fELF\x02\x01\x01" + bytes(57))
