// Reading controllers and clips: curves, the error places of bad files, resource files and the
// Animator field of templates.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HierarchyVersion.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/TemplateLoader.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/JsonReadContext.h"

using namespace platform;
namespace fs = std::filesystem;

namespace {

// Empties the log and returns the error texts that were in it. Each check therefore sees only what
// was logged since the last call, which keeps the errors of one load apart from those of the next.
std::vector<std::string> Errors() {
    std::vector<std::string> out;
    for (auto& l : Log::Drain())
        if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

// Looks for a part of a line, so an expected text may leave out the source name or the place.
bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Silences the log's echo and starts each test with an empty log. AnimationCurves and
// ControllerErrors are aliases of it, which gives their tests suite names of their own without
// another class; AnimationFiles derives from it.
class Quiet : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Drain();
    }
    void TearDown() override { Log::SetEcho(true); }
};

using AnimationCurves = Quiet;

TEST_F(AnimationCurves, LinearBetweenKeysFlatOutside) {
    // The keys come unsorted and must be put in time order: t = 2 lies halfway between 10 at 1 and
    // -10 at 3, which gives 0. Outside the keys the nearest one's value holds.
    AnimationCurve c({{1, 10}, {0, 0}, {3, -10}});
    struct Case {
        float t, v;
    };
    for (Case k : {Case{-5, 0}, Case{0, 0}, Case{0.25f, 2.5f}, Case{1, 10}, Case{2, 0}, Case{3, -10}, Case{9, -10}}) {
        SCOPED_TRACE(k.t);
        EXPECT_NEAR(c.Evaluate(k.t), k.v, 1e-5f);
    }
    c.AddKey(1, 20);  // same time: replaces
    EXPECT_EQ(c.keys().size(), 3u);
    // Halfway from 0 to the new 20 is 10.
    EXPECT_NEAR(c.Evaluate(0.5f), 10, 1e-5f);
    // A curve without keys gives 0.
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
    EXPECT_EQ(AnimationCurve::Constant(4).Evaluate(100), 4);
}

TEST_F(AnimationCurves, ARememberedSegmentGivesTheSameValues) {
    AnimationCurve c({{0, 0}, {0.1f, 3}, {0.35f, -2}, {0.5f, 7}, {1, 1}});
    // Forwards in small steps, a jump back, a jump over several keys, exactly on keys, outside the
    // keys, and a remembered segment that no longer fits the curve.
    const float times[] = {0, 0.01f, 0.05f, 0.1f, 0.2f, 0.35f, 0.36f, 0.9f, 0.02f, 0.6f, 0.5f, 1, 3, -1, 0.7f, 0.3f};
    // The caller keeps the index of the key that begins the current segment and hands it back on
    // the next call. It is a hint for where to look first and must not change the result.
    int segment = 0;
    for (float t : times) {
        const float plain = c.Evaluate(t), remembered = c.Evaluate(t, segment);
        // Compared as bytes, because == would take 0 and -0 for equal.
        EXPECT_EQ(std::memcmp(&plain, &remembered, sizeof plain), 0) << "at " << t << ": " << plain << " vs " << remembered;
    }
    // Five keys make segments 0 to 3. Time 0.4 lies between the keys at 0.35 and 0.5, so segment 2
    // is the right one: -3, 4 and 99 are out of range, and 2 already fits.
    for (int stale : {-3, 2, 4, 99}) {
        segment = stale;
        const float plain = c.Evaluate(0.4f), remembered = c.Evaluate(0.4f, segment);
        EXPECT_EQ(std::memcmp(&plain, &remembered, sizeof plain), 0) << "segment " << stale;
        EXPECT_EQ(segment, 2) << "found again by search";
    }
}

