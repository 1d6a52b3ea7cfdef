// Rotations, matrices and the scalar helpers: the conventions every game system builds on
// (left-handed, y up, z forward; Euler angles in degrees applied about z, then x, then y).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/Color.h"
#include "platform/Mathf.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

using namespace platform;

namespace {

// Each component is checked on its own with an absolute tolerance, so callers comparing degrees or
// larger coordinates pass a wider eps than the default, which suits values around one.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}
// Compares by the angle between the rotations, not by component, because q and -q are the same
// rotation. The round trip of {45, 360, 720} needs this: the full turn about y flips the sign of
// the quaternion, while the angles read back give the unflipped one.
void ExpectSameRotation(Quaternion a, Quaternion b, float degrees = 0.01f) { EXPECT_LT(Quaternion::Angle(a, b), degrees); }
void ExpectIdentity(const Matrix4x4& m, float eps = 1e-4f) {
    // The first index of m is the column and the second the row. The identity is symmetric, so the
    // order matters only for the labels in the failure message.
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) EXPECT_NEAR(m.m[c][r], c == r ? 1.0f : 0.0f, eps) << "column " << c << " row " << r;
}

struct AxisCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// The fixture holds no state; it only ties the parameter type to the test, as do the other
// parameterised fixtures below.
class EulerAxes : public ::testing::TestWithParam<AxisCase> {};

TEST_P(EulerAxes, TurnVectorsTheLeftHandedWay) {
    const AxisCase& c = GetParam();
    ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected);
}

// The last three cases tell the order of turns apart. With {90, 90, 0}, the x turn takes up to
// forward and the y turn takes that to right; the other way round, y would leave up alone and x
// would end at forward. With {90, 0, 90}, z takes right to up and x takes that to forward.
INSTANTIATE_TEST_SUITE_P(Math, EulerAxes,
                         ::testing::Values(AxisCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},   // yaw right
                                           AxisCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},    // pitch down
                                           AxisCase{{-90, 0, 0}, Vector3::forward(), Vector3::up()},
                                           AxisCase{{0, 0, 90}, Vector3::right(), Vector3::up()},        // roll left
                                           AxisCase{{90, 90, 0}, Vector3::up(), Vector3::right()},       // x before y
                                           AxisCase{{0, 90, 90}, Vector3::right(), Vector3::up()},       // z before y
                                           AxisCase{{90, 0, 90}, Vector3::right(), Vector3::forward()}));  // z before x

TEST(Math, EulerIsZThenXThenY) {
    for (Vector3 e : {Vector3{10, 20, 30}, Vector3{-70, 135, 80}, Vector3{200, -45, 5}}) {
        // In a quaternion product the rightmost factor acts first, so z stands last and y first.
        Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        ExpectSameRotation(Quaternion::Euler(e), composed);
    }
}

class EulerRoundTrip : public ::testing::TestWithParam<Vector3> {};

// Compares rotations instead of angles, since several triples describe one rotation. {179, -179,
// 1} is the same turn as {1, 1, 181}, and a read-back that keeps x within 90 degrees of level
// gives the second.
TEST_P(EulerRoundTrip, QuaternionToAnglesAndBack) {
    Quaternion q = Quaternion::Euler(GetParam());
    Vector3 e = q.eulerAngles();
    // The range is half open: a full turn must be reported as 0, not 360.
    for (float a : {e.x, e.y, e.z}) {
        EXPECT_GE(a, 0.0f);
        EXPECT_LT(a, 360.0f);
    }
    ExpectSameRotation(Quaternion::Euler(e), q, 0.02f);
}

// The values close to 90 degrees about x matter most: there the y and z turns act about nearly the
// same line, and small errors in the quaternion become large ones in the angles.
INSTANTIATE_TEST_SUITE_P(Math, EulerRoundTrip,
                         ::testing::Values(Vector3{0, 0, 0}, Vector3{10, 20, 30}, Vector3{-30, 45, -60}, Vector3{179, -179, 1},
                                           Vector3{45, 360, 720}, Vector3{90, 30, 0}, Vector3{-90, 0, 45}, Vector3{270, 180, 90},
                                           Vector3{89.5f, 10, 20}, Vector3{89.9f, 45, 45}, Vector3{89.99f, 120, -30},
                                           Vector3{-89.8f, 200, 10}, Vector3{90.2f, 5, 5}));

