// Transforms: local and world pose under rotated and scaled parents, re-parenting, sibling order,
// the cached world matrix, and finding objects by path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Transform.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace platform;

namespace {

// Lives in this file's unnamed namespace, so it does not collide with a helper of the same name
// elsewhere in the test program.
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps) << "x";
    EXPECT_NEAR(a.y, b.y, eps) << "y";
    EXPECT_NEAR(a.z, b.z, eps) << "z";
}
void ExpectSameRotation(Quaternion a, Quaternion b) { EXPECT_LT(Quaternion::Angle(a, b), 0.01f); }

// Each level has another kind of transform, so a mistake in the order of scale, rotation and
// translation shows up in the leaf. The root's scale is uniform and only the middle one stretches
// along a single axis.
class Transforms : public coretest::EngineTest {
protected:
    // Root (moved, rotated, scaled) ─ Mid (rotated, non-uniform scale) ─ Leaf.
    void SetUp() override {
        EngineTest::SetUp();
        root = engine.CreateGameObject("Root")->transform();
        mid = engine.CreateGameObject("Mid", root)->transform();
        leaf = engine.CreateGameObject("Leaf", mid)->transform();
        root->SetLocalPosition({5, 0, -2});
        root->SetLocalEulerAngles({0, 90, 0});
        root->SetLocalScale({2, 2, 2});
        mid->SetLocalPosition({1, 0, 0});
        mid->SetLocalEulerAngles({30, 0, 15});
        mid->SetLocalScale({1, 3, 1});
        leaf->SetLocalPosition({0, 1, 2});
    }
    Transform *root = nullptr, *mid = nullptr, *leaf = nullptr;
};

TEST_F(Transforms, WorldPoseComposesDownTheChain) {
    // Yawing 90 degrees turns local +x into world -z; the scale of 2 doubles the offset.
    ExpectNear(mid->position(), {5, 0, -4});
    // Rotations multiply from parent to child, and scale has no part in them.
    ExpectSameRotation(mid->rotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(30, 0, 15));
    // Scale first, then rotation, then translation, at every level.
    ExpectNear(leaf->position(),
               root->TransformPoint(mid->localPosition() + Quaternion::Euler(30, 0, 15) * Vector3::Scale(mid->localScale(), {0, 1, 2})));
    // The middle scale turns the leaf's {0, 1, 2} into {0, 3, 2} before its rotation is applied.
    // The check above spells that out by hand; this one asks the parent directly.
    ExpectNear(leaf->position(), mid->TransformPoint({0, 1, 2}));
    // A yaw of 90 takes forward to world +x and right to world -z. The axes stay unit length under
    // the scale of 2.
    ExpectNear(root->forward(), {1, 0, 0});
    ExpectNear(root->right(), {0, 0, -1});
    ExpectNear(root->up(), {0, 1, 0});
}

// Each conversion is paired with its inverse on every level, so the test does not depend on
// working out world values by hand.
TEST_F(Transforms, WorldAndLocalRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5f, 7}, {100, -50, 0.25f}};
    for (Transform* t : {root, mid, leaf})
        for (Vector3 p : points) {
            // The tolerance is wider because the points reach 100, and scaling and offsetting them
            // costs digits.
            ExpectNear(t->InverseTransformPoint(t->TransformPoint(p)), p, 1e-3f);
            ExpectNear(t->TransformDirection(t->InverseTransformDirection(p)), p, 1e-3f);
        }

    // Setting the world pose and reading it back, under a rotated, non-uniformly scaled chain.
    leaf->SetPosition({3, -1, 8});
    ExpectNear(leaf->position(), {3, -1, 8}, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 200, -35);
    leaf->SetRotation(q);
    ExpectSameRotation(leaf->rotation(), q);
    // World rotation is the parent's times the local one, so setting it must store the inverse of
    // the parent's rotation times q.
    ExpectSameRotation(mid->rotation() * leaf->localRotation(), q);

    leaf->SetPositionAndRotation({0, 0, 0}, Quaternion::identity());
    ExpectNear(leaf->position(), {0, 0, 0}, 1e-3f);
    ExpectSameRotation(leaf->rotation(), Quaternion::identity());
}

