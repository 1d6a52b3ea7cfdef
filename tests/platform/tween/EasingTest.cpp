// The easing curves: exact end points, one known value inside each, and the symmetries that tie
// the In, Out and InOut forms of a family together.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/tween/Easing.h"

using platform::tween::Ease;
using platform::tween::EaseName;
using platform::tween::Evaluate;

namespace {

struct Sample {
    Ease ease;
    float t;
    float expected;
};

// Values worked out by hand from each curve's definition (Back overshoot 1.70158, Elastic
// period 1/3 and 1/4.5 in the in-out form, Bounce with the 7.5625 / 2.75 parabolas).
const std::vector<Sample> kSamples = {
    {Ease::Linear, 0.3f, 0.3f},
    {Ease::InSine, 0.5f, 0.29289322f},     {Ease::OutSine, 0.5f, 0.70710678f},
    {Ease::InOutSine, 0.25f, 0.14644661f},
    {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
    {Ease::InOutQuad, 0.25f, 0.125f},
    {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
    {Ease::InOutCubic, 0.25f, 0.0625f},
    {Ease::InQuart, 0.5f, 0.0625f},        {Ease::OutQuart, 0.5f, 0.9375f},
    {Ease::InOutQuart, 0.25f, 0.03125f},
    {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},
    {Ease::InOutQuint, 0.25f, 0.015625f},
    {Ease::InExpo, 0.5f, 0.03125f},        {Ease::OutExpo, 0.5f, 0.96875f},
    {Ease::InOutExpo, 0.25f, 0.015625f},
    {Ease::InCirc, 0.5f, 0.13397460f},     {Ease::OutCirc, 0.5f, 0.86602540f},
    {Ease::InOutCirc, 0.25f, 0.06698730f},
    {Ease::InBack, 0.5f, -0.0876975f},     {Ease::OutBack, 0.5f, 1.0876975f},
    {Ease::InOutBack, 0.25f, -0.09968184f},
    {Ease::InElastic, 0.5f, -0.015625f},   {Ease::OutElastic, 0.5f, 1.015625f},
    {Ease::InOutElastic, 0.25f, 0.01196944f},
    {Ease::InBounce, 0.5f, 0.234375f},     {Ease::OutBounce, 0.5f, 0.765625f},
    {Ease::InOutBounce, 0.25f, 0.1171875f},
};

std::vector<Ease> AllEases() {
    std::vector<Ease> all;
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i)
        all.push_back(static_cast<Ease>(i));
    return all;
}

TEST(EaseTest, EveryCurveHasAKnownValueInTheTable) {
    // Guards the table itself: a curve added to the enum needs its sample.
    for (Ease e : AllEases()) {
        bool found = false;
        for (const Sample& s : kSamples) found = found || s.ease == e;
        EXPECT_TRUE(found) << EaseName(e);
    }
}

TEST(EaseTest, KnownValues) {
    for (const Sample& s : kSamples)
        EXPECT_NEAR(Evaluate(s.ease, s.t), s.expected, 2e-6f) << EaseName(s.ease) << " at " << s.t;
}

TEST(EaseTest, EndPointsAreExact) {
    for (Ease e : AllEases()) {
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f) << EaseName(e);
        // Outside [0, 1] the curve holds its ends (a clock that overran, or ran before zero).
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f) << EaseName(e);
        EXPECT_EQ(Evaluate(e, 1.5f), 1.0f) << EaseName(e);
    }
}

TEST(EaseTest, OutIsInPlayedBackwardsAndInOutIsSymmetric) {
    // For each family (In, Out, InOut consecutive in the enum): Out(t) = 1 - In(1 - t), and the
    // in-out form turns about its middle: InOut(1 - t) = 1 - InOut(t). A swapped or mistyped
    // formula breaks one of these somewhere along the curve.
    for (int in = static_cast<int>(Ease::InSine); in <= static_cast<int>(Ease::InBounce); in += 3) {
        const Ease eIn = static_cast<Ease>(in), eOut = static_cast<Ease>(in + 1), eInOut = static_cast<Ease>(in + 2);
        for (float t = 0.05f; t < 1.0f; t += 0.05f) {
            EXPECT_NEAR(Evaluate(eOut, t), 1.0f - Evaluate(eIn, 1.0f - t), 1e-5f) << EaseName(eOut) << " at " << t;
            EXPECT_NEAR(Evaluate(eInOut, 1.0f - t), 1.0f - Evaluate(eInOut, t), 1e-5f) << EaseName(eInOut) << " at " << t;
        }
    }
}

TEST(EaseTest, InOutFollowsTheInCurveOnItsFirstHalf) {
    // The first half of an in-out curve is the In curve squeezed into half the time and half the
    // height (for the families whose in-out form is built that way).
    const Ease families[] = {Ease::InSine,  Ease::InQuad, Ease::InCubic, Ease::InQuart,
                             Ease::InQuint, Ease::InExpo, Ease::InCirc,  Ease::InBounce};
    for (Ease eIn : families) {
        const Ease eInOut = static_cast<Ease>(static_cast<int>(eIn) + 2);
        for (float t = 0.05f; t < 0.5f; t += 0.05f)
            EXPECT_NEAR(Evaluate(eInOut, t), Evaluate(eIn, 2 * t) / 2, 1e-5f) << EaseName(eInOut) << " at " << t;
    }
}

TEST(EaseTest, MonotoneCurvesStayInsideTheUnitRange) {
    // Only Back and Elastic may leave [0, 1]; Bounce touches the ends but never passes them.
    for (Ease e : AllEases()) {
        const bool overshoots = (e >= Ease::InBack && e <= Ease::InOutElastic);
        if (overshoots) continue;
        for (float t = 0.01f; t < 1.0f; t += 0.01f) {
            float v = Evaluate(e, t);
            EXPECT_GE(v, -1e-6f) << EaseName(e) << " at " << t;
            EXPECT_LE(v, 1.0f + 1e-6f) << EaseName(e) << " at " << t;
        }
    }
}

}  // namespace
