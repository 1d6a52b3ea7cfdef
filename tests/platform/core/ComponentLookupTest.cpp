// Component lookups by base class, by interface and by exact type, asked again and again: the
// answers are remembered per type, so a wrong first answer or a mixed-up entry would stick.
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

using namespace platform;

namespace {

// Not a Component, so a lookup for it must cast across from the component to its other base.
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};

class BasePart : public Component {};
class Wheel : public BasePart {};
// Clickable is the second base, so a Clickable pointer to a Horn can hold a different address from
// the Horn pointer. Tests therefore cast back before comparing.
class Horn : public BasePart, public Clickable {
public:
    int Clicks() const override { return 3; }
};
class Lamp : public Component {};

}  // namespace

TEST(ComponentLookupTest, BaseInterfaceAndExactTypesAnswerTheSameEveryTime) {
    GameObject car("Car");
    auto* wheel = car.AddComponent<Wheel>();
    auto* horn = car.AddComponent<Horn>();
    GameObject lampPost("LampPost");
    auto* lamp = lampPost.AddComponent<Lamp>();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Wheel and Horn both match; the one added first is expected.
        EXPECT_EQ(car.GetComponent<BasePart>(), wheel);
        EXPECT_EQ(car.GetComponent<Horn>(), horn);
        // A miss must stay a miss for the car, although the same type is found on the lamp post
        // below.
        EXPECT_EQ(car.GetComponent<Lamp>(), nullptr);
        ASSERT_NE(car.GetComponent<Clickable>(), nullptr);
        EXPECT_EQ(car.GetComponent<Clickable>()->Clicks(), 3);
        EXPECT_EQ(dynamic_cast<Horn*>(car.GetComponent<Clickable>()), horn);
        EXPECT_EQ(car.GetComponents<BasePart>().size(), 2u);
        EXPECT_EQ(lampPost.GetComponent<Lamp>(), lamp);
        EXPECT_EQ(lampPost.GetComponent<BasePart>(), nullptr);
        EXPECT_EQ(lampPost.GetComponent<Clickable>(), nullptr);
        // Wheel, Horn and the transform make three.
        EXPECT_EQ(car.GetComponents<Component>().size(), 3u);  // the transform too
    }
}

TEST(ComponentLookupTest, RectTransformIsKnownFromConstruction) {
    GameObject plain("Plain");
    GameObject panel("Panel", true);
    EXPECT_EQ(plain.rectTransform(), nullptr);
    ASSERT_NE(panel.rectTransform(), nullptr);
    // The rectangle is the object's one transform seen as its derived type, not a second component
    // beside it.
    EXPECT_EQ(static_cast<Transform*>(panel.rectTransform()), panel.transform());
    EXPECT_EQ(panel.GetComponent<RectTransform>(), panel.rectTransform());
    EXPECT_EQ(plain.GetComponent<RectTransform>(), nullptr);
}