// A cached pose goes stale when an ancestor changes without telling its descendants, so the
// changes are made two levels above the leaf that is read.
TEST_F(Transforms, TheCachedWorldPoseFollowsEveryChangeAbove) {
    // These first reads fill the caches. Without them, the values would be computed for the first
    // time after the change and nothing stale could show.
    Vector3 before = leaf->position();
    Quaternion rotBefore = leaf->rotation();
    (void)leaf->localToWorldMatrix();

    root->SetLocalPosition({6, 0, -2});  // one unit along world x
    // The root has no parent, so its local move is a world move and carries the whole chain along
    // unrotated and unscaled.
    ExpectNear(leaf->position(), before + Vector3{1, 0, 0});

    // Only the rotation was read since; a change above must still reach the matrix and rotation.
    (void)leaf->rotation();
    root->SetLocalEulerAngles({0, 0, 0});
    // The leaf's offset {0, 1, 2} is stretched to {0, 3, 2} by the middle object and doubled to
    // {0, 6, 4} by the root, then turned by the middle object's world rotation. A uniform root
    // scale may be applied before that rotation without changing the result.
    ExpectNear(leaf->position(), root->TransformPoint(mid->localPosition()) + mid->rotation() * Vector3{0, 6, 4}, 1e-3f);
    ExpectSameRotation(leaf->rotation(), Quaternion::Euler(30, 0, 15));
    // Makes sure that the new rotation really differs from the old one; otherwise a stale value
    // could have passed.
    EXPECT_GT(Quaternion::Angle(leaf->rotation(), rotBefore), 1.0f);

    root->SetLocalScale({1, 1, 1});
    ExpectNear(leaf->position(), mid->TransformPoint({0, 1, 2}));
    // With the root neither turned nor scaled, the positions simply add up: 6 plus 1 along x.
    ExpectNear(mid->position(), {7, 0, -2});
}

// The second argument chooses what survives: true keeps the world pose and recomputes the local
// values, false keeps the local values and lets the object jump.
TEST_F(Transforms, SetParentKeepsTheWorldPoseOrTheLocalValues) {
    Transform* other = engine.CreateGameObject("Other")->transform();
    other->SetLocalPosition({-3, 2, 1});
    other->SetLocalEulerAngles({0, -45, 0});
    other->SetLocalScale({0.5f, 0.5f, 0.5f});

    Vector3 wp = leaf->position();
    Quaternion wr = leaf->rotation();
    leaf->SetParent(other, true);
    EXPECT_EQ(leaf->parent(), other);
    ExpectNear(leaf->position(), wp, 1e-3f);
    ExpectSameRotation(leaf->rotation(), wr);

    leaf->SetLocalPosition({1, 1, 1});
    Vector3 local = leaf->localPosition();
    Quaternion localRot = leaf->localRotation();
    leaf->SetParent(root, false);
    // Compared exactly, since the stored local position must be left untouched and not converted
    // to world space and back.
    EXPECT_EQ(leaf->localPosition(), local);
    ExpectSameRotation(leaf->localRotation(), localRot);
    ExpectNear(leaf->position(), root->TransformPoint(local));

    // A uniformly scaled object keeps its world size when it moves.
    Transform* box = engine.CreateGameObject("Box", root)->transform();
    ExpectNear(box->lossyScale(), {2, 2, 2});
    box->SetParent(other, true);
    ExpectNear(box->lossyScale(), {2, 2, 2});
    // The new parent has a scale of 0.5, so a world scale of 2 needs a local one of 2 / 0.5 = 4.
    ExpectNear(box->localScale(), {4, 4, 4});

    // To the scene root.
    leaf->SetParent(nullptr, true);
    EXPECT_EQ(leaf->parent(), nullptr);
    EXPECT_EQ(leaf->gameObject()->scene(), &engine.activeScene());
    // Without a parent, local and world space coincide, so the local position becomes the world
    // position the leaf had under the root.
    ExpectNear(leaf->localPosition(), root->TransformPoint(local));
}

// Such a link would close a loop, and walking up to the root would not end. The call is refused as
// a whole: it logs an error and leaves both parents as they were.
TEST_F(Transforms, AnObjectCannotBecomeTheChildOfItsOwnDescendant) {
    root->SetParent(leaf);
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(leaf->parent(), mid);
    EXPECT_TRUE(AnyContains(Errors(), "descendant"));
    EXPECT_TRUE(leaf->IsChildOf(root));
    // An object counts as a child of itself here, so callers who mean strict descendants have to
    // exclude that case.
    EXPECT_TRUE(root->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(leaf));
    EXPECT_EQ(leaf->root(), root);
}