TEST_F(AnimationCurves, ClipKeysEveryKindOfProperty) {
    JsonReadContext ctx("test:clip");
    // A key is either a pair of time and value or an object with those two names, and one curve
    // may mix both forms. The localRotation values are written as three Euler angles.
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Mix",
        "curves": [
            {"path": "", "property": "localRotation", "keys": [[0, [0, 0, 0]], {"time": 2, "value": [0, 90, 0]}]},
            {"path": "", "property": "localScale.y", "keys": [[0, 1], [2, 3]]},
            {"path": "", "property": "localScale.x", "keys": [[0, 1], [2, 5]]},
            {"path": "", "property": "localEulerAngles.z", "keys": [[0, 0], [2, 30]]}
        ]})"),
                                        ctx);
    ASSERT_TRUE(clip);
    EXPECT_EQ(ctx.errors(), 0);
    EXPECT_FLOAT_EQ(clip->length, 2) << "no length: the last key";
    ASSERT_EQ(clip->bindings.size(), 3u) << "the two scale channels share one binding";

    Engine engine;
    Transform* t = engine.CreateGameObject("Part")->transform();
    t->SetLocalScale({7, 7, 7});
    // The Euler binding waits for a second pass because it and localRotation write the same
    // rotation. Time 1 is halfway through each curve: scale x goes from 1 to 5 and gives 3, scale
    // y from 1 to 3 and gives 2.
    for (auto& b : clip->bindings)
        if (b.property != AnimationClip::Property::LocalEulerAngles) b.Apply(*t, 1);
    EXPECT_NEAR(t->localEulerAngles().y, 45, 1e-3f) << "rotations turn the short way, halfway";
    EXPECT_NEAR(t->localScale().x, 3, 1e-5f);
    EXPECT_NEAR(t->localScale().y, 2, 1e-5f);
    EXPECT_FLOAT_EQ(t->localScale().z, 7) << "an unkeyed channel is left alone";
    // Only z is keyed here, so the y angle of 45 written by the first pass has to come through
    // unchanged.
    for (auto& b : clip->bindings)
        if (b.property == AnimationClip::Property::LocalEulerAngles) b.Apply(*t, 1);
    EXPECT_NEAR(t->localEulerAngles().z, 15, 1e-3f);
    EXPECT_NEAR(t->localEulerAngles().y, 45, 1e-3f) << "a partial Euler key keeps the other angles";
}

// With a memo a binding leaves out writes that would change nothing; every pose must still be
// the same, bit for bit, as writing each frame — held poses, moving ones, and a part that game
// code turned or moved in between.
TEST_F(AnimationCurves, AMemoChangesNoPose) {
    JsonReadContext ctx("test:memo");
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "Swing", "length": 1,
        "curves": [
            {"path": "", "property": "localEulerAngles.x", "keys": [[0, 0], [0.5, -60], [1, -80]]},
            {"path": "", "property": "localPosition.y", "keys": [[0, 0], [1, 0.25]]},
            {"path": "", "property": "localScale.z", "keys": [[0, 2], [1, 2]]},
            {"path": "", "property": "localRotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]}
        ]})"),
                                        ctx);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->bindings.size(), 4u);
    // No two curves share a property, so there is one binding for each, in the order of the text:
    // euler is the x swing, and others holds position, scale and rotation.
    const AnimationClip::Binding& euler = clip->bindings[0];
    const AnimationClip::Binding* others[] = {&clip->bindings[1], &clip->bindings[2], &clip->bindings[3]};

    Engine engine;
    // Each pair gets the same calls, one part without memos and one with them. The second pair
    // starts turned about y and z, so the Euler key on x has other angles to keep.
    Transform* plain = engine.CreateGameObject("Plain")->transform();
    Transform* memoised = engine.CreateGameObject("Memoised")->transform();
    Transform* turned = engine.CreateGameObject("Turned")->transform();
    Transform* turnedMemoised = engine.CreateGameObject("TurnedMemoised")->transform();
    for (Transform* t : {turned, turnedMemoised}) t->SetLocalEulerAngles({0, 35, 170});
    // Each binding has its own memo for each memoised part, kept across all steps: index 0 belongs
    // to euler, 1 to 3 to others.
    AnimationClip::Binding::Memo memos[2][4];
    // Bitwise, so that a difference too small for a tolerance still shows. The values are copied
    // into locals first because memcmp needs their addresses.
    auto same = [](Transform* a, Transform* b) {
        Quaternion qa = a->localRotation(), qb = b->localRotation();
        Vector3 pa = a->localPosition(), pb = b->localPosition(), sa = a->localScale(), sb = b->localScale();
        return std::memcmp(&qa, &qb, sizeof qa) == 0 && std::memcmp(&pa, &pb, sizeof pa) == 0 && std::memcmp(&sa, &sb, sizeof sa) == 0;
    };
    // Held at the end, moving, held in the middle, a part moved from outside, held again.
    const float times[] = {1, 1, 1, 1, 0.25f, 0.5f, 0.5f, 0.5f, 0.75f, 2, 2, 2, 2, 2, 0, 0};
    for (int step = 0; step < static_cast<int>(std::size(times)); ++step) {
        const float time = times[step];
        // Step 12 falls inside the run of times at 2, where the pose is held and a write could be
        // left out. The change from outside has to be noticed, and the keyed channels written
        // again.
        if (step == 12)
            for (Transform* t : {plain, memoised, turned, turnedMemoised}) {
                t->SetLocalEulerAngles({5, 10, 15});
                t->SetLocalPosition({1, 2, 3});
                t->SetLocalScale({4, 4, 4});
            }
        for (int pair = 0; pair < 2; ++pair) {
            Transform* a = pair == 0 ? plain : turned;
            Transform* b = pair == 0 ? memoised : turnedMemoised;
            euler.Apply(*a, time);
            euler.Apply(*b, time, &memos[pair][0]);
            for (int i = 0; i < 3; ++i) {
                // others[2] is localRotation, which sets the whole rotation and would hide what
                // the Euler binding wrote. From step 9 on both run, so each finds the rotation
                // changed by the other since its own last write.
                if (step < 9 && i == 2) continue;  // the rotation keys only from the second half on
                others[i]->Apply(*a, time);
                others[i]->Apply(*b, time, &memos[pair][i + 1]);
            }
            EXPECT_TRUE(same(a, b)) << "step " << step << ", pair " << pair << ": x " << a->localEulerAngles().x << " vs "
                                    << b->localEulerAngles().x;
        }
    }
    // The last two steps are at time 0, where both rotation curves start at 0. Position x is still
    // the 1 from step 12, since only y is keyed, while scale z is back from 4 to its curve's 2.
    EXPECT_NEAR(memoised->localEulerAngles().x, 0, 1e-3f);
    EXPECT_FLOAT_EQ(memoised->localPosition().x, 1) << "an unkeyed channel keeps what game code wrote";
    EXPECT_FLOAT_EQ(memoised->localScale().z, 2);
}

