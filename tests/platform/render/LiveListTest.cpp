// The renderer's lists of live components: enabling order, leaving and re-joining, many leavers
// (the holes are squeezed out without losing the order), and leaving while the list is walked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/LiveList.h"

using namespace platform;

namespace {

class Member : public Component {
public:
    void OnEnable() override { LiveList<Member>::Add(this); }
    void OnDisable() override { LiveList<Member>::Remove(this); }
    ~Member() override { LiveList<Member>::Remove(this); }
    int number = 0;
    // Walking the list, a member may put another one away (a renderer hiding a part).
    Member* disableWhenVisited = nullptr;
};

class LiveListTest : public ::testing::Test {
public:
    LiveListTest() { Log::SetEcho(false); }
    Member* Make(int number) {
        auto* m = engine.CreateGameObject("M" + std::to_string(number))->AddComponent<Member>();
        m->number = number;
        return m;
    }
    std::vector<int> Walk() {
        std::vector<int> out;
        LiveList<Member>::ForEach(engine, [&](Member* m) {
            out.push_back(m->number);
            if (m->disableWhenVisited) m->disableWhenVisited->SetEnabled(false);
        });
        return out;
    }
    Engine engine;
};

TEST_F(LiveListTest, KeepsEnablingOrderThroughLeavingAndRejoining) {
    std::vector<Member*> m;
    for (int i = 0; i < 4; ++i) m.push_back(Make(i));
    EXPECT_EQ(Walk(), (std::vector<int>{0, 1, 2, 3}));
    m[1]->SetEnabled(false);
    EXPECT_EQ(Walk(), (std::vector<int>{0, 2, 3}));
    m[1]->SetEnabled(true);
    EXPECT_EQ(Walk(), (std::vector<int>{0, 2, 3, 1})) << "a re-enabled member goes last";
    m[3]->gameObject()->SetActive(false);
    EXPECT_EQ(Walk(), (std::vector<int>{0, 2, 1}));
    EXPECT_EQ(LiveList<Member>::size(), 3u);
}

TEST_F(LiveListTest, ManyLeaversLeaveTheRestInOrder) {
    std::vector<Member*> m;
    for (int i = 0; i < 200; ++i) m.push_back(Make(i));
    std::vector<int> expected;
    for (int i = 0; i < 200; ++i) {
        if (i % 3 == 0) expected.push_back(i);
        else m[static_cast<std::size_t>(i)]->SetEnabled(false);
    }
    EXPECT_EQ(Walk(), expected);
    EXPECT_EQ(LiveList<Member>::size(), expected.size());
    // Destroyed members leave too.
    for (int i = 0; i < 200; i += 3) engine.Destroy(m[static_cast<std::size_t>(i)]->gameObject());
    engine.Tick(0.02f);
    EXPECT_TRUE(Walk().empty());
    EXPECT_EQ(LiveList<Member>::size(), 0u);
}

TEST_F(LiveListTest, AMemberPutAwayWhileWalkingIsSkipped) {
    std::vector<Member*> m;
    for (int i = 0; i < 40; ++i) m.push_back(Make(i));
    // Enough leavers that the list would be squeezed: not while it is walked.
    for (int i = 1; i < 38; ++i) m[static_cast<std::size_t>(i)]->SetEnabled(false);
    m[0]->disableWhenVisited = m[39];
    EXPECT_EQ(Walk(), (std::vector<int>{0, 38}));
    EXPECT_EQ(Walk(), (std::vector<int>{0, 38}));
}

}  // namespace
