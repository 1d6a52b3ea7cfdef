#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Matrix4x4.h"
#include "platform/Quaternion.h"
#include "platform/Vector3.h"

namespace platform {

class GameObject;
class RectTransform;

enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent, and its place among its
// siblings. The world matrix (and its inverse, when asked for) is cached and recomputed only
// after a change up the chain.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vector3 localScale() const { return localScale_; }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalPosition(Vector3 p);
    void SetLocalRotation(Quaternion q);
    void SetLocalScale(Vector3 s);
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    Quaternion rotation() const;
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    Vector3 lossyScale() const;
    void SetPosition(Vector3 p);
    void SetRotation(Quaternion q);
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulerDegrees, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform* target, Vector3 worldUp = Vector3::up()) { LookAt(target->position(), worldUp); }

    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }

    const Matrix4x4& localToWorldMatrix() const;
    // Kept with the world matrix: placing many children under one parent inverts it once.
    const Matrix4x4& worldToLocalMatrix() const;

    // Hierarchy.
    Transform* parent() const;
    Transform* root() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;  // nullptr (and a log line) when out of range
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;  // true for itself, like the engine's rule
    // Direct path below this transform ("A/B"), active or not; nullptr when there is none.
    Transform* Find(const std::string& path) const;
    void DetachChildren();

    // Engine internals.
    void MarkDirty();
    virtual void CopyFrom(const Transform& other);

protected:
    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    mutable Matrix4x4 world_{};
    mutable bool dirty_ = true;
    mutable bool hasInverse_ = false;  // worldInverse_ is the inverse of the current world_
    mutable Matrix4x4 worldInverse_{};
    mutable bool hasRotationCache_ = false;
    mutable Quaternion worldRotation_{};
};

}  // namespace platform
