// Timed sequences: start-up, the kinds of wait under every time scale, nesting, stopping, their end
// with the owner, cleanup of stopped frames and exceptions.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Sequence.h"
#include "platform/Time.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace platform;
using coretest::Note;
using coretest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Set when the frame that holds its sentinel is destroyed. Shared, because frames still running
// at the end of a test are destroyed later, with the engine.
using Flag = std::shared_ptr<bool>;
// Each call makes a separate flag, so a test that runs two sequences can tell which frame has
// gone.
Flag NewFlag() { return std::make_shared<bool>(false); }

// Built in place by brace initialisation and not copied: a copy would set the shared flag when it
// was destroyed, while the frame was still alive. The flag is raised only if the body has got as
// far as the line that makes the sentinel.
struct Sentinel {
    Flag destroyed;
    ~Sentinel() { *destroyed = true; }
};

// Joins the label and the current frame number, as in "child ends@2", so one comparison of trace
// lines checks both the order and the timing.
std::string FrameTag(const char* what) { return std::string(what) + "@" + std::to_string(Time::frameCount()); }

// The awaitable is a by-value parameter, so it lives in the coroutine frame for as long as the
// wait lasts. The int behind resumedOn belongs to the test and must stay valid while the engine
// can still resume the sequence.
template <class Awaitable>
Sequence AwaitThenRecord(Awaitable wait, int* resumedOn) {
    co_await wait;
    *resumedOn = static_cast<int>(Time::frameCount());
}

// Has no end of its own, so its frame goes away only when it is stopped or its owner or engine
// goes. The count rises after the wait, not at the start: it is 0 after StartSequence and 2 after
// two ticks.
Sequence CountFrames(int* resumes, Flag destroyed) {
    Sentinel s{destroyed};
    while (true) {
        co_await NextFrame();
        ++*resumes;
    }
}

Sequence Child() {
    Note(FrameTag("child begins"));
    co_await NextFrame();
    Note(FrameTag("child next frame"));
    co_await Wait(0.05f);
    Note(FrameTag("child ends"));
}

// Awaits two children in turn to show that the second one is started by the resumed parent, in the
// frame in which the first one ended.
Sequence Parent() {
    Note(FrameTag("parent begins"));
    co_await Child();
    Note(FrameTag("parent after child"));
    co_await Child();
    Note(FrameTag("parent ends"));
}

Sequence HeldChild(Flag destroyed) {
    Sentinel s{destroyed};
    while (true) co_await NextFrame();
}

// Each level has its own sentinel, so a test can see that the inner frame is destroyed as well as
// the outer one.
Sequence HoldsAChild(Flag outer, Flag inner) {
    Sentinel s{outer};
    co_await HeldChild(inner);
}

Sequence ThrowingChild(Flag destroyed) {
    Sentinel s{destroyed};
    co_await NextFrame();
    throw std::runtime_error("boom in the child");
}

// The flag behind continued stays false if the child's exception comes out of the co_await,
// because the assignment after it is then skipped.
Sequence AwaitsAThrower(Flag childDestroyed, bool* continued) {
    co_await ThrowingChild(childDestroyed);
    *continued = true;
}

Sequence CatchesAThrower(Flag childDestroyed, bool* caught) {
    try {
        co_await ThrowingChild(childDestroyed);
    } catch (const std::runtime_error&) {
        *caught = true;
    }
    // This wait stands after the handler because the language forbids co_await inside a catch
    // block. It also shows that the sequence can suspend and resume normally after it has caught a
    // child's exception.
    co_await NextFrame();
    Note("after the catch");
}

Sequence ThrowsAtOnce() {
    throw std::logic_error("bad start");
    // Unreachable, but needed: a co_return makes the function a coroutine. Without it the throw
    // would leave the plain call, before StartSequence had a sequence to run.
    co_return;
}

Sequence SwitchesItselfOff(GameObject* self, Flag destroyed) {
    Sentinel s{destroyed};
    Note("before");
    self->SetActive(false);
    Note("after");  // the frame goes on until its next wait
    co_await NextFrame();
    Note("never");
}

