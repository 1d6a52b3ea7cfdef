/*
 * Tests how JSON templates and scenes become game objects, and what is reported when the JSON is
 * bad. Loading through Resources or TemplateLoader gives an object that is not yet awake;
 * Instantiate copies it into the running engine, and SceneManager loads whole scenes there.
 * TestUnit is registered by name, so a component entry in the data can create it and fill its
 * fields. Problems are checked through the log: Drain hands over the collected lines and empties
 * the log, so a test must keep the result if it wants to search it more than once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/TemplateLoader.h"

using namespace platform;

namespace {

// A unit-like component with the kinds of fields templates set.
class TestUnit : public Component {
public:
    int dame = 0;
    int maxHeal = 0;
    float speed = 0;
    std::uint8_t armor = 0;
    Vector3 offset;
    Ref<Transform> center;
    Ref<GameObject> fill;
    std::vector<std::string> tags;
    int awakeCount = 0;
    // Shared by all instances and not reset between tests, so a test compares it with a value
    // taken beforehand.
    static inline int destroyed = 0;
    void Awake() override { ++awakeCount; }
    void OnDestroy() override { ++destroyed; }
};

// The strings are the keys a template uses to set these fields. awakeCount is not listed, so it
// has no key here and changes through Awake.
STACKFRONT_REGISTER_COMPONENT(TestUnit, Component) {
    type.Field("dame", &TestUnit::dame)
        .Field("maxHeal", &TestUnit::maxHeal)
        .Field("speed", &TestUnit::speed)
        .Field("armor", &TestUnit::armor)
        .Field("offset", &TestUnit::offset)
        .Field("center", &TestUnit::center)
        .Field("fill", &TestUnit::fill)
        .Field("tags", &TestUnit::tags);
}

std::vector<std::string> ChildNames(const GameObject* g) {
    std::vector<std::string> out;
    for (auto& c : g->children()) out.push_back(c->name);
    return out;
}

// True when a single Error line holds every part, in any order; parts spread over two lines do not
// match. An empty parts list matches any Error line.
bool LogHas(const std::vector<LogLine>& lines, const std::vector<std::string>& parts) {
    return std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
        return l.level == LogLevel::Error &&
               std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return l.text.find(p) != std::string::npos; });
    });
}

class TemplateTest : public ::testing::Test {
protected:
    // Points resource paths at the test data and throws away log lines from earlier tests, since
    // some tests expect an empty log.
    void SetUp() override {
        Resources::SetRoot(std::string(STACKFRONT_TEST_DATA_DIR) + "/resources");
        Log::Drain();
    }
    void TearDown() override { Resources::SetRoot(STACKFRONT_RESOURCES_DIR); }
};

}  // namespace

TEST_F(TemplateTest, ExtendsMergesComponentsByTypeAndChildrenByName) {
    GameObject* t = Resources::LoadTemplate("Prefabs/Test/Dretch");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "Dretch");
    auto* unit = t->GetComponent<TestUnit>();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->dame, 25);     // overridden
    EXPECT_EQ(unit->maxHeal, 100); // inherited
    EXPECT_EQ(unit->tags, (std::vector<std::string>{"alien", "melee"}));
    EXPECT_EQ(ChildNames(t), (std::vector<std::string>{"Model", "Center", "Canvas", "Muzzle"}));
    EXPECT_EQ(ChildNames(t->transform()->Find("Model")->gameObject()), (std::vector<std::string>{"Body", "Horn"}));
    EXPECT_FALSE(t->transform()->Find("Muzzle")->gameObject()->activeSelf());
    ASSERT_TRUE(unit->center);
    EXPECT_EQ(unit->center->gameObject()->name, "Center");
    ASSERT_TRUE(unit->fill);
    EXPECT_EQ(unit->fill->name, "Fill");
    EXPECT_EQ(unit->awakeCount, 0) << "templates are dormant";
    EXPECT_EQ(Resources::LoadTemplate("Prefabs/Test/Dretch"), t) << "templates are cached";
    EXPECT_TRUE(Log::Drain().empty());
}

TEST_F(TemplateTest, InstantiatedCopyPointsIntoItselfAndWakesOnce) {
    Engine engine;
    GameObject* t = Resources::LoadTemplate("Prefabs/Test/Dretch");
    ASSERT_NE(t, nullptr);
    GameObject* parent = engine.CreateGameObject("Units");
    parent->transform()->SetPosition({10, 0, 0});
    GameObject* a = Instantiate(t, parent->transform());
    GameObject* b = Instantiate(t, Vector3{0, 0, 5}, Quaternion::identity());
    auto* ua = a->GetComponent<TestUnit>();
    auto* ub = b->GetComponent<TestUnit>();
    ASSERT_TRUE(ua && ub);
    EXPECT_EQ(ua->awakeCount, 1);
    EXPECT_EQ(ua->dame, 25);
    // Both copies must refer to their own Center; a plain copied pointer would still lead into the
    // template.
    EXPECT_EQ(ua->center.get(), a->transform()->Find("Center"));
    EXPECT_EQ(ub->center.get(), b->transform()->Find("Center"));
    EXPECT_EQ(ua->fill.get(), a->transform()->Find("Canvas/HealBar/Fill")->gameObject());
    // The parent stands at x = 10 and Center adds nothing along x, so the world position is 10.
    // Copy b stands at (0, 0, 5), where Center's own height gives y = 1.
    EXPECT_NEAR(ua->center->position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(ub->center->position().z, 5.0f, 1e-5f);
    EXPECT_NEAR(ub->center->position().y, 1.0f, 1e-5f);
    // The template itself is untouched.
    EXPECT_EQ(t->GetComponent<TestUnit>()->awakeCount, 0);
    EXPECT_EQ(t->GetComponent<TestUnit>()->center->gameObject()->transform()->root(), t->transform());
}

TEST_F(TemplateTest, BadValuesAreReportedWithFileAndPlaceAndTheRestLoads) {
    GameObject* t = Resources::LoadTemplate("Prefabs/Test/BadValues");
    ASSERT_NE(t, nullptr);
    auto* unit = t->GetComponent<TestUnit>();
    ASSERT_NE(unit, nullptr);
    // A rejected value leaves the field's default, and an unknown child path leaves the reference
    // empty, while maxHeal from the same component still loads.
    EXPECT_EQ(unit->dame, 0);
    EXPECT_EQ(unit->maxHeal, 40);
    EXPECT_FALSE(unit->center);
    auto lines = Log::Drain();
    EXPECT_TRUE(LogHas(lines, {"BadValues.json", "/components/0/dame", "expected a number"}));
    EXPECT_TRUE(LogHas(lines, {"BadValues.json", "/components/0/center", "No/Such/Child"}));
    EXPECT_TRUE(LogHas(lines, {"BadValues.json", "/components/1", "NoSuchComponent"}));
}

// A number the field cannot hold is an error naming the file and field, and the field keeps its
// default; values inside the range, fractions into integers included, are taken.
TEST_F(TemplateTest, NumbersOutsideAFieldsRangeAreRejected) {
    const double inf = std::numeric_limits<double>::infinity();
    // The values sit on both sides of the limits: for the int maxHeal 2147483647 is taken and
    // 2147483648 is not, and for the 8-bit armor 255 is taken and 256 is not. NaN and infinity are
    // refused for the float fields too, although a float could store them.
    struct Case {
        const char* field;
        nlohmann::json value;
        bool taken;
    } cases[] = {
        {"maxHeal", 1e12, false},
        {"maxHeal", -3e9, false},
        {"maxHeal", 2147483648LL, false},
        {"maxHeal", 18446744073709551615ULL, false},
        {"maxHeal", std::nan(""), false},
        {"maxHeal", inf, false},
        {"maxHeal", 2147483647, true},
        {"maxHeal", -2147483648LL, true},
        {"maxHeal", 40.9, true},
        {"armor", 256, false},
        {"armor", -1, false},
        {"armor", 255, true},
        {"speed", 1e300, false},
        {"speed", -inf, false},
        {"speed", 1e30, true},
        {"offset", nlohmann::json::array({0, 1e300, 0}), false},
        {"offset", nlohmann::json{{"x", std::nan("")}}, false},
        {"offset", nlohmann::json::array({0, 2.5, 0}), true},
    };
    for (auto& c : cases) {
        // nlohmann::json reads a brace list as an object when each element is a pair starting with
        // a string, and as an array otherwise. So the extra braces after "components" make an
        // array holding one object.
        nlohmann::json object = {{"name", "Unit"}, {"components", {{{"type", "TestUnit"}, {c.field, c.value}}}}};
        auto t = TemplateLoader::FromJson(object, "units/Unit.json");
        ASSERT_NE(t, nullptr) << c.field << " " << c.value.dump();
        auto* unit = t->GetComponent<TestUnit>();
        auto lines = Log::Drain();
        const bool reported = LogHas(lines, {"units/Unit.json", std::string("/components/0/") + c.field});
        EXPECT_EQ(reported, !c.taken) << c.field << " " << c.value.dump();
        const std::string field = c.field;
        if (field == "maxHeal") {
            // The cast cuts 40.9 to 40. It runs only for accepted values, because converting NaN
            // or 1e12 to int is undefined.
            EXPECT_EQ(unit->maxHeal, c.taken ? static_cast<int>(c.value.get<double>()) : 0) << c.value.dump();
        } else if (field == "armor") {
            EXPECT_EQ(unit->armor, c.taken ? 255 : 0);
        } else if (field == "speed") {
            EXPECT_EQ(unit->speed, c.taken ? 1e30f : 0.0f);
        } else {
            EXPECT_EQ(unit->offset.y, c.taken ? 2.5f : 0.0f);
        }
    }
    // The error says what the field can hold.
    TemplateLoader::FromJson({{"name", "Unit"}, {"components", {{{"type", "TestUnit"}, {"armor", 256}}}}}, "units/Unit.json");
    EXPECT_TRUE(LogHas(Log::Drain(), {"units/Unit.json", "/components/0/armor", "256 is out of range", "(0 to 255)"}));
    // The object's own numbers go through the same check.
    auto t = TemplateLoader::FromJson({{"name", "Unit"}, {"layer", 10000000000LL}, {"scale", 1e300}}, "units/Unit.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->layer, 0);
    EXPECT_EQ(t->transform()->localScale().x, 1.0f);
    auto lines = Log::Drain();
    EXPECT_TRUE(LogHas(lines, {"units/Unit.json", "/layer", "out of range"}));
    EXPECT_TRUE(LogHas(lines, {"units/Unit.json", "/scale", "out of range"}));
}

// Found by fuzzing: a "name" that is not a text threw out of the loader.
TEST_F(TemplateTest, NamesThatAreNotTextsAreReportedAndTheDefaultIsUsed) {
    using nlohmann::json;
    auto t = TemplateLoader::FromJson({{"name", {{"x", 1}}}, {"children", {{{"name", 5}}, {{"name", "Kid"}}}}}, "odd.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name, "GameObject");
    EXPECT_EQ(ChildNames(t.get()), (std::vector<std::string>{"GameObject", "Kid"}));
    auto lines = Log::Drain();
    // The colon pins the place to the root itself, since "at /" alone would also match "at
    // /children/0".
    EXPECT_TRUE(LogHas(lines, {"odd.json", "at /:", "must be a text"}));
    EXPECT_TRUE(LogHas(lines, {"odd.json", "/children/0", "must be a text"}));
    auto scene = TemplateLoader::SceneFromJson({{"name", 3}, {"objects", {{{"name", "A"}}}}}, "odd.json");
    ASSERT_TRUE(scene.has_value());
    EXPECT_EQ(scene->name, "Scene");
    ASSERT_EQ(scene->roots.size(), 1u);
    EXPECT_EQ(scene->roots[0]->name, "A");
    EXPECT_TRUE(LogHas(Log::Drain(), {"odd.json", "/name", "must be a text"}));
}

TEST_F(TemplateTest, UnreadableTemplatesYieldNothingAndSayWhy) {
    struct Case {
        const char* path;
        std::vector<std::string> expected;
    } cases[] = {
        {"Prefabs/Test/Broken", {"Broken.json:4:", "JSON syntax error"}},
        {"Prefabs/Test/HugeNumber", {"HugeNumber.json:4:", "cannot be read", "number overflow"}},
        {"Prefabs/Test/Loop", {"Loop.json", "extends"}},
        {"Prefabs/Test/Missing", {"template not found", "Prefabs/Test/Missing"}},
        {"../outside", {"template not found"}},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr) << c.path;
        // Draining here also empties the log, so the second request below is judged on its own.
        EXPECT_TRUE(LogHas(Log::Drain(), c.expected)) << c.path;
        // A failed template is reported once, not on every request.
        EXPECT_EQ(Resources::LoadTemplate(c.path), nullptr);
        EXPECT_TRUE(Log::Drain().empty()) << c.path;
    }
}

TEST_F(TemplateTest, TextAssetsAreCachedAndPathsStayInsideTheStore) {
    // Loop fails as a template because of its extends, yet the same path still loads as a text
    // asset.
    auto a = Resources::Load<TextAsset>("Prefabs/Test/Loop");
    ASSERT_TRUE(a);
    EXPECT_NE(a->text.find("extends"), std::string::npos);
    EXPECT_EQ(Resources::Load<TextAsset>("Prefabs/Test/Loop"), a);
    // Refused for climbing above the root, even though the rest of the path goes down into a
    // resources folder again.
    EXPECT_FALSE(Resources::Load<TextAsset>("../data/resources/Prefabs/Test/Loop"));
    EXPECT_FALSE(Resources::Load<TextAsset>("/etc/passwd"));
    auto all = Resources::LoadAll<TextAsset>("Prefabs/Test");
    // Counts the files in the test data folder, so adding one there means changing this number.
    EXPECT_EQ(all.size(), 6u);
}

TEST_F(TemplateTest, SceneFilesResolvePathsAcrossRoots) {
    Engine engine;
    // Called outside a frame, LoadScene has taken effect when it returns; no Tick is needed before
    // the checks.
    ASSERT_TRUE(SceneManager::LoadScene("TwoRoots"));
    EXPECT_EQ(engine.activeScene().name(), "TwoRoots");
    GameObject* manager = engine.Find("Manager");
    ASSERT_NE(manager, nullptr);
    auto* unit = manager->GetComponent<TestUnit>();
    ASSERT_TRUE(unit && unit->center);
    // Board/Node2 lies outside Manager's own tree, so the reference has to be looked up across the
    // whole scene.
    EXPECT_EQ(unit->center.get(), engine.Find("Board/Node2")->transform());
    EXPECT_EQ(unit->awakeCount, 1);
}

TEST_F(TemplateTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    Engine engine;
    GameObject* keeper = engine.CreateGameObject("Keeper");
    keeper->AddComponent<TestUnit>();
    DontDestroyOnLoad(keeper);
    GameObject* old = engine.CreateGameObject("OldSceneObject");
    old->AddComponent<TestUnit>();
    int destroyedBefore = TestUnit::destroyed;

    auto op = SceneManager::LoadSceneAsync("TwoRoots");
    // Has to be set before the first Tick, or the scene could switch during the loop below.
    op->allowSceneActivation = false;
    // Half a second of frames: progress stops at 0.9 however long the wait, and Find still sees
    // the old scene's object but not the new one's.
    for (int i = 0; i < 30; ++i) engine.Tick(1 / 60.f);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(engine.Find("OldSceneObject"), nullptr);
    EXPECT_EQ(engine.Find("Manager"), nullptr);

    op->allowSceneActivation = true;
    engine.Tick(1 / 60.f);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(engine.activeScene().name(), "TwoRoots");
    EXPECT_NE(engine.Find("Manager"), nullptr);
    EXPECT_EQ(engine.Find("OldSceneObject"), nullptr);
    EXPECT_NE(engine.Find("Keeper"), nullptr) << "kept objects survive the change";
    // Two TestUnits existed before the change; only the one on OldSceneObject is destroyed, as
    // Keeper was marked to stay.
    EXPECT_EQ(TestUnit::destroyed, destroyedBefore + 1);
}

TEST_F(TemplateTest, SceneChangeRequestedInsideAFrameHappensAtItsEnd) {
    Engine engine;
    struct Switcher : Component {
        bool fired = false;
        void Update() override {
            if (fired) return;
            fired = true;
            // Inside Update this only asks for the change, which follows before Tick returns, so
            // the calling component's scene stays in place while Update is still running.
            SceneManager::LoadScene("TwoRoots");
            // Still the old scene for the rest of this step.
            EXPECT_EQ(Engine::Current().activeScene().name(), "Untitled");
        }
    };
    engine.CreateGameObject("S")->AddComponent<Switcher>();
    engine.Tick(1 / 60.f);
    EXPECT_EQ(engine.activeScene().name(), "TwoRoots");
}