// Here the angles themselves can be compared, because every x lies within 90 degrees of level.
// Negative angles come back one turn higher, so -30 reads as 330.
TEST(Math, EulerAnglesReadBackInTheUsualRange) {
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30}, 1e-3f);
    ExpectNear(Quaternion::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0}, 1e-3f);
    ExpectNear(Quaternion::Euler(0, -90, 0).eulerAngles(), {0, 270, 0}, 1e-3f);
    ExpectNear(Quaternion::identity().eulerAngles(), {0, 0, 0});
}

// The read-back as one formula with the library's atan2 and fmod on every angle: the cheaper paths
// (angles left out, turns of zero, angles below one turn) must give the same bits.
Vector3 ReferenceEulerAngles(Quaternion in) {
    const Quaternion q = in.normalized();
    // Widened to double before any product is formed, so the matrix entries below do not pick up
    // float rounding.
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    // These are entries of the rotation matrix, named by row and column. For turns z, then x, then
    // y, r12 is -sin x, r10 and r11 are cos x times the sine and cosine of z, and r02 and r22 are
    // cos x times those of y.
    const double r12 = 2.0 * (y * z - w * x);
    const double r10 = 2.0 * (x * y + w * z), r11 = 1.0 - 2.0 * (x * x + z * z);
    const double r02 = 2.0 * (x * z + w * y), r22 = 1.0 - 2.0 * (x * x + y * y);
    // Taken as a length, this is never negative, which keeps ex between -90 and 90 degrees.
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    // For the identity r12 is +0, so -r12 is -0 and x comes out as -0.0f. The comparison by bits
    // makes that sign part of the expected result.
    double ex = std::atan2(-r12, cosX), ey, ez;
    // With cos x near zero all four entries used for y and z vanish and only their combined turn
    // is defined. It goes entirely to y and z is set to 0: at x = -90, y = 0, z = 45 the result is
    // y = 45, z = 0.
    if (cosX < 1e-6) {
        ey = std::atan2(-(2.0 * (x * z - w * y)), 1.0 - 2.0 * (y * y + z * z));
        ez = 0;
    } else {
        ey = std::atan2(r02, r22);
        ez = std::atan2(r10, r11);
    }
    auto wrap = [](double r) {
        // fmod keeps the sign of its input, so a quarter turn back is still -90 here and becomes
        // 270 on the next line. A negative zero passes through unchanged.
        double a = std::fmod(r * (180.0 / 3.14159265358979323846), 360.0);
        if (a < 0) a += 360.0;
        // A tiny negative angle such as -1e-9 has just become 359.999999999, which would round to
        // 360.0f in the cast and leave the half-open range.
        if (a >= 359.9995) a = 0;
        return static_cast<float>(a);
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

// Unlike ==, comparing memory tells 0.0f from -0.0f.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
// Compares the whole object, so it relies on Quaternion holding nothing but its floats, without
// padding.
bool SameBits(Quaternion a, Quaternion b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Math, EulerAnglesReadBackBitForBitWhateverIsAskedFor) {
    const Quaternion cases[] = {
        Quaternion::identity(),
        {-0.0f, 0, 0, 1},
        {0.2588190f, 0, 0, 0.9659258f},       // x only
        {-0.5f, -0.0f, 0.0f, 0.8660254f},     // x only, signed zeros
        {0.9659258f, 0, 0, -0.2588190f},      // x beyond a half turn
        {0, 0.7071068f, 0, 0.7071068f},       // y only
        {0, 0, -0.3826834f, 0.9238795f},      // z only
        Quaternion::Euler(10, 20, 30),
        Quaternion::Euler(-80, 0.5f, 357),
        Quaternion::Euler(90, 30, 0),         // straight up
        Quaternion::Euler(-90, 0, 45),
        Quaternion::Euler(89.99f, 120, -30),
        {1, 2, 3, 4},                         // not normalised
    };
    for (const Quaternion& q : cases) {
        const Vector3 want = ReferenceEulerAngles(q);
        // Each bit of the mask asks for one angle: 1 for x, 2 for y, 4 for z. Mask 7 goes through
        // the call without flags, and mask 0 must yield three zeros.
        for (int mask = 0; mask < 8; ++mask) {
            const bool ax = mask & 1, ay = mask & 2, az = mask & 4;
            const Vector3 got = mask == 7 ? q.eulerAngles() : q.eulerAngles(ax, ay, az);
            // The printed values are rounded, so a failure can show two equal numbers whose last
            // bits differ.
            const std::string what = "q (" + std::to_string(q.x) + ", " + std::to_string(q.y) + ", " + std::to_string(q.z) + ", " +
                                     std::to_string(q.w) + ") mask " + std::to_string(mask);
            // An angle that was not asked for must be exactly +0.0f; -0.0f fails too.
            EXPECT_TRUE(SameBits(got.x, ax ? want.x : 0.0f)) << what << " x " << got.x << " vs " << want.x;
            EXPECT_TRUE(SameBits(got.y, ay ? want.y : 0.0f)) << what << " y " << got.y << " vs " << want.y;
            EXPECT_TRUE(SameBits(got.z, az ? want.z : 0.0f)) << what << " z " << got.z << " vs " << want.z;
        }
    }
}

// The tiny angles guard the boundary of that shortcut: 1e-30 degrees is not zero, and half of it
// in radians, about 8.7e-33, is still an ordinary float.
TEST(Math, EulerOfZeroTurnsIsTheProductOfTheThreeTurns) {
    // No turn about an axis skips sin and cos; the result must still be the full product,
    // signed zeros included.
    for (Vector3 e : {Vector3{0, 0, 0}, Vector3{-0.0f, 0, 0}, Vector3{30, -0.0f, 0}, Vector3{-60, 0, -0.0f}, Vector3{0, 45, 0},
                      Vector3{0, -0.0f, 720}, Vector3{-80, 1e-7f, 357}, Vector3{1e-30f, 0, 0}}) {
        // The grouping and the final normalisation are part of the expected bits, since float
        // products multiplied in another order can differ in the last place.
        const Quaternion composed = (Quaternion::AngleAxis(e.y, Vector3::up()) * Quaternion::AngleAxis(e.x, Vector3::right()) *
                                     Quaternion::AngleAxis(e.z, Vector3::forward()))
                                        .normalized();
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(SameBits(q, composed)) << e.x << ", " << e.y << ", " << e.z << ": (" << q.x << ", " << q.y << ", " << q.z << ", "
                                           << q.w << ") vs (" << composed.x << ", " << composed.y << ", " << composed.z << ", "
                                           << composed.w << ")";
    }
}

TEST(Math, QuaternionsComposeAndInvert) {
    Quaternion a = Quaternion::Euler(20, 40, 60), b = Quaternion::Euler(-15, 100, 5);
    Vector3 v{1, -2, 3};
    // The product a * b applies b first, then a.
    ExpectNear((a * b) * v, a * (b * v));
    ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::identity());
    ExpectNear(Quaternion::Inverse(a) * (a * v), v);
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::AngleAxis(30, {0, 5, 0}), Quaternion::Euler(0, 30, 0));  // the axis is normalised
    // A zero axis has no direction to normalise; the result must be no turn instead of NaN.
    ExpectSameRotation(Quaternion::AngleAxis(30, Vector3::zero()), Quaternion::identity());
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 0, 90)), 90.0f, 1e-3f);
}

