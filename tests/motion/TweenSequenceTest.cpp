/*
 * Plays tweens one after another on a manual clock, and checks the calls that change or copy a
 * whole sequence. Reading is what moves a sequence on: Update and IsBelow both advance it, so an
 * expected value depends on how many reads came before as well as on the time passed. The copy and
 * value tests never start playback and look at the tweens directly.
 */
#include "motion/TweenSequence.h"

#include <gtest/gtest.h>

#include "support/ManualClockFixture.h"

namespace Navora {
namespace {

using TweenSequenceTest = testing::ManualClockTest;

TEST(TweenSequenceEmptyTest, ReadsZeroAndNeverPlays) {
    TweenSequence sequence;
    sequence.Start();
    EXPECT_EQ(sequence.Update(), 0.0);
    EXPECT_FALSE(sequence.IsPlaying());
    // Passes because an empty sequence reads 0, which is below 0.5.
    EXPECT_TRUE(sequence.IsBelow(0.5));
}

TEST(TweenSequenceValueTest, SetValueOnEmptyCreatesOneTweenAndOnThreeHoldsAll) {
    TweenSequence empty;
    empty.SetValue(2.5);
    ASSERT_EQ(empty.Count(), 1u);
    EXPECT_EQ(empty.Update(), 2.5);

    TweenSequence three;
    three.Append(Tween(0.0, 1.0, 1.0, kTweenLinear));
    three.Append(Tween(1.0, 2.0, 1.0, kTweenLinear));
    three.Append(Tween(2.0, 3.0, 1.0, kTweenLinear));
    // The value goes into the end of every tween and stops each one, so the sequence reads 7
    // whichever tween is current.
    three.SetValue(7.0);
    ASSERT_EQ(three.Count(), 3u);
    for (const Tween& tween : three.tweens) {
        EXPECT_EQ(tween.to, 7.0);
        EXPECT_FALSE(tween.running);
    }

    const TweenSequence held(4.0);
    EXPECT_EQ(held.Count(), 1u);
    EXPECT_EQ(held.tweens[0].to, 4.0);
}

TEST_F(TweenSequenceTest, TwoHalfSecondTweensPlayOneAfterTheOther) {
    TweenSequence sequence;
    sequence.Append(Tween(0.0, 1.0, 0.5, kTweenLinear));
    sequence.Append(Tween(1.0, 3.0, 0.5, kTweenLinear));
    sequence.Start();
    // Expected values: linear from + (to - from) * e / d of the tween current at each step.
    EXPECT_EQ(sequence.Update(), 0.0);  // starting: first tween at e = 0
    clock.Advance(250);
    EXPECT_NEAR(sequence.Update(), 0.5, 1e-12);
    clock.Advance(250);
    EXPECT_NEAR(sequence.Update(), 1.0, 1e-12);  // e = d: still the first tween
    EXPECT_EQ(sequence.index, 0);
    clock.Advance(100);
    EXPECT_NEAR(sequence.Update(), 1.0, 1e-12);  // past its end: the first tween stops at `to`
    EXPECT_TRUE(sequence.IsPlaying());
    // The clock has not moved since the last read: the switch takes a read of its own. The 100 ms
    // overshoot is not carried over either, or the next step of 250 ms would read more than 1 + 2
    // * 0.25 / 0.5 = 2.
    EXPECT_NEAR(sequence.Update(), 1.0, 1e-12);  // switches: the second tween at e = 0
    EXPECT_EQ(sequence.index, 1);
    clock.Advance(250);
    EXPECT_NEAR(sequence.Update(), 2.0, 1e-12);
    clock.Advance(300);
    EXPECT_NEAR(sequence.Update(), 3.0, 1e-12);  // past the end of the last tween
    EXPECT_FALSE(sequence.IsPlaying());
    clock.Advance(1000);
    EXPECT_NEAR(sequence.Update(), 3.0, 1e-12);  // never loops
    EXPECT_FALSE(sequence.playing);
}

TEST_F(TweenSequenceTest, IsBelowAdvancesLikeUpdate) {
    TweenSequence sequence;
    sequence.Append(Tween(0.0, 1.0, 1.0, kTweenLinear));
    sequence.Start();
    EXPECT_TRUE(sequence.IsBelow(0.1));  // 0 at the start
    clock.Advance(600);
    EXPECT_FALSE(sequence.IsBelow(0.5));  // 0.6
}

TEST_F(TweenSequenceTest, AssignmentCopiesIndexFlagsAndTweens) {
    TweenSequence target;
    // The target is running at index 0 before the assignment, so state left over from it would
    // show in the checks below.
    target.Append(Tween(0.0, 1.0, 1.0, kTweenLinear));
    target.Start();
    target.Update();

    TweenSequence source;
    source.Append(Tween(5.0, 6.0, 1.0, kTweenLinear));
    source.Append(Tween(6.0, 8.0, 1.0, kTweenLinear));
    source.index = 1;
    target = source;
    EXPECT_EQ(target.Count(), 2u);
    EXPECT_EQ(target.index, 1);
    EXPECT_EQ(target.Update(), 8.0);  // the last tween, stopped, reads `to`
}

TEST(TweenSequenceCopyTest, ShiftScaleAndOffsetCopies) {
    TweenSequence sequence;
    sequence.Append(Tween(1.0, 2.0, 1.0, kTweenLinear));
    sequence.Append(Tween(2.0, 4.0, 1.0, kTweenLinear));
    // The three copies are taken before ShiftAll, which changes the sequence in place; their
    // values come from the tweens 1 to 2 and 2 to 4.
    const TweenSequence doubled = sequence.Scaled(2.0);
    const TweenSequence lowered = sequence.Minus(1.0);
    const TweenSequence raised = sequence.Plus(0.5);
    EXPECT_EQ(doubled.tweens[1].from, 4.0);
    EXPECT_EQ(doubled.tweens[1].to, 8.0);
    EXPECT_EQ(lowered.tweens[0].from, 0.0);
    EXPECT_EQ(lowered.tweens[1].to, 3.0);
    EXPECT_EQ(raised.tweens[0].to, 2.5);
    sequence.ShiftAll(-1.0);
    EXPECT_EQ(sequence.tweens[0].from, 0.0);
    EXPECT_EQ(sequence.tweens[1].to, 3.0);
    sequence.Clear();
    EXPECT_EQ(sequence.Count(), 0u);
}

}  // namespace
}  // namespace Navora
