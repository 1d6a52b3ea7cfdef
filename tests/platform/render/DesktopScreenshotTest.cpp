// The desktop program's offscreen path, run as a program: a scene file in, a PNG out. Skipped
// until the desktop program is built next to the scenario runner.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/ui/Texture2D.h"

namespace {

namespace fs = std::filesystem;

// Starts the desktop program through the shell, without a window or sound, and judges it by its
// exit code and the image it writes. SetUp looks for the program next to the scenario runner and
// skips the test if it is not there. Each test process works in a temporary folder of its own,
// which holds the scene, the image and the program's output until TearDown removes it.
class DesktopScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = fs::path(STACKFRONT_SIM_PATH).parent_path() / "stackfront";
        std::error_code ec;
        // Skipping leaves SetUp before dir_ is set; TearDown relies on the empty path and removes
        // nothing.
        if (!fs::is_regular_file(program_, ec)) GTEST_SKIP() << "the desktop program is not built (" << program_ << ")";
        dir_ = fs::temp_directory_path() / ("stackfront-desktop-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) fs::remove_all(dir_, ec);
    }
    // Returns the program's exit code, or -1 if it did not exit normally. The arguments go to the
    // shell as they are, so callers put quotes around paths.
    int Run(const std::string& args) {
        std::string cmd = "SDL_VIDEODRIVER=offscreen ALSOFT_DRIVERS=null '" + program_.string() + "' --data-dir '" + dir_.string() + "' " +
                          args + " > '" + (dir_ / "out.txt").string() + "' 2>&1";
        int status = std::system(cmd.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path program_, dir_;
};

TEST_F(DesktopScreenshotTest, RendersASceneFileToAPngOfTheWindowSize) {
    fs::path scene = dir_ / "scene.json";
    std::ofstream(scene) << R"({"name": "Shot", "objects": [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#336699"}]},
        {"name": "Box", "scale": [4, 4, 1], "components": [{"type": "MeshRenderer", "mesh": "Box", "material": {"color": "#E04030", "unlit": true}}]}]})";
    fs::path png = dir_ / "shot.png";
    ASSERT_EQ(Run("--windowed 90x160 --frames 2 --scene '" + scene.string() + "' --screenshot '" + png.string() + "'"), 0);
    auto image = platform::Texture2D::LoadFile(png.string());
    ASSERT_TRUE(image);
    ASSERT_TRUE(image->EnsurePixels());
    EXPECT_EQ(image->width, 90);
    EXPECT_EQ(image->height, 160);
    // The corner shows the camera's background and (45, 80), the middle of 90 x 160, the box. The
    // box is unlit, so its colour arrives unshaded; 0.03 allows about 7 of 255 levels.
    platform::Color corner = image->PixelAt(2, 2), middle = image->PixelAt(45, 80);
    EXPECT_NEAR(corner.r, 0x33 / 255.0f, 0.03f);
    EXPECT_NEAR(corner.b, 0x99 / 255.0f, 0.03f);
    EXPECT_NEAR(middle.r, 0xE0 / 255.0f, 0.03f);
    EXPECT_NEAR(middle.g, 0x40 / 255.0f, 0.03f);
}

TEST_F(DesktopScreenshotTest, BadCommandLinesAndMissingScenesFail) {
    // A command line that cannot be understood ends with 2; a valid one whose scene cannot be
    // loaded ends with 1.
    EXPECT_EQ(Run("--frames"), 2);
    EXPECT_EQ(Run("--windowed big"), 2);
    EXPECT_EQ(Run("--no-such-option"), 2);
    EXPECT_EQ(Run("--samples 17"), 2);
    EXPECT_EQ(Run("--samples four"), 2);
    EXPECT_EQ(Run("--probe"), 2);
    // Window options are accepted (and have nothing to do) with a screenshot.
    EXPECT_EQ(Run("--samples 0 --fps --probe '" + (dir_ / "probe.json").string() + "' --scene '" + (dir_ / "missing.json").string() +
                  "' --screenshot '" + (dir_ / "x.png").string() + "'"),
              1);
    EXPECT_EQ(Run("--scene '" + (dir_ / "missing.json").string() + "' --screenshot '" + (dir_ / "x.png").string() + "'"), 1);
    // A failed run must not leave an image behind.
    EXPECT_FALSE(fs::exists(dir_ / "x.png"));
}

}  // namespace
