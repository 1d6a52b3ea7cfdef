// Lifetime of objects and components: creation callbacks, activation, destruction at the end of the
// frame, weak handles, exceptions inside callbacks, and copies made by Instantiate.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/platform/core/CoreTestSupport.h"

using namespace platform;
using coretest::Note;
using coretest::Trace;
using Lines = std::vector<std::string>;

namespace {

// Records every step it receives as "<object>.<Step>".
class LifeProbe : public Component {
public:
    // Notes go to one trace shared by all probes and carry the object's name. Two probes on the
    // same object therefore write identical lines.
    void Awake() override { Note(name() + ".Awake"); }
    void OnEnable() override { Note(name() + ".OnEnable"); }
    void Start() override { Note(name() + ".Start"); }
    void Update() override { Note(name() + ".Update"); }
    void LateUpdate() override { Note(name() + ".LateUpdate"); }
    void OnDisable() override { Note(name() + ".OnDisable"); }
    void OnDestroy() override { Note(name() + ".OnDestroy"); }
};

// Its steps are private, as game code often writes them; the engine must still call them.
class PrivateSteps : public Component {
public:
    int updates = 0;

private:
    // C++ checks access against the type a call is made through, so a call through the base class
    // still reaches a private override.
    void Update() override { ++updates; }
};

// Adds a LifeProbe to its own object from inside Awake.
class AddsInAwake : public Component {
public:
    // The two notes bracket the nested AddComponent. They show that the new probe gets its Awake
    // and OnEnable inside that call, before this component's own OnEnable.
    void Awake() override {
        Note("Adder.Awake begins");
        gameObject()->AddComponent<LifeProbe>();
        Note("Adder.Awake ends");
    }
    void OnEnable() override { Note("Adder.OnEnable"); }
};

// Frame steps without a Start of its own.
class NoStartProbe : public Component {
public:
    // The extra "NoStart" tells these lines apart from those of a LifeProbe on the same object.
    void Update() override { Note(name() + ".NoStart.Update"); }
    void FixedUpdate() override { Note(name() + ".NoStart.FixedUpdate"); }
    void LateUpdate() override { Note(name() + ".NoStart.LateUpdate"); }
};

// Switches other objects on from its Start.
class WakesInStart : public Component {
public:
    // Borrowed pointers: the engine owns the objects, and they must still exist when Start runs.
    std::vector<GameObject*> others;
    void Start() override {
        Note(name() + ".Start");
        for (GameObject* g : others) g->SetActive(true);
    }
};

// Creates a new object with probes from its first Update.
class SpawnsInUpdate : public Component {
public:
    void Update() override {
        // Without this guard each frame would add another object and the trace would keep growing.
        if (done) return;
        done = true;
        GameObject* g = NewGameObject("Spawned");
        g->AddComponent<LifeProbe>();
        g->AddComponent<NoStartProbe>();
    }
    bool done = false;
};

// Destroys its target from Update (once).
class Killer : public Component {
public:
    // A weak handle turns false once its target is gone, which is what limits the kill to once. An
    // unset target is skipped too, so a test can add the Killer first and arm it later.
    Ref<GameObject> target;
    void Update() override {
        if (target) Destroy(target.get());
    }
};

// Its Update throws whatever it is told to.
class Thrower : public Component {
public:
    // Must be set before the first tick, because calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> act;
    void Update() override { act(); }
};

// A component with template fields of every kind that copies must carry.
class CopyProbe : public Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    // Three kinds of reference, to an object, a transform and a component, since a copy has to
    // redirect each of them when its target lies inside the copied tree.
    Ref<GameObject> partner;
    Ref<Transform> aim;
    Ref<CopyProbe> peer;
    std::vector<Ref<GameObject>> group;
    int unlisted = 0;  // not a registered field: a copy starts from the default
    void Awake() override { Note(name() + ".Awake"); }
    void OnEnable() override { Note(name() + ".OnEnable"); }
};

// Not registered at all: copies leave it out.
class Unregistered : public Component {};

// Copies carry just the fields listed here. A member left out causes no error; it starts from its
// default in the copy, as unlisted shows.
STACKFRONT_REGISTER_COMPONENT(CopyProbe, Component) {
    type.Field("count", &CopyProbe::count)
        .Field("speed", &CopyProbe::speed)
        .Field("flag", &CopyProbe::flag)
        .Field("label", &CopyProbe::label)
        .Field("partner", &CopyProbe::partner)
        .Field("aim", &CopyProbe::aim)
        .Field("peer", &CopyProbe::peer)
        .Field("group", &CopyProbe::group);
}

