/*
 * Stores an object's local placement and derives its world placement on demand. Local setters mark
 * this transform and its descendants dirty; the matrix and rotation readers then rebuild what they
 * need, asking the parent first. World setters convert through the parent and end in the local
 * setters. Re-parenting moves ownership of the GameObject between a child list and a scene's root
 * list, then renews caches, placement and activation in that order.
 */
#include "platform/Transform.h"

#include <sstream>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HierarchyVersion.h"
#include "platform/RectTransform.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace platform {

namespace {
// Layout reads the local placement of interface elements: their changes are counted.
void CountElementMoveOf(const Transform* t) {
    const GameObject* g = t->gameObject();
    if (g && g->rectTransform() == t) ++HierarchyVersion::elementMoves;
}
}  // namespace

// Matrix and rotation are cached separately, so one may be fresh while the other is stale. Filling
// a child's cache fills the same cache in its ancestors, which is why a transform stale in both
// has nothing fresh beneath it.
void Transform::MarkDirty() {
    // A dirty cache above implies dirty caches below, so stop where both are already dirty.
    if (dirty_ && !hasRotationCache_) return;
    dirty_ = true;
    hasRotationCache_ = false;
    if (GameObject* g = gameObject())
        for (auto& c : g->children_) c->transform_->MarkDirty();
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    CountElementMoveOf(this);
    MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Unit length is restored on every write, so repeated Rotate() calls do not let rounding
    // errors build up.
    localRotation_ = q.normalized();
    CountElementMoveOf(this);
    MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    CountElementMoveOf(this);
    MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    if (dirty_) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        Transform* p = parent();
        world_ = p ? p->localToWorldMatrix() * local : local;
        dirty_ = false;
        // The stored inverse belongs to the previous world matrix; worldToLocalMatrix() computes a
        // new one when next asked.
        hasInverse_ = false;
    }
    return world_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    // Must come before the hasInverse_ test, because rebuilding the world matrix clears that flag.
    const Matrix4x4& world = localToWorldMatrix();
    if (!hasInverse_) {
        worldInverse_ = world.inverse();
        hasInverse_ = true;
    }
    return worldInverse_;
}

