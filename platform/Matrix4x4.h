#pragma once
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace platform {

// A column-major 4x4 matrix (m[col][row]), as the renderer uploads it.
struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 TRS(Vector3 t, Quaternion r, Vector3 s);
    // Left-handed perspective: camera looks along +z; depth maps to [-1, 1].
    static Matrix4x4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Orthographic(float left, float right, float bottom, float top, float zNear, float zFar);

    Matrix4x4 operator*(const Matrix4x4& o) const;
    Vector3 MultiplyPoint(Vector3 p) const;    // with perspective divide
    Vector3 MultiplyPoint3x4(Vector3 p) const; // affine only
    Vector3 MultiplyVector(Vector3 v) const;
    Matrix4x4 inverse() const;
    const float* data() const { return &m[0][0]; }
};

}  // namespace platform
