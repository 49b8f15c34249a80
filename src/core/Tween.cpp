/*
 * Moves a scalar along an easing curve by summing the clock time between Update calls. Start
 * zeroes the elapsed time and restarts the watch; once stopped, the tween reads as its end value.
 */
#include "core/Tween.h"

#include "core/Easing.h"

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
    // Strict: at exactly a positive duration the tween is still running, though ValueAt already
    // gives the end value.
    if (duration < elapsed) {
        Stop();
        return to;
    }
    const double value = ValueAt(elapsed);
    // The watch's Update leaves its start in place, so without this the next step would count this
    // one again.
    watch.Restart();
    return value;
}

double Tween::ValueAt(double e) const {
    // Both curves are 0 at e <= 0 and 1 at e >= duration, so a duration of 0 steps at once.
    const double t = easing == kTweenSmooth ? Smooth01(e, 0.0, duration) : Ramp01(e, 0.0, duration);
    return t * (to - from) + from;
}

Tween Tween::Scaled(double f) const {
    // The copy takes the elapsed time and watch too, so a running tween's copy carries on
    // independently from the same point.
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