Vector3 Transform::position() const {
    const Matrix4x4& m = localToWorldMatrix();
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

Quaternion Transform::rotation() const {
    if (!hasRotationCache_) {
        Transform* p = parent();
        worldRotation_ = p ? (p->rotation() * localRotation_).normalized() : localRotation_;
        hasRotationCache_ = true;
    }
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    Transform* p = parent();
    // Multiplies axis by axis and ignores rotations between the levels: a parent scale of (2, 2,
    // 2) and a local (1, 3, 1) give (2, 6, 2). Nothing is cached, so each call walks to the root.
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
    Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(Quaternion q) {
    Transform* par = parent();
    // World rotation is parent * local, so the local part is the parent's inverse * world, in that
    // order.
    SetLocalRotation(par ? Quaternion::Inverse(par->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

void Transform::Translate(Vector3 d, Space space) {
    // The offset is turned but not scaled, so its length stays in world units even under a scaled
    // parent.
    if (space == Space::Self) d = TransformDirection(d);
    SetPosition(position() + d);
}

void Transform::Rotate(Vector3 e, Space space) {
    Quaternion q = Quaternion::Euler(e);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world case multiplies on
        // the left.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
    Vector3 d = worldPoint - position();
    // Closer than about 0.00001 units there is no usable direction, and the rotation stays as it
    // is.
    if (d.sqrMagnitude() < 1e-10f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

Transform* Transform::parent() const {
    GameObject* g = gameObject();
    return g && g->parent_ ? g->parent_->transform_ : nullptr;
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (Transform* p = t->parent()) t = p;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject* go = gameObject();
    if (!go) return;
    if (newParent == parent()) return;
    // IsChildOf() is true for the transform itself, so this also refuses making an object its own
    // parent.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("'" + go->name + "' cannot become a child of its own descendant '" + newParent->name() + "'");
        return;
    }
    GameObject* newParentGo = newParent ? newParent->gameObject() : nullptr;
    Scene* oldScene = go->scene_;
    Scene* targetScene = newParentGo ? newParentGo->scene_ : oldScene;
    if (!targetScene && !newParentGo) {
        Log::Error("'" + go->name + "' has no scene to become a root of");
        return;
    }
    bool wasLive = go->isLive();
    bool willBeLive = targetScene && targetScene->engine();
    if (wasLive && !willBeLive) {
        Log::Error("'" + go->name + "' cannot move into a template");
        return;
    }

    // World values have to be read before detaching, while parent() still leads to the old
    // ancestors.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();

    std::unique_ptr<GameObject> owned;
    if (go->parent_) owned = go->parent_->DetachChild(go);
    else if (oldScene) owned = oldScene->DetachRoot(go);
    if (!owned) {
        Log::Error("'" + go->name + "' is owned by nobody and cannot be re-parented");
        return;
    }
    if (newParentGo) newParentGo->InsertChild(std::move(owned), -1);
    else targetScene->InsertRoot(std::move(owned));
    if (targetScene != oldScene) go->SetSceneRecursive(targetScene);

    // Without this, MarkDirty() would return at once when both caches are already stale. The flags
    // claim fresh caches only until the next call resets them.
    dirty_ = false;  // the ancestors changed: force the whole subtree dirty
    hasRotationCache_ = true;
    MarkDirty();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = newParent ? newParent->lossyScale() : Vector3::one();
        // Divides the old world scale by the new parent's: 6 under a parent of 2 becomes 3. A
        // parent axis of 0 cannot be divided by, so the world value is kept as the local one.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
    }
    // Only a dormant object entering a scene with an engine is brought to life; otherwise just its
    // activation is worked out again under the new parent.
    if (!wasLive && willBeLive) {
        targetScene->engine()->BringToLife(go);
    } else {
        go->RecomputeActivation();
    }
}

int Transform::childCount() const {
    GameObject* g = gameObject();
    return g ? static_cast<int>(g->children_.size()) : 0;
}

Transform* Transform::GetChild(int index) const {
    GameObject* g = gameObject();
    if (!g || index < 0 || index >= static_cast<int>(g->children_.size())) {
        Log::Error("child index " + std::to_string(index) + " out of range under '" + name() + "'");
        return nullptr;
    }
    return g->children_[index]->transform_;
}

int Transform::GetSiblingIndex() const {
    GameObject* g = gameObject();
    if (!g) return 0;
    if (g->parent_) {
        auto& sib = g->parent_->children_;
        for (std::size_t i = 0; i < sib.size(); ++i)
            if (sib[i].get() == g) return static_cast<int>(i);
        return 0;
    }
    return g->scene_ ? std::max(0, g->scene_->RootIndex(g)) : 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject* g = gameObject();
    if (!g) return;
    if (g->parent_) {
        GameObject* p = g->parent_;
        auto owned = p->DetachChild(g);
        int n = static_cast<int>(p->children_.size());
        // The index counts places after the object was taken out: in A, B, C, moving A to 2 gives
        // B, C, A, and 5 is cut to 2.
        p->InsertChild(std::move(owned), index < 0 ? 0 : (index > n ? n : index));
    } else if (g->scene_) {
        g->scene_->MoveRoot(g, index < 0 ? 0 : index);
    }
}

void Transform::SetAsLastSibling() {
    GameObject* g = gameObject();
    if (!g) return;
    SetSiblingIndex(g->parent_ ? static_cast<int>(g->parent_->children_.size()) : 1 << 30);
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    std::stringstream ss(path);
    std::string part;
    while (std::getline(ss, part, '/')) {
        // Empty parts are skipped, so "A//B" equals "A/B" and an empty path returns this
        // transform. Among children of equal name the first is taken, with no return to try the
        // others.
        if (part.empty()) continue;
        GameObject* g = cur->gameObject();
        const Transform* next = nullptr;
        for (auto& c : g->children_)
            if (c->name == part) {
                next = c->transform_;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    GameObject* g = gameObject();
    if (!g) return;
    while (!g->children_.empty()) {
        Transform* child = g->children_.back()->transform_;
        child->SetParent(nullptr, true);
        // A refused child stays in the list, so going on would loop forever.
        if (child->parent() == this) return;  // refused (a dormant tree has no scene); already logged
    }
}

// Caches are not copied, as they depend on the other transform's ancestors; they are marked stale
// here instead.
void Transform::CopyFrom(const Transform& other) {
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    CountElementMoveOf(this);
    MarkDirty();
}

}  // namespace platform
