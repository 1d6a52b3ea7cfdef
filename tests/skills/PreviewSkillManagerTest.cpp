// The skill preview on its real template: titles and texts read with the crossed level keys, what
// each slot shows and what closing hides, the meteor loop and the turning armour and how they stop,
// an unknown slot, the model scene on its own layer, and the skill panel making and removing the
// window.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "foundation/SaveManager.h"
#include "foundation/StaticFuction.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/MemoryPrefsStore.h"
#include "platform/PlayerPrefs.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/StandardModules.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ModelView.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiQuery.h"
#include "skills/PreviewSkillManager.h"
#include "skills/SkillManager.h"
#include "skills/SkillPanel.h"
#include "tests/skills/SkillsTestSupport.h"

namespace {

using Stackfront::PreviewSkillManager;
using Stackfront::SaveManager;
using Stackfront::SkillPanel;
using Stackfront::StaticFuction;

// Drives the shipped window template through its public calls. The helpers below read whatever
// `preview` points at, so a test has to call `MakePreview` (or set the pointer another way) before
// using them.
class PreviewSkillManagerTest : public skillstest::SkillsOnShippedResources {
protected:
    void SetUp() override {
        SkillsOnShippedResources::SetUp();
        SaveManager::SetLevel(21);
        engine.CreateGameObject("Skills")->AddComponent<Stackfront::SkillManager>();
    }

