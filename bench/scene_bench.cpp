// Frame times of the scene layer: a lit 100 000-triangle model at 1280 x 800 with overlay
// widgets (flat, and smooth-shaded and textured), and a 128 x 128 off-screen thumbnail of the
// same model.
//
//   scene_bench [--snapshot=file.png] [--smooth-snapshot=file.png] [benchmark flags]
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/scene/Database.h"
#include "platform/scene/PngWriter.h"

#if NAVORA_BENCH_OSMESA
#include <GL/gl.h>
#include <GL/osmesa.h>
#endif

namespace {

using navora::platform::scene::Database;
using navora::platform::scene::Key;
using navora::platform::scene::Target;
using navora::platform::scene::Vector3;
using navora::platform::scene::Cross;
using navora::platform::scene::Length;

// Builds a scene of a knot model and overlay widgets through the scene database and times how long
// it takes to draw. MakeKnot produces the geometry, AddModel turns it into a shell, and BuildScene
// wraps that shell with cameras, textures and overlays. The frame benchmarks build their scene
// once, outside the timed loop, then redraw it into one Target; the thumbnail reads back a
// database image instead. Where OSMesa is enabled, the same knot is also drawn through OpenGL for
// comparison. The program's main takes out the snapshot flags and draws those pictures before it
// starts the benchmark library.
struct Mesh {
    std::vector<float> points;   // x, y, z
    std::vector<float> normals;  // per point, from the tube's centre line
    std::vector<int> triangles;  // three indices each
};

// A torus knot tube of rings x sides quads, each split into two triangles wound
// counter-clockwise seen from outside.
Mesh MakeKnot(int triangles) {
    // The count is rounded down to whole rings of 48 triangles: 100000 gives 2083 rings, so 99984
    // triangles on 49992 points. Points are stored ring by ring, 24 to a ring, and AddModel relies
    // on that order for its texture coordinates.
    const int sides = 24;
    const int rings = std::max(1, triangles / (2 * sides));
    Mesh m;
    std::vector<float>& p = m.points;
    p.reserve(static_cast<size_t>(rings) * sides * 3);
    const double kPi = 3.14159265358979323846;
    for (int r = 0; r < rings; ++r) {
        const double t = 2 * kPi * r / rings;
        // (2, 3) torus knot centre line and a frame from its tangent.
        auto centre = [](double a) {
            const double q = 2.0 + std::cos(3 * a);
            return Vector3(q * std::cos(2 * a), q * std::sin(2 * a), std::sin(3 * a));
        };
        const Vector3 c = centre(t);
        // A short forward step stands in for the derivative. Its length does not matter, because b
        // and n are normalised after the cross products.
        Vector3 tan = centre(t + 1e-4) - c;
        Vector3 n(0.0, 0.0, 1.0);
        // The tangent can't be parallel to z, which would make this product zero: the centre line
        // circles the z axis at a radius q of at least 1, so it has a horizontal speed of at least
        // 2. The frame depends on t alone, so the last ring meets the first without a twist.
        Vector3 b = Cross(tan, n);
        b = b * (1.0 / Length(b));
        n = Cross(b, tan);
        n = n * (1.0 / Length(n));
        for (int s = 0; s < sides; ++s) {
            const double a = 2 * kPi * s / sides;
            // With n and b perpendicular and of unit length, dir is a unit vector too, so it
            // serves both as the offset direction for the 0.45 tube radius and as the point's
            // normal.
            const Vector3 dir = n * std::cos(a) + b * std::sin(a);
            const Vector3 q = c + dir * 0.45;
            p.insert(p.end(), {float(q.x), float(q.y), float(q.z)});
            m.normals.insert(m.normals.end(), {float(dir.x), float(dir.y), float(dir.z)});
        }
    }
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s) {
            // Both modulos close the tube without duplicate points: side 23 connects back to side
            // 0 and the last ring to ring 0. Going round the quad, a and b lie on ring r, c and d
            // on the next ring.
            const int a = r * sides + s, b = r * sides + (s + 1) % sides;
            const int c = ((r + 1) % rings) * sides + (s + 1) % sides,
                      d = ((r + 1) % rings) * sides + s;
            m.triangles.insert(m.triangles.end(), {a, c, d, a, b, c});
        }
    }
    return m;
}

