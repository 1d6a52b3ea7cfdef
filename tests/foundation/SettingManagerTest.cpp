// The settings: how stored values become flags, the fresh-install defaults, the settings panel
// template with its toggles, sprites, close button and missing art, its save backup buttons and
// its version line, and settings kept across restarts.
#include "foundation/SettingManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "AudioTestSupport.h"
#include "foundation/GameInfo.h"
#include "foundation/SaveBackup.h"
#include "foundation/SaveManager.h"
#include "platform/SqlitePrefsStore.h"
#include "platform/device/FileSystem.h"
#include "platform/ui/Text.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

using platform::Button;
using platform::GameObject;
using platform::Image;
using platform::PlayerPrefs;
using Stackfront::AudioManager;
using Stackfront::SaveManager;
using Stackfront::SettingManager;

// Adds nothing to the audio fixture; the name groups the tests that need the static flags but no
// panel.
class SettingFlagsTest : public audiotest::AudioWorld {};

// Crosses five stored states with four keys, 20 rounds in all. For stored 2 on settingVolume, for
// example, volumeStatus must end up off while the other three, stored as 1, end up on.
TEST_F(SettingFlagsTest, AFlagIsOnExactlyWhenItsStoredValueIsOne) {
    struct Case {
        // No value stands for an absent key, which must read as off, just like 0.
        std::optional<int> stored;
        bool on;
    } const cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}, {std::nullopt, false}};
    const char* keys[] = {"settingSound", "settingVolume", "settingVibrate", "settingGraphic"};
    // Matched to keys by position, so both arrays have to keep the same order.
    bool* flags[] = {&SettingManager::soundStatus, &SettingManager::volumeStatus, &SettingManager::vibrateStatus,
                     &SettingManager::graphicStatus};
    for (const Case& c : cases) {
        for (int k = 0; k < 4; ++k) {
            PlayerPrefs::DeleteAll();
            // Every flag starts at the opposite of what the key under test should give, so an
            // UpdateStatus that left it alone would fail.
            SetFlags(!c.on, !c.on, !c.on, !c.on);
            if (c.stored) PlayerPrefs::SetInt(keys[k], *c.stored);
            // The other three hold the opposite, so a flag read from the wrong key shows.
            for (int o = 0; o < 4; ++o)
                if (o != k) PlayerPrefs::SetInt(keys[o], c.on ? 0 : 1);
            SettingManager::UpdateStatus();
            // All four flags are checked in each round. The 99 appears only in failure messages
            // and stands for an absent key.
            for (int o = 0; o < 4; ++o)
                EXPECT_EQ(*flags[o], o == k ? c.on : !c.on) << keys[k] << " stored " << (c.stored ? *c.stored : 99) << ", flag " << o;
        }
    }
}

TEST_F(SettingFlagsTest, AFreshInstallHasMusicEffectsAndGraphicsOnAndVibrationOff) {
    // The loading scene reads the settings before the first-start set-up writes them.
    SettingManager::UpdateStatus();
    // Nothing is stored yet, so even the settings that are on by default read as off at this
    // point.
    EXPECT_FALSE(SettingManager::soundStatus);
    // The flags are not refreshed by the test after this call, so the set-up itself has to lead to
    // the refresh. Vibration ends up off because set-up writes no key for it.
    ASSERT_TRUE(SaveManager::CheckFirstTimePlay());
    EXPECT_TRUE(SettingManager::soundStatus);
    EXPECT_TRUE(SettingManager::volumeStatus);
    EXPECT_TRUE(SettingManager::graphicStatus);
    EXPECT_FALSE(SettingManager::vibrateStatus);
}

// The shipped settings panel template, with the sprite sheet the art delivers (eight state sprites
// and one the panel ignores), an audio manager and a canvas to open it on.
// The state sprites of the sheet, and one the panel ignores.
const char* const names[] = {"SoundOn",        "SoundOff",        "VolumeOn",       "VolumeOff",      "VibrateOn",
                             "VibrateOff",     "GraphicOn",       "GraphicOff",     "DamageNumberOn", "DamageNumberOff",
                             "ReduceMotionOn", "ReduceMotionOff", "Frame"};

