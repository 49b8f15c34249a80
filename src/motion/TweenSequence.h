// TweenSequence: tweens played one after another; it never loops.
#pragma once

#include <cstddef>
#include <vector>

#include "core/Tween.h"

namespace Navora {

struct TweenSequence {
    bool playing = false;   // the sequence is advancing
    bool starting = false;  // Start was called and the first Update has not happened yet
    int32_t index = 0;      // the current tween
    std::vector<Tween> tweens;  // in play order

    TweenSequence() = default;
    // One tween holding v.
    explicit TweenSequence(double v) { SetValue(v); }
    TweenSequence(const TweenSequence&) = default;
    // Stops all tweens of this sequence first, then copies index, starting, playing and tweens.
    TweenSequence& operator=(const TweenSequence& other);

    size_t Count() const { return tweens.size(); }
    // index := 0, not playing, no tweens.
    void Clear();
    // StopAll, then appends a copy.
    void Append(const Tween& tween);
    // Plays from the first tween (nothing for an empty sequence).
    void Start();
    // Stops every tween, not playing, index 0 (nothing for an empty sequence).
    void StopAll();
    // Advances the sequence and returns the current tween's value; 0 for an empty sequence.
    double Update();
    // Whether the sequence still plays (updates `playing` when the current tween runs).
    bool IsPlaying();
    // Update() < v; advances the sequence like Update.
    bool IsBelow(double v) { return Update() < v; }
    // Every tween holds v (stopped); an empty sequence gets one tween holding v.
    void SetValue(double v);
    // from and to of every tween += d.
    void ShiftAll(double d);
    // Copies with from and to of every tween multiplied by f, decreased by d or increased by d.
    TweenSequence Scaled(double f) const;
    TweenSequence Minus(double d) const;
    TweenSequence Plus(double d) const;

private:
    bool IndexValid() const { return index >= 0 && static_cast<size_t>(index) < tweens.size(); }
};

}  // namespace Navora