TEST(Math, SlerpTakesTheShortWayAndClamps) {
    Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    Quaternion negated{-b.x, -b.y, -b.z, -b.w};  // the same rotation
    // The dot product of a and negated is negative. Interpolating without flipping one of them
    // would go 270 degrees round the other way and be at yaw -135 halfway, not 45.
    ExpectSameRotation(Quaternion::Slerp(a, negated, 0.5f), Quaternion::Euler(0, 45, 0));
    // Without clamping, 2.0 would carry on to yaw 180 and -1.0 on the next line would give yaw
    // -90.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);
    ExpectSameRotation(Quaternion::Slerp(a, b, -1.0f), a);
}

class LookRotations : public ::testing::TestWithParam<Vector3> {};

// The direction alone leaves the roll open. A level right axis and an up axis that does not point
// below the horizon settle it, except when looking straight up or down, where the known poses
// below fix the yaw.
TEST_P(LookRotations, LookAlongTheDirectionWithAHorizontalRight) {
    Vector3 dir = GetParam();
    Quaternion q = Quaternion::LookRotation(dir);
    ExpectNear(q * Vector3::forward(), dir.normalized());
    EXPECT_NEAR((q * Vector3::right()).y, 0.0f, 1e-4f);
    // Up is itself level when the direction is vertical, so its y may land slightly below zero
    // through rounding.
    EXPECT_GE((q * Vector3::up()).y, -1e-4f);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::up(), dir.normalized()), 0.0f, 1e-4f);
}

