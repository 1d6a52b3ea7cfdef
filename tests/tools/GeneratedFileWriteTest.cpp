// The content tools replace a generated file whole (a new file renamed over the old one), so a
// crash half-way leaves the old file, never a cut one. A second name (a hard link) for the old
// file shows the difference: written in place, it would see the new bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/tools/GeneratedFolder.h"
#include "tools/art/Canvas.h"
#include "tools/sound/WavFile.h"
#include "tools/units/ContentJson.h"

namespace {

namespace fs = std::filesystem;
using namespace stackfront::tools;

std::string Read(const fs::path& p) { return toolstest::GeneratedFolder::Read(p.string()); }

TEST(GeneratedFileWrite, ToolsReplaceAGeneratedFileWhole) {
    const struct {
        const char* name;
        const char* file;
        std::function<bool(const fs::path& root, const fs::path& file)> write;
    } writers[] = {
        {"content JSON", "Units/Part.json",
         [](const fs::path& root, const fs::path&) { return ContentJson::WriteFile(root.string(), "Units/Part.json", {{"name", "Part"}}); }},
        {"sound", "Sound/Click.wav",
         [](const fs::path&, const fs::path& file) { return WavFile::Write(file.string(), std::vector<std::int16_t>(64, 100), 22050); }},
        {"picture", "Sprite/Dot.png",
         [](const fs::path&, const fs::path& file) { return Canvas(4, 4).SavePng(file.string()); }},
    };
    for (const auto& w : writers) {
        SCOPED_TRACE(w.name);
        toolstest::GeneratedFolder folder("generated-write");
        const fs::path root = folder.Path();
        const fs::path file = root / w.file;
        fs::create_directories(file.parent_path());
        { std::ofstream(file, std::ios::binary) << "the old generated file"; }
        const fs::path oldName = root / "old-name";
        fs::create_hard_link(file, oldName);

        ASSERT_TRUE(w.write(root, file));
        EXPECT_NE(Read(file), "the old generated file");
        EXPECT_EQ(Read(oldName), "the old generated file") << "the file was written in place";
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(file.parent_path())) names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{file.filename().string()}) << "no temporary file is left";
    }
}

}  // namespace
