/*
 * Plays tweens one after another. Start arms the sequence and the first Update begins the timing;
 * after that, the index advances when an Update finds the current tween stopped, so playback moves
 * on only while the caller keeps calling. Append and SetValue stop the tweens already listed and
 * rewind to the first.
 */
#include "motion/TweenSequence.h"

namespace Navora {

TweenSequence& TweenSequence::operator=(const TweenSequence& other) {
    if (this == &other) {
        return *this;
    }
    // Must come before the copies, because StopAll resets index and playing.
    StopAll();
    index = other.index;
    starting = other.starting;
    playing = other.playing;
    tweens = other.tweens;
    return *this;
}

void TweenSequence::Clear() {
    index = 0;
    playing = false;
    tweens.clear();
}

void TweenSequence::Append(const Tween& tween) {
    StopAll();
    tweens.push_back(tween);
}

void TweenSequence::Start() {
    if (tweens.empty()) {
        return;
    }
    StopAll();
    starting = true;
    index = 0;
    tweens[0].Start();
}

void TweenSequence::StopAll() {
    if (tweens.empty()) {
        return;
    }
    for (Tween& tween : tweens) {
        tween.Stop();
    }
    playing = false;
    index = 0;
}

double TweenSequence::Update() {
    if (tweens.empty()) {
        return 0.0;
    }
    if (!IndexValid()) {
        index = 0;  // an index copied in from outside the list
    }
    if (starting) {
        // Started again so that the time between Start and the first Update is not counted.
        tweens[index].Start();
        const double v = tweens[index].Update();
        starting = false;
        playing = true;
        return v;
    }
    if (tweens[index].IsRunning()) {
        playing = true;
    } else if (static_cast<size_t>(index) + 1 < tweens.size()) {
        // The next tween starts from zero at this call; time by which the previous one overran is
        // not carried over.
        ++index;
        playing = true;
        tweens[index].Start();
    } else {
        playing = false;
    }
    return tweens[index].Update();
}

bool TweenSequence::IsPlaying() {
    if (tweens.empty() || !IndexValid()) {
        return false;
    }
    if (tweens[index].IsRunning()) {
        playing = true;
        return true;
    }
    // Between two tweens none is running, yet the sequence still counts as playing if another
    // follows.
    return playing && static_cast<size_t>(index) + 1 < tweens.size();
}

void TweenSequence::SetValue(double v) {
    if (tweens.empty()) {
        Tween tween;
        tween.SetValue(v);
        tweens.push_back(tween);
        return;
    }
    StopAll();
    for (Tween& tween : tweens) {
        tween.SetValue(v);
    }
}

void TweenSequence::ShiftAll(double d) {
    for (Tween& tween : tweens) {
        // Both ends move together, so a running tween keeps its progress.
        tween.from += d;
        tween.to += d;
    }
}

TweenSequence TweenSequence::Scaled(double f) const {
    TweenSequence copy = *this;
    for (Tween& tween : copy.tweens) {
        tween = tween.Scaled(f);
    }
    return copy;
}

TweenSequence TweenSequence::Minus(double d) const { return Plus(-d); }

TweenSequence TweenSequence::Plus(double d) const {
    TweenSequence copy = *this;
    copy.ShiftAll(d);
    return copy;
}

}  // namespace Navora