// The directions are deliberately not all of unit length. {0.001f, -1, 0} is almost parallel to
// the world up, so their cross product is very short, and for the vertical directions it is zero.
INSTANTIATE_TEST_SUITE_P(Math, LookRotations,
                         ::testing::Values(Vector3{0, 0, 1}, Vector3{1, 0, 0}, Vector3{0, 0, -1}, Vector3{-1, 0, 0},
                                           Vector3{1, 1, 1}, Vector3{-3, -2, 0.5f}, Vector3{0.001f, -1, 0}, Vector3{0, 5, 0},
                                           Vector3{0, -1, 0}));

TEST(Math, LookRotationKnownPoses) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity());
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::down()), Quaternion::Euler(90, 0, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::up()), Quaternion::Euler(-90, 0, 0));
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    // With another up: rolled so that its up points there.
    ExpectNear(Quaternion::LookRotation(Vector3::forward(), Vector3::right()) * Vector3::up(), Vector3::right());
}

TEST(Math, TrsScalesThenRotatesThenMoves) {
    Vector3 t{1, 2, 3}, s{2, 0.5f, 3}, p{1, 1, 1};
    Quaternion r = Quaternion::Euler(30, 60, 90);
    Matrix4x4 m = Matrix4x4::TRS(t, r, s);
    ExpectNear(m.MultiplyPoint3x4(p), t + r * Vector3::Scale(s, p));
    // A vector is scaled and rotated but not moved, hence no t.
    ExpectNear(m.MultiplyVector(p), r * Vector3::Scale(s, p));
    // MultiplyPoint differs by its division by w, which is 1 for a matrix built from move, turn
    // and scale.
    ExpectNear(m.MultiplyPoint(p), m.MultiplyPoint3x4(p));

    // As with quaternions, the right-hand matrix acts first.
    Matrix4x4 n = Matrix4x4::TRS({-4, 0, 1}, Quaternion::Euler(0, -20, 10), {1, 1, 2});
    ExpectNear((m * n).MultiplyPoint3x4(p), m.MultiplyPoint3x4(n.MultiplyPoint3x4(p)));
}

TEST(Math, MatrixInverse) {
    // The scale of 0.01 gives a determinant of only 1e-6, so an inverse that takes small
    // determinants for zero would fail on a perfectly usable transform.
    const Matrix4x4 cases[] = {
        Matrix4x4::identity(),
        Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(30, 60, 90), {2, 0.5f, 3}),
        Matrix4x4::TRS({-100, 0.5f, 42}, Quaternion::Euler(-10, 200, 5), {0.01f, 0.01f, 0.01f}),
        Matrix4x4::Perspective(60, 9.0f / 16.0f, 0.3f, 1000),
        Matrix4x4::Orthographic(-540, 540, -960, 960, -10, 10),
    };
    for (const Matrix4x4& m : cases) {
        ExpectIdentity(m * m.inverse(), 1e-3f);
        ExpectIdentity(m.inverse() * m, 1e-3f);
    }
    Matrix4x4 m = cases[1];
    Vector3 p{3, -7, 11};
    ExpectNear(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-3f);

    // A flattened transform (scale 0) has no inverse; the identity stands in instead of infinities.
    Matrix4x4 flat = Matrix4x4::TRS({1, 1, 1}, Quaternion::identity(), {0, 1, 1});
    ExpectIdentity(flat.inverse());
}

TEST(Math, ProjectionsLookAlongPlusZ) {
    // Depth runs from -1 at the near plane to 1 at the far plane. Points go through MultiplyPoint
    // because a perspective matrix needs the division by w.
    Matrix4x4 p = Matrix4x4::Perspective(90, 1, 1, 100);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 1}).z, -1.0f, 1e-4f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, 100}).z, 1.0f, 1e-4f);
    // Half of 90 degrees has a tangent of 1, so at distance 1 the view reaches exactly 1 to the
    // side and upward.
    EXPECT_NEAR(p.MultiplyPoint({1, 1, 1}).x, 1.0f, 1e-4f);  // the edge of a 90 degree view
    EXPECT_NEAR(p.MultiplyPoint({1, 1, 1}).y, 1.0f, 1e-4f);
    Matrix4x4 o = Matrix4x4::Orthographic(-2, 2, -1, 1, 0, 10);
    ExpectNear(o.MultiplyPoint({2, 1, 10}), {1, 1, 1});
    ExpectNear(o.MultiplyPoint({-2, -1, 0}), {-1, -1, -1});
}