// Stops its owner's sequences while it is itself the running one. Its frame cannot be freed in the
// middle of the call, so the line after it still runs and the end comes at the following co_await.
Sequence StopsItselfLater(Component* self, Flag destroyed) {
    Sentinel s{destroyed};
    co_await NextFrame();
    Note("stopping");
    self->StopAllSequences();
    Note("still here");
    co_await NextFrame();
    Note("never");
}

Sequence ChangesTheScene(Engine* engine) {
    co_await NextFrame();
    // From here on the body uses nothing that belongs to the old scene; the engine pointer stays
    // valid because the engine outlives the change.
    engine->ReplaceActiveScene("Next");  // destroys this sequence's owner under it
    co_await NextFrame();
    Note("never");
}

Sequence Nothing() { co_return; }

// Builds depth + 1 frames, each awaiting the next. Only the innermost one waits for a frame, so
// when it ends, control has to go back up through all the others.
Sequence Nested(int depth, int* deepest) {
    if (depth == 0) {
        *deepest = static_cast<int>(Time::frameCount());
        co_await NextFrame();
        co_return;
    }
    co_await Nested(depth - 1, deepest);
}

// Control passes between awaiting and awaited frames through the scheduler's loop: neither a long
// run of sequences that end at once nor deep nesting grows the stack with each hand-over.
Sequence ManyShortChildren(int count, int* done) {
    for (int i = 0; i < count; ++i) co_await Nothing();
    *done = count;
}

// Adds nothing to Component; it gives the tests an owner on which to start and stop sequences.
class Host : public Component {};

// Starts a sequence from Update on frame 1.
class StartsInUpdate : public Component {
public:
    int* resumedOn = nullptr;
    void Update() override {
        // The frame check makes this start one sequence only; without it each later Update would
        // start another that writes to the same int.
        if (Time::frameCount() == 1) StartSequence(AwaitThenRecord(Wait(0), resumedOn));
    }
};

class Sequences : public coretest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The trace outlives a single test, so it is emptied here; otherwise exact comparisons
        // would see lines from an earlier test.
        Trace().clear();
        holder = engine.CreateGameObject("Holder");
        host = holder->AddComponent<Host>();
    }
    GameObject* holder = nullptr;
    Host* host = nullptr;
};

// Both first lines carry frame 0 and no tick has run: StartSequence itself runs the parent, and
// the child it awaits, up to the child's first wait.
TEST_F(Sequences, StartRunsAtOnceUpToTheFirstWait) {
    SequenceHandle h = host->StartSequence(Parent());
    EXPECT_TRUE(h);
    EXPECT_TRUE(host->IsSequenceRunning(h));
    EXPECT_EQ(Trace(), (Lines{"parent begins@0", "child begins@0"}));
}

// A condition that already holds does not suspend the sequence, so the body finishes before
// StartSequence returns. Starting resumedOn at -1 tells "not reached" from "reached on frame 0".
// The handle then names a finished sequence and nothing stays in the scheduler.
TEST_F(Sequences, ASequenceThatNeverWaitsEndsInsideStart) {
    int resumedOn = -1;
    auto ready = [] { return true; };
    SequenceHandle h = host->StartSequence(AwaitThenRecord(WaitUntil(ready), &resumedOn));
    EXPECT_EQ(resumedOn, 0);
    EXPECT_FALSE(host->IsSequenceRunning(h));
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

// Wait(0) begins during the Update of frame 1 and has no time left to run, yet it must not end
// later in the same tick. After the first tick the value is still -1, and the second tick sets it
// to 2.
TEST_F(Sequences, AWaitBegunInAFrameNeverEndsInThatFrame) {
    int resumedOn = -1;
    holder->AddComponent<StartsInUpdate>()->resumedOn = &resumedOn;
    engine.Tick(0.02f);
    EXPECT_EQ(resumedOn, -1);
    engine.Tick(0.02f);
    EXPECT_EQ(resumedOn, 2);
}

// One row of the table: the time scale, the unscaled length of each tick, a factory for the
// sequence and the frame on which it must resume. The factory is called inside the test, so the
// coroutine is made only after the time scale is set.
struct WaitCase {
    const char* name;
    float timeScale;
    float frame;
    std::function<Sequence(int*)> make;
    int resumesOn;  // 0: not within 30 frames
};

class WaitCases : public Sequences, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitCases, ResumeOnTheExpectedFrame) {
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.timeScale);
    int resumedOn = 0;
    host->StartSequence(c.make(&resumedOn));
    // Zero doubles as "not resumed yet", which works because these waits all need at least one
    // tick. The loop ends at the first resume, or after 30 ticks for the row that must not resume.
    for (int i = 0; i < 30 && resumedOn == 0; ++i) engine.Tick(c.frame);
    EXPECT_EQ(resumedOn, c.resumesOn);
}