// The knot as a shell: flat (face normals, one colour), or smooth-shaded by its points'
// normals and textured with a checker wrapped eight times along and once round the tube.
void AddModel(Database& db, int triangles, bool smoothTextured = false) {
    const Mesh m = MakeKnot(triangles);
    std::vector<int> f;
    // Four ints per triangle, since the shell's face list puts a corner count before each face's
    // indices.
    f.reserve(m.triangles.size() / 3 * 4);
    for (size_t i = 0; i < m.triangles.size(); i += 3) {
        f.insert(f.end(), {3, m.triangles[i], m.triangles[i + 1], m.triangles[i + 2]});
    }
    const int points = static_cast<int>(m.points.size() / 3);
    const Key shell = db.InsertShell(points, m.points.data(), static_cast<int>(f.size()), f.data());
    if (!smoothTextured)
        return;
    // The normals were appended in step with the points, so one range starting at 0 covers them
    // all.
    db.SetVertexNormals(shell, 0, points, m.normals.data());
    // This 24 must equal the side count in MakeKnot. Dividing by it recovers the rings, 49992 / 24
    // = 2083; with another value the coordinates would no longer line up with the points. The
    // first coordinate runs from 0 to just under 8 and so needs the texture's repeat tiling.
    const int sides = 24, rings = points / sides;
    std::vector<float> uv;
    uv.reserve(2 * static_cast<size_t>(points));
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < sides; ++s)
            uv.insert(uv.end(), {8.0f * r / rings, static_cast<float>(s) / sides});
    }
    db.SetVertexParameters(shell, 0, points, 2, uv.data());
}

// Inserts one overlay rectangle in its own open and close pair, so the options set here come after
// the shell and before the close. A null texture leaves out the texture coordinates, for a quad of
// plain colour.
void AddQuad(Database& db, float x0, float y0, float x1, float y1, const char* colour,
             const char* texture) {
    db.OpenSegment("");
    const float p[12] = {x0, y0, 0, x1, y0, 0, x1, y1, 0, x0, y1, 0};
    const int faces[5] = {4, 0, 1, 2, 3};
    const Key k = db.InsertShell(4, p, 5, faces);
    if (texture) {
        const float uv[8] = {0, 0, 1, 0, 1, 1, 0, 1};
        db.SetVertexParameters(k, 0, 4, 2, uv);
    }
    // This range ends at 0.009995, exactly where the 3D overlay's range begins, so the depths of
    // the two overlays meet without overlapping.
    db.SetRenderingOptions("depth range = (0.009990, 0.009995)");
    db.SetRenderingOptions("transparency = ( style = blended, hsra = none )");
    db.SetColor(colour);
    db.SetVisibility("off, faces = on");
    db.CloseSegment();
}