// Opens the real panel template inside a temporary resource folder. SetUp copies the shipped files
// there, adds a generated sprite sheet unless withSheet_ is off, and builds the audio manager and
// the canvas; each test then calls Open() and presses buttons by name. The static helpers search
// the panel by object name, so a rename in the template breaks them.
class SettingPanelTest : public audiotest::AudioWorld {
protected:
    void SetUp() override {
        AudioWorld::SetUp();
        std::filesystem::path shipped = std::filesystem::path(STACKFRONT_RESOURCES_DIR) / "Prefabs/UIPrefabs/SettingPanel.json";
        std::ifstream in(shipped);
        // A fatal failure in SetUp keeps the test body from running, so a missing template is
        // reported by its path and not as a null panel later.
        ASSERT_TRUE(in) << shipped;
        std::string json((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        WriteFile("Prefabs/UIPrefabs/SettingPanel.json", json);
        // The panel is drawn with the shipped interface kit.
        for (const char* kit : {"Sprite/UI/Kit.json", "Sprite/UI/Kit.png"}) {
            // Opened as binary because one of the two files is a PNG, whose bytes must not go
            // through line-end conversion.
            std::ifstream shippedKit(std::filesystem::path(STACKFRONT_RESOURCES_DIR) / kit, std::ios::binary);
            ASSERT_TRUE(shippedKit) << kit;
            WriteFile(kit, std::string((std::istreambuf_iterator<char>(shippedKit)), std::istreambuf_iterator<char>()));
        }
        // Read once, here, so a derived fixture has to change withSheet_ before it calls this
        // SetUp.
        if (withSheet_) WriteSheet();
        manager = MakeManager();
        canvas = engine.CreateGameObject("Canvas", nullptr, true);
        engine.Tick(kFrame);
        // Drops whatever was logged during preparation, so that a test which drains the errors
        // after Open() sees what the panel itself caused.
        devicetest::DrainErrors();
    }

    // Lays the 13 sprites side by side as 2 by 2 squares, which gives a 26 by 2 image. GraphicOn,
    // at index 6, gets the rectangle [12, 0, 2, 2], and Frame, the last, [24, 0, 2, 2]. A new name
    // means changing both the 13 and the 26.
    void WriteSheet() {
        std::string sprites;
        for (int i = 0; i < 13; ++i) {
            if (i) sprites += ",";
            sprites += "{\"name\": \"" + std::string(names[i]) + "\", \"rect\": [" + std::to_string(i * 2) + ", 0, 2, 2]}";
        }
        WriteFile("Sprite/UISprite/SettingPanel.json", "{\"texture\": \"Sprite/UISprite/SettingPanel.png\", \"sprites\": [" + sprites + "]}");
        // Four bytes per pixel, all 255, so every sprite is the same opaque white. The tests tell
        // them apart by name, never by pixels.
        std::vector<unsigned char> pixels(26 * 2 * 4, 255);
        std::filesystem::path png = std::filesystem::path(res_.path()) / "Sprite/UISprite/SettingPanel.png";
        // The last argument is the row stride in bytes: 26 pixels of 4 bytes, or 104. The function
        // returns 0 when it cannot write the file.
        ASSERT_TRUE(stbi_write_png(png.string().c_str(), 26, 2, 4, pixels.data(), 26 * 4));
    }

    // Returns null when the template does not load, so callers assert on the result before they
    // use it. The new panel hangs under the canvas.
    GameObject* Open() {
        GameObject* tpl = platform::Resources::LoadTemplate("Prefabs/UIPrefabs/SettingPanel");
        if (!tpl) return nullptr;
        return engine.Instantiate(*tpl, canvas->transform());
    }
    // Gives the first button whose object has that name, or null. Several tests press the result
    // without checking it, which relies on the template having that button.
    static Button* ButtonOf(GameObject* panel, const std::string& name) {
        for (Button* b : panel->GetComponentsInChildren<Button>(true))
            if (b->gameObject()->name == name) return b;
        return nullptr;
    }
    static std::string TextOf(GameObject* panel, const std::string& name) {
        for (platform::Text* t : panel->GetComponentsInChildren<platform::Text>(true))
            if (t->gameObject()->name == name) return t->text;
        // A missing text object gives a marker with its name, so it cannot be mistaken for a text
        // that is present but empty.
        return "<no " + name + ">";
    }
    // False means either hidden or not there at all. The import tests therefore also check the
    // same object as active at another step.
    static bool ActiveChild(GameObject* panel, const std::string& name) {
        for (platform::Transform* t : panel->GetComponentsInChildren<platform::Transform>(true))
            if (t->gameObject()->name == name) return t->gameObject()->activeInHierarchy();
        return false;
    }
    // An empty result covers three cases: no such button, no image on it, or an image without a
    // sprite. The test without art relies on the last one.
    static std::string SpriteOf(GameObject* panel, const std::string& button) {
        Button* b = ButtonOf(panel, button);
        Image* image = b ? b->GetComponent<Image>() : nullptr;
        return image && image->sprite ? image->sprite->name : "";
    }
    // Adds 1 for each recorded play of the theme clip. The record covers everything since the last
    // backend().Clear(), so tests clear it just before the press they want to count.
    int ThemeStarts() {
        int n = 0;
        for (auto& e : backend().plays()) n += e.clip == "Audio/Theme";
        return n;
    }
    int Clicks() {
        int n = 0;
        for (auto& e : backend().plays()) n += e.clip == "Audio/Click";
        return n;
    }

    // On by default; the fixture for missing art turns it off.
    bool withSheet_ = true;
    AudioManager* manager = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(SettingPanelTest, ShowsEachStoredValueOnItsButton) {
    PlayerPrefs::SetInt("settingSound", 1);
    PlayerPrefs::SetInt("settingVolume", 0);
    // The button is more lenient than the flag: 7 shows the "on" sprite here, while UpdateStatus
    // turns a flag on for 1 and leaves it off for a value such as 2.
    PlayerPrefs::SetInt("settingVibrate", 7);  // any non-zero value shows as on here
    GameObject* panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(panel->GetComponent<SettingManager>());
    EXPECT_EQ(SpriteOf(panel, "SoundButton"), "SoundOn");
    EXPECT_EQ(SpriteOf(panel, "VolumeButton"), "VolumeOff");
    EXPECT_EQ(SpriteOf(panel, "VibrateButton"), "VibrateOn");
    // settingGraphic was never stored in this test, and an absent key shows as off.
    EXPECT_EQ(SpriteOf(panel, "GraphicButton"), "GraphicOff");
    // Absent keys: damage numbers shown, full motion.
    EXPECT_EQ(SpriteOf(panel, "DamageNumberButton"), "DamageNumberOn");
    EXPECT_EQ(SpriteOf(panel, "ReduceMotionButton"), "ReduceMotionOff");
    EXPECT_TRUE(ButtonOf(panel, "CloseButton"));
    EXPECT_EQ(TextOf(panel, "VersionText"), std::string("Version ") + Stackfront::GameVersion());
    // With the complete template and sheet, opening the panel must not log a single error.
    EXPECT_EQ(devicetest::DrainErrors(), std::vector<std::string>{});
}

// Presses each toggle twice, off and on again, and after each press compares the stored value, the
// static flag and the sprite, which have to change together. For DamageNumberButton the key starts
// at 0 with numbers shown; the first press stores 1 and turns the flag off, and the second stores
// 0 and turns it on.
TEST_F(SettingPanelTest, EachToggleFlipsItsStoredValueFlagAndSpriteAndOnlyMusicTouchesTheTheme) {
    struct Case {
        const char* button;
        const char* key;
        bool* flag;
        const char* on;
        const char* off;
        bool music;
        int storedOff = 0, storedOn = 1;  // "hide damage numbers" stores the opposite
    } const cases[] = {
        {"SoundButton", "settingSound", &SettingManager::soundStatus, "SoundOn", "SoundOff", true},
        {"VolumeButton", "settingVolume", &SettingManager::volumeStatus, "VolumeOn", "VolumeOff", false},
        {"VibrateButton", "settingVibrate", &SettingManager::vibrateStatus, "VibrateOn", "VibrateOff", false},
        {"GraphicButton", "settingGraphic", &SettingManager::graphicStatus, "GraphicOn", "GraphicOff", false},
        {"DamageNumberButton", "settingHideDamageNumbers", &SettingManager::damageNumberStatus, "DamageNumberOn",
         "DamageNumberOff", false, 1, 0},
        {"ReduceMotionButton", "settingReduceMotion", &SettingManager::reduceMotionStatus, "ReduceMotionOn",
         "ReduceMotionOff", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Every round starts with all features on, since the previous round has changed the stored
        // values. The key for hiding damage numbers is set apart below because its "on" is 0.
        for (const char* key : {"settingSound", "settingVolume", "settingVibrate", "settingGraphic", "settingReduceMotion"})
            PlayerPrefs::SetInt(key, 1);
        PlayerPrefs::SetInt("settingHideDamageNumbers", 0);
        // The flags must match the store before the theme is started, because the checks below
        // expect it to be playing when the first button is pressed.
        SettingManager::UpdateStatus();
        manager->PlayThemeMusic();
        GameObject* panel = Open();
        ASSERT_TRUE(panel);
        Button* button = ButtonOf(panel, c.button);
        ASSERT_TRUE(button);

        backend().Clear();
        ASSERT_TRUE(button->Click());
        // The fallback of -1 keeps an absent key from passing as a stored 0.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.storedOff);
        EXPECT_FALSE(*c.flag);
        EXPECT_EQ(SpriteOf(panel, c.button), c.off);
        // Only the music toggle may stop the theme; with the other five it has to go on playing.
        EXPECT_EQ(manager->themeSource->isPlaying(), !c.music);
        EXPECT_EQ(Clicks(), 1);  // the click sounds before the setting changes

        backend().Clear();
        // No click sound is counted for this press. On the volume row effects are still off when
        // the button is pressed, so that press is silent.
        ASSERT_TRUE(button->Click());
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.storedOn);
        EXPECT_TRUE(*c.flag);
        EXPECT_EQ(SpriteOf(panel, c.button), c.on);
        // Music back on starts the theme again from its beginning; other toggles leave it alone.
        EXPECT_EQ(ThemeStarts(), c.music ? 1 : 0);
        EXPECT_TRUE(manager->themeSource->isPlaying());

        // The stored values are what the next start reads.
        bool before = *c.flag;
        SettingManager::UpdateStatus();
        EXPECT_EQ(*c.flag, before);
        engine.Destroy(panel);
        // Destroyed objects go away during a tick, so this frame removes the old panel before the
        // next round opens its own.
        engine.Tick(kFrame);
    }
}

TEST_F(SettingPanelTest, ToggledSettingsApplyAtOnce) {
    // Vibration is left unset and so starts off, which makes the first press below turn it on.
    for (const char* key : {"settingSound", "settingVolume", "settingGraphic"}) PlayerPrefs::SetInt(key, 1);
    SettingManager::UpdateStatus();
    GameObject* panel = Open();
    ASSERT_TRUE(panel);
    // The device counter is shared and may not be zero, so the test compares the difference.
    int vibrations = platform::Device::vibrationCount();
    ButtonOf(panel, "VibrateButton")->Click();
    manager->PlayVibrate();
    EXPECT_EQ(platform::Device::vibrationCount(), vibrations + 1);

    ButtonOf(panel, "VolumeButton")->Click();
    // Cleared after the press on the volume button, whose own click still sounds because effects
    // were on at that moment.
    backend().Clear();
    manager->PlayClick();
    manager->armyManHitAudioClass->PlayAudio();
    manager->PlayFireStrike();
    // The click and the hit sound obey the volume flag, while the fire strike plays regardless of
    // it.
    EXPECT_EQ(Started(), std::vector<std::string>{"Audio/FireStrike"});
    // With effects off the toggles themselves are silent too.
    ButtonOf(panel, "GraphicButton")->Click();
    // Counts everything since the last clear, so it covers the direct PlayClick call as well as
    // the press on the graphic button.
    EXPECT_EQ(Clicks(), 0);
    EXPECT_FALSE(SettingManager::graphicStatus);
}

TEST_F(SettingPanelTest, CloseClicksLetsTheHudKnowAndDestroysThePanel) {
    // Effects must be on here, or the click expected below would be silent.
    PlayerPrefs::SetInt("settingVolume", 1);
    SettingManager::UpdateStatus();
    int closed = 0;
    SettingManager::onPanelClosed = [&] { ++closed; };
    GameObject* panel = Open();
    ASSERT_TRUE(panel);
    // A plain pointer could not tell that its object is gone; this reference turns false once the
    // panel has been destroyed.
    platform::Ref<GameObject> ref(panel);
    backend().Clear();
    ASSERT_TRUE(ButtonOf(panel, "CloseButton")->Click());
    // The callback has already run when Click() returns, before the tick that removes the panel.
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Clicks(), 1);
    engine.Tick(kFrame);
    EXPECT_FALSE(ref);
}

// The same panel with no state sprites to load; the template and the interface kit are still
// there.
class SettingPanelWithoutArtTest : public SettingPanelTest {
protected:
    void SetUp() override {
        // Has to come before the base SetUp, which decides there whether to write the sheet.
        withSheet_ = false;
        SettingPanelTest::SetUp();
    }
};

TEST_F(SettingPanelWithoutArtTest, MissingSpritesAreLoggedAndTheTogglesStillWork) {
    PlayerPrefs::SetInt("settingVibrate", 0);
    GameObject* panel = Open();
    ASSERT_TRUE(panel);
    auto errors = devicetest::DrainErrors();
    for (const char* name : names) {
        // The panel never asks for Frame, so no line about it is expected. Each of the other
        // twelve names must be reported exactly once.
        if (std::string(name) == "Frame") continue;
        EXPECT_EQ(audiotest::LinesWith(errors, {std::string("\"") + name + "\"", "Sprite/UISprite/SettingPanel"}), 1u) << name;
    }
    ASSERT_TRUE(ButtonOf(panel, "VibrateButton")->Click());
    EXPECT_EQ(PlayerPrefs::GetInt("settingVibrate", -1), 1);
    EXPECT_TRUE(SettingManager::vibrateStatus);
    // The button still has no sprite after the press, yet its stored value and flag have changed:
    // the toggle does not depend on the art.
    EXPECT_EQ(SpriteOf(panel, "VibrateButton"), "");
}

// Uses a cut-down template with the sound button alone. Each of the eight missing buttons has to
// be named in the log, and the one that exists must work as usual.
TEST_F(SettingPanelTest, APanelWithoutOneButtonSaysWhichAndKeepsTheRest) {
    WriteFile("Prefabs/UIPrefabs/ShortPanel.json", R"({
        "name": "ShortPanel", "rect": {}, "components": [{"type": "SettingManager"}],
        "children": [{"name": "SoundButton", "rect": {}, "components": [{"type": "Image"}, {"type": "Button"}]}]})");
    GameObject* tpl = platform::Resources::LoadTemplate("Prefabs/UIPrefabs/ShortPanel");
    ASSERT_TRUE(tpl);
    GameObject* panel = engine.Instantiate(*tpl, canvas->transform());
    auto errors = devicetest::DrainErrors();
    for (const char* name : {"CloseButton", "VolumeButton", "VibrateButton", "GraphicButton", "DamageNumberButton",
                             "ReduceMotionButton", "ExportSaveButton", "ImportSaveButton"})
        EXPECT_TRUE(devicetest::AnyContains(errors, std::string("\"") + name + "\"")) << name;
    // The name is searched with its quotes, the way the log writes it.
    EXPECT_FALSE(devicetest::AnyContains(errors, "\"SoundButton\""));
    // Stored after the panel was opened, when the key was absent and read as off. The press still
    // gives 0, so the toggle works from the value in the store at that moment and not from one
    // kept since opening.
    PlayerPrefs::SetInt("settingSound", 1);
    ASSERT_TRUE(ButtonOf(panel, "SoundButton")->Click());
    EXPECT_EQ(PlayerPrefs::GetInt("settingSound", -1), 0);
    EXPECT_EQ(SpriteOf(panel, "SoundButton"), "SoundOff");
}


// Every setting the panel changes is in the store file, so the next start (a new process opening
// the same file) reads the same flags and the panel shows the same buttons.
TEST_F(SettingPanelTest, EverySettingSurvivesARestart) {
    // Declared before the store is opened and so removed last. The test switches back to a memory
    // store at its end, which lets go of the database file before its folder is deleted.
    devicetest::TempFolder data;
    const std::string file = data.path() + "/prefs.sqlite3";
    PlayerPrefs::Use(platform::SqlitePrefsStore::Open(file));
    // Gives the usual starting point: music, effects and graphics on, vibration off. One press on
    // each of the six buttons then reverses every setting.
    ASSERT_TRUE(SaveManager::CheckFirstTimePlay());
    SettingManager::UpdateStatus();
    GameObject* panel = Open();
    ASSERT_TRUE(panel);
    const char* buttons[] = {"SoundButton", "VolumeButton", "VibrateButton", "GraphicButton", "DamageNumberButton", "ReduceMotionButton"};
    for (const char* b : buttons) ASSERT_TRUE(ButtonOf(panel, b)->Click()) << b;
    // Kept for the second half of the test, where the reopened panel must show the same sprites
    // button by button.
    std::map<std::string, std::string> shown;
    for (const char* b : buttons) shown[b] = SpriteOf(panel, b);
    EXPECT_EQ(shown, (std::map<std::string, std::string>{{"SoundButton", "SoundOff"},
                                                         {"VolumeButton", "VolumeOff"},
                                                         {"VibrateButton", "VibrateOn"},
                                                         {"GraphicButton", "GraphicOff"},
                                                         {"DamageNumberButton", "DamageNumberOff"},
                                                         {"ReduceMotionButton", "ReduceMotionOn"}}));
    engine.Destroy(panel);
    engine.Tick(kFrame);

    // The restart: the file closed, the flags forgotten, the file opened again.
    PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
    // Each flag is set to the opposite of what the file holds, so the checks after UpdateStatus
    // can pass only if all six are read again. SetFlags covers four of them; the other two follow
    // by hand.
    SetFlags(true, true, false, true);
    SettingManager::damageNumberStatus = true;
    SettingManager::reduceMotionStatus = false;
    PlayerPrefs::Use(platform::SqlitePrefsStore::Open(file));
    SettingManager::UpdateStatus();
    EXPECT_FALSE(SettingManager::soundStatus);
    EXPECT_FALSE(SettingManager::volumeStatus);
    EXPECT_TRUE(SettingManager::vibrateStatus);
    EXPECT_FALSE(SettingManager::graphicStatus);
    EXPECT_FALSE(SettingManager::damageNumberStatus);
    EXPECT_TRUE(SettingManager::reduceMotionStatus);
    panel = Open();
    ASSERT_TRUE(panel);
    for (const char* b : buttons) EXPECT_EQ(SpriteOf(panel, b), shown[b]) << b;
    PlayerPrefs::Use(std::make_unique<platform::MemoryPrefsStore>());
}

// The save buttons on the desktop: export into the backup folder and say where; import shows what
// the newest file holds and changes nothing until confirmed; cancel and bad files change nothing.
class SettingPanelSaveTest : public SettingPanelTest {
protected:
    // Points the backups at a temporary folder and counts the calls to onImported, so a test can
    // tell a confirmed import from one that was cancelled or refused.
    void SetUp() override {
        SettingPanelTest::SetUp();
        Stackfront::SaveBackup::SetFolder(backups_.path());
        Stackfront::SaveBackup::onImported = [this] { ++restarts_; };
    }
    // The folder and the three hooks are static and outlive the test. The hooks capture this
    // fixture or a test's local variables, so they must be cleared before those go away.
    void TearDown() override {
        Stackfront::SaveBackup::SetFolder("");
        Stackfront::SaveBackup::onImported = nullptr;
        Stackfront::SaveBackup::exportSink = nullptr;
        Stackfront::SaveBackup::importSource = nullptr;
        SettingPanelTest::TearDown();
    }
    devicetest::TempFolder backups_;
    int restarts_ = 0;
};

// Walks through export, import with cancel, and import with confirm, changing the store in between
// so that each step leaves a visible difference.
TEST_F(SettingPanelSaveTest, ExportThenImportWithTheConfirmStep) {
    PlayerPrefs::SetInt("coin", 1200);
    PlayerPrefs::SetInt("level", 8);
    PlayerPrefs::SetString("unitInFloorStatus0", "RifleMan");
    GameObject* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(TextOf(panel, "SaveMessageText"), "");
    EXPECT_FALSE(ActiveChild(panel, "ImportConfirm"));

    ASSERT_TRUE(ButtonOf(panel, "ExportSaveButton")->Click());
    const auto files = platform::FileSystem::List(backups_.path());
    ASSERT_EQ(files.size(), 1u);
    EXPECT_NE(TextOf(panel, "SaveMessageText").find(files[0]), std::string::npos) << TextOf(panel, "SaveMessageText");
    EXPECT_NE(TextOf(panel, "SaveMessageText").find(backups_.path()), std::string::npos);

    // The store now differs from the file in two ways: another coin total, and a bag key that the
    // file does not have.
    PlayerPrefs::SetInt("coin", 5);
    PlayerPrefs::SetString("storeBagKey0", "Dretch");
    ASSERT_TRUE(ButtonOf(panel, "ImportSaveButton")->Click());
    EXPECT_TRUE(ActiveChild(panel, "ImportConfirm"));
    EXPECT_FALSE(ActiveChild(panel, "ExportSaveButton"));
    // The summary describes the file and not the current store: its bag count is 0 although Dretch
    // is in the bag now. The stored level 8 is shown as 9, and 1200 coins are shortened to 1k.
    EXPECT_NE(TextOf(panel, "SaveMessageText").find("Level 9, 1k coins, 1 unit on the board, 0 in the bag"), std::string::npos)
        << TextOf(panel, "SaveMessageText");
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);  // nothing yet

