/*
 * Runs a value from one end to the other by stopwatch time. Update adds the time since the last
 * call and stops the tween once it passes the duration; a stopped tween reports its end value,
 * which is how Configure and SetValue take effect without running.
 */
#include "motion/Tween.h"

#include <cmath>

namespace Navora {

void Tween::Animate(double from_, double to_, double duration_, int32_t easing_) {
    from = from_;
    to = to_;
    duration = duration_;
    easing = easing_;
    elapsed = 0.0;
    Start();
}

void Tween::Configure(double from_, double to_, double duration_, int32_t easing_) {
    Stop();
    from = from_;
    to = to_;
    duration = duration_;
    easing = easing_;
}

void Tween::SetValue(double v) {
    Stop();
    to = v;
}

void Tween::Start() {
    Stop();
    running = true;
    watch.Restart();
}

void Tween::Stop() {
    elapsed = 0.0;
    if (running) {
        watch.Update();
        running = false;
    }
}

double Tween::Update() {
    if (!running) {
        return to;
    }
    watch.Update();
    elapsed += watch.delta;
    if (duration < elapsed) {
        Stop();
        return to;
    }
    const double value = ValueAt(elapsed);
    watch.Restart();
    return value;
}

// Testing e against 0 and the duration first means a zero duration never reaches a division.
double Tween::ValueAt(double e) const {
    double t = 0.0;
    if (e <= 0.0) {
        t = 0.0;
    } else if (e >= duration) {
        t = 1.0;
    } else if (easing == kTweenSmooth) {
        constexpr double kPi = 3.141592653589793;
        // Half a sine wave, flat at both ends: a quarter of the way in, sin(-pi/4) gives t =
        // 0.146.
        t = (std::sin((e / duration - 0.5) * kPi) + 1.0) / 2.0;
    } else {
        t = e / duration;
    }
    return t * (to - from) + from;
}

Tween Tween::Scaled(double f) const {
    Tween copy = *this;
    copy.from *= f;
    copy.to *= f;
    return copy;
}

Tween Tween::Minus(double d) const { return Plus(-d); }

Tween Tween::Plus(double d) const {
    Tween copy = *this;
    copy.from += d;
    copy.to += d;
    return copy;
}

}  // namespace Navora
