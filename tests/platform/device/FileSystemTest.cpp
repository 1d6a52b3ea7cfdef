/*
 * Runs the static FileSystem functions against real files in a temporary folder and checks both
 * what ends up on disk and what is logged. The fixture gives each test its own folder and an
 * emptied log. Draining removes the lines it returns, so an error check covers just the steps
 * since the previous drain, and the order of these checks matters. Plain and atomic writers are
 * tested separately where they differ: leftovers, replacement and links.
 */
#include "platform/device/FileSystem.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/device/DeviceTestSupport.h"

namespace {

using platform::FileSystem;
using namespace devicetest;
namespace fs = std::filesystem;

// The test framework builds a new fixture for each test, so the folder starts empty, and it is
// removed when the fixture is destroyed.
class FileSystemTest : public QuietLogTest {
protected:
    TempFolder dir;
};

TEST_F(FileSystemTest, WritesCreateFoldersAndReadBack) {
    std::string text = dir.File("a/b/c/notes.txt");
    ASSERT_TRUE(FileSystem::WriteText(text, "line one\nline two\n"));
    // The fallback "?" makes a failed read show up as an ordinary mismatch instead of an
    // exception.
    EXPECT_EQ(FileSystem::ReadText(text).value_or("?"), "line one\nline two\n");

    // Bytes keep zeros and high values exactly.
    std::vector<std::uint8_t> bytes = {0, 1, 0xff, 0, 0x80, '\n', '\r'};
    // The list ends in a newline and a carriage return, which a translating text mode could
    // change.
    std::string bin = dir.File("x/data.bin");
    ASSERT_TRUE(FileSystem::WriteBytes(bin, bytes));
    EXPECT_EQ(FileSystem::ReadBytes(bin).value_or(std::vector<std::uint8_t>{}), bytes);

    // A plain write replaces; an append adds.
    ASSERT_TRUE(FileSystem::WriteText(text, "short"));
    // The 5 characters just written replaced 18, so a write that did not truncate would show the
    // old tail here.
    ASSERT_TRUE(FileSystem::AppendText(text, "+more"));
    EXPECT_EQ(FileSystem::ReadText(text).value_or("?"), "short+more");
    EXPECT_TRUE(DrainErrors().empty());
}

// Created as b, a, c but expected as a, b, c: List returns sorted bare names, files and folders
// alike. A missing folder gives an empty list, and deleting a missing file gives false; neither is
// logged as an error.
TEST_F(FileSystemTest, ExistsDeleteAndList) {
    ASSERT_TRUE(FileSystem::WriteText(dir.File("b.txt"), "b"));
    ASSERT_TRUE(FileSystem::WriteText(dir.File("a.txt"), "a"));
    ASSERT_TRUE(FileSystem::CreateDirectories(dir.File("c")));
    EXPECT_EQ(FileSystem::List(dir.path()), (std::vector<std::string>{"a.txt", "b.txt", "c"}));
    EXPECT_TRUE(FileSystem::List(dir.File("missing")).empty());

    EXPECT_TRUE(FileSystem::Exists(dir.File("a.txt")));
    EXPECT_TRUE(FileSystem::Delete(dir.File("a.txt")));
    EXPECT_FALSE(FileSystem::Exists(dir.File("a.txt")));
    EXPECT_FALSE(FileSystem::Delete(dir.File("a.txt")));  // nothing left to delete
    EXPECT_TRUE(DrainErrors().empty());

    // A folder with content is not deleted by accident.
    ASSERT_TRUE(FileSystem::WriteText(dir.File("c/inner.txt"), "x"));
    EXPECT_FALSE(FileSystem::Delete(dir.File("c")));
    EXPECT_TRUE(FileSystem::Exists(dir.File("c/inner.txt")));
    // This refusal is logged, which distinguishes it from the false returned for a missing file.
    EXPECT_FALSE(DrainErrors().empty());
}

// Both reads return no value, so only the log tells them apart: absence is silent, while reading a
// folder logs its path.
TEST_F(FileSystemTest, MissingFileIsNotAnErrorButAFolderIs) {
    EXPECT_FALSE(FileSystem::ReadText(dir.File("nope.txt")).has_value());
    EXPECT_TRUE(DrainErrors().empty());
    EXPECT_FALSE(FileSystem::ReadText(dir.path()).has_value());
    EXPECT_TRUE(AnyContains(DrainErrors(), dir.path()));
}

// A regular file stands where a parent folder is needed, so neither writer can create the child.
// Draining inside the loop makes each pass supply its own error, and the file in the way must keep
// its content.
TEST_F(FileSystemTest, WriteUnderAFileFailsWithALogLine) {
    ASSERT_TRUE(FileSystem::WriteText(dir.File("plain"), "x"));
    for (bool atomic : {false, true}) {
        std::string target = dir.File("plain/child.txt");
        bool ok = atomic ? FileSystem::WriteTextAtomic(target, "y") : FileSystem::WriteText(target, "y");
        EXPECT_FALSE(ok) << "atomic=" << atomic;
        EXPECT_TRUE(AnyContains(DrainErrors(), "plain")) << "atomic=" << atomic;
    }
    EXPECT_EQ(FileSystem::ReadText(dir.File("plain")).value_or("?"), "x");
}

// The second text has 7 characters against 100000, so leftovers of the first would be obvious. The
// listing then shows that the target is the only entry in its folder.
TEST_F(FileSystemTest, AtomicWriteReplacesWholeAndLeavesNoTemporaryFile) {
    std::string target = dir.File("save/state.json");
    ASSERT_TRUE(FileSystem::WriteTextAtomic(target, std::string(100000, 'a')));
    ASSERT_TRUE(FileSystem::WriteTextAtomic(target, "{\"v\":2}"));
    EXPECT_EQ(FileSystem::ReadText(target).value_or("?"), "{\"v\":2}");
    EXPECT_EQ(FileSystem::List(dir.File("save")), (std::vector<std::string>{"state.json"}));

    std::vector<std::uint8_t> bytes = {9, 0, 8};
    ASSERT_TRUE(FileSystem::WriteBytesAtomic(target, bytes));
    EXPECT_EQ(FileSystem::ReadBytes(target).value_or(std::vector<std::uint8_t>{}), bytes);
    EXPECT_TRUE(DrainErrors().empty());
}

TEST_F(FileSystemTest, FailedAtomicWriteKeepsTheOldContentAndCleansUp) {
    // The rename cannot replace a folder that has content: the write fails after the temporary
    // file was written, which must then be gone.
    std::string target = dir.File("slot");
    ASSERT_TRUE(FileSystem::WriteText(dir.File("slot/keep.txt"), "old"));
    EXPECT_FALSE(FileSystem::WriteTextAtomic(target, "new"));
    EXPECT_TRUE(AnyContains(DrainErrors(), target));
    // The listing covers the folder that holds the target, where a leftover temporary file would
    // appear as a second entry.
    EXPECT_EQ(FileSystem::List(dir.path()), (std::vector<std::string>{"slot"}));
    EXPECT_EQ(FileSystem::ReadText(dir.File("slot/keep.txt")).value_or("?"), "old");
}

// Whatever the umask, what the writers create is the player's only: files 0600, folders 0700.
TEST_F(FileSystemTest, CreatedFilesAndFoldersArePrivateWhateverTheUmask) {
    // Gives -1 for a path that cannot be examined, so a missing entry fails the comparison. The
    // mask 07777 keeps the set-id and sticky bits as well as the permissions.
    auto modeOf = [](const std::string& p) {
        struct stat info {};
        return ::stat(p.c_str(), &info) == 0 ? static_cast<int>(info.st_mode & 07777) : -1;
    };
    // A umask of 0 takes no bits away, so the modes on disk are exactly those the writers asked
    // for. It applies to the whole process, hence the restore before the checks.
    const mode_t saved = ::umask(0);
    ASSERT_TRUE(FileSystem::WriteText(dir.File("a/b/plain.txt"), "x"));
    ASSERT_TRUE(FileSystem::AppendText(dir.File("a/log.txt"), "y"));
    ASSERT_TRUE(FileSystem::WriteTextAtomic(dir.File("c/state.json"), "{}"));
    ASSERT_TRUE(FileSystem::CreateDirectories(dir.File("d/e")));
    ::umask(saved);
    for (const char* file : {"a/b/plain.txt", "a/log.txt", "c/state.json"}) EXPECT_EQ(modeOf(dir.File(file)), 0600) << file;
    // The list includes folders made only on the way to a deeper path, such as "a" and "d".
    for (const char* folder : {"a", "a/b", "c", "d", "d/e"}) EXPECT_EQ(modeOf(dir.File(folder)), 0700) << folder;
    EXPECT_TRUE(DrainErrors().empty());
}

// Someone who plants links where a temporary file could be created must not get the write
// redirected into another file: the temporary is always a new file of its own.
TEST_F(FileSystemTest, AtomicWriteNeverWritesThroughAPlantedLink) {
    const std::string victim = dir.File("victim.txt");
    ASSERT_TRUE(FileSystem::WriteText(victim, "precious"));
    const std::string target = dir.File("state.json");
    // Every name a writer keyed on the process and a counter would pick first.
    for (int n = 0; n < 64; ++n)
        fs::create_symlink(victim, target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(n));
    // The write must succeed although 64 likely names are taken, and opening one of those links
    // for writing would have changed the victim's text.
    ASSERT_TRUE(FileSystem::WriteTextAtomic(target, "new"));
    EXPECT_EQ(FileSystem::ReadText(victim).value_or("?"), "precious");
    EXPECT_EQ(FileSystem::ReadText(target).value_or("?"), "new");
    // The target must be a regular file; a link renamed into its place would still be one.
    EXPECT_FALSE(fs::is_symlink(target));
}

}  // namespace
