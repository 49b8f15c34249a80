/*
 * Turns flat arrays of points and length-prefixed index lists into shells. The builders reset the
 * output, copy every point so that the caller's indices stay valid, and keep only list entries
 * whose indices are in range and whose points are finite. Faces and polylines share one layout: a
 * single run of indices plus start offsets beginning with 0, so entry f spans faceStart[f] to
 * faceStart[f + 1]. Normals are computed for shells of faces, once the faces are complete. The
 * setters then fill in per-point parameters, normals and colours by point index, ignoring whatever
 * runs past the last point.
 */
#include "platform/scene/Geometry.h"

#include <cmath>

namespace navora::platform::scene {
namespace {

bool FinitePoint(const float* p) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

// Bounds cover only points that faces use, so a loose point does not widen them. Without faces
// they keep the values the shell came with.
void ComputeDerived(Shell& s) {
    const int faces = s.FaceCount();
    s.faceNormals.assign(static_cast<size_t>(faces) * 3, 0.0f);
    bool first = true;
    for (int f = 0; f < faces; ++f) {
        double nx = 0.0, ny = 0.0, nz = 0.0;
        const int b = s.faceStart[f], e = s.faceStart[f + 1];
        for (int i = b; i < e; ++i) {
            const float* p = &s.points[3 * s.faceIndices[i]];
            // The last corner is paired with the first, which closes the polygon.
            const float* q = &s.points[3 * s.faceIndices[i + 1 < e ? i + 1 : b]];
            // Newell's sum over the edges, which works for any number of corners and for slightly
            // bent faces. For (0,0,0), (1,0,0), (0,1,0) the nz terms are 0, 1 and 0, giving the
            // normal (0,0,1): counter-clockwise corners face the viewer.
            nx += (static_cast<double>(p[1]) - q[1]) * (static_cast<double>(p[2]) + q[2]);
            ny += (static_cast<double>(p[2]) - q[2]) * (static_cast<double>(p[0]) + q[0]);
            nz += (static_cast<double>(p[0]) - q[0]) * (static_cast<double>(p[1]) + q[1]);
            for (int k = 0; k < 3; ++k) {
                if (first || p[k] < s.boundsMin[k])
                    s.boundsMin[k] = p[k];
                if (first || p[k] > s.boundsMax[k])
                    s.boundsMax[k] = p[k];
            }
            first = false;
        }
        const double len = std::sqrt(nx * nx + ny * ny + nz * nz);
        // A face without area keeps the zero normal assigned above, so normals and faces still
        // share the same index.
        if (len > 0.0 && std::isfinite(len)) {
            s.faceNormals[3 * f] = static_cast<float>(nx / len);
            s.faceNormals[3 * f + 1] = static_cast<float>(ny / len);
            s.faceNormals[3 * f + 2] = static_cast<float>(nz / len);
        }
    }
}

}  // namespace

bool BuildShell(int pointCount, const float* points, int faceListLength, const int* faceList,
                Shell& out) {
    out = Shell{};
    out.faceStart.push_back(0);
    if (pointCount < 0 || (pointCount > 0 && points == nullptr))
        return false;
    out.points.assign(points, points + static_cast<size_t>(pointCount) * 3);
    out.uvs.assign(static_cast<size_t>(pointCount) * 2, 0.0f);
    // Points without a face list are a valid shell with no faces.
    if (faceList == nullptr || faceListLength <= 0) {
        ComputeDerived(out);
        return true;
    }
    int i = 0;
    while (i < faceListLength) {
        const int n = faceList[i++];
        // A negative count introduces a hole in some systems; holes are skipped here.
        const int count = n < 0 ? -n : n;
        // Comparing with what is left keeps the reads below inside the list. In 3,0,1,2,4,0,1 the
        // triangle is kept, then 4 exceeds the remaining 2 and reading stops.
        if (count > faceListLength - i)
            break;  // truncated list
        // Refuses one- and two-corner faces as well as holes, whose count is negative.
        bool good = n >= 3;
        for (int k = 0; k < count && good; ++k) {
            const int idx = faceList[i + k];
            // The range is tested before the point is read. One bad index drops the whole face.
            good = idx >= 0 && idx < pointCount &&
                   FinitePoint(&out.points[3 * static_cast<size_t>(idx)]);
        }
        if (good) {
            out.faceIndices.insert(out.faceIndices.end(), faceList + i, faceList + i + count);
            out.faceStart.push_back(static_cast<int32_t>(out.faceIndices.size()));
        }
        // Dropped faces are stepped over too, otherwise their indices would be read as counts.
        i += count;
    }
    ComputeDerived(out);
    return true;
}

void SetShellParameters(Shell& shell, int offset, int count, int stride, const float* params) {
    if (params == nullptr || count <= 0 || stride < 2 || offset < 0)
        return;
    const int points = shell.PointCount();
    for (int k = 0; k < count; ++k) {
        // Added in long long so that a large offset cannot overflow int. With 10 points, offset 8
        // and count 5 set points 8 and 9 and ignore the rest.
        const long long p = static_cast<long long>(offset) + k;
        if (p >= points)
            break;
        // With a stride of 3, entry 2 reads params[6] and params[7] and skips the third value.
        const float u = params[static_cast<size_t>(k) * stride];
        const float v = params[static_cast<size_t>(k) * stride + 1];
        shell.uvs[2 * p] = std::isfinite(u) ? u : 0.0f;
        shell.uvs[2 * p + 1] = std::isfinite(v) ? v : 0.0f;
    }
    shell.hasParameters = true;
}

void SetShellNormals(Shell& shell, int offset, int count, const float* normals) {
    if (normals == nullptr || count <= 0 || offset < 0)
        return;
    const int points = shell.PointCount();
    // Allocated on first use and kept afterwards, so several calls can each fill a different
    // range. Points not yet set have a zero normal.
    if (shell.normals.size() != static_cast<size_t>(points) * 3)
        shell.normals.assign(static_cast<size_t>(points) * 3, 0.0f);
    for (int k = 0; k < count; ++k) {
        const long long p = static_cast<long long>(offset) + k;
        if (p >= points)
            break;
        const float* n = normals + 3 * static_cast<size_t>(k);
        const double len =
            std::sqrt(static_cast<double>(n[0]) * n[0] + static_cast<double>(n[1]) * n[1] +
                      static_cast<double>(n[2]) * n[2]);
        float* out = &shell.normals[3 * static_cast<size_t>(p)];
        // Written as a negation so that a NaN length is caught along with zero.
        if (!(len > 0.0) || !std::isfinite(len)) {
            out[0] = out[1] = out[2] = 0.0f;
            continue;
        }
        for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(n[i] / len);
    }
}

void SetShellColours(Shell& shell, int offset, int count, int channels, const float* colours) {
    if (colours == nullptr || count <= 0 || offset < 0 || (channels != 3 && channels != 4))
        return;
    const int points = shell.PointCount();
    // Points without a colour are opaque white. Three-channel input leaves alpha as it was.
    if (shell.colours.size() != static_cast<size_t>(points) * 4)
        shell.colours.assign(static_cast<size_t>(points) * 4, 1.0f);
    for (int k = 0; k < count; ++k) {
        const long long p = static_cast<long long>(offset) + k;
        if (p >= points)
            break;
        const float* c = colours + static_cast<size_t>(channels) * k;
        float* out = &shell.colours[4 * static_cast<size_t>(p)];
        // Clamps to 0..1: 1.5 becomes 1 and -0.2 becomes 0, while NaN or infinity becomes 1.
        for (int i = 0; i < channels; ++i)
            out[i] = std::isfinite(c[i]) ? std::fmin(std::fmax(c[i], 0.0f), 1.0f) : 1.0f;
    }
}

namespace {

// Bounds over every finite point of the shell (a shell of faces bounds its faces' points).
void BoundAllPoints(Shell& s) {
    // Cleared only after a finite point, so leading bad points cannot seed the bounds.
    bool first = true;
    for (int p = 0; p < s.PointCount(); ++p) {
        const float* q = &s.points[3 * static_cast<size_t>(p)];
        if (!FinitePoint(q))
            continue;
        for (int k = 0; k < 3; ++k) {
            s.boundsMin[k] = first ? q[k] : std::fmin(s.boundsMin[k], q[k]);
            s.boundsMax[k] = first ? q[k] : std::fmax(s.boundsMax[k], q[k]);
        }
        first = false;
    }
}

}  // namespace

bool BuildPointSet(int pointCount, const float* points, Shell& out) {
    out = Shell{};
    out.faceStart.push_back(0);
    if (pointCount < 0 || (pointCount > 0 && points == nullptr))
        return false;
    out.points.assign(points, points + static_cast<size_t>(pointCount) * 3);
    out.uvs.assign(static_cast<size_t>(pointCount) * 2, 0.0f);
    BoundAllPoints(out);
    return true;
}

bool BuildPolylines(int pointCount, const float* points, int listLength, const int* list,
                    Shell& out) {
    // Bounds are set here from all finite points, whether or not a line uses them.
    if (!BuildPointSet(pointCount, points, out))
        return false;
    if (list == nullptr || listLength <= 0)
        return true;
    int i = 0;
    while (i < listLength) {
        const int n = list[i++];
        // A negative count ends the reading here, whereas BuildShell skips such an entry and goes
        // on.
        if (n < 0 || n > listLength - i)
            break;  // truncated list
        // A line needs two points. The list 2,0,1,1,5,3,1,2,3 gives 0-1 and 1-2-3; the single 5 is
        // skipped.
        bool good = n >= 2;
        for (int k = 0; k < n && good; ++k) {
            const int idx = list[i + k];
            good = idx >= 0 && idx < pointCount &&
                   FinitePoint(&out.points[3 * static_cast<size_t>(idx)]);
        }
        if (good) {
            out.faceIndices.insert(out.faceIndices.end(), list + i, list + i + n);
            out.faceStart.push_back(static_cast<int32_t>(out.faceIndices.size()));
        }
        i += n;
    }
    return true;
}

bool BuildSphere(const float centre[3], float radius, Shell& out) {
    out = Shell{};
    out.faceStart.push_back(0);
    if (!FinitePoint(centre) || !std::isfinite(radius) || !(radius > 0.0f))
        return false;
    constexpr int kRings = 16;
    constexpr int kSectors = 32;
    constexpr double kPi = 3.14159265358979323846;
    // Points: the poles and (kRings - 1) rings of kSectors points.
    auto add = [&](double x, double y, double z) {
        out.points.push_back(static_cast<float>(centre[0] + radius * x));
        out.points.push_back(static_cast<float>(centre[1] + radius * y));
        out.points.push_back(static_cast<float>(centre[2] + radius * z));
    };
    add(0.0, 0.0, 1.0);  // north pole, index 0
    // Starts at 1 because each pole is a single point; r = 8 is the equator. The total is 15 x 32
    // + 2 = 482 points, with the south pole at index 481.
    for (int r = 1; r < kRings; ++r) {
        const double theta = kPi * r / kRings;
        for (int s = 0; s < kSectors; ++s) {
            const double phi = 2.0 * kPi * s / kSectors;
            add(std::sin(theta) * std::cos(phi), std::sin(theta) * std::sin(phi), std::cos(theta));
        }
    }
    add(0.0, 0.0, -1.0);  // south pole
    const int south = 1 + (kRings - 1) * kSectors;
    // The remainder joins the last sector to the first: ring(1, 32) is index 1, the same as
    // ring(1, 0), so the seam has no doubled points.
    auto ring = [&](int r, int s) { return 1 + (r - 1) * kSectors + (s % kSectors); };
    auto face = [&](std::initializer_list<int> idx) {
        out.faceIndices.insert(out.faceIndices.end(), idx.begin(), idx.end());
        out.faceStart.push_back(static_cast<int32_t>(out.faceIndices.size()));
    };
    // Counter-clockwise seen from outside: longitude grows to the east (right-handed about z).
    for (int s = 0; s < kSectors; ++s) face({0, ring(1, s), ring(1, s + 1)});
    // Fourteen bands of 32 quads lie between the two caps of 32 triangles, 512 faces in all.
    for (int r = 1; r + 1 < kRings; ++r) {
        for (int s = 0; s < kSectors; ++s) {
            face({ring(r, s), ring(r + 1, s), ring(r + 1, s + 1), ring(r, s + 1)});
        }
    }
    for (int s = 0; s < kSectors; ++s) face({ring(kRings - 1, s), south, ring(kRings - 1, s + 1)});
    out.uvs.assign(out.points.size() / 3 * 2, 0.0f);
    ComputeDerived(out);
    return true;
}

}  // namespace navora::platform::scene