    // Reports a missing template or component with EXPECT, because gtest's ASSERT macros need a
    // function returning void. The null result is what callers stop on with their own `ASSERT_NE`.
    PreviewSkillManager* MakePreview() {
        platform::GameObject* prefab = platform::Resources::LoadTemplate(PreviewSkillManager::prefabPath);
        EXPECT_NE(prefab, nullptr);
        platform::GameObject* g = prefab ? platform::Instantiate(prefab) : nullptr;
        preview = g ? g->GetComponent<PreviewSkillManager>() : nullptr;
        EXPECT_NE(preview, nullptr);
        return preview;
    }
    // Time advances in whole frames at 60 to the second. Rounding keeps a product such as 1.2f *
    // 60 at 72 even if the float lands just below it; 0.05 s becomes 3 frames.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }
    // The name must exist under the preview: `TextOf` and `Active` use the result without a null
    // check.
    platform::GameObject* Part(const char* name) const { return StaticFuction::FindChild(preview->transform(), name); }
    std::string TextOf(const char* name) const { return Part(name)->GetComponent<platform::Text>()->text; }
    bool Active(const char* name) const { return Part(name)->activeSelf(); }
    // The index is the effect's place in `skillList`, which for two of the skills differs from the
    // slot number. `at` throws when it is out of range.
    bool EffectShown(int child) const { return preview->skillList.at(static_cast<std::size_t>(child))->activeSelf(); }
    // The effect children shown, in order.
    std::vector<int> EffectsShown() const {
        std::vector<int> shown;
        for (int i = 0; i < static_cast<int>(preview->skillList.size()); ++i)
            if (EffectShown(i)) shown.push_back(i);
        return shown;
    }
    // The label's text with its line breaks taken out: what the player reads, however it is broken.
    static std::string Unwrapped(std::string text) {
        for (char& c : text)
            if (c == '\n') c = ' ';
        // Runs of spaces shrink to one, so "enemy, \n dealing", which holds three spaces after the
        // first loop, reads "enemy, dealing".
        std::string out;
        for (char c : text)
            if (c != ' ' || out.empty() || out.back() != ' ') out += c;
        return out;
    }
    std::string InformationRead() const { return Unwrapped(TextOf("SkillInformationText")); }
    // Labels do not wrap by themselves: every line must fit the box.
    bool InformationFits() const {
        // Each line is measured by putting it into the label alone and asking for its preferred
        // width, so the label's own font settings count. The text is changed while this runs and
        // restored at the end.
        auto* label = Part("SkillInformationText")->GetComponent<platform::Text>();
        const float width = label->rectTransform()->rect.width;
        const std::string shown = label->text;
        // A box without width fails at once and the loop is not entered; otherwise an empty label
        // would pass against a box that has no size.
        bool fits = width > 0;
        std::size_t from = 0;
        while (fits) {
            const std::size_t end = shown.find('\n', from);
            // The last line has no break after it, so `end` is npos and the rest of the string is
            // taken. A text ending in a break gives one empty last line, which is valid for
            // `substr`.
            label->text = shown.substr(from, end == std::string::npos ? std::string::npos : end - from);
            fits = label->preferredWidth() <= width;
            if (end == std::string::npos) break;
            from = end + 1;
        }
        // The loop ends through its condition instead of returning, so the full text is back after
        // a failure too and can be printed in the test's message.
        label->text = shown;
        return fits;
    }
    // Child 5 is the effect that slot 5 shows. The angle wraps at 360, so whole turns do not show
    // in it.
    float ArmorYaw() const { return preview->skillList.at(5)->transform()->localEulerAngles().y; }
    bool ErrorLogged(const std::string& part) {
        // An empty `part` is found in every string, so `ErrorLogged("")` asks whether there was
        // any error line at all.
        for (const auto& line : platform::Log::Drain())
            if (line.level == platform::LogLevel::Error && line.text.find(part) != std::string::npos) return true;
        return false;
    }
    // Not owned here. `MakePreview` sets it for a lone window, and the panel fixture points it at
    // the window its panel made.
    PreviewSkillManager* preview = nullptr;
};

TEST_F(PreviewSkillManagerTest, MadeHiddenWithItsEightEffectsAndTheStageOnThePreviewLayer) {
    ASSERT_NE(MakePreview(), nullptr);
    EXPECT_FALSE(Active("PreviewSkillHolder"));
    EXPECT_FALSE(Active("Machine"));
    EXPECT_FALSE(Active("SuperTyrant"));
    // This has to stop the test on failure, since the effect helpers index the list by fixed
    // positions.
    ASSERT_EQ(preview->skillList.size(), 8u);
    EXPECT_TRUE(EffectsShown().empty());
    ASSERT_TRUE(preview->meleeAnimator);
    EXPECT_EQ(preview->meleeAnimator->gameObject()->name, "Model");
    // Anything of the model scene on another layer would be drawn into the play view as well.
    platform::GameObject* stage = Part("ModelStage");
    ASSERT_NE(stage, nullptr);
    // Walks the whole stage with an explicit stack, the root included, so a single object left on
    // another layer is reported by name.
    std::vector<platform::Transform*> todo{stage->transform()};
    int objects = 0;
    while (!todo.empty()) {
        platform::Transform* t = todo.back();
        todo.pop_back();
        ++objects;
        EXPECT_EQ(t->gameObject()->layer, PreviewSkillManager::previewLayer) << t->gameObject()->name;
        for (int i = 0; i < t->childCount(); ++i) todo.push_back(t->GetChild(i));
    }
    // Guards the walk itself: with a nearly empty stage the layer checks above would pass without
    // having looked at much.
    EXPECT_GT(objects, 50) << "the units and effects are part of the stage";
    auto* camera = Part("PreviewCamera")->GetComponent<platform::Camera>();
    ASSERT_NE(camera, nullptr);
    // Compared for equality, not tested for one bit, so a mask that also lets a second layer
    // through fails.
    EXPECT_EQ(camera->cullingMask, 1u << PreviewSkillManager::previewLayer);
    EXPECT_FALSE(ErrorLogged("")) << "the template has every part the window looks for";

    // Once shown, the picture draws what the stage's camera sees, and that camera draws nothing else.
    preview->ShowSkill(1);
    Frames(2);
    auto* view = Part("ModelImage")->GetComponent<platform::ModelView>();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->texture(), nullptr);
    // Camera, view and raw image must share one texture object; a camera drawing into a different
    // one would leave the picture without the scene.
    EXPECT_EQ(camera->targetTexture, view->texture());
    EXPECT_EQ(Part("ModelImage")->GetComponent<platform::RawImage>()->renderTexture, view->texture());
}