    ASSERT_TRUE(ButtonOf(panel, "CancelImportButton")->Click());
    EXPECT_FALSE(ActiveChild(panel, "ImportConfirm"));
    EXPECT_TRUE(ActiveChild(panel, "ExportSaveButton"));
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 5);
    EXPECT_EQ(restarts_, 0);

    ASSERT_TRUE(ButtonOf(panel, "ImportSaveButton")->Click());
    ASSERT_TRUE(ButtonOf(panel, "ConfirmImportButton")->Click());
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 1200);
    // An import replaces the whole store and does not merge: a key that is missing from the file
    // is removed.
    EXPECT_FALSE(PlayerPrefs::HasKey("storeBagKey0"));
    // Only the confirmed import calls the hook; the cancelled one before it left the count at 0.
    EXPECT_EQ(restarts_, 1);
    EXPECT_FALSE(ActiveChild(panel, "ImportConfirm"));
}

TEST_F(SettingPanelSaveTest, ABadFileOrNoFileIsRefusedWithoutTheConfirmStep) {
    PlayerPrefs::SetInt("coin", 7);
    GameObject* panel = Open();
    ASSERT_TRUE(panel);
    // The backup folder is still empty here, so the panel can only say that there is nothing to
    // import.
    ASSERT_TRUE(ButtonOf(panel, "ImportSaveButton")->Click());
    EXPECT_NE(TextOf(panel, "SaveMessageText").find("no save file"), std::string::npos) << TextOf(panel, "SaveMessageText");
    EXPECT_FALSE(ActiveChild(panel, "ImportConfirm"));

    // The JSON stops after its first field, with the closing brace missing, as a half-written file
    // would.
    ASSERT_TRUE(platform::FileSystem::WriteText(backups_.path() + "/stackfront-save-20990101-000000.json", "{\"format\": \"stackfront-save\""));
    ASSERT_TRUE(ButtonOf(panel, "ImportSaveButton")->Click());
    EXPECT_NE(TextOf(panel, "SaveMessageText").find("truncated"), std::string::npos) << TextOf(panel, "SaveMessageText");
    EXPECT_NE(TextOf(panel, "SaveMessageText").find("Nothing was changed"), std::string::npos);
    EXPECT_FALSE(ActiveChild(panel, "ImportConfirm"));
    // Lists every key in the store, so this also shows that opening the panel and refusing a file
    // write nothing.
    EXPECT_EQ(PlayerPrefs::Keys(), std::vector<std::string>{"coin"});
    EXPECT_EQ(restarts_, 0);
}

