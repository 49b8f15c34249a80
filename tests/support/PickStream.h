// PickStream: a scene built and picked from a byte stream, where every pick through the
// database's hierarchy must give the bits of the face-by-face search (PickRay). Shared by the
// pick fuzz target and the replay of its inputs.
//
//   auto failure = navora::platform::scene::testing::RunPickStream(data, size);
//   if (failure) ...  // a description of the first pick that differed
//
// Each step takes one byte for its kind, then what it needs: child segments (a few names, a
// bounded depth), shells (small or raw float corners, faces naming any of them), spheres,
// modelling matrices (small entries), face visibility and selectability, back-plane
// culling, deletions, and rays (origin, direction, minimum distance, culling or not).
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Database.h"
#include "platform/scene/NetAttributes.h"
#include "platform/scene/Picking.h"

namespace navora::platform::scene::testing {

class PickStreamReader {
public:
    PickStreamReader(const uint8_t* data, size_t size) : data(data), size(size) {}
    bool More() const { return at < size; }
    uint8_t Byte() { return at < size ? data[at++] : 0; }
    // A small value in [-8, 8) in steps of 1/16, or (after an odd byte) four raw bytes.
    double Value() {
        if ((Byte() & 1) == 0) return Small();
        float f = 0.0f;
        uint8_t raw[4] = {Byte(), Byte(), Byte(), Byte()};
        std::memcpy(&f, raw, 4);
        return f;
    }

    double Small() { return (Byte() - 128) / 16.0; }

private:
    const uint8_t* data;
    size_t size;
    size_t at = 0;
};

inline bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }
inline bool SameBits(const Vector3& a, const Vector3& b) {
    return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

inline std::optional<std::string> ComparePick(Database& db, Key view, const Vector3& o, const Vector3& d,
                                              double tMin, bool cull, int ray) {
    const Segment* start = db.FindSegmentByKey(view);
    const RayHit tree = db.PickByRay(view, o, d, tMin, cull);
    const RayHit loop = PickRay(start, start->parent ? NetAttributesOf(start->parent) : NetAttributes{}, o, d,
                                NetModelling(start->parent), tMin, cull);
    const bool same = tree.hit == loop.hit &&
                      (!tree.hit || (SameBits(tree.distance, loop.distance) && tree.key == loop.key &&
                                     tree.face == loop.face && SameBits(tree.position, loop.position) &&
                                     SameBits(tree.normal, loop.normal)));
    if (same) return std::nullopt;
    return "ray " + std::to_string(ray) + ": hierarchy " + (tree.hit ? "hit" : "miss") + " key " +
           std::to_string(tree.key) + " face " + std::to_string(tree.face) + " t " + std::to_string(tree.distance) +
           ", loop " + (loop.hit ? "hit" : "miss") + " key " + std::to_string(loop.key) + " face " +
           std::to_string(loop.face) + " t " + std::to_string(loop.distance);
}

inline std::optional<std::string> RunPickStream(const uint8_t* data, size_t size) {
    PickStreamReader in(data, size);
    Database db;
    db.Log().SetEnabled(false);
    const Key view = db.OpenSegment("/view");
    const char* names[4] = {"a", "b", "c", "d"};
    int rays = 0;
    for (int step = 0; in.More() && step < 4096; ++step) {
        switch (in.Byte() % 10) {
        case 0:
            if (db.OpenDepth() < 8) db.OpenSegment(names[in.Byte() % 4]);
            break;
        case 1:
            if (db.OpenDepth() > 1) db.CloseSegment();
            break;
        case 2: {
            const int points = 3 + in.Byte() % 6;
            std::vector<float> p;
            for (int i = 0; i < 3 * points; ++i) p.push_back(static_cast<float>(in.Value()));
            std::vector<int> faces;
            const int faceCount = 1 + in.Byte() % 4;
            for (int f = 0; f < faceCount; ++f) {
                const int n = 3 + in.Byte() % 3;
                faces.push_back(n);
                for (int k = 0; k < n; ++k) faces.push_back(in.Byte() % points);
            }
            db.InsertShell(points, p.data(), static_cast<int>(faces.size()), faces.data());
            break;
        }
        case 3: {
            const float centre[3] = {static_cast<float>(in.Value()), static_cast<float>(in.Value()),
                                     static_cast<float>(in.Value())};
            db.InsertSphere(centre, static_cast<float>(in.Value()));
            break;
        }
        case 4: {
            // Small entries only: a transform of bounded condition (its determinant is a whole
            // number of 1/4096 or 0). Far worse conditioned ones carry the ray into a shell's
            // coordinates with errors larger than the shell, where neither search means much
            // and the two may round differently.
            double m[16] = {};
            for (int i = 0; i < 12; ++i) m[i] = in.Small();
            m[15] = 1.0;
            db.SetModellingMatrix(m);
            break;
        }
        case 5:
            db.UnSetModellingMatrix();
            break;
        case 6: {
            const uint8_t b = in.Byte();
            const char* text = (b & 2) ? "faces = on" : "faces = off";
            if (b & 1)
                db.SetVisibility(text);
            else
                db.SetSelectability(text);
            break;
        }
        case 7:
            db.SetHeuristics((in.Byte() & 1) ? "backplane cull" : "no backplane cull");
            break;
        case 8: {
            // Braces: the values are read in order.
            const Vector3 o{in.Value() * 4.0, in.Value() * 4.0, in.Value() * 4.0};
            const Vector3 d{in.Value(), in.Value(), in.Value()};
            const uint8_t b = in.Byte();
            if (auto failure = ComparePick(db, view, o, d, (b >> 1) / 16.0, (b & 1) != 0, rays++)) return failure;
            break;
        }
        default:
            db.DeleteSegment(names[in.Byte() % 4]);
            break;
        }
    }
    // A fan of rays down through the scene at the end, with and without culling.
    for (int i = 0; i < 16; ++i) {
        const Vector3 o((i % 4 - 1.5) * 0.6, (i / 4 - 1.5) * 0.6, 20.0);
        if (auto failure = ComparePick(db, view, o, Vector3(0.001 * i, -0.002 * i, -1.0), 0.0, i % 2 == 1, rays++))
            return failure;
    }
    return std::nullopt;
}

}  // namespace navora::platform::scene::testing