// Every level key holds a different level, so a slot reading another slot's key shows another number.
TEST_F(PreviewSkillManagerTest, TitlesAndTextsReadTheLevelOfTheSlotsOwnKey) {
    // Listed by slot, not by title: slot 0 shows Meteor but reads `FireStrikeLevel`, and slot 4
    // shows Fire Strike but reads `MeteorLevel`.
    const char* keys[8] = {"FireStrikeLevel", "StoneSkinLevel", "WindrunLevel", "LifeStealLevel",
                           "MeteorLevel",     "DragonArmorLevel", "SnowBoulderLevel", "BashLevel"};
    // The crossed pair holds 1 and 3. Slot 0 must therefore show the 10% of level 1, and slot 4
    // the 25% of level 3.
    const int levels[8] = {1, 2, 4, 5, 3, 2, 4, 5};
    for (int slot = 0; slot < 8; ++slot) platform::PlayerPrefs::SetInt(keys[slot], levels[slot]);
    ASSERT_NE(MakePreview(), nullptr);
    struct Case {
        int slot;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {0, "Meteor", "Target all enemy, \n dealing 10% damage."},
        {4, "Fire Strike", "Target 05 enemy, Has to burn the enemy, dealing 25% HP each for 5s."},
        {3, "Life Steal", "All Regen 5% HP in 3s."},
        {1, "Stone Skin", "Damage Block Two Hit all \n Armymen for 10s."},
        {2, "Windrun", "Speed Bonus all melee 200% for 10s."},
        {5, "Dragon Armor", "All Damage Block Chance : 20% each 5s."},
        {6, "Snow Boulder", "Target all enemy, Freezes all melee enemies for time 7s."},
        {7, "Bash", "Stunt the 10 enemy for 2s."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        preview->ShowSkill(c.slot);
        EXPECT_TRUE(Active("PreviewSkillHolder"));
        EXPECT_EQ(preview->currenSkill, c.slot);
        EXPECT_EQ(TextOf("SkillNameText"), c.title);
        // Both sides are unwrapped, so the template may break its lines elsewhere. Whether those
        // breaks are sufficient is left to the width check that follows.
        EXPECT_EQ(InformationRead(), Unwrapped(c.text));
        EXPECT_TRUE(InformationFits()) << TextOf("SkillInformationText");
        preview->OnButtonClosePreview();
    }
}

TEST_F(PreviewSkillManagerTest, TheLifeStealTextHasNoNumberAtAnyLevel) {
    ASSERT_NE(MakePreview(), nullptr);
    for (int level : {1, 3, 5}) {
        platform::PlayerPrefs::SetInt("LifeStealLevel", level);
        preview->ShowSkill(3);
        // Compared without unwrapping, so this text must also stay on a single line.
        EXPECT_EQ(TextOf("SkillInformationText"), "All Regen 5% HP in 3s.") << level;
        preview->OnButtonClosePreview();
    }
}

TEST_F(PreviewSkillManagerTest, ALevelOutsideOneToFiveIsReadAtTheNearestLevelWithALogLine) {
    ASSERT_NE(MakePreview(), nullptr);
    // Only the upper side is tried: 9 must read like level 5, whose Bash text names 10 enemies and
    // 2 s.
    platform::PlayerPrefs::SetInt("BashLevel", 9);
    preview->ShowSkill(7);
    EXPECT_EQ(TextOf("SkillInformationText"), "Stunt the 10 enemy for 2s.");
    // The log line has to name the stored level 9, not the level 5 used in its place.
    EXPECT_TRUE(ErrorLogged("read at level 9"));
}

// What each slot shows, and that closing hides exactly that and nothing is left behind.
TEST_F(PreviewSkillManagerTest, EachSlotShowsItsModelAndEffectAndClosingHidesThem) {
    ASSERT_NE(MakePreview(), nullptr);
    struct Case {
        int slot;
        bool melee;
        std::vector<int> effects;  // after the first meteor landed for slot 0
        float meleeYaw;
        const char* meleeState;
    };
    // The meteor's impact is effect child 4 and slot 4 shows child 0, so those two are crossed;
    // elsewhere child and slot match. `meleeState` is null where the machine is shown, because it
    // is read only for melee slots.
    const Case cases[] = {
        {0, true, {4}, 0, "Idle"}, {1, false, {1}, 0, nullptr}, {2, true, {2}, 60, "Walk"}, {3, false, {3}, 0, nullptr},
        {4, false, {0}, 0, nullptr}, {5, false, {5}, 0, nullptr}, {6, true, {6}, 0, "Idle"}, {7, false, {7}, 0, nullptr},
    };
    platform::GameObject* melee = Part("SuperTyrant");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        // A pose left over from an earlier preview must not carry over.
        melee->transform()->SetLocalRotation(platform::Quaternion::Euler(platform::Vector3{0, 123, 0}));
        preview->ShowSkill(c.slot);
        // Long enough for the first meteor to have landed, and short of the second drop at 3 s, so
        // slot 0 is seen with its impact.
        Seconds(2);
        EXPECT_EQ(Active("SuperTyrant"), c.melee);
        EXPECT_EQ(Active("Machine"), !c.melee);
        EXPECT_EQ(EffectsShown(), c.effects);
        if (c.melee) {
            EXPECT_NEAR(melee->transform()->localEulerAngles().y, c.meleeYaw, 0.01f);
            EXPECT_TRUE(preview->meleeAnimator->IsInState(c.meleeState));
        }
        preview->OnButtonClosePreview();
        EXPECT_FALSE(Active("PreviewSkillHolder"));
        EXPECT_FALSE(Active("SuperTyrant"));
        EXPECT_FALSE(Active("Machine"));
        EXPECT_FALSE(Active("Meteor"));
        EXPECT_TRUE(EffectsShown().empty());
    }
}

