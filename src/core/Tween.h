// Tween: a scalar that moves from one value to another over a duration.
//
//   Tween fade;
//   fade.Animate(0.0, 1.0, 0.25, kTweenSmooth);   // from 0 to 1 over a quarter second
//   double alpha = fade.Update();                  // each frame; reads 1.0 once it is done
#pragma once

#include <cstdint>

#include "core/Stopwatch.h"

namespace Navora {

// Values of Tween::easing.
enum TweenEasing : int32_t {
    kTweenLinear = 0,
    kTweenSmooth = 1,  // sine ease-in-out; any value other than 1 is linear
};

struct Tween {
    double to = 0.0;        // end value; also the value while the tween is not running
    double from = 0.0;      // start value
    double duration = 0.0;  // seconds
    double elapsed = 0.0;   // seconds since Start
    bool running = false;
    Stopwatch watch;        // measures the time between Update calls
    int32_t easing = kTweenLinear;

    Tween() = default;
    // Those four set, elapsed 0, not running.
    Tween(double from_, double to_, double duration_, int32_t easing_)
        : to(to_), from(from_), duration(duration_), easing(easing_) {}
    Tween(const Tween&) = default;
    Tween& operator=(const Tween&) = default;
    ~Tween() { Stop(); }

    // Sets the four values, elapsed := 0, then Start.
    void Animate(double from_, double to_, double duration_, int32_t easing_);
    // Stop, then sets the four values without starting.
    void Configure(double from_, double to_, double duration_, int32_t easing_);
    // Stop, then to := v: the tween reads v until it is started again.
    void SetValue(double v);
    // Restarts from elapsed 0.
    void Start();
    // elapsed := 0; a running tween measures its last step and stops.
    void Stop();
    // The value now: `to` while not running; a tween past its duration stops and reads `to`.
    double Update();
    bool IsRunning() const { return running; }

    // The value at elapsed time e, clamped to [from, to] in curve terms.
    double ValueAt(double e) const;

    // Copies with from and to both multiplied by f, decreased by d or increased by d.
    Tween Scaled(double f) const;
    Tween Minus(double d) const;
    Tween Plus(double d) const;
};

}  // namespace Navora
