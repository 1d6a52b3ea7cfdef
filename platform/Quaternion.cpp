#include "platform/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/Mathf.h"

namespace platform {

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0) return identity();  // no axis, no turn
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

namespace {
// AngleAxis about a unit axis (0 x, 1 y, 2 z): normalising the axis changes nothing, so this is
// the same arithmetic (1 × s and 0 × s, signed zeros included) without the square root.
// No turn is common (a part turned about one axis only): sin(±0) is ±0 and cos(±0) is 1 exactly,
// so those skip the library call.
inline Quaternion AboutUnitAxis(float degrees, int axis) {
    float half = degrees * Mathf::Deg2Rad * 0.5f;
    float s = half == 0 ? half : std::sin(half);
    float one = 1.0f * s, zero = 0.0f * s;
    float c = half == 0 ? 1.0f : std::cos(half);
    if (axis == 0) return {one, zero, zero, c};
    if (axis == 1) return {zero, one, zero, c};
    return {zero, zero, one, c};
}
}  // namespace

Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    Quaternion qx = AboutUnitAxis(ex, 0);
    Quaternion qy = AboutUnitAxis(ey, 1);
    Quaternion qz = AboutUnitAxis(ez, 2);
    return (qy * qx * qz).normalized();
}

Vector3 Quaternion::operator*(Vector3 v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-8f) return identity();
    return {x / m, y / m, z / m, w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
    return d > 0.9999995f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    t = Mathf::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    if (d > 0.9995f) {
        Quaternion r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
        return r.normalized();
    }
    float theta = std::acos(d);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() < 1e-8f) return identity();
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-8f) {
        // Looking along the up axis: keep the right axis where it was (world x, or z when looking
        // along x), which is the plain pitch of ±90 degrees for the usual up.
        Vector3 keep = std::fabs(f.x) < 0.9f ? Vector3::right() : Vector3::forward();
        r = keep - f * Vector3::Dot(keep, f);
    }
    r = r.normalized();
    Vector3 u = Vector3::Cross(f, r);
    // Rotation matrix with columns r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

namespace {
// atan2(±0, x) is ±0 for every x > 0, exactly: the angle about an axis the rotation does not turn
// comes out without the library call.
inline double Atan2(double y, double x) { return y == 0 && x > 0 ? y : std::atan2(y, x); }
}  // namespace

Vector3 Quaternion::eulerAngles() const { return eulerAngles(true, true, true); }

Vector3 Quaternion::eulerAngles(bool wantX, bool wantY, bool wantZ) const {
    // Inverse of Euler(): q = qy * qx * qz, read from the rotation matrix R = Ry Rx Rz, where
    // R[1][2] = -sin x, R[1][0] = cos x sin z, R[1][1] = cos x cos z, R[0][2] = sin y cos x,
    // R[2][2] = cos y cos x. Done in double: near x = ±90 the float terms lose too much.
    // Each angle is computed on its own, so leaving some out changes none of the others.
    const Quaternion q = normalized();
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double r10 = 2.0 * (x * y + w * z), r11 = 1.0 - 2.0 * (x * x + z * z);
    const double cosX = std::sqrt(r10 * r10 + r11 * r11);
    const double rad2deg = 180.0 / 3.14159265358979323846;
    auto wrap = [rad2deg](double radians) {
        // fmod is exact: below one turn it gives back its argument, sign of a zero included.
        double a = radians * rad2deg;
        if (!(std::fabs(a) < 360.0)) a = std::fmod(a, 360.0);
        if (a < 0) a += 360.0;
        if (a >= 359.9995) a = 0;
        return static_cast<float>(a);
    };
    Vector3 out{};
    if (wantX) {
        const double r12 = 2.0 * (y * z - w * x);
        out.x = wrap(Atan2(-r12, cosX));
    }
    if (cosX < 1e-6) {
        // Pitched straight up or down: yaw and roll turn about the same axis; all of it goes to yaw.
        if (wantY) {
            const double r00 = 1.0 - 2.0 * (y * y + z * z), r20 = 2.0 * (x * z - w * y);
            out.y = wrap(Atan2(-r20, r00));
        }
        if (wantZ) out.z = wrap(0);
    } else {
        if (wantY) {
            const double r02 = 2.0 * (x * z + w * y), r22 = 1.0 - 2.0 * (x * x + y * y);
            out.y = wrap(Atan2(r02, r22));
        }
        if (wantZ) out.z = wrap(Atan2(r10, r11));
    }
    return out;
}

}  // namespace platform