TEST(Math, VectorsFollowTheLeftHandedAxes) {
    ExpectNear(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    ExpectNear(Vector3{0, 3, 4}.normalized(), {0, 0.6f, 0.8f});
    // A vector this short counts as having no direction and gives zero, not a unit vector.
    ExpectNear(Vector3{1e-7f, 0, 0}.normalized(), Vector3::zero());
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
    // The step of 3 is longer than the distance of 1, so the move stops at the target instead of
    // passing it.
    ExpectNear(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});
    ExpectNear(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 2), {10, 0, 0});
    EXPECT_FLOAT_EQ(Vector2::Distance({0, 0}, {3, 4}), 5.0f);
}

// The value in got is already worked out when the case list is built, so the test body only
// compares. The name becomes part of the test name, so it must be unique and hold only letters,
// digits and underscores.
struct ScalarCase {
    const char* name;
    float got;
    float expected;
};

class Scalars : public ::testing::TestWithParam<ScalarCase> {};

TEST_P(Scalars, Match) { EXPECT_NEAR(GetParam().got, GetParam().expected, 1e-4f); }

// DeltaAngle gives the short way round: 350 to 10 is a difference of -340, hence 20, and an exact
// half turn is reported as 180, not -180. PingPong(4, 3) has turned back 1 from the end, giving 2.
// In Hex, 0xFF8000 has green 0x80, which is 128; with the flag set, the lowest byte is alpha.
INSTANTIATE_TEST_SUITE_P(Math, Scalars,
                         ::testing::Values(ScalarCase{"DeltaAngleAcrossZero", Mathf::DeltaAngle(350, 10), 20},
                                           ScalarCase{"DeltaAngleBackwards", Mathf::DeltaAngle(10, 350), -20},
                                           ScalarCase{"DeltaAngleHalfTurn", Mathf::DeltaAngle(0, -180), 180},
                                           ScalarCase{"DeltaAngleManyTurns", Mathf::DeltaAngle(0, 725), 5},
                                           ScalarCase{"RepeatNegative", Mathf::Repeat(-1, 3), 2},
                                           ScalarCase{"RepeatPastLength", Mathf::Repeat(7, 3), 1},
                                           ScalarCase{"PingPongDown", Mathf::PingPong(4, 3), 2},
                                           ScalarCase{"PingPongUp", Mathf::PingPong(1, 3), 1},
                                           ScalarCase{"InverseLerp", Mathf::InverseLerp(2, 4, 3), 0.5f},
                                           ScalarCase{"InverseLerpEmptyRange", Mathf::InverseLerp(2, 2, 3), 0},
                                           ScalarCase{"LerpClamps", Mathf::Lerp(0, 10, 1.5f), 10},
                                           ScalarCase{"LerpUnclamped", Mathf::LerpUnclamped(0, 10, 1.5f), 15},
                                           ScalarCase{"MoveTowardsStops", Mathf::MoveTowards(0, 1, 5), 1},
                                           ScalarCase{"MoveTowardsDown", Mathf::MoveTowards(5, 0, 2), 3},
                                           ScalarCase{"HexRed", Color::Hex(0xFF8000).r, 1},
                                           ScalarCase{"HexGreen", Color::Hex(0xFF8000).g, 128 / 255.0f},
                                           ScalarCase{"HexAlphaDefault", Color::Hex(0xFF8000).a, 1},
                                           ScalarCase{"HexWithAlpha", Color::Hex(0x00FF0080, true).a, 128 / 255.0f},
                                           ScalarCase{"ColorLerpClamps", Color::Lerp(Color::black(), Color::white(), 3).g, 1}),
                         [](const ::testing::TestParamInfo<ScalarCase>& info) { return std::string(info.param.name); });

TEST(Math, ApproximatelyAllowsRoundingOnly) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    // Next to zero a purely relative tolerance would shrink to almost nothing, so this needs an
    // absolute allowance as well.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.001f));
}

}  // namespace