TEST_F(PreviewSkillManagerTest, TheMeteorFallsEveryThreeSecondsUntilThePreviewCloses) {
    ASSERT_NE(MakePreview(), nullptr);
    // World positions of the two markers; their distance is the full path against which the fall
    // is measured below.
    const platform::Vector3 start = Part("MeteorStartPos")->transform()->position();
    const platform::Vector3 end = Part("MeteorEndPos")->transform()->position();
    platform::Transform* meteor = Part("Meteor")->transform();
    preview->ShowSkill(0);
    EXPECT_EQ(TextOf("SkillInformationText"), "Target all enemy, \n dealing 10% damage.") << "the first start gives level 1";
    // The first drop comes with `ShowSkill` itself, before any frame runs.
    EXPECT_EQ(preview->meteorsDropped(), 1);
    EXPECT_TRUE(Active("Meteor"));
    EXPECT_LT(platform::Vector3::Distance(meteor->position(), start), 1e-4f);
    EXPECT_FALSE(EffectShown(4));
    // Quadratic ease-in: a quarter of the way down at half the time.
    Seconds(PreviewSkillManager::meteorFallTime / 2);
    const float fallen = platform::Vector3::Distance(meteor->position(), start) / platform::Vector3::Distance(end, start);
    EXPECT_NEAR(fallen, 0.25f, 0.03f);
    // The extra 0.05 s is three frames of slack for the arrival to be handled.
    Seconds(PreviewSkillManager::meteorFallTime / 2 + 0.05f);
    EXPECT_FALSE(Active("Meteor")) << "hidden on arrival";
    EXPECT_TRUE(EffectShown(4)) << "the impact shows where it landed";
    Seconds(1.2f);  // 3 s after the first drop
    EXPECT_EQ(preview->meteorsDropped(), 2);
    EXPECT_TRUE(Active("Meteor"));
    // Six more seconds take in the drops at 6 s and 9 s, which makes four.
    Seconds(6);
    EXPECT_EQ(preview->meteorsDropped(), 4);

    Seconds(0.5f);  // mid-fall
    preview->OnButtonClosePreview();
    EXPECT_FALSE(Active("Meteor"));
    EXPECT_FALSE(EffectShown(4));
    // Taken after closing, so the last check catches a tween that goes on moving the hidden
    // meteor.
    const platform::Vector3 stopped = meteor->position();
    // Long enough for three more drops, and for the interrupted fall to have landed.
    Seconds(10);
    EXPECT_EQ(preview->meteorsDropped(), 4) << "no meteor after closing";
    EXPECT_FALSE(EffectShown(4)) << "a fall cut short does not land later";
    EXPECT_LT(platform::Vector3::Distance(meteor->position(), stopped), 1e-4f) << "its tween was stopped";
}