// The browser: the export is handed to the download hook; the import waits for the file picker's
// answer, which may come after the panel has gone.
TEST_F(SettingPanelSaveTest, TheBrowserHooksCarryTheSameFile) {
    PlayerPrefs::SetInt("coin", 300);
    std::string downloaded, downloadName;
    // With this hook set, the export text goes to the hook and the returned sentence becomes the
    // panel's message. The folder check below confirms that no file is written as well.
    Stackfront::SaveBackup::exportSink = [&](const std::string& text, const std::string& name, std::string*) {
        downloaded = text;
        downloadName = name;
        return std::optional<std::string>("Downloaded " + name);
    };
    std::function<void(const std::string&)> picked;
    // Keeps the callback instead of answering at once, so the test decides when the player's
    // choice arrives.
    Stackfront::SaveBackup::importSource = [&](std::function<void(const std::string&)> done) { picked = std::move(done); };
    GameObject* panel = Open();
    ASSERT_TRUE(panel);
    ASSERT_TRUE(ButtonOf(panel, "ExportSaveButton")->Click());
    EXPECT_TRUE(Stackfront::SaveBackup::Inspect(downloaded).ok);
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix.
    EXPECT_EQ(downloadName.rfind("stackfront-save-", 0), 0u);
    EXPECT_EQ(TextOf(panel, "SaveMessageText"), "Downloaded " + downloadName);
    EXPECT_TRUE(platform::FileSystem::List(backups_.path()).empty());

    // Changed after the export, so that the 300 seen later can only come from the downloaded text.
    PlayerPrefs::SetInt("coin", 1);
    ASSERT_TRUE(ButtonOf(panel, "ImportSaveButton")->Click());
    ASSERT_TRUE(picked);
    // Plays the part of the file picker. From here on the flow is the same as on the desktop: the
    // confirm step appears, and the store changes only when it is pressed.
    picked(downloaded);
    EXPECT_TRUE(ActiveChild(panel, "ImportConfirm"));
    ASSERT_TRUE(ButtonOf(panel, "ConfirmImportButton")->Click());
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 300);

    // An answer that comes after the panel closed changes nothing.
    ASSERT_TRUE(ButtonOf(panel, "ImportSaveButton")->Click());
    // The picker was opened again just before this, so its callback is now held by the test while
    // the panel it came from is destroyed.
    engine.Destroy(panel);
    engine.Tick(kFrame);
    PlayerPrefs::SetInt("coin", 2);
    picked(downloaded);
    EXPECT_EQ(PlayerPrefs::GetInt("coin"), 2);
    // Still the one call from the confirmed import above; the late answer adds none.
    EXPECT_EQ(restarts_, 1);
}

}  // namespace