// The scene: "/view/model" (lit, the host's model) and the overlay widgets: a cube in a
// 3D overlay corner and a dozen textured icons in the 2D overlay.
void BuildScene(Database& db, int triangles, int width, int height, bool smoothTextured = false) {
    // The checker is defined before the model's face colour refers to it by name. The same segment
    // is opened again further down for the icon texture, which both variants of the scene use.
    if (smoothTextured) {
        db.OpenSegment("/view/NAVORATEXTURECACHE");
        std::vector<uint8_t> checker(256 * 256 * 4);
        for (int i = 0; i < 256 * 256; ++i) {
            // Cells are 32 texels wide, 8 by 8 over the image. Texel 32 is in column 1, row 0, an
            // odd sum, so it is dark; texel 8224 is in column 1, row 1, an even sum, so it is
            // light.
            const bool on = ((i % 256) / 32 + (i / 256) / 32) % 2 == 0;
            checker[4 * i] = on ? 230 : 60, checker[4 * i + 1] = on ? 200 : 90;
            checker[4 * i + 2] = on ? 120 : 160, checker[4 * i + 3] = 255;
        }
        db.InsertImage(0, 0, 0, "RGBA, name=knot checker", 256, 256, checker.data());
        db.DefineTexture("knot checker",
                         "source = knot checker, parameterization source = uv, tiling = repeat");
        db.CloseSegment();
    }
    db.OpenSegment("/view/model");
    // BM_OsMesaFrame writes this eye point, field and up direction out again by hand, as it does
    // the flat face colour below. Change them in both places or the two renderers no longer draw
    // the same picture.
    db.SetCamera(Vector3(0.0, -9.0, 5.0), Vector3(0.0, 0.0, 0.0), Vector3(0.0, 0.0, 1.0), 7.5, 7.5,
                 "perspective");
    db.SetHeuristics("backplane cull");
    if (smoothTextured)
        db.SetFaceColour(1.0, 1.0, 1.0, "knot checker", 0.0);
    else
        db.SetColor("faces = (diffuse = (R = 0.8 G = 0.7 B = 0.4))");
    AddModel(db, triangles, smoothTextured);
    db.CloseSegment();

    db.OpenSegment("/view/NAVORATEXTURECACHE");
    db.SetVisibility("off");
    std::vector<uint8_t> icon(64 * 64 * 4);
    for (int i = 0; i < 64 * 64; ++i) {
        // Cells of 8 texels. The odd ones get alpha 128 rather than 255, so the icons are partly
        // translucent and give the blended style set in AddQuad something to blend.
        const bool on = ((i % 64) / 8 + (i / 64) / 8) % 2 == 0;
        icon[4 * i] = on ? 40 : 220, icon[4 * i + 1] = 120, icon[4 * i + 2] = 200;
        icon[4 * i + 3] = on ? 255 : 128;
    }
    // The image name must match the source in the texture definition, and the texture name must
    // match the one in the icons' colour string.
    db.InsertImage(0, 0, 0, "RGBA, name=HRE1texture7", 64, 64, icon.data());
    db.DefineTexture("HRE1texture7",
                     "source =HRE1texture7, parameterization source = uv, tiling = repeat");
    db.CloseSegment();

    db.OpenSegment("/view/NAVORAWIDGETSEGMENT/3doverlay");
    db.SetHeuristics("backplane cull");
    db.SetCamera(Vector3(3.0, -4.0, 2.5), Vector3(0.0, 0.0, 0.0), Vector3(0.0, 0.0, 1.0), 2.2, 2.2,
                 "perspective");
    const double w = width / 2.0, h = height / 2.0;
    db.SetRenderingOptions("screen range=(0.700000, 0.950000, 0.550000, 0.950000)");
    db.SetRenderingOptions("depth range = (0.009995, 0.01)");
    // Corners 0 to 3 are the bottom square and corners 4 to 7 lie directly above them in the same
    // order.
    const float c[24] = {-0.5f, -0.5f, -0.5f, 0.5f,  -0.5f, -0.5f, 0.5f, 0.5f,
                         -0.5f, -0.5f, 0.5f,  -0.5f, -0.5f, -0.5f, 0.5f, 0.5f,
                         -0.5f, 0.5f,  0.5f,  0.5f,  0.5f,  -0.5f, 0.5f, 0.5f};
    // Six faces of a count and four corners make the 30 ints. All are wound counter-clockwise seen
    // from outside, the bottom one as 0, 3, 2, 1; reversing one would make it vanish or show its
    // inside, since this segment culls back faces.
    const int cube[30] = {4, 0, 3, 2, 1, 4, 4, 5, 6, 7, 4, 0, 1, 5, 4,
                          4, 2, 3, 7, 6, 4, 1, 2, 6, 5, 4, 0, 4, 7, 3};
    db.SetColor(
        "faces = (diffuse = (R = 0.85 G = 0.88 B = 0.95)), edge = ((R = 0.2 G = 0.2 B = 0.3))");
    db.SetVisibility("off, faces = on, edge = nonculled, lights = on");
    db.InsertShell(8, c, 30, cube);
    db.CloseSegment();

    db.OpenSegment("/view/NAVORAWIDGETSEGMENT/2doverlay");
    // One unit equals one pixel here. At 1280 x 800 the camera is centred on (640, 400) with a
    // field of 1280 by 800, so x runs from 0 to 1280 and y from 0 to 800, upwards.
    db.SetCamera(Vector3(w, h, 0.0), Vector3(w, h, -1.0), Vector3(0.0, 1.0, 0.0), 2 * w, 2 * h,
                 "orthographic");
    db.SetHeuristics("no backplane cull");
    for (int i = 0; i < 12; ++i) {
        // Icons are 64 wide with gaps of 6, the last one spanning 790 to 854. In a view 640 wide
        // those from i = 9 (x = 650) on fall outside, so small views draw fewer widgets.
        const float x = 20.0f + 70.0f * i;
        AddQuad(db, x, 20, x + 64, 84,
                "faces = (diffuse =(R = 1 G = 1 B = 1) HRE1texture7, transmission = (R = 0 G = 0 B "
                "= 0))",
                "HRE1texture7");
    }
    AddQuad(
        db, 20, 100, 300, 160,
        "faces = (diffuse = (R = 0.1 G = 0.1 B = 0.1), transmission = (R = 0.5 G = 0.5 B = 0.5))",
        nullptr);
    db.CloseSegment();
}