TEST_F(PreviewSkillManagerTest, OpeningAPreviewOverAnotherKeepsOneMeteorLoopAndStopsTheArmour) {
    ASSERT_NE(MakePreview(), nullptr);
    preview->ShowSkill(0);
    // Opened again without closing. Each opening drops one meteor at once, hence the count of 2.
    preview->ShowSkill(0);
    EXPECT_EQ(preview->meteorsDropped(), 2);
    // Just past one interval: a single loop adds one drop and gives 3, while a first loop still
    // running would give 4.
    Seconds(3.1f);
    EXPECT_EQ(preview->meteorsDropped(), 3) << "one loop, not two";
    preview->ShowSkill(5);
    // Again longer than the interval, so a meteor loop that survived the change of slot would
    // raise the count.
    Seconds(3.1f);
    EXPECT_EQ(preview->meteorsDropped(), 3);
    EXPECT_EQ(EffectsShown(), std::vector<int>{5});
    EXPECT_FALSE(Active("SuperTyrant"));
    preview->ShowSkill(1);
    EXPECT_FALSE(preview->isArmorTurning());
    EXPECT_EQ(EffectsShown(), std::vector<int>{1});
}

TEST_F(PreviewSkillManagerTest, TheArmourTurnsAFullCircleEveryTwoAndAHalfSecondsUntilClosed) {
    ASSERT_NE(MakePreview(), nullptr);
    platform::Transform* armor = preview->skillList.at(5)->transform();
    // A tilt and a yaw that the turning would not clear by itself, so the reset on opening can be
    // seen.
    armor->SetLocalRotation(platform::Quaternion::Euler(platform::Vector3{20, 70, 0}));
    preview->ShowSkill(5);
    EXPECT_LT(platform::Quaternion::Angle(armor->localRotation(), platform::Quaternion::identity()), 0.01f) << "its rotation is reset";
    // 144 degrees a second, on and on.
    Seconds(0.5f);
    // A turn in 2.5 s is 360 / 2.5 = 144 degrees a second: 72 after 0.5 s, and 216 after 1.5 s.
    EXPECT_NEAR(ArmorYaw(), 72, 1.0f);
    Seconds(1.0f);
    EXPECT_NEAR(ArmorYaw(), 216, 1.0f);
    // Loops add up: at 8 s it is a fifth into its fourth turn.
    Seconds(6.5f);
    // 8 s * 144 = 1152 degrees, which is three full turns and 72 more.
    EXPECT_NEAR(ArmorYaw(), 72, 1.0f);
    EXPECT_TRUE(preview->isArmorTurning());

    preview->OnButtonClosePreview();
    EXPECT_FALSE(preview->isArmorTurning());
    EXPECT_FALSE(EffectShown(5));
    const platform::Quaternion stopped = armor->localRotation();
    Seconds(1);
    EXPECT_LT(platform::Quaternion::Angle(armor->localRotation(), stopped), 0.01f);
    // Opened again it starts from the front.
    preview->ShowSkill(5);
    EXPECT_LT(platform::Quaternion::Angle(armor->localRotation(), platform::Quaternion::identity()), 0.01f);
}

TEST_F(PreviewSkillManagerTest, AnIndexOutsideTheSlotsShowsOnlyTheWindow) {
    ASSERT_NE(MakePreview(), nullptr);
    // The first index past the end, one below zero and one far outside.
    for (int index : {8, -1, 100}) {
        SCOPED_TRACE(index);
        preview->ShowSkill(index);
        EXPECT_TRUE(Active("PreviewSkillHolder"));
        EXPECT_FALSE(Active("SuperTyrant"));
        EXPECT_FALSE(Active("Machine"));
        EXPECT_FALSE(Active("Meteor"));
        EXPECT_TRUE(EffectsShown().empty());
        EXPECT_EQ(TextOf("SkillNameText"), "") << "no title is set";
        EXPECT_TRUE(ErrorLogged("no skill slot"));
        // Longer than the 3 s between meteors, so a loop started for an unknown slot would have
        // dropped at least one.
        Seconds(3.5f);
        EXPECT_EQ(preview->meteorsDropped(), 0);
        preview->OnButtonClosePreview();
        EXPECT_FALSE(Active("PreviewSkillHolder"));
    }
}