// Moving under an inactive parent changes only whether the object is active in the hierarchy. Its
// own flag is kept, which is why it comes back when moved under an active parent.
TEST_F(Transforms, ReparentingChangesActivation) {
    GameObject* off = engine.CreateGameObject("Off");
    off->SetActive(false);
    leaf->SetParent(off->transform());
    EXPECT_FALSE(leaf->gameObject()->activeInHierarchy());
    EXPECT_TRUE(leaf->gameObject()->activeSelf());
    leaf->SetParent(mid);
    EXPECT_TRUE(leaf->gameObject()->activeInHierarchy());
}

std::vector<std::string> ChildNames(Transform* t) {
    std::vector<std::string> out;
    for (int i = 0; i < t->childCount(); ++i) out.push_back(t->GetChild(i)->name());
    return out;
}

// The index is the place the object has after the move. The negative values -1 and -2 select the
// other two calls, so a case for a negative index has to use another number.
struct SiblingCase {
    const char* name;
    int move;   // which of A, B, C, D
    int index;  // -1: SetAsLastSibling, -2: SetAsFirstSibling
    std::vector<std::string> expected;
};

class SiblingCases : public Transforms, public ::testing::WithParamInterface<SiblingCase> {};

TEST_P(SiblingCases, ReorderChildren) {
    const SiblingCase& c = GetParam();
    Transform* kids[4];
    const char* names[] = {"A", "B", "C", "D"};
    // The leaf has no children of its own, so A to D take the indices 0 to 3 in the order they are
    // made.
    for (int i = 0; i < 4; ++i) kids[i] = engine.CreateGameObject(names[i], leaf)->transform();
    Transform* t = kids[c.move];
    if (c.index == -1) t->SetAsLastSibling();
    else if (c.index == -2) t->SetAsFirstSibling();
    else t->SetSiblingIndex(c.index);
    EXPECT_EQ(ChildNames(leaf), c.expected);
    // The order as seen from the parent and the index as reported by each child must agree after
    // the move.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(leaf->GetChild(i)->GetSiblingIndex(), i);
}

// Moving A to 2 gives B, C, A, D: the object is taken out first and then inserted. Inserting
// before taking out would give B, A, C, D. An index of 99 ends up last and -5 first.
INSTANTIATE_TEST_SUITE_P(Transforms, SiblingCases,
                         ::testing::Values(SiblingCase{"ToFront", 2, 0, {"C", "A", "B", "D"}},
                                           SiblingCase{"Backwards", 0, 2, {"B", "C", "A", "D"}},
                                           SiblingCase{"PastTheEnd", 1, 99, {"A", "C", "D", "B"}},
                                           SiblingCase{"Negative", 3, -5, {"D", "A", "B", "C"}},
                                           SiblingCase{"InPlace", 1, 1, {"A", "B", "C", "D"}},
                                           SiblingCase{"Last", 0, -1, {"B", "C", "D", "A"}},
                                           SiblingCase{"First", 3, -2, {"D", "A", "B", "C"}}),
                         [](const ::testing::TestParamInfo<SiblingCase>& info) { return std::string(info.param.name); });

// Roots have no parent to hold their order, so the scene does. The fixture makes just one root,
// which therefore starts at 0.
TEST_F(Transforms, SceneRootsHaveSiblingOrderToo) {
    Transform* second = engine.CreateGameObject("Second")->transform();
    EXPECT_EQ(root->GetSiblingIndex(), 0);
    EXPECT_EQ(second->GetSiblingIndex(), 1);
    second->SetAsFirstSibling();
    EXPECT_EQ(second->GetSiblingIndex(), 0);
    EXPECT_EQ(root->GetSiblingIndex(), 1);
    second->SetAsLastSibling();
    EXPECT_EQ(second->GetSiblingIndex(), 1);
}

// A newly attached child goes to the end, behind A, although it was created earlier.
TEST_F(Transforms, ReparentedChildGoesLastAndGetChildChecksItsRange) {
    Transform* a = engine.CreateGameObject("A", root)->transform();
    leaf->SetParent(root);
    EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"Mid", "A", "Leaf"}));
    EXPECT_EQ(leaf->GetSiblingIndex(), 2);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // With three children the valid indices are 0 to 2, so 3 is the first one past the end. Both
    // sides give null and a log line.
    EXPECT_EQ(root->GetChild(3), nullptr);
    EXPECT_EQ(root->GetChild(-1), nullptr);
    EXPECT_TRUE(AnyContains(Errors(), "out of range"));
}