TEST_F(AnimationCurves, AHeldPoseStillCountsAsAMoveOfAnInterfaceElement) {
    // Layout re-resolves on counted moves of elements: an animated element is written every frame.
    JsonReadContext ctx("test:element");
    auto clip = AnimationClip::FromJson(
        nlohmann::json::parse(R"({"name": "Pulse", "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 1], [1, 2]]}]})"), ctx);
    ASSERT_TRUE(clip);
    Engine engine;
    // The third argument makes this an interface element, the kind whose moves are counted.
    Transform* element = engine.CreateGameObject("Element", nullptr, true)->transform();
    AnimationClip::Binding::Memo memo;
    for (int frame = 0; frame < 3; ++frame) {
        // Read anew for each frame, so each Apply must add exactly one. The time stays at 1 and x
        // at 2, so the second and third writes change no value and must still be counted.
        const auto moves = HierarchyVersion::elementMoves;
        clip->bindings[0].Apply(*element, 1, &memo);
        EXPECT_EQ(HierarchyVersion::elementMoves, moves + 1) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(element->localScale().x, 2);
}

using ControllerErrors = Quiet;

TEST_F(ControllerErrors, BadPartsAreReportedWithTheirPlaceAndSkipped) {
    // A bad part costs that part and not the whole controller, so a pointer still comes back.
    // State B has two faults, and both are reported: the missing clip at the place of its field,
    // the wrong kind of "speed" at the place of the state.
    auto c = AnimatorController::FromText(R"({
      "parameters": [{"name": "Go", "type": "Bool"}, {"name": "Go", "type": "Bool"}, {"name": "Level", "type": "Number"}],
      "layers": [{
        "defaultState": "Nowhere",
        "states": [{"name": "A"}, {"name": "B", "clip": "Missing", "speed": "fast"}, {"name": "A"}],
        "transitions": [
          {"from": "A", "to": "B", "conditions": [{"parameter": "Goo", "mode": "If"}]},
          {"from": "A", "to": "B", "conditions": [{"parameter": "Go", "mode": "Greater"}]},
          {"from": "A", "to": "C"},
          {"from": "Any State", "to": "B", "conditions": [{"parameter": "Go", "mode": "Often"}]}
        ]
      }]
    })",
                                          "test:bad");
    ASSERT_TRUE(c);
    auto errors = Errors();
    const char* expected[] = {
        "test:bad: at /parameters/1: parameter 'Go' is declared twice",
        "test:bad: at /parameters/2: unknown parameter type 'Number'",
        "test:bad: at /layers/0/states/1/clip: no clip 'Missing'",
        "test:bad: at /layers/0/states/1: \"speed\" must be a number",
        "test:bad: at /layers/0/states/2: state 'A' is declared twice",
        "test:bad: at /layers/0/defaultState: no state 'Nowhere'",
        "test:bad: at /layers/0/transitions/0/conditions/0: no parameter 'Goo'",
        "test:bad: at /layers/0/transitions/1/conditions/0: mode 'Greater' does not fit parameter 'Go'",
        "test:bad: at /layers/0/transitions/2: no state 'C' to go to",
        "test:bad: at /layers/0/transitions/3/conditions/0: unknown condition mode 'Often'",
    };
    for (const char* e : expected) EXPECT_TRUE(AnyContains(errors, e)) << e;
    // Ten different texts found and ten errors in all: nothing is reported twice and nothing else
    // is reported.
    EXPECT_EQ(errors.size(), std::size(expected)) << ::testing::PrintToString(errors);

    // What survived still runs, and the broken transitions never fire.
    Engine engine;
    Animator* a = engine.CreateGameObject("Unit")->AddComponent<Animator>();
    a->controller = c;
    // With no usable defaultState the animator starts in the first state, A. Go is true, so a
    // transition that had lost only its bad condition could leave for B. Staying in A for ten
    // frames shows that the transition went with its condition.
    a->SetBool("Go", true);
    for (int i = 0; i < 10; ++i) engine.Tick(1.0f / 60);
    EXPECT_EQ(a->GetCurrentStateName(), "A");
    EXPECT_TRUE(Errors().empty());

    // Text that is not complete JSON gives a null pointer and an error. The valid but empty object
    // below gives a controller as well as an error.
    EXPECT_FALSE(AnimatorController::FromText("{\"layers\": [", "test:cut"));
    EXPECT_TRUE(AnyContains(Errors(), "test:cut:"));
    ASSERT_TRUE(AnimatorController::FromText("{}", "test:empty"));
    EXPECT_TRUE(AnyContains(Errors(), "test:empty: at /: the controller has no layers"));
}