// A derived type adds its own field on top of the base's.
class CopyProbeChild : public CopyProbe {
public:
    int extra = 0;
};
// Naming CopyProbe as the base is what lets a lookup on the child find "count" and a copy carry
// the inherited fields. Only the added field is listed.
STACKFRONT_REGISTER_COMPONENT(CopyProbeChild, CopyProbe) { type.Field("extra", &CopyProbeChild::extra); }

constexpr float kFrame = 1.0f / 60.0f;

class Lifetime : public coretest::EngineTest {
protected:
    // The trace outlives a single test, so it is emptied here; otherwise notes from an earlier
    // test would show up in the first comparison.
    void SetUp() override {
        EngineTest::SetUp();
        Trace().clear();
    }
    // Returns the notes since the last call and empties the trace, so each check covers one
    // stretch of the test. Some tests call it just to throw away the notes of their set-up.
    Lines TakeTrace() {
        Lines out = Trace();
        Trace().clear();
        return out;
    }
};

// ---- creation and activation ---------------------------------------------------------------------

TEST_F(Lifetime, AwakeAndOnEnableAtOnceStartBeforeTheFirstUpdateOnTheNextTick) {
    GameObject* a = engine.CreateGameObject("A");
    a->AddComponent<LifeProbe>();
    EXPECT_EQ(TakeTrace(), (Lines{"A.Awake", "A.OnEnable"}));

    engine.Tick(kFrame);
    // Start waits for the first tick and comes once. The second tick below has the frame steps
    // alone.
    EXPECT_EQ(TakeTrace(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
    engine.Tick(kFrame);
    EXPECT_EQ(TakeTrace(), (Lines{"A.Update", "A.LateUpdate"}));
}

// A script run against a fresh engine and the whole trace it must leave. The scripts add their own
// marker notes, which show which call caused which callbacks.
struct ActivationCase {
    const char* name;
    std::function<void(Engine&)> run;
    Lines expected;
};

class ActivationCases : public Lifetime, public ::testing::WithParamInterface<ActivationCase> {};

TEST_P(ActivationCases, DeliverTheExpectedCallbacks) {
    GetParam().run(engine);
    EXPECT_EQ(TakeTrace(), GetParam().expected);
}

// The last argument makes each case's name part of the test's name, so names must be unique and
// made of characters that googletest accepts, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Lifetime, ActivationCases,
    ::testing::Values(
        ActivationCase{"InactiveObjectWaitsAndAwakesOnlyOnce",
                       [](Engine& e) {
                           GameObject* a = e.CreateGameObject("A");
                           a->SetActive(false);
                           // Added while the object is off, the probe gets nothing yet. The first
                           // activation brings Awake and OnEnable, the second only OnEnable.
                           a->AddComponent<LifeProbe>();
                           Note("added");
                           a->SetActive(true);
                           a->SetActive(false);
                           a->SetActive(true);
                       },
                       {"added", "A.Awake", "A.OnEnable", "A.OnDisable", "A.OnEnable"}},
        ActivationCase{"ParentDeactivationReachesChildren",
                       [](Engine& e) {
                           GameObject* p = e.CreateGameObject("P");
                           GameObject* c = e.CreateGameObject("C", p->transform());
                           p->AddComponent<LifeProbe>();
                           c->AddComponent<LifeProbe>();
                           Note("built");
                           p->SetActive(false);
                           c->SetActive(false);  // already inactive in the hierarchy: nothing
                           Note("child off");
                           p->SetActive(true);  // the child stays off
                           // The parent is active again by now, so this switch alone enables the
                           // child. Neither object wakes a second time.
                           c->SetActive(true);
                       },
                       {"P.Awake", "P.OnEnable", "C.Awake", "C.OnEnable", "built", "P.OnDisable", "C.OnDisable",
                        "child off", "P.OnEnable", "C.OnEnable"}},
        ActivationCase{"ChildOfInactiveParentAwakesWithTheParent",
                       [](Engine& e) {
                           GameObject* p = e.CreateGameObject("P");
                           p->SetActive(false);
                           GameObject* c = e.CreateGameObject("C", p->transform());
                           c->AddComponent<LifeProbe>();
                           Note("built");
                           // The child itself was never switched off; it was held back by its
                           // parent and needs no call of its own.
                           p->SetActive(true);
                       },
                       {"built", "C.Awake", "C.OnEnable"}},
        ActivationCase{"DisabledComponentAwakesButIsNotEnabled",
                       [](Engine& e) {
                           GameObject* a = e.CreateGameObject("A");
                           a->SetActive(false);
                           auto* probe = a->AddComponent<LifeProbe>();
                           // Awake depends on the object being active, OnEnable on the component
                           // being enabled as well. So activation gives Awake alone, and OnEnable
                           // follows at SetEnabled(true).
                           probe->SetEnabled(false);
                           a->SetActive(true);
                           Note("active");
                           probe->SetEnabled(true);
                           probe->SetEnabled(false);
                       },
                       {"A.Awake", "active", "A.OnEnable", "A.OnDisable"}},
        ActivationCase{"EnablingOnAnInactiveObjectSaysNothing",
                       [](Engine& e) {
                           GameObject* a = e.CreateGameObject("A");
                           auto* probe = a->AddComponent<LifeProbe>();
                           a->SetActive(false);
                           Note("off");
                           // With the object off, these two calls change the flag but not whether
                           // the component is in effect, so no callback is due.
                           probe->SetEnabled(false);
                           probe->SetEnabled(true);
                       },
                       {"A.Awake", "A.OnEnable", "A.OnDisable", "off"}},
        ActivationCase{"NeverActiveObjectIsDestroyedSilently",
                       [](Engine& e) {
                           GameObject* a = e.CreateGameObject("A");
                           a->SetActive(false);
                           a->AddComponent<LifeProbe>();
                           // A component that never had Awake gets neither OnDisable nor
                           // OnDestroy, hence the empty list.
                           e.Destroy(a);
                           e.Tick(kFrame);
                       },
                       {}},
        ActivationCase{"ComponentAddedLaterGetsOnlyItsOwnCallbacks",
                       [](Engine& e) {
                           GameObject* a = e.CreateGameObject("A");
                           a->AddComponent<LifeProbe>();
                           Note("second");
                           // Both probes write the same lines, so the marker is needed to show
                           // that the first one gets nothing more.
                           a->AddComponent<LifeProbe>();
                       },
                       {"A.Awake", "A.OnEnable", "second", "A.Awake", "A.OnEnable"}}),
    [](const ::testing::TestParamInfo<ActivationCase>& info) { return std::string(info.param.name); });

TEST_F(Lifetime, ComponentAddedInAwakeIsBroughtUpWithoutHurryingItsAdder) {
    GameObject* a = engine.CreateGameObject("A");
    a->AddComponent<AddsInAwake>();
    EXPECT_EQ(TakeTrace(), (Lines{"Adder.Awake begins", "A.Awake", "A.OnEnable", "Adder.Awake ends", "Adder.OnEnable"}));
}

TEST_F(Lifetime, ObjectCreatedDuringUpdateStartsOnTheNextTick) {
    engine.CreateGameObject("Spawner")->AddComponent<SpawnsInUpdate>();
    engine.Tick(0.02f);
    // Brought up at once, but no frame step yet, with or without a Start of its own: that frame's
    // steps were already under way.
    EXPECT_EQ(TakeTrace(), (Lines{"Spawned.Awake", "Spawned.OnEnable"}));
    engine.Tick(0.02f);
    // Steps run phase by phase over all components, not component by component: both Updates come
    // before the fixed step, and both LateUpdates after it.
    EXPECT_EQ(TakeTrace(), (Lines{"Spawned.Start", "Spawned.Update", "Spawned.NoStart.Update", "Spawned.NoStart.FixedUpdate",
                                  "Spawned.LateUpdate", "Spawned.NoStart.LateUpdate"}));
}

// Starts come in the order the components registered, whatever order they woke or were enabled
// in; one woken by a Start further along the list starts in the same frame, one behind it in the
// next.
TEST_F(Lifetime, StartsRunInRegistrationOrderWhateverTheOrderTheyWoke) {
    // The objects are off while their components are added, which fixes the registration order as
    // A to E. The order of waking is then chosen separately: D, B, C.
    std::vector<GameObject*> objects;
    for (const char* n : {"A", "B", "C", "D", "E"}) {
        objects.push_back(engine.CreateGameObject(n));
        objects.back()->SetActive(false);
    }
    GameObject *a = objects[0], *b = objects[1], *c = objects[2], *d = objects[3], *e = objects[4];
    a->AddComponent<LifeProbe>();
    // A stands before B in the list and E after it, so one Start wakes a component on each side of
    // itself.
    b->AddComponent<WakesInStart>()->others = {a, e};
    LifeProbe* onC = c->AddComponent<LifeProbe>();
    d->AddComponent<LifeProbe>();
    e->AddComponent<LifeProbe>();
    d->SetActive(true);
    b->SetActive(true);
    c->SetActive(true);
    // C has had Awake and OnEnable but not yet Start. Disabled before the tick, it must be passed
    // over without losing its claim to a Start later.
    onC->SetEnabled(false);
    TakeTrace();

    engine.Tick(kFrame);
    // B starts before D although D woke first. E is still ahead in the list and starts in this
    // frame; A is already behind, so it gets neither Start nor Update until the next one.
    EXPECT_EQ(TakeTrace(), (Lines{"B.Start", "A.Awake", "A.OnEnable", "E.Awake", "E.OnEnable", "D.Start", "E.Start", "D.Update",
                                  "E.Update", "D.LateUpdate", "E.LateUpdate"}));
    onC->SetEnabled(true);
    EXPECT_EQ(TakeTrace(), (Lines{"C.OnEnable"}));
    engine.Tick(kFrame);
    // A and C make up their Starts before any Update of this frame, again in registration order.
    EXPECT_EQ(TakeTrace(), (Lines{"A.Start", "C.Start", "A.Update", "C.Update", "D.Update", "E.Update", "A.LateUpdate",
                                  "C.LateUpdate", "D.LateUpdate", "E.LateUpdate"}));
}

TEST_F(Lifetime, StepsAreFoundEvenWhenPrivateOrAttachedAsAPlainComponent) {
    GameObject* a = engine.CreateGameObject("A");
    auto* priv = a->AddComponent<PrivateSteps>();
    // Built outside the object and handed over as an owning pointer, in contrast to AddComponent,
    // which is told the concrete type. The steps must be found either way.
    auto attached = std::make_unique<LifeProbe>();
    a->AttachComponent(std::move(attached));
    TakeTrace();
    engine.Tick(kFrame);
    EXPECT_EQ(priv->updates, 1);
    EXPECT_EQ(TakeTrace(), (Lines{"A.Start", "A.Update", "A.LateUpdate"}));
}

TEST_F(Lifetime, AnObjectHasExactlyOneTransform) {
    GameObject* a = engine.CreateGameObject("A");
    // An object is created with its transform, so a second one is turned down: the result is null,
    // the count stays at one and the log says why.
    EXPECT_EQ(a->AttachComponent(std::make_unique<Transform>()), nullptr);
    EXPECT_EQ(a->GetComponents<Transform>().size(), 1u);
    EXPECT_TRUE(AnyContains(Errors(), "exactly one transform"));
}

// ---- destruction ---------------------------------------------------------------------------------

TEST_F(Lifetime, DestroyTakesEffectAtTheEndOfTheFrame) {
    GameObject* victim = engine.CreateGameObject("V");
    GameObject* child = engine.CreateGameObject("W", victim->transform());
    victim->AddComponent<LifeProbe>();
    child->AddComponent<LifeProbe>();
    // Handles are taken while the targets live, to watch them turn empty. Raw pointers could not
    // be tested after the objects are gone.
    Ref<GameObject> victimRef(victim), childRef(child);
    Ref<LifeProbe> probeRef(victim->GetComponent<LifeProbe>());
    auto* killer = engine.CreateGameObject("K")->AddComponent<Killer>();
    // One tick with the Killer unarmed gets all Starts out of the way, so the trace of the next
    // tick holds just the frame of the destruction.
    engine.Tick(kFrame);
    TakeTrace();
    killer->target = victimRef;

    engine.Tick(kFrame);
    // Still updated and late-updated in the frame it was destroyed; the whole tree is disabled,
    // then destroyed, after LateUpdate.
    EXPECT_EQ(TakeTrace(), (Lines{"V.Update", "W.Update", "V.LateUpdate", "W.LateUpdate", "V.OnDisable", "W.OnDisable",
                                  "V.OnDestroy", "W.OnDestroy"}));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(probeRef == nullptr);
    // The Killer's object is the one root left; the child went with its parent.
    EXPECT_EQ(engine.activeScene().roots().size(), 1u);
    // Using a handle whose target is gone throws instead of reaching freed memory, whether through
    // a call, a read or a plain dereference.
    EXPECT_THROW(victimRef->SetActive(true), MissingReference);
    EXPECT_THROW((void)probeRef->enabled(), MissingReference);
    EXPECT_THROW((void)*childRef, MissingReference);
    // The throw goes straight to the caller here, so nothing is logged. An exception that leaves a
    // component's callback is logged by the engine instead.
    EXPECT_TRUE(Errors().empty());
}

TEST_F(Lifetime, DestroyingAComponentLeavesItsObject) {
    GameObject* a = engine.CreateGameObject("A");
    auto* probe = a->AddComponent<LifeProbe>();
    Ref<LifeProbe> ref(probe);
    // Requested before the first tick, yet the probe still gets its Start, Update and LateUpdate.
    // OnDisable and OnDestroy come once, at the end of that frame.
    engine.Destroy(probe);
    engine.Destroy(probe);  // twice is once
    EXPECT_TRUE(ref);       // until the end of the frame
    engine.Tick(kFrame);
    EXPECT_EQ(TakeTrace(), (Lines{"A.Awake", "A.OnEnable", "A.Start", "A.Update", "A.LateUpdate", "A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(a->GetComponent<LifeProbe>(), nullptr);
    EXPECT_EQ(engine.Find("A"), a);
}

TEST_F(Lifetime, DelayedDestroyWaitsForGameTime) {
    GameObject* a = engine.CreateGameObject("A");
    Ref<GameObject> ref(a);
    // 0.05f doubled is exactly 0.1f, so the second tick reaches the delay with no rounding gap,
    // and reaching it is enough.
    engine.Destroy(a, 0.1f);
    engine.Tick(0.05f);
    EXPECT_TRUE(ref);
    engine.Tick(0.05f);
    EXPECT_FALSE(ref);
}

TEST_F(Lifetime, DestroyingATemplateOrATransformIsRefusedWithALogLine) {
    // Lives on the stack and was never given to the engine, so the engine must not try to destroy
    // it.
    GameObject dormant("Dormant");
    engine.Destroy(&dormant);
    GameObject* a = engine.CreateGameObject("A");
    // Removing the transform alone would break the rule of exactly one per object. The request is
    // refused and the object stays.
    engine.Destroy(a->transform());
    engine.Tick(kFrame);
    Lines errors = Errors();
    EXPECT_TRUE(AnyContains(errors, "Dormant"));
    EXPECT_TRUE(AnyContains(errors, "transform"));
    EXPECT_EQ(engine.Find("A"), a);
}

TEST_F(Lifetime, EngineShutdownDestroysEverythingWithCallbacks) {
    {
        Engine local;
        local.CreateGameObject("S")->AddComponent<LifeProbe>();
        // Drops the notes of waking up. The engine is destroyed at the closing brace, and what
        // follows in the trace comes from its shutdown.
        TakeTrace();
    }
    EXPECT_EQ(TakeTrace(), (Lines{"S.OnDisable", "S.OnDestroy"}));
    // While it lived, the local engine was the current one; its end hands that role back to the
    // fixture's engine.
    EXPECT_EQ(Engine::CurrentOrNull(), &engine);
}

// ---- handles -------------------------------------------------------------------------------------

TEST_F(Lifetime, HandlesConvertCompareAndEmpty) {
    GameObject* a = engine.CreateGameObject("A");
    auto* probe = a->AddComponent<LifeProbe>();
    Ref<LifeProbe> typed(probe);
    // Conversion to a base type is implicit, while the way back needs As, which gives an empty
    // handle if the object is of another type.
    Ref<Component> base = typed;
    EXPECT_TRUE(base == typed);
    EXPECT_TRUE(base.As<LifeProbe>() == typed);
    EXPECT_FALSE(base.As<Killer>());
    EXPECT_TRUE(Ref<LifeProbe>() == nullptr);
    // A handle that was never set throws the same exception as one whose target was destroyed.
    EXPECT_THROW((void)Ref<GameObject>()->name, MissingReference);

    Ref<LifeProbe> copy = typed;
    // Empties this one handle. The component and the other handles to it are untouched.
    copy.Reset();
    EXPECT_FALSE(copy);
    EXPECT_TRUE(typed);
}

// ---- exceptions ----------------------------------------------------------------------------------

TEST_F(Lifetime, AnExceptionInOneUpdateIsLoggedWhileTheOthersRun) {
    auto* bad = engine.CreateGameObject("Bad")->AddComponent<Thrower>();
    bad->act = [] { throw std::runtime_error("broken unit data"); };
    auto* missing = engine.CreateGameObject("Missing")->AddComponent<Thrower>();
    // Stands for game code that uses an unset reference: the MissingReference it throws must be
    // caught by the engine like any other exception.
    missing->act = [] {
        Ref<GameObject> gone;
        gone->SetActive(false);
    };
    // Created after the two throwers, so its Update comes behind theirs and would be lost if an
    // exception ended the loop.
    engine.CreateGameObject("Good")->AddComponent<LifeProbe>();
    TakeTrace();

    engine.Tick(kFrame);
    EXPECT_EQ(TakeTrace(), (Lines{"Good.Start", "Good.Update", "Good.LateUpdate"}));
    Lines errors = Errors();
    ASSERT_EQ(errors.size(), 2u);
    // The log line has to name the step, the object and the exception's own text, so that the
    // source of a failure can be found.
    EXPECT_NE(errors[0].find("Update"), std::string::npos);
    EXPECT_NE(errors[0].find("Bad"), std::string::npos);
    EXPECT_NE(errors[0].find("broken unit data"), std::string::npos);
    EXPECT_NE(errors[1].find("Missing"), std::string::npos);

    // The thrower keeps being called on later frames, as any component.
    engine.Tick(kFrame);
    // Errors() hands out the lines since its last call, so these two are new ones from the second
    // tick.
    EXPECT_EQ(Errors().size(), 2u);
}

// ---- engines -------------------------------------------------------------------------------------

TEST_F(Lifetime, TheNewestLiveEngineIsCurrentWhateverTheOrderOfShutdown) {
    auto first = std::make_unique<Engine>();
    auto second = std::make_unique<Engine>();
    EXPECT_EQ(Engine::CurrentOrNull(), second.get());
    // Ending the older engine must not disturb the newer one. When that goes too, the fixture's
    // engine, the last one alive, becomes current.
    first.reset();
    EXPECT_EQ(Engine::CurrentOrNull(), second.get());
    second.reset();
    EXPECT_EQ(Engine::CurrentOrNull(), &engine);
}

// ---- copies --------------------------------------------------------------------------------------

class Copies : public Lifetime {
protected:
    // Unit ─ Body ─ Gun (inactive), with references inside the tree and one to Outside.
    void SetUp() override {
        Lifetime::SetUp();
        outside = engine.CreateGameObject("Outside");
        unit = engine.CreateGameObject("Unit");
        body = engine.CreateGameObject("Body", unit->transform());
        gun = engine.CreateGameObject("Gun", body->transform());
        // Switched off before its components are added, so the probe on it has not had Awake when
        // the tree is copied.
        gun->SetActive(false);
        unit->transform()->SetLocalPosition({1, 2, 3});
        body->transform()->SetLocalPosition({0, 1, 0});
        body->transform()->SetLocalEulerAngles({0, 90, 0});
        gun->transform()->SetLocalScale({2, 2, 2});
        gun->layer = 5;
        gun->tag = "Weapon";

        auto* u = unit->AddComponent<CopyProbe>();
        auto* b = body->AddComponent<CopyProbe>();
        // The probe is held back twice, by its inactive object and by its own flag, and a copy
        // must keep both states apart.
        gun->AddComponent<CopyProbe>()->SetEnabled(false);
        gun->AddComponent<Unregistered>();
        u->count = 7;
        u->speed = 2.5f;
        u->flag = true;
        u->label = "leader";
        // From here the references cover both cases: targets inside the tree, which a copy must
        // redirect to its own parts, and Outside, which it must leave alone. The group mixes the
        // two in one list.
        u->partner = body;
        u->aim = outside->transform();
        u->peer = b;
        u->group = {Ref<GameObject>(body), Ref<GameObject>(gun), Ref<GameObject>(outside)};
        u->unlisted = 42;
        // Closes a circle between the two probes. A copy cannot set its references while it walks
        // down the tree once, since one of the two targets does not exist yet.
        b->peer = u;
        TakeTrace();
        Errors();
    }
    GameObject *outside = nullptr, *unit = nullptr, *body = nullptr, *gun = nullptr;
};

// The copy tests below depend on these registrations. If one were absent, its fields would be left
// out of copies, and this test points at the cause directly.
TEST_F(Copies, TheTestTypesAreRegisteredInThisProgram) {
    const ComponentType* t = ComponentRegistry::Instance().Find("CopyProbe");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->type, std::type_index(typeid(CopyProbe)));
    EXPECT_NE(t->FindField("group"), nullptr);
    const ComponentType* child = ComponentRegistry::Instance().Find("CopyProbeChild");
    ASSERT_NE(child, nullptr);
    // The base is the registry's own entry for CopyProbe, not a second description of it.
    EXPECT_EQ(child->base(), t);
    EXPECT_NE(child->FindField("count"), nullptr);  // through the base
    EXPECT_EQ(ComponentRegistry::Instance().Find(std::type_index(typeid(Unregistered))), nullptr);
}

TEST_F(Copies, InstantiateCopiesRegisteredFieldsAndRemapsReferencesIntoTheCopy) {
    GameObject* copy = engine.Instantiate(*unit);
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy, unit);
    EXPECT_EQ(copy->name, "Unit");
    ASSERT_EQ(copy->children().size(), 1u);
    // Borrowed pointers; each parent owns its children.
    GameObject* copyBody = copy->children()[0].get();
    ASSERT_EQ(copyBody->children().size(), 1u);
    GameObject* copyGun = copyBody->children()[0].get();

    auto* u = copy->GetComponent<CopyProbe>();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->count, 7);
    EXPECT_FLOAT_EQ(u->speed, 2.5f);
    EXPECT_TRUE(u->flag);
    EXPECT_EQ(u->label, "leader");
    // The original holds 42, so the zero shows that the copy was built anew and filled field by
    // field.
    EXPECT_EQ(u->unlisted, 0);
    EXPECT_TRUE(u->partner == copyBody);
    EXPECT_TRUE(u->aim == outside->transform());  // outside the copied tree: unchanged
    EXPECT_TRUE(u->peer == copyBody->GetComponent<CopyProbe>());
    ASSERT_EQ(u->group.size(), 3u);
    EXPECT_TRUE(u->group[0] == copyBody);
    EXPECT_TRUE(u->group[1] == copyGun);
    EXPECT_TRUE(u->group[2] == outside);
    // The circle is closed inside the copy: the body's probe points back at the new unit, not at
    // the original.
    EXPECT_TRUE(copyBody->GetComponent<CopyProbe>()->peer == u);

    // Pose, flags and enabled state come along; the unregistered component does not.
    EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(copyBody->transform()->localRotation() == Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(copyGun->transform()->localScale(), (Vector3{2, 2, 2}));
    EXPECT_FALSE(copyGun->activeSelf());
    EXPECT_EQ(copyGun->layer, 5);
    EXPECT_EQ(copyGun->tag, "Weapon");
    EXPECT_FALSE(copyGun->GetComponent<CopyProbe>()->enabled());
    EXPECT_EQ(copyGun->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(AnyContains(Errors(), "not registered"));

    // The copy's active objects were brought up at once; the inactive Gun waits.
    EXPECT_EQ(TakeTrace(), (Lines{"Unit.Awake", "Unit.OnEnable", "Body.Awake", "Body.OnEnable"}));
    // The copied Gun had its own first activation still ahead of it, so Awake comes now.
    copyGun->SetActive(true);
    EXPECT_EQ(TakeTrace(), (Lines{"Gun.Awake"}));  // its probe is disabled
}

TEST_F(Copies, DerivedTypesCopyTheirBaseFieldsToo) {
    GameObject* a = engine.CreateGameObject("A");
    auto* c = a->AddComponent<CopyProbeChild>();
    c->count = 3;
    c->extra = 9;
    GameObject* copy = engine.Instantiate(*a);
    // The copy has the derived type itself; a copy made as the base type would give null here.
    auto* cc = copy->GetComponent<CopyProbeChild>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->count, 3);
    EXPECT_EQ(cc->extra, 9);
}

TEST_F(Copies, ADormantCopyIsNotBroughtUpUntilAdopted) {
    // The caller owns a detached copy, and no callback runs for it. It can serve as a template
    // that is instantiated again and again.
    std::unique_ptr<GameObject> dormant = engine.CloneDetached(*unit);
    EXPECT_TRUE(Trace().empty());
    EXPECT_FALSE(dormant->isLive());
    // Instantiating from a dormant template wakes only the new copy.
    GameObject* fromTemplate = engine.Instantiate(*dormant);
    EXPECT_EQ(TakeTrace(), (Lines{"Unit.Awake", "Unit.OnEnable", "Body.Awake", "Body.OnEnable"}));
    // References are redirected at each copying: first from the original unit to the template,
    // then from the template to this copy.
    EXPECT_TRUE(fromTemplate->GetComponent<CopyProbe>()->partner == fromTemplate->children()[0].get());
    // Ownership passes to the engine, which brings the tree up now. The plain pointer it returns
    // is for use, not for deletion.
    GameObject* adopted = engine.Adopt(std::move(dormant));
    EXPECT_TRUE(adopted->isLive());
    EXPECT_EQ(TakeTrace(), (Lines{"Unit.Awake", "Unit.OnEnable", "Body.Awake", "Body.OnEnable"}));
}

TEST_F(Copies, InstantiatePlacesTheCopyUnderARotatedScaledParent) {
    GameObject* parent = engine.CreateGameObject("Parent");
    parent->transform()->SetLocalPosition({10, 0, 0});
    parent->transform()->SetLocalEulerAngles({0, 90, 0});
    parent->transform()->SetLocalScale({2, 2, 2});

    // World pose given explicitly.
    Quaternion r = Quaternion::Euler(0, 45, 0);
    // The pose is meant in world space, so it has to be converted for the parent. The offset from
    // the parent is (-7, 4, 5); halved by the scale and turned by 90 degrees, the local y is 2,
    // while x and z trade places with sizes 2.5 and 3.5.
    GameObject* placed = engine.Instantiate(*unit, Vector3{3, 4, 5}, r, parent->transform());
    EXPECT_EQ(placed->transform()->parent(), parent->transform());
    Vector3 p = placed->transform()->position();
    EXPECT_NEAR(p.x, 3, 1e-4);
    EXPECT_NEAR(p.y, 4, 1e-4);
    EXPECT_NEAR(p.z, 5, 1e-4);
    EXPECT_LT(Quaternion::Angle(placed->transform()->rotation(), r), 0.01f);

    // Local values kept relative to the new parent.
    GameObject* local = engine.Instantiate(*unit, parent->transform(), false);
    // With false, the local numbers are kept as they are, and the copy's place in the world
    // follows from the new parent.
    EXPECT_EQ(local->transform()->localPosition(), (Vector3{1, 2, 3}));

    // World pose of the original kept.
    GameObject* world = engine.Instantiate(*unit, parent->transform(), true);
    Vector3 w = world->transform()->position();
    EXPECT_NEAR(w.x, 1, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(w.z, 3, 1e-4);
    Vector3 s = world->transform()->lossyScale();
    // To keep a world scale of 1 under a parent scaled by 2, the local scale has to become 0.5.
    EXPECT_NEAR(s.x, 1, 1e-4);
    EXPECT_NEAR(s.z, 1, 1e-4);
}

TEST_F(Copies, ATypeNameRegisteredTwiceKeepsTheFirst) {
    // Two distinct types compete for one name. The registry is shared by the whole program, so the
    // name chosen is one that nothing else here uses.
    struct FirstOfName : Component {};
    struct SecondOfName : Component {};
    auto& reg = ComponentRegistry::Instance();
    reg.Register<FirstOfName>("CoreTwiceNamed");
    reg.Register<SecondOfName>("CoreTwiceNamed");
    EXPECT_TRUE(AnyContains(Errors(), "CoreTwiceNamed"));
    const ComponentType* byName = reg.Find("CoreTwiceNamed");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->type, std::type_index(typeid(FirstOfName)));
    const ComponentType* first = reg.Find(std::type_index(typeid(FirstOfName)));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name, "CoreTwiceNamed");
    // The refused type is not entered under its own type either, so it counts as unregistered.
    EXPECT_EQ(reg.Find(std::type_index(typeid(SecondOfName))), nullptr);
}

}  // namespace
