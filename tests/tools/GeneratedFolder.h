// A scratch resource folder for the content tool tests, removed when the test program ends.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace toolstest {

class GeneratedFolder {
public:
    explicit GeneratedFolder(const std::string& stem) {
        std::string pattern = (std::filesystem::temp_directory_path() / (stem + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~GeneratedFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    GeneratedFolder(const GeneratedFolder&) = delete;
    GeneratedFolder& operator=(const GeneratedFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& relative) const { return (std::filesystem::path(path_) / relative).string(); }

    // Every file below the folder, by path relative to it, with its bytes.
    std::map<std::string, std::string> Contents() const {
        std::map<std::string, std::string> out;
        for (auto& e : std::filesystem::recursive_directory_iterator(path_))
            if (e.is_regular_file()) out[std::filesystem::relative(e.path(), path_).generic_string()] = Read(e.path().string());
        return out;
    }

    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    std::string path_;
};

}  // namespace toolstest