TEST_F(Transforms, FindByPath) {
    GameObject* hidden = engine.CreateGameObject("Hidden", leaf);
    hidden->SetActive(false);
    EXPECT_EQ(root->Find("Mid"), mid);
    EXPECT_EQ(root->Find("Mid/Leaf"), leaf);
    EXPECT_EQ(root->Find("Mid/Leaf/Hidden"), hidden->transform());  // inactive ones too
    EXPECT_EQ(root->Find("Leaf"), nullptr);                         // direct paths only
    EXPECT_EQ(root->Find("Mid/Nope"), nullptr);
    // An empty path has no step to take and gives the transform itself, while the engine's search
    // for an empty path gives null, as there is no starting object.
    EXPECT_EQ(mid->Find(""), mid);

    EXPECT_EQ(engine.Find("Root/Mid/Leaf"), leaf->gameObject());
    // A leading double slash searches by name at any depth. Without it, a path starts at a scene
    // root and names every level.
    EXPECT_EQ(engine.Find("//Leaf"), leaf->gameObject());
    EXPECT_EQ(engine.Find("//Hidden"), hidden);
    EXPECT_EQ(engine.Find("Root/Leaf"), nullptr);
    EXPECT_EQ(engine.Find(""), nullptr);
}

// The leaf leaves a rotated and stretched parent, so its local values must change for its world
// position to stay.
TEST_F(Transforms, DetachChildrenMakesThemRootsInPlace) {
    Vector3 wp = leaf->position();
    mid->DetachChildren();
    EXPECT_EQ(mid->childCount(), 0);
    EXPECT_EQ(leaf->parent(), nullptr);
    ExpectNear(leaf->position(), wp, 1e-3f);

    // A dormant object has no scene to put them in: they stay, with a log line.
    std::unique_ptr<GameObject> dormant = engine.CloneDetached(*root->gameObject());
    dormant->transform()->DetachChildren();
    // The clone brings the hierarchy along, so its only child is the copy of the middle object,
    // still attached after the refused call.
    EXPECT_EQ(dormant->transform()->childCount(), 1);
    EXPECT_FALSE(Errors().empty());
}

TEST_F(Transforms, TranslateAndRotateInBothSpaces) {
    Transform* t = engine.CreateGameObject("Mover", root)->transform();
    // Along its own forward, which the parent yawed to world +x; directions are not scaled.
    t->Translate({0, 0, 1});
    // The mover starts at the root's {5, 0, -2} and moves exactly 1 unit, not 2, despite the
    // parent's scale.
    ExpectNear(t->position(), {6, 0, -2});
    t->Translate({0, 0, 1}, Space::World);
    ExpectNear(t->position(), {6, 0, -1});

    t->Rotate({0, 90, 0});
    // Without a space argument the turn is about the object's own axes and multiplies the rotation
    // on the right.
    ExpectSameRotation(t->localRotation(), Quaternion::Euler(0, 90, 0));
    t->Rotate({90, 0, 0}, Space::World);
    // A turn in world space multiplies on the left. The 180 is the parent's yaw of 90 plus the 90
    // from the step before.
    ExpectSameRotation(t->rotation(), Quaternion::Euler(90, 0, 0) * Quaternion::Euler(0, 180, 0));

    t->LookAt(Vector3{6, 10, -1});  // straight up: the world up cannot serve as the up axis
    ExpectNear(t->forward(), {0, 1, 0});
}

// Instantiating must carry over the layout fields, not only the base pose. The values are plain
// copies without arithmetic, so they are compared exactly.
TEST_F(Transforms, RectTransformsCopyTheirLayout) {
    GameObject* panel = engine.CreateGameObject("Panel", nullptr, true);
    RectTransform* rt = panel->rectTransform();
    ASSERT_NE(rt, nullptr);
    rt->SetAnchors({0, 0}, {1, 0.5f});
    rt->pivot = {0, 1};
    rt->SetAnchoredPosition({10, -20});
    rt->SetSizeDelta({300, 40});
    GameObject* copy = engine.Instantiate(*panel);
    RectTransform* c = copy->rectTransform();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->anchorMax, (Vector2{1, 0.5f}));
    EXPECT_EQ(c->pivot, (Vector2{0, 1}));
    EXPECT_EQ(c->anchoredPosition(), (Vector2{10, -20}));
    EXPECT_EQ(c->sizeDelta(), (Vector2{300, 40}));
    // Only an object created with the flag used above has a rect transform; an ordinary one gives
    // null.
    EXPECT_EQ(engine.CreateGameObject("Plain")->rectTransform(), nullptr);
}

}  // namespace