// Found by fuzzing: a text field holding another kind of value threw out of the reader.
TEST_F(ControllerErrors, TextFieldsOfAnotherKindAreReportedNotThrown) {
    // Declared outside the macro, which runs its statement in a scope of its own, because the
    // controller is checked afterwards.
    std::shared_ptr<AnimatorController> c;
    ASSERT_NO_THROW(c = AnimatorController::FromText(R"({
      "parameters": [{"name": "Go", "type": 3}],
      "clips": [{"name": "Walk", "length": 1, "curves": [{"path": 7, "property": ["x"], "keys": [[0, 0]]}]}],
      "layers": [{
        "name": [{"name": "Deep"}],
        "defaultState": {"state": "A"},
        "states": [{"name": "A", "speedParameter": 2}],
        "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": false, "mode": null}]}]
      }]
    })",
                                                     "test:kinds"));
    ASSERT_TRUE(c);
    auto errors = Errors();
    // These texts must be there, but further errors are allowed: unlike the test above, this one
    // does not count them.
    for (const char* e : {"at /parameters/0: \"type\" must be a text", "at /layers/0: \"name\" must be a text",
                          "at /layers/0/defaultState: \"defaultState\" must be a text", "\"path\" must be a text",
                          "\"property\" must be a text", "\"speedParameter\" must be a text",
                          "at /layers/0/transitions/0/conditions/0: \"parameter\" must be a text"})
        EXPECT_TRUE(AnyContains(errors, e)) << e << " in " << ::testing::PrintToString(errors);
}