// Expected frames follow from the time added per tick. At half speed a 0.05 tick adds 0.025, so
// Wait(0.1f) takes 4 ticks. With one-second ticks Wait(1.0f) needs 3, so the clamp lets less than
// half a second through per frame, while WaitRealtime(2.0f) takes the full second each time and
// needs 2. The final lambda turns each row's name into the test's name.
INSTANTIATE_TEST_SUITE_P(
    Sequences, WaitCases,
    ::testing::Values(
        WaitCase{"ScaledTime", 1, 0.05f, [](int* r) { return AwaitThenRecord(Wait(0.1f), r); }, 2},
        WaitCase{"ScaledTimeInTenths", 1, 0.1f, [](int* r) { return AwaitThenRecord(Wait(0.3f), r); }, 3},
        WaitCase{"ScaledTimeAtHalfSpeed", 0.5f, 0.05f, [](int* r) { return AwaitThenRecord(Wait(0.1f), r); }, 4},
        WaitCase{"ScaledTimeStandsStillWhenPaused", 0, 0.05f, [](int* r) { return AwaitThenRecord(Wait(0.1f), r); }, 0},
        WaitCase{"ScaledTimeIsClampedPerFrame", 1, 1.0f, [](int* r) { return AwaitThenRecord(Wait(1.0f), r); }, 3},
        WaitCase{"ZeroSecondsStillYieldsAFrame", 1, 0.05f, [](int* r) { return AwaitThenRecord(Wait(0), r); }, 1},
        WaitCase{"RealTimeIgnoresThePause", 0, 0.05f, [](int* r) { return AwaitThenRecord(WaitRealtime(0.1f), r); }, 2},
        WaitCase{"RealTimeIgnoresTheSpeed", 4, 0.05f, [](int* r) { return AwaitThenRecord(WaitRealtime(0.1f), r); }, 2},
        WaitCase{"RealTimeIsNotClamped", 1, 1.0f, [](int* r) { return AwaitThenRecord(WaitRealtime(2.0f), r); }, 2},
        WaitCase{"NextFrame", 1, 0.05f, [](int* r) { return AwaitThenRecord(NextFrame(), r); }, 1},
        WaitCase{"NextFrameWhilePaused", 0, 0.05f, [](int* r) { return AwaitThenRecord(NextFrame(), r); }, 1},
        WaitCase{"UntilACondition", 1, 0.05f,
                 [](int* r) { return AwaitThenRecord(WaitUntil([] { return Time::frameCount() >= 3; }), r); }, 3},
        WaitCase{"UntilAConditionWhilePaused", 0, 0.05f,
                 [](int* r) { return AwaitThenRecord(WaitUntil([] { return Time::frameCount() >= 3; }), r); }, 3}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

// With ticks of 0.05 the child passes NextFrame on frame 1 and its Wait(0.05f) on frame 2. The
// parent goes on within frame 2 and starts the second child there, which repeats the pattern on
// frames 3 and 4. The remaining ticks show that nothing more is traced.
TEST_F(Sequences, AwaitingASequenceRunsItToItsEndThenGoesOn) {
    host->StartSequence(Parent());
    for (int i = 0; i < 10; ++i) engine.Tick(0.05f);
    EXPECT_EQ(Trace(), (Lines{"parent begins@0", "child begins@0", "child next frame@1", "child ends@2", "parent after child@2",
                              "child begins@2", "child next frame@3", "child ends@4", "parent ends@4"}));
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

// The 200000 children all end inside StartSequence, so hand-overs that nested calls would pile up
// here. Nested(2000) tests both directions: 2001 frames are entered on frame 0, and a single tick
// ends the innermost and unwinds the rest.
TEST_F(Sequences, HandOversBetweenNestedFramesDoNotGrowTheStack) {
    int done = 0;
    host->StartSequence(ManyShortChildren(200000, &done));
    EXPECT_EQ(done, 200000);
    int deepest = -1;
    SequenceHandle h = host->StartSequence(Nested(2000, &deepest));
    EXPECT_EQ(deepest, 0);
    EXPECT_TRUE(host->IsSequenceRunning(h));
    engine.Tick(0.05f);
    EXPECT_FALSE(host->IsSequenceRunning(h));
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

// Two counters share one owner, so the test also shows that only the sequence named by the handle
// ends. Both reach 2; after the stop and a third tick the first is still 2 and the other is 3. The
// flag is checked before that tick, because the frame must be freed by the stop itself.
TEST_F(Sequences, StopByHandleDestroysTheFrameAtOnce) {
    int resumes = 0;
    Flag destroyed = NewFlag();
    SequenceHandle h = host->StartSequence(CountFrames(&resumes, destroyed));
    int otherResumes = 0;
    Flag otherDestroyed = NewFlag();
    SequenceHandle other = host->StartSequence(CountFrames(&otherResumes, otherDestroyed));
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    ASSERT_EQ(resumes, 2);

    host->StopSequence(h);
    EXPECT_TRUE(*destroyed);
    EXPECT_FALSE(host->IsSequenceRunning(h));
    host->StopSequence(h);  // stopping twice is harmless
    engine.Tick(0.02f);
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(otherResumes, 3);
    EXPECT_TRUE(host->IsSequenceRunning(other));
    EXPECT_FALSE(*otherDestroyed);
}

// The handle stands for the whole chain of awaited frames. The stop comes while the inner one is
// suspended, and both sentinels must have fired when StopSequence returns.
TEST_F(Sequences, StoppingDestroysTheNestedFramesToo) {
    Flag outer = NewFlag(), inner = NewFlag();
    SequenceHandle h = host->StartSequence(HoldsAChild(outer, inner));
    engine.Tick(0.02f);
    host->StopSequence(h);
    EXPECT_TRUE(*outer);
    EXPECT_TRUE(*inner);
}

// Both components live in the same engine, so the handle refers to a sequence that is running
// there; StopSequence must still check that the sequence belongs to the component it is called on.
TEST_F(Sequences, AHandleOfAnotherComponentIsNotStopped) {
    int resumes = 0;
    Flag destroyed = NewFlag();
    SequenceHandle h = host->StartSequence(CountFrames(&resumes, destroyed));
    auto* stranger = engine.CreateGameObject("Stranger")->AddComponent<Host>();
    stranger->StopSequence(h);
    EXPECT_TRUE(host->IsSequenceRunning(h));
    EXPECT_FALSE(*destroyed);
}

// One way of ending an owner, with the number of resumes still expected in the tick that follows
// it.
struct OwnerCase {
    const char* name;
    std::function<void(Engine&, GameObject* owner, Host* host)> act;
    int resumesInThatFrame;  // destruction waits for the end of the frame; deactivation does not
};

class OwnerCases : public Sequences, public ::testing::WithParamInterface<OwnerCase> {};

// After the first tick both counters are 1. Deactivation ends the sequences before the next
// resume, so they stay at 1; destruction takes effect at the end of the next frame, so they get
// one more and finish at 2.
TEST_P(OwnerCases, EndAllTheOwnersSequences) {
    const OwnerCase& c = GetParam();
    GameObject* parent = engine.CreateGameObject("Parent");
    // The holder hangs below a parent so that the cases acting on the parent must reach its
    // sequences through the hierarchy.
    holder->transform()->SetParent(parent->transform());
    int a = 0, b = 0;
    Flag aDestroyed = NewFlag(), bDestroyed = NewFlag();
    SequenceHandle ha = host->StartSequence(CountFrames(&a, aDestroyed));
    SequenceHandle hb = host->StartSequence(CountFrames(&b, bDestroyed));
    // Turns false once the host is destroyed. The raw pointer would dangle in the destruction
    // cases, so later checks go through this reference.
    Ref<Host> ref(host);
    engine.Tick(0.02f);

    c.act(engine, holder, host);
    engine.Tick(0.02f);
    EXPECT_TRUE(*aDestroyed);
    EXPECT_TRUE(*bDestroyed);
    EXPECT_EQ(a, 1 + c.resumesInThatFrame);
    EXPECT_EQ(b, 1 + c.resumesInThatFrame);
    if (ref) {
        EXPECT_FALSE(ref->IsSequenceRunning(ha));
        EXPECT_FALSE(ref->IsSequenceRunning(hb));
        // Coming back does not bring them back.
        parent->SetActive(true);
        // Both objects are switched on because the cases differ in which of the two they switched
        // off.
        holder->SetActive(true);
    }
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
    EXPECT_EQ(a, 1 + c.resumesInThatFrame);
    EXPECT_EQ(engine.sequences().Count(), 0u);
    EXPECT_TRUE(Errors().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Sequences, OwnerCases,
    ::testing::Values(OwnerCase{"OwnerDeactivated", [](Engine&, GameObject* g, Host*) { g->SetActive(false); }, 0},
                      OwnerCase{"ParentDeactivated",
                                [](Engine&, GameObject* g, Host*) { g->transform()->parent()->gameObject()->SetActive(false); }, 0},
                      OwnerCase{"OwnerDestroyed", [](Engine& e, GameObject* g, Host*) { e.Destroy(g); }, 1},
                      OwnerCase{"ParentDestroyed",
                                [](Engine& e, GameObject* g, Host*) { e.Destroy(g->transform()->parent()->gameObject()); }, 1},
                      OwnerCase{"ComponentDestroyed", [](Engine& e, GameObject*, Host* h) { e.Destroy(h); }, 1}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.name); });

// Unlike switching the object off, disabling the component does not touch its sequences: the
// counter still reaches 2 after two ticks.
TEST_F(Sequences, DisablingTheComponentLeavesItsSequencesRunning) {
    int resumes = 0;
    Flag destroyed = NewFlag();
    SequenceHandle h = host->StartSequence(CountFrames(&resumes, destroyed));
    host->SetEnabled(false);
    engine.Tick(0.02f);
    engine.Tick(0.02f);
    EXPECT_EQ(resumes, 2);
    EXPECT_TRUE(host->IsSequenceRunning(h));
}

// No tick is needed before the first checks: the body runs inside StartSequence, switches its
// owner off, traces both lines and is destroyed on reaching its co_await. Switching the object on
// again must not revive it.
TEST_F(Sequences, ASequenceThatSwitchesItsObjectOffRunsToItsNextWaitThenEnds) {
    Flag destroyed = NewFlag();
    SequenceHandle h = host->StartSequence(SwitchesItselfOff(holder, destroyed));
    EXPECT_EQ(Trace(), (Lines{"before", "after"}));
    EXPECT_TRUE(*destroyed);
    EXPECT_FALSE(host->IsSequenceRunning(h));
    holder->SetActive(true);
    engine.Tick(0.02f);
    EXPECT_EQ(Trace(), (Lines{"before", "after"}));
}

// Here the stop comes from a resume inside a tick, not from StartSequence. The frame must be gone
// by the end of that tick, and a further tick must trace nothing.
TEST_F(Sequences, ASequenceThatStopsItsOwnersSequencesEndsAtItsNextWait) {
    Flag destroyed = NewFlag();
    SequenceHandle h = host->StartSequence(StopsItselfLater(host, destroyed));
    engine.Tick(0.02f);
    EXPECT_EQ(Trace(), (Lines{"stopping", "still here"}));
    EXPECT_TRUE(*destroyed);
    EXPECT_FALSE(host->IsSequenceRunning(h));
    engine.Tick(0.02f);
    EXPECT_EQ(Trace(), (Lines{"stopping", "still here"}));
}

// The scene is replaced during the first tick, so from then on holder and host point to destroyed
// objects and only ref may be asked about them. The second tick would expose a scheduler that
// still resumed the old frame.
TEST_F(Sequences, ASceneChangeFromInsideASequenceEndsItSafely) {
    Ref<Host> ref(host);
    host->StartSequence(ChangesTheScene(&engine));
    engine.Tick(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(engine.activeScene().name(), "Next");
    engine.Tick(0.02f);
    EXPECT_TRUE(Trace().empty());
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

// The child's exception is rethrown at the parent's co_await, is not caught there and ends the
// whole chain. It must give exactly one error, not one per level, and that error must hold both
// the exception's text and the owner's name.
TEST_F(Sequences, AnExceptionInANestedSequenceIsLoggedAndEndsTheSequence) {
    Flag childDestroyed = NewFlag();
    bool continued = false;
    int resumes = 0;
    Flag counterDestroyed = NewFlag();
    SequenceHandle h = host->StartSequence(AwaitsAThrower(childDestroyed, &continued));
    host->StartSequence(CountFrames(&resumes, counterDestroyed));
    engine.Tick(0.02f);

    // Kept in a local because two checks search the same line, while the later call to Errors() is
    // expected to come back empty.
    Lines errors = Errors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom in the child"), std::string::npos);
    EXPECT_NE(errors[0].find("Holder"), std::string::npos);
    EXPECT_FALSE(continued);
    EXPECT_TRUE(*childDestroyed);
    EXPECT_FALSE(host->IsSequenceRunning(h));
    engine.Tick(0.02f);
    EXPECT_EQ(resumes, 2);  // the others go on
    EXPECT_TRUE(Errors().empty());
}

// The first tick throws in the child, frees the child's frame and runs the handler; the parent
// then waits again, so its trace line comes with the second tick. A caught exception must leave no
// error in the log.
TEST_F(Sequences, AnExceptionCaughtByTheAwaitingSequenceLetsItGoOn) {
    Flag childDestroyed = NewFlag();
    bool caught = false;
    host->StartSequence(CatchesAThrower(childDestroyed, &caught));
    engine.Tick(0.02f);
    EXPECT_TRUE(caught);
    EXPECT_TRUE(*childDestroyed);
    engine.Tick(0.02f);
    EXPECT_EQ(Trace(), (Lines{"after the catch"}));
    EXPECT_TRUE(Errors().empty());
}

// StartSequence runs the body, yet its caller must not see the exception: it is logged, and the
// returned handle names nothing that runs.
TEST_F(Sequences, AnExceptionBeforeTheFirstWaitIsLoggedInsideStart) {
    SequenceHandle h = host->StartSequence(ThrowsAtOnce());
    EXPECT_FALSE(host->IsSequenceRunning(h));
    EXPECT_TRUE(AnyContains(Errors(), "bad start"));
}

// The exception comes from the condition, not from a coroutine body, but it ends the sequence in
// the same way and leaves a log line.
TEST_F(Sequences, AThrowingConditionIsLoggedAndEndsTheWait) {
    int resumedOn = 0;
    SequenceHandle h = host->StartSequence(
        AwaitThenRecord(WaitUntil([]() -> bool { throw std::runtime_error("condition failed"); }), &resumedOn));
    engine.Tick(0.02f);
    EXPECT_FALSE(host->IsSequenceRunning(h));
    EXPECT_EQ(resumedOn, 0);
    EXPECT_TRUE(AnyContains(Errors(), "condition failed"));
}

// On frame 2 the condition switches the owner off and then returns true. The stop wins over the
// fulfilled condition, so the body does not resume.
TEST_F(Sequences, AConditionThatSwitchesItsOwnerOffEndsTheWait) {
    int resumedOn = 0;
    GameObject* self = holder;
    SequenceHandle h = host->StartSequence(AwaitThenRecord(WaitUntil([self] {
                                                               if (Time::frameCount() < 2) return false;
                                                               self->SetActive(false);
                                                               // Reads the captured pointer after SetActive has
                                                               // stopped the sequence that is waiting on this
                                                               // lambda, so the lambda must stay alive until it
                                                               // returns.
                                                               return !self->activeSelf();
                                                           }),
                                                           &resumedOn));
    for (int i = 0; i < 3; ++i) engine.Tick(0.02f);
    EXPECT_EQ(resumedOn, 0);
    EXPECT_FALSE(host->IsSequenceRunning(h));
    EXPECT_FALSE(holder->activeSelf());
    EXPECT_EQ(engine.sequences().Count(), 0u);
}

// The refusal shows in three ways: an empty handle, an error naming the object, and a body that
// has still recorded nothing after a tick.
TEST_F(Sequences, AnInactiveObjectCannotStartOne) {
    holder->SetActive(false);
    int resumedOn = 0;
    SequenceHandle h = host->StartSequence(AwaitThenRecord(NextFrame(), &resumedOn));
    EXPECT_FALSE(h);
    EXPECT_TRUE(AnyContains(Errors(), "Holder"));
    engine.Tick(0.02f);
    EXPECT_EQ(resumedOn, 0);
}

// Making a second engine changes which one is current, but StartSequence must use the engine its
// component belongs to. The second is destroyed before the tick to show that the sequence does not
// depend on it.
TEST_F(Sequences, AComponentsSequencesRunOnItsOwnEngine) {
    auto other = std::make_unique<Engine>();  // now the current engine
    int resumes = 0;
    Flag destroyed = NewFlag();
    host->StartSequence(CountFrames(&resumes, destroyed));
    EXPECT_EQ(engine.sequences().Count(), 1u);
    EXPECT_EQ(other->sequences().Count(), 0u);
    other.reset();
    engine.Tick(0.02f);
    EXPECT_EQ(resumes, 1);
    engine.Destroy(holder);
    engine.Tick(0.02f);
    EXPECT_TRUE(*destroyed);
}

}  // namespace

namespace {

// A shared object held by a sequence's local and by the condition it waits on, as a loading screen
// holds its background load. The condition is named before the co_await: g++ 12 does not destroy
// a capturing lambda written inside a co_await expression (scripts/lint refuses that form).
Sequence HoldAndWait(std::weak_ptr<bool>* seen, int* resumedOn) {
    // The weak pointer lets the test watch this object's lifetime without extending it.
    auto go = std::make_shared<bool>(false);
    *seen = go;
    std::function<bool()> until = [go] { return *go; };
    co_await WaitUntil(until);
    *resumedOn = static_cast<int>(Time::frameCount());
}

}  // namespace

// For five ticks the condition is false and the object must survive. The pointer from lock() lasts
// for one statement only, so it does not keep the object alive. The next tick ends the wait, and
// with the frame gone the last owners must be gone too.
TEST_F(Sequences, ALocalSharedWithItsConditionLivesUntilTheSequenceEnds) {
    std::weak_ptr<bool> seen;
    int resumedOn = 0;
    host->StartSequence(HoldAndWait(&seen, &resumedOn));
    for (int i = 0; i < 5; ++i) {
        engine.Tick(0.02f);
        ASSERT_FALSE(seen.expired()) << "frame " << i;
    }
    *seen.lock() = true;
    engine.Tick(0.02f);
    EXPECT_GT(resumedOn, 0);
    EXPECT_TRUE(seen.expired()) << "the frame and the condition let go once the sequence ended";
}