// The panel as the main screen opens it: the preview at the scene root, opened by the boxes'
// preview buttons and closed by its own button through real taps, and removed with the panel.
class PreviewSkillPanelTest : public PreviewSkillManagerTest {
protected:
    void SetUp() override {
        PreviewSkillManagerTest::SetUp();
        canvas = engine.CreateGameObject("MainCanvas", nullptr, true);
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::CanvasScaler>();
    }
    // Sets `panel` and `preview` anew on each call, so pointers from an earlier panel must not be
    // used afterwards. The preview is taken from the panel itself, after two frames, instead of
    // being instantiated here.
    SkillPanel* OpenPanel() {
        platform::GameObject* prefab = platform::Resources::LoadTemplate("Prefabs/UIPrefabs/SkillPanel");
        EXPECT_NE(prefab, nullptr);
        if (!prefab) return nullptr;
        panel = platform::Instantiate(prefab, canvas->transform())->GetComponent<SkillPanel>();
        Frames(2);
        preview = panel->previewSkillScript.get();
        return panel;
    }
    platform::GameObject* BoxPart(int slot, const char* name) const { return StaticFuction::FindChild(panel->Box(slot), name); }

    platform::GameObject* canvas = nullptr;
    SkillPanel* panel = nullptr;
};

TEST_F(PreviewSkillPanelTest, ThePanelMakesThePreviewAtTheSceneRootAndItsButtonsOpenIt) {
    // This is the key slot 4 reads, and level 3 gives the 25% expected in the Fire Strike text.
    platform::PlayerPrefs::SetInt("MeteorLevel", 3);
    ASSERT_NE(OpenPanel(), nullptr);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->transform()->parent(), nullptr) << "at the scene root";
    EXPECT_FALSE(Active("PreviewSkillHolder"));

    Tap(BoxPart(4, "PreviewSkillButton"));
    EXPECT_TRUE(Active("PreviewSkillHolder"));
    EXPECT_EQ(TextOf("SkillNameText"), "Fire Strike");
    EXPECT_EQ(InformationRead(), "Target 05 enemy, Has to burn the enemy, dealing 25% HP each for 5s.");
    // The window covers the panel: a tap on a box's button under it reaches nothing.
    Tap(BoxPart(4, "SelectSkillButton"));
    // Both places still hold -1, so the tap under the open window chose nothing.
    EXPECT_EQ(SaveManager::GetSkillSelect(), (std::array<std::int32_t, 2>{-1, -1}));
    Tap(Part("ClosePreviewButton"));
    EXPECT_FALSE(Active("PreviewSkillHolder"));
    // Child 0 is the effect slot 4 had shown.
    EXPECT_FALSE(EffectShown(0));

    Tap(BoxPart(0, "PreviewSkillButton"));
    EXPECT_EQ(TextOf("SkillNameText"), "Meteor");
    EXPECT_EQ(preview->meteorsDropped(), 1);
    Tap(Part("ClosePreviewButton"));
    Tap(BoxPart(4, "SelectSkillButton"));
    // A first choice goes into the second place and leaves the first at -1.
    EXPECT_EQ(SaveManager::GetSkillSelect(), (std::array<std::int32_t, 2>{-1, 4})) << "after closing the panel answers again";
}

TEST_F(PreviewSkillPanelTest, ThePreviewGoesWithThePanel) {
    ASSERT_NE(OpenPanel(), nullptr);
    // A `Ref` turns false once its object is destroyed, whereas the raw `preview` pointer would
    // keep its old value and could not be asked.
    platform::Ref<PreviewSkillManager> first(preview);
    ASSERT_TRUE(first);
    Tap(BoxPart(0, "PreviewSkillButton"));
    Tap(Part("ClosePreviewButton"));
    Tap(StaticFuction::FindChild(panel->transform(), "CloseButton"));
    EXPECT_FALSE(first) << "closed with the panel";
    EXPECT_EQ(engine.Find("//PreviewSkill"), nullptr);

    // However the panel is removed, its preview does not stay behind at the scene root.
    ASSERT_NE(OpenPanel(), nullptr);
    platform::Ref<PreviewSkillManager> second(preview);
    ASSERT_TRUE(second);
    // Takes the panel away without its close button. The preview is not a child of the canvas, so
    // it does not go with the hierarchy; the panel's own removal has to take it along.
    platform::Destroy(canvas);
    Frames(2);
    EXPECT_FALSE(second);
}

}  // namespace