// A resource folder of its own for the file-based cases; the store's root is put back after.
class AnimationFiles : public Quiet {
protected:
    void SetUp() override {
        Quiet::SetUp();
        std::string pattern = (fs::temp_directory_path() / "anim-test-XXXXXX").string();
        // mkdtemp replaces the six X in place, so it needs the string's own buffer; afterwards
        // pattern holds the name of the new directory.
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir = pattern;
        // The root is shared by all users of Resources, so the old value has to be read before
        // SetRoot replaces it.
        oldRoot = Resources::Root();
        Resources::SetRoot(dir);
    }
    void TearDown() override {
        Resources::SetRoot(oldRoot);
        std::error_code ec;
        // This form reports a failure through ec instead of throwing, so the echo is still
        // switched back on afterwards.
        fs::remove_all(dir, ec);
        Quiet::TearDown();
    }
    // Writes a file below the temporary root. The folders are made first, because an ofstream does
    // not create them.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((fs::path(dir) / rel).parent_path());
        // The stream is a temporary, flushed and closed at the end of this statement, so the file
        // is complete before a loader opens it.
        std::ofstream(fs::path(dir) / rel) << text;
    }
    std::string dir, oldRoot;
};

TEST_F(AnimationFiles, TemplatesNameControllersThatNameClipFiles) {
    // The clip has no "name" and takes the file's, Walk. Curve keys are in seconds and event times
    // are fractions of the length, but at a length of 1 the two agree.
    Write("Animations/Clips/Walk.json", R"({"length": 1, "loop": true,
        "curves": [{"path": "Legs", "property": "localPosition.y", "keys": [[0, 0], [0.5, 0.2], [1, 0]]}],
        "events": [{"time": 0, "function": "FootStep"}, {"time": 0.5, "function": "FootStep"}]})");
    // States and transitions stand at the top without "layers", which is enough for a controller
    // of one layer. With no defaultState it starts in the first state, Walk. The clip is given by
    // its path below the root, without the extension.
    Write("Animations/MeleeUnit.json", R"({
        "parameters": [{"name": "Attack", "type": "Trigger"}],
        "states": [{"name": "Walk", "clip": "Animations/Clips/Walk"}, {"name": "Attack"}],
        "transitions": [{"from": "Walk", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]}]})");
    auto tree = TemplateLoader::FromJson(nlohmann::json::parse(R"({
        "name": "Melee", "components": [{"type": "Animator", "controller": "Animations/MeleeUnit", "speed": 2}],
        "children": [{"name": "Legs"}]})"),
                                         "test:melee");
    ASSERT_TRUE(tree);
    ASSERT_TRUE(Errors().empty());

    Engine engine;
    GameObject* a = engine.Instantiate(*tree);
    GameObject* b = engine.Instantiate(*tree);
    Animator* animA = a->GetComponent<Animator>();
    Animator* animB = b->GetComponent<Animator>();
    ASSERT_TRUE(animA && animB);
    // Compares pointers: both instances must hold the same controller and not equal copies. What
    // differs between them, such as the trigger set on B below, belongs to each animator.
    EXPECT_EQ(animA->controller, animB->controller) << "one shared asset";
    EXPECT_FLOAT_EQ(animB->speed, 2);
    int stepsA = 0, stepsB = 0;
    animA->RegisterEvent("FootStep", [&] { ++stepsA; });
    animB->RegisterEvent("FootStep", [&] { ++stepsB; });
    // Set before the first frame, which advances Walk and fires its step at 0 before it takes the
    // transition. B therefore counts one step and does not reach the one at 0.5.
    animB->SetTrigger("Attack");
    for (int i = 0; i < 15; ++i) engine.Tick(1.0f / 60);  // 0.25 s at speed 2: halfway through the walk
    EXPECT_EQ(animA->GetCurrentClip()->name, "Walk") << "named after its file";
    EXPECT_NEAR(a->transform()->Find("Legs")->localPosition().y, 0.2f, 1e-4f);
    // A has advanced 0.5 s of clip time in 15 frames at double speed, so both the step at 0 and
    // the one at 0.5, reached on the last frame, have fired.
    EXPECT_EQ(stepsA, 2);
    EXPECT_TRUE(animB->IsInState("Attack"));
    EXPECT_EQ(stepsB, 1) << "one step before the trigger took it away";
    EXPECT_TRUE(Errors().empty());

    // A controller that is not there: the template reports it, the animator says it has none.
    auto broken = TemplateLoader::FromJson(nlohmann::json::parse(R"({"components": [{"type": "Animator", "controller": "Animations/Nope"}]})"),
                                           "test:nope");
    // The error names the path the template asked for, so the wrong entry can be found from the
    // log.
    EXPECT_TRUE(AnyContains(Errors(), "Animations/Nope"));
}

}  // namespace