// Threads, log setting, scene and target are all set up before the loop, so an iteration is just a
// redraw of an unchanged scene into the same target.
void BM_ModelFrame(benchmark::State& state) {
    const int triangles = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    Database db;
    db.Log().SetEnabled(false);
    db.SetThreadCount(static_cast<int>(state.range(3)));
    BuildScene(db, triangles, width, height);
    Target target(width, height);
    const Key view = db.FindSegment("/view");
    for (auto _ : state) {
        db.UpdateDisplay(view, target);
        benchmark::DoNotOptimize(target.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * triangles);
}
// Rows vary one thing at a time from the first: the thread count, then the triangles, then the
// view size. Keep the first row as the common baseline when adding others.
BENCHMARK(BM_ModelFrame)
    ->ArgNames({"tris", "w", "h", "threads"})
    ->Args({100000, 1280, 800, 1})
    ->Args({100000, 1280, 800, 2})
    ->Args({100000, 1280, 800, 4})
    ->Args({25000, 1280, 800, 1})
    ->Args({400000, 1280, 800, 1})
    ->Args({100000, 640, 400, 1})
    ->Args({100000, 2560, 1600, 1})
    ->Unit(benchmark::kMillisecond);

// The same frame with the model smooth-shaded by vertex normals and textured (a 256 x 256
// checker with its smaller levels): the cost of real models' shading beside the flat one.
void BM_SmoothTexturedFrame(benchmark::State& state) {
    const int triangles = static_cast<int>(state.range(0));
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    Database db;
    db.Log().SetEnabled(false);
    db.SetThreadCount(static_cast<int>(state.range(3)));
    BuildScene(db, triangles, width, height, true);
    Target target(width, height);
    const Key view = db.FindSegment("/view");
    for (auto _ : state) {
        db.UpdateDisplay(view, target);
        benchmark::DoNotOptimize(target.Pixels());
    }
    state.SetItemsProcessed(state.iterations() * triangles);
}
// These rows repeat the 1 and 4 thread rows of BM_ModelFrame, so the two can be compared directly.
BENCHMARK(BM_SmoothTexturedFrame)
    ->ArgNames({"tris", "w", "h", "threads"})
    ->Args({100000, 1280, 800, 1})
    ->Args({100000, 1280, 800, 4})
    ->Unit(benchmark::kMillisecond);

// The thumbnail path: render "/view/model" off-screen into a 128 x 128 image and read it back.
void BM_Thumbnail(benchmark::State& state) {
    Database db;
    db.Log().SetEnabled(false);
    db.SetThreadCount(static_cast<int>(state.range(0)));
    BuildScene(db, 100000, 1280, 800);
    // The image that receives the thumbnail is created under the driver segment, and its key is
    // what the options string passes on as the window id.
    db.OpenSegment("?driver/null/1");
    const Key image = db.InsertImage(0, 0, 0, "rgba", 128, 128, nullptr);
    db.CloseSegment();
    char options[96];
    // The key is written in hexadecimal, so a key of 26 becomes 0x1a. The longest possible result
    // is 51 characters, well inside the buffer.
    std::snprintf(options, sizeof options, "isolated, use window id = 0x%x,debug=%ld",
                  static_cast<unsigned>(image), 0x1100000L);
    std::vector<uint8_t> pixels(128 * 128 * 4);
    // Kept open for the whole loop because the option calls and the update of "." work on the open
    // segment.
    db.OpenSegment("?view/model");
    for (auto _ : state) {
        // Setting and removing the window id are both timed, and every iteration starts without
        // it, as a single thumbnail request would.
        db.SetDriverOptions(options);
        db.UpdateOneDisplay(".");
        db.ShowPartialImage(image, 0, 0, 128, 128, pixels.data());
        db.UnSetOneDriverOption("use window id");
        benchmark::DoNotOptimize(pixels.data());
    }
    db.CloseSegment();
}
BENCHMARK(BM_Thumbnail)->ArgName("threads")->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

#if NAVORA_BENCH_OSMESA
// The same knot drawn by OSMesa: perspective camera as above, back faces culled, depth
// test, one headlight, flat shading.
void BM_OsMesaFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    OSMesaContext ctx = OSMesaCreateContextExt(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (ctx == nullptr) {
        state.SkipWithError("no OSMesa context");
        return;
    }
    std::vector<uint8_t> buffer(static_cast<size_t>(width) * height * 4);
    // OSMesa draws straight into this buffer, so it must stay allocated and unresized while the
    // context is current.
    if (!OSMesaMakeCurrent(ctx, buffer.data(), GL_UNSIGNED_BYTE, width, height)) {
        OSMesaDestroyContext(ctx);
        state.SkipWithError("OSMesaMakeCurrent failed");
        return;
    }
    const Mesh m = MakeKnot(100000);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // Field 7.5 at distance |(0,-9,5)| = 10.30, fitted to the aspect (width enlarged).
    const double d = std::sqrt(81.0 + 25.0), halfH = 7.5 / 2.0, aspect = double(width) / height;
    const double n = 0.001 * d;
    // Scaling by n / d moves the field from the target's distance to the near plane: half the
    // height is 3.75 at distance d and 0.00375 at the near plane, and half the width is 1.6 times
    // that at 1280 x 800.
    glFrustum(-halfH * aspect * n / d, halfH * aspect * n / d, -halfH * n / d, halfH * n / d, n,
              100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // A look-at from (0, -9, 5) to the origin with up +z, written out: f = (0, fy, fz) the
    // view direction, s = f x up = (1, 0, 0) after normalising, u = s x f = (0, -fz, fy).
    const double fy = 9.0 / d, fz = -5.0 / d;
    // OpenGL reads the array column by column, so the rows of the matrix are s, u and -f.
    const GLdouble look[16] = {1, 0, 0, 0, 0, -fz, -fy, 0, 0, fy, -fz, 0, 0, 0, 0, 1};
    glMultMatrixd(look);
    // Issued after the rotation, so it applies to the points first. The origin goes to (0, 9, -5)
    // and then to about (0, 0, -10.3), straight ahead of the camera.
    glTranslated(0.0, 9.0, -5.0);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    // A flat triangle takes the colour of its last vertex, lit here with that point's tube normal
    // and not a face normal.
    glShadeModel(GL_FLAT);
    glEnable(GL_LIGHTING);
    // The light's position is never set, so it keeps OpenGL's default, a direction along the eye's
    // z axis. That is what makes it a headlight.
    glEnable(GL_LIGHT0);
    glEnable(GL_COLOR_MATERIAL);
    glColor3f(0.8f, 0.7f, 0.4f);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m.points.data());
    glNormalPointer(GL_FLOAT, 0, m.normals.data());
    for (auto _ : state) {
        glClearColor(1, 1, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(m.triangles.size()), GL_UNSIGNED_INT,
                       m.triangles.data());
        // Waits until the drawing is complete, so that its cost falls inside the iteration.
        glFinish();
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * 100000);
    if (const char* path = std::getenv("NAVORA_OSMESA_SNAPSHOT")) {
        // GL rows run bottom-up; the PNG wants the top row first.
        std::vector<uint8_t> flipped(buffer.size());
        for (int y = 0; y < height; ++y) {
            // For a height of 800, output row 0 is copied from buffer row 799.
            std::memcpy(&flipped[static_cast<size_t>(y) * width * 4],
                        &buffer[static_cast<size_t>(height - 1 - y) * width * 4],
                        static_cast<size_t>(width) * 4);
        }
        navora::platform::scene::WritePng(path, width, height, flipped.data());
    }
    OSMesaDestroyContext(ctx);
}
BENCHMARK(BM_OsMesaFrame)
    ->ArgNames({"w", "h"})
    ->Args({1280, 800})
    ->Args({128, 128})
    ->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // 18 and 11 are the lengths of the two prefixes including the equals sign, so the file
        // name starts right behind them. They must change along with the flag texts.
        const bool smooth = std::strncmp(argv[i], "--smooth-snapshot=", 18) == 0;
        if (smooth || std::strncmp(argv[i], "--snapshot=", 11) == 0) {
            const char* file = argv[i] + (smooth ? 18 : 11);
            Database db;
            BuildScene(db, 100000, 1280, 800, smooth);
            Target target(1280, 800);
            db.UpdateDisplay(db.FindSegment("/view"), target);
            const bool ok = navora::platform::scene::WritePng(file, target);
            std::fprintf(stderr, "snapshot %s: %s\n", file, ok ? "written" : "failed");
            // A failed snapshot ends the program before any benchmark has run. After a successful
            // one the loop goes on, so several snapshots and a benchmark run fit in one call.
            if (!ok)
                return 1;
            continue;
        }
        rest.push_back(argv[i]);
    }
    // The program name is kept as the first entry, where the library expects it, and the snapshot
    // flags are already gone.
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
