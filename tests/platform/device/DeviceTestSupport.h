#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Log.h"

namespace devicetest {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stackfront-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return (std::filesystem::path(path_) / name).string(); }

private:
    std::string path_;
};

// The log lines of one level written since the last call (the log is drained).
inline std::vector<std::string> DrainLines(platform::LogLevel level) {
    std::vector<std::string> out;
    for (auto& line : platform::Log::Drain())
        if (line.level == level) out.push_back(line.text);
    return out;
}
inline std::vector<std::string> DrainErrors() { return DrainLines(platform::LogLevel::Error); }

inline bool AnyContains(const std::vector<std::string>& lines, const std::string& part) {
    for (auto& l : lines)
        if (l.find(part) != std::string::npos) return true;
    return false;
}

// Quiets the log's echo for the test and starts it with an empty log.
class QuietLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Log::SetEcho(false);
        platform::Log::Drain();
    }
    void TearDown() override { platform::Log::SetEcho(true); }
};

}  // namespace devicetest
