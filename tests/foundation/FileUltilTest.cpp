// The content tools' file functions: folders made on the way, replacing, bytes and text, and
// faults that only log.
#include "foundation/FileUltil.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/device/DeviceTestSupport.h"

namespace {

using devicetest::AnyContains;
using devicetest::DrainErrors;

// The temporary folder belongs to one test, so files written by one cannot be found by another.
class FileUltilTest : public devicetest::QuietLogTest {
protected:
    devicetest::TempFolder dir;
};

TEST_F(FileUltilTest, WritesCreateTheFolderPartAndReadBack) {
    // Render, Units and 2 are all missing at this point, so one write has to make three nested
    // folders.
    std::string text = dir.path() + "/Render/Units/2/notes.txt";
    ASSERT_TRUE(FileUltil::WriteFile(text, std::string("line one\nline two"), false));
    EXPECT_TRUE(FileUltil::IsFileExists(text));
    EXPECT_EQ(FileUltil::ReadFile(text), "line one\nline two");

    // Bytes stay bytes, zero and high values included.
    std::vector<std::uint8_t> png{0x89, 'P', 'N', 'G', 0x00, 0x0d, 0xff, 0x00};
    // Render exists by now, so an existing folder must not count as a failure.
    std::string picture = dir.path() + "/Render/Tank.png";
    ASSERT_TRUE(FileUltil::WriteFile(picture, png, true));
    // The zero in the middle would cut the data short if it were handled as a C string.
    EXPECT_EQ(FileUltil::ReadFileByte(picture), png);
    EXPECT_TRUE(DrainErrors().empty());
}

TEST_F(FileUltilTest, AnExistingFileEndsWithTheNewContentEitherWay) {
    std::string file = dir.File("a.txt");
    for (bool replace : {true, false}) {
        // Longer than the second text on purpose: overwriting without truncating would leave
        // "shorth longer first content".
        ASSERT_TRUE(FileUltil::WriteFile(file, std::string("a much longer first content"), false));
        ASSERT_TRUE(FileUltil::WriteFile(file, std::string("short"), replace)) << replace;
        EXPECT_EQ(FileUltil::ReadFile(file), "short") << replace;
    }
}

TEST_F(FileUltilTest, DeletingAndReadingWhatIsNotThere) {
    std::string file = dir.File("gone.bin");
    ASSERT_TRUE(FileUltil::WriteFile(file, std::vector<std::uint8_t>{1, 2, 3}, false));
    EXPECT_TRUE(FileUltil::DeleteFile(file));
    EXPECT_FALSE(FileUltil::IsFileExists(file));
    EXPECT_FALSE(FileUltil::DeleteFile(file));
    // Drops whatever the deletes logged, so the count of two below belongs to the two reads.
    DrainErrors();

    EXPECT_EQ(FileUltil::ReadFile(file), "");
    EXPECT_TRUE(FileUltil::ReadFileByte(file).empty());
    auto errors = DrainErrors();
    EXPECT_EQ(errors.size(), 2u);
    EXPECT_TRUE(AnyContains(errors, file));
}

TEST_F(FileUltilTest, AFolderThatCannotBeMadeFailsWithALine) {
    std::string blocker = dir.File("blocker");
    ASSERT_TRUE(FileUltil::WriteFile(blocker, std::string("a file where a folder should be"), false));
    // blocker is a plain file, so no folder can be made beneath it.
    EXPECT_FALSE(FileUltil::WriteFile(blocker + "/inner/x.txt", std::string("x"), true));
    EXPECT_FALSE(DrainErrors().empty());
    // An empty path is refused with a message of its own.
    EXPECT_FALSE(FileUltil::WriteFile("", std::string("x"), true));
    EXPECT_TRUE(AnyContains(DrainErrors(), "without a name"));
}

}  // namespace
